// Templates from the shared folder: deep nesting, absurd sizes and huge
// files are refused with a message naming the line, before they can exhaust
// the stack, the memory or the user's patience.

#include "reportfixture.h"

#include "platform/report/reporttemplate.h"

#include <QFile>

namespace pr::report {
namespace {

// A template whose title holds `title` (on line 3) and a plain section.
QString withTitle(const QString& title, const QString& detail = QStringLiteral("<detail height=\"4\"/>"))
{
    return QStringLiteral("<report>\n<font name=\"n\" size=\"8\"/>\n<title height=\"12\">%1</title>\n"
                          "<section><data driver=\"SQL\"><sql>select 1</sql></data>%2</section>\n</report>")
        .arg(title, detail);
}

QString field(const QString& expression)
{
    return QStringLiteral("<field x=\"0\" w=\"90\" h=\"5\">%1</field>").arg(expression);
}

class TemplateLimits : public ReportDb {};

TEST_F(TemplateLimits, DeepOrAbsurdTemplatesAreRefusedNamingTheLine)
{
    const auto repeat = [](const char* piece, int n) { return QString::fromLatin1(piece).repeated(n); };
    // Each case pairs an invalid template with the start that its load error must have. Only that
    // prefix and the message's length are checked, never the full text.
    const struct {
        const char* what;
        QString xml;
        const char* mentions;
    } cases[] = {
        {"a title expression nested 30,000 deep", withTitle(field(repeat("(", 30000) + "'x'" + repeat(")", 30000))),
         "Riadok 3: Výraz \"((((("},
        {"a million elements opened in the title", withTitle(repeat("<a>", 1000000)),
         "Riadok 3: prvky vzoru zostavy sú vnorené hlbšie ako 32 úrovní"},
        {"a band of no number", withTitle(QString(), QStringLiteral("\n<detail height=\"nan\"/>")),
         "Riadok 5: Prvok <detail>: height=\"nan\" nie je od 0 do 1000"},
        {"a position past any page", withTitle(QStringLiteral("<text x=\"1e300\" w=\"5\" h=\"5\">x</text>")),
         "Riadok 3: Prvok <text>: x=\"1e300\" nie je od -1000 do 1000"},
        {"a font of no size", QStringLiteral("<report>\n\n\n<font name=\"n\" size=\"-inf\"/></report>"),
         "Riadok 4: Prvok <font>: size=\"-inf\""},
        {"margins past the page", QStringLiteral("<report margins=\"15 12 15 1e9\"/>"), "Riadok 1: Okraje zostavy"},
    };
    for (const auto& c : cases) {
        Report report(templateFile(c.xml));
        EXPECT_FALSE(report.isValid()) << c.what;
        // On failure only the first 300 characters of the error are printed, so a case that goes
        // wrong does not flood the log with the template it quotes.
        EXPECT_TRUE(report.loadError().startsWith(QString::fromUtf8(c.mentions)))
            << c.what << ": " << report.loadError().left(300).toStdString();
        // The 30,000-deep case quotes its expression, yet the message must stay short. The
        // expected prefix shows only the expression's first five parentheses.
        EXPECT_LT(report.loadError().size(), 300) << c.what;
    }
}

// Checks the boundary from both sides. For a limit of 32, 29 <x> elements plus report, title and
// field make 32 levels and parse, while 30 make 33 and are refused.
TEST_F(TemplateLimits, NestingUpToTheLimitIsATemplate)
{
    // report > title > field is three levels; the rest nests inside the field's text.
    const QString nested = QStringLiteral("<x>").repeated(ReportTemplate::kMaxDepth - 3)
                           + QStringLiteral("</x>").repeated(ReportTemplate::kMaxDepth - 3);
    QString error;
    EXPECT_TRUE(ReportTemplate::parse(withTitle(field(QStringLiteral("1") + nested)).toUtf8(), &error))
        << error.toStdString();
    const QString deeper = QStringLiteral("<x>").repeated(ReportTemplate::kMaxDepth - 2)
                           + QStringLiteral("</x>").repeated(ReportTemplate::kMaxDepth - 2);
    EXPECT_FALSE(ReportTemplate::parse(withTitle(field(QStringLiteral("1") + deeper)).toUtf8(), &error));
}

TEST_F(TemplateLimits, ATemplateLargerThanAnyRealOneIsRefusedBeforeItIsRead)
{
    const QString path = templateFile(withTitle(QString()));
    QFile file(path);
    // The size must be judged from the file's length alone, before anything is read. The expected
    // message divides by 1024*1024, so 400*1024*1024 bytes show as 400.0 MB.
    ASSERT_TRUE(file.resize(400LL * 1024 * 1024));   // sparse: nothing is written
    Report report(path);
    EXPECT_FALSE(report.isValid());
    EXPECT_EQ(report.loadError(), QStringLiteral("Vzor zostavy má 400.0 MB, najviac môže mať 4.0 MB."));
    QString error;
    // parse applies the same byte limit to data already in memory. One byte over the limit still
    // shows as 4.0 MB after rounding to one decimal.
    EXPECT_FALSE(ReportTemplate::parse(QByteArray(ReportTemplate::kMaxBytes + 1, ' '), &error));
    EXPECT_TRUE(error.startsWith(QStringLiteral("Vzor zostavy má 4.0 MB")));
}

} // namespace
} // namespace pr::report
