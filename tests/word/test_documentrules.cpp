// The rules the documents write by: template and file names, the texts of
// a section, planned and monitored values, the fulfilment percentage and the
// indicator rows of three years.

#include "wordfixture.h"

#include "word/budgetdocument.h"
#include "word/documentnames.h"
#include "word/documenttexts.h"
#include "word/drawingdocument.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace pr::word;
using pr::text::Money;

namespace {

// Each case checks the template name, which depends on kind, level and variant, and the output
// file name, which ignores the variant: both program budget variants give PROGRAM1 and the same
// file. Codes are padded to two digits, so {5, 1, 12} gives PRVOK_05_01_12.DOCX, while 120 keeps
// its three digits in PROGRAM_120_00_00_C.DOCX.
TEST(DocumentNames, TemplateByLevelVariantAndKind)
{
    const struct {
        DocumentKind kind;
        NodeCodes node;
        const char* variant;
        const char* name;
        const char* file;
    } cases[] = {
        {DocumentKind::Budget, {7, 0, 0}, "1", "PROGRAM1", "PROGRAM_07_00_00.DOCX"},
        {DocumentKind::Budget, {7, 0, 0}, "2", "PROGRAM1", "PROGRAM_07_00_00.DOCX"},
        {DocumentKind::Budget, {5, 1, 0}, "2", "PODPROGRAMS1", "PODPROGRAM_05_01_00.DOCX"},
        {DocumentKind::Budget, {5, 1, 12}, "1", "PRVOK1", "PRVOK_05_01_12.DOCX"},
        {DocumentKind::Drawing, {120, 0, 0}, "1", "PROGRAM1C", "PROGRAM_120_00_00_C.DOCX"},
        {DocumentKind::Drawing, {5, 1, 0}, "1", "PODPROGRAM1C", "PODPROGRAM_05_01_00_C.DOCX"},
        {DocumentKind::Drawing, {5, 1, 2}, "2", "PRVOKS1C", "PRVOK_05_01_02_C.DOCX"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(templateName(c.kind, c.node.level(), QString::fromLatin1(c.variant)), QString::fromLatin1(c.name));
        EXPECT_EQ(outputFileName(c.kind, c.node), QString::fromLatin1(c.file));
    }
    // number() joins the codes with dots and no padding, unlike the file name above.
    EXPECT_EQ((NodeCodes{5, 1, 12}).number(), QStringLiteral("5.1.12"));
}

// findTemplate looks under base + "/PR/DOC/". With no file there it reports Missing but still
// offers the upper-case .DOCX path. A .DOC in any case gives OnlyDoc. Once a .docx exists in any
// case it wins, and the path keeps the file's own spelling.
TEST(DocumentNames, TheDocxTemplateIsFoundInAnyCaseBeforeTheDoc)
{
    QTemporaryDir dir;
    const QString root = dir.path() + QStringLiteral("/PR/DOC/");
    ASSERT_TRUE(QDir().mkpath(root));
    // Only the file name is matched, so an empty file is enough.
    const auto touch = [&](const char* name) {
        QFile f(root + QString::fromLatin1(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    };
    EXPECT_EQ(findTemplate(dir.path(), QStringLiteral("PRVOK1")).state, TemplateChoice::State::Missing);
    EXPECT_EQ(findTemplate(dir.path(), QStringLiteral("PRVOK1")).path, root + QStringLiteral("PRVOK1.DOCX"));
    touch("prvok1.DOC");
    EXPECT_EQ(findTemplate(dir.path(), QStringLiteral("PRVOK1")).state, TemplateChoice::State::OnlyDoc);
    touch("Prvok1.docx");
    const TemplateChoice choice = findTemplate(dir.path(), QStringLiteral("PRVOK1"));
    EXPECT_EQ(choice.state, TemplateChoice::State::Docx);
    EXPECT_EQ(choice.path, root + QStringLiteral("Prvok1.docx"));
}

// As the cases expect, one-letter rows run together with no separator ("A", "B" gives "AB") and
// longer rows are joined with CRLF. A row's own trailing CRLF is not doubled, blanks around a row
// are trimmed, and an empty row leaves no separator behind.
TEST(DocumentTexts, RowsOfATextKindJoin)
{
    const struct {
        QStringList rows;
        QString text;
    } cases[] = {
        {{"A", "B"}, "AB"},
        {{"Alpha", "Beta"}, "Alpha\r\nBeta"},
        {{"Alpha\r\n", "Beta"}, "Alpha\r\nBeta"},
        {{"  Alpha  "}, "Alpha"},
        {{"Alpha", "Beta", "Gama"}, "Alpha\r\nBeta\r\nGama"},
        {{"", "Beta"}, "Beta"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(joinTexts(c.rows), c.text) << c.rows.join(u'|').toStdString();
}

// Zero with a unit shows only the trimmed unit, and zero with no unit shows nothing. A non-zero
// value with no unit gets two decimals (12.5 gives "12.50"), while a value with a unit shows none
// ("15 km"). 1250 shows no group separator. monitoredText differs on zero with no text, which
// gives "0".
TEST(DocumentTexts, PlannedAndMonitoredValues)
{
    // Copies the current default so that the last line can restore it. The checks are EXPECTs, so
    // that line is always reached.
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    const auto eur = [](const char* t) { return *Money::fromDecimalText(QString::fromLatin1(t)); };
    EXPECT_EQ(planText(eur("15"), QStringLiteral("km")), QStringLiteral("15 km"));
    EXPECT_EQ(planText(eur("12.5"), QString()), QStringLiteral("12.50"));
    EXPECT_EQ(planText(eur("0"), QStringLiteral(" áno ")), QStringLiteral("áno"));
    EXPECT_EQ(planText(eur("0"), QString()), QString());
    EXPECT_EQ(planText(eur("1250"), QStringLiteral("osôb")), QStringLiteral("1250 osôb"));
    EXPECT_EQ(monitoredText(eur("0"), QString()), QStringLiteral("0"));
    EXPECT_EQ(monitoredText(eur("0"), QStringLiteral("splnené")), QStringLiteral("splnené"));
    EXPECT_EQ(monitoredText(eur("7"), QStringLiteral("splnené")), QStringLiteral("7 splnené"));
    // With the Slovak default the decimal point becomes a comma: 0.5 gives "0,50".
    QLocale::setDefault(QLocale(QLocale::Slovak, QLocale::Slovakia));
    EXPECT_EQ(planText(eur("0.5"), QString()), QStringLiteral("0,50"));
    QLocale::setDefault(previous);
}

// The result is drawing / (budget / 100), rounded to two places: 1 of 3 gives 33.33 and 2 of 3
// gives 66.67. A negative budget keeps the sign, and a zero budget gives zero rather than a
// division.
TEST(DocumentTexts, FulfilmentIsDrawingOverAHundredthOfTheBudget)
{
    const auto eur = [](const char* t) { return *Money::fromDecimalText(QString::fromLatin1(t)); };
    EXPECT_EQ(fulfilment(eur("1000"), eur("250")), eur("25"));
    EXPECT_EQ(fulfilment(eur("0"), eur("500")), eur("0"));
    EXPECT_EQ(fulfilment(eur("3"), eur("1")), eur("33.33"));
    EXPECT_EQ(fulfilment(eur("3"), eur("2")), eur("66.67"));
    EXPECT_EQ(fulfilment(eur("-3"), eur("2")), eur("-66.67"));
}

class IndicatorRows : public WordDb {};

// The goal's indicators of year Y make the rows. With the last argument true, the plans of Y+1 and
// Y+2 fill the third and fourth cells by matching porcis. The Y+1 indicator with porcis 3 has no
// row in Y and is dropped, and Y+2 has only porcis 1, so B's last cell stays empty. An unknown
// goal gives one row of four empty cells.
TEST_F(IndicatorRows, ThePlansOfTheNextYearsFollowByPosition)
{
    const QString goal = addGoal({.kod1 = 6, .popisTxt = QStringLiteral("Cieľ")});
    addIndicator({.kod1 = 6, .idCiel = goal, .porcis = 1, .popisTxt = QStringLiteral("A"), .planHodnota = eur("1")});
    addIndicator({.kod1 = 6, .idCiel = goal, .porcis = 2, .popisTxt = QStringLiteral("B"), .planHodnota = eur("2")});
    // Plans of 10, 20 and 30 for porcis 1, 2 and 3.
    for (int porcis : {1, 2, 3})
        addIndicator({.kod1 = 6, .rok = Y + 1, .idCiel = goal, .porcis = porcis, .planHodnota = eur("10") * porcis});
    addIndicator({.kod1 = 6, .rok = Y + 2, .idCiel = goal, .porcis = 1, .planHodnota = eur("100")});
    pr::structure::C_PR_PROGRAM model;
    EXPECT_EQ(NAPLNPOLEUKAZOVATEL(model, {6, 0, 0}, goal, Y, false),
              (QList<QStringList>{{"A", "1", "", ""}, {"B", "2", "", ""}}));
    EXPECT_EQ(NAPLNPOLEUKAZOVATEL(model, {6, 0, 0}, goal, Y, true),
              (QList<QStringList>{{"A", "1", "10", "100"}, {"B", "2", "20", ""}}));
    EXPECT_EQ(NAPLNPOLEUKAZOVATEL(model, {6, 0, 0}, QStringLiteral("iny"), Y, true),
              (QList<QStringList>{{"", "", "", ""}}));
}

// The goal ID is read from the ascending goal select of program 5. Month 3 gives the town's "4 za
// marec", month 2 gives "1", and month 4 has no value, so its cell is empty.
TEST_F(IndicatorRows, TheMonitoredValueIsTheMonthsFirst)
{
    pr::structure::C_PR_PROGRAM model;
    const auto rowsOf = [&](int month) {
        pr::structure::C_PR_PROGRAM::Select goals = model.VRATCIEL(5, 0, 0, Y, QStringLiteral("ASC"));
        return NAPLNPOLEUKAZOVATELCERPANIE(model, {5, 0, 0}, goals->text(u"ID"), Y, month);
    };
    EXPECT_EQ(rowsOf(3), (QList<QStringList>{{"Dĺžka opravených ciest", "12.50 km", "4 za marec", ""},
                                             {"Počet sťažností", "", "", ""}}));
    EXPECT_EQ(rowsOf(2).value(0).value(2), QStringLiteral("1"));
    EXPECT_EQ(rowsOf(4).value(0).value(2), QString());
}

} // namespace
