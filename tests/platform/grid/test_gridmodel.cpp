// The grid's model: what a cell shows, how numbers read through pictures,
// computed columns and the row conditions.

#include "platform/grid/arrayserver.h"
#include "platform/grid/gridmodel.h"
#include "platform/text/money.h"
#include "support/qtprinters.h"

#include <QBrush>
#include <QFont>
#include <gtest/gtest.h>

#include <memory>

using namespace pr::grid;

namespace {

// Builds the field spec for a 14-digit number with 2 decimals whose picture groups thousands with
// spaces; the amount cases read through it.
pr::ui::FieldSpec num14_2()
{
    pr::ui::FieldSpec spec;
    spec.type = u'N';
    spec.length = 14;
    spec.decimals = 2;
    spec.picture = QStringLiteral("99 999 999 999.99");
    return spec;
}

// Budget-like rows: program header, subprogram header, two items.
std::shared_ptr<ArrayServer> budgetRows()
{
    // Has four rows. TYP 1 and 2 are program and subprogram headers, and TYP 4 marks items. POCC
    // holds an ID only on items. RU is text except on the last row, where it is a double, so both
    // input kinds appear.
    auto s = std::make_shared<ArrayServer>(
        QStringList{QStringLiteral("POCC"), QStringLiteral("PROGRAM"), QStringLiteral("PROGRAMPopis"),
                    QStringLiteral("FKPOPIS"), QStringLiteral("RU"), QStringLiteral("CERPANIE"), QStringLiteral("TYP")});
    s->appendRow({0, QStringLiteral("  5"), QStringLiteral("Doprava"), QString(), QStringLiteral("1500.00"), 0.0, 1});
    s->appendRow({0, QStringLiteral("  5 3"), QStringLiteral("Údržba ciest"), QString(), QStringLiteral("1500.00"), 0.0, 2});
    s->appendRow({812, QStringLiteral("  5 3"), QString(), QStringLiteral("Oprava chodníka – Hlavná"),
                  QStringLiteral("100.00"), 120.5, 4});
    s->appendRow({813, QStringLiteral("  6"), QString(), QStringLiteral("Čistenie ulíc, ľad a sneh"), 1234567.5, 0, 4});
    return s;
}

struct ModelFixture : ::testing::Test {
    std::shared_ptr<ArrayServer> rows = budgetRows();
    GridModel model;

    // rows is a member initialiser, so each test gets fresh rows and edits made in one test don't
    // carry over.
    void SetUp() override { model.setServer(rows, true); }

    QVariant at(int row, int column, int role = Qt::DisplayRole) const
    {
        return model.data(model.index(row, column), role);
    }
    QColor background(int row, int column) const
    {
        const QVariant v = at(row, column, Qt::BackgroundRole);
        // A missing brush means the model sets no background; an invalid QColor stands for that
        // case.
        return v.isValid() ? v.value<QBrush>().color() : QColor();
    }
};

} // namespace

struct PictureCase {
    QVariant value;
    QString shown;
};

TEST_F(ModelFixture, NumbersReadThroughTheirPictureAndStayRawUnderneath)
{
    // The field is named "ru", yet RU is read, so field lookup ignores case.
    DataColumn amount = DataColumn::ofField(QStringLiteral("ru"), QStringLiteral("Rozpočet v Eur"), u'N', 100);
    amount.fieldSpec = num14_2();
    const int column = model.addColumn(amount);
    const int plain = model.addColumn(DataColumn::ofField(QStringLiteral("POCC"), QStringLiteral("POCC"), u'N', 0));

    // Text and number inputs show the same. The integer 30 gets two decimals, and empty or blank
    // values show nothing.
    const PictureCase cases[] = {
        {QStringLiteral("1234567.5"), QStringLiteral("1 234 567.50")},
        {1234567.5, QStringLiteral("1 234 567.50")},
        {QStringLiteral("0.05"), QStringLiteral("0.05")},
        {-20.5, QStringLiteral("-20.50")},
        {qint64(30), QStringLiteral("30.00")},
        {QVariant(), QString()},
        {QStringLiteral("   "), QString()},
    };
    for (const PictureCase& c : cases) {
        rows->setValue(0, QStringLiteral("RU"), c.value);
        EXPECT_EQ(at(0, column).toString(), c.shown) << c.value.toString().toStdString();
        // RawValueRole returns exactly what was stored, text or number, untouched by the picture.
        EXPECT_EQ(at(0, column, GridModel::RawValueRole), c.value);
    }
    // Record 3 is the first item, with POCC 812.
    EXPECT_EQ(at(2, plain).toString(), QStringLiteral("812")); // no picture: the plain number
    // Number columns align right; the 'C' column below aligns left.
    EXPECT_EQ(Qt::Alignment(at(2, column, Qt::TextAlignmentRole).toInt()) & Qt::AlignHorizontal_Mask, Qt::AlignRight);
}

TEST_F(ModelFixture, TextsKeepTheirLettersAndBreakLinesAtCarriageReturns)
{
    // "programpopis" reads the PROGRAMPopis field, so row text lookup also ignores case.
    const int code = model.addColumn(DataColumn::ofValue(
        [](const RowView& r) { return r.text(u"PROGRAM").trimmed() + QStringLiteral("\r\n") + r.text(u"programpopis"); },
        QStringLiteral("Program"), u'M', 80));
    const int text = model.addColumn(DataColumn::ofField(QStringLiteral("FKPopis"), QStringLiteral("P.\r\nč."), u'C'));

    // The \r\n written by the column comes out as a single \n, in cells just as in headers.
    EXPECT_EQ(at(1, code).toString(), QStringLiteral("5 3\nÚdržba ciest"));
    EXPECT_EQ(at(2, code).toString(), QStringLiteral("5 3\n")); // an empty name leaves only the break
    EXPECT_EQ(at(3, text).toString(), QStringLiteral("Čistenie ulíc, ľad a sneh"));
    EXPECT_EQ(Qt::Alignment(at(3, text, Qt::TextAlignmentRole).toInt()) & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    EXPECT_EQ(model.headerData(text, Qt::Horizontal).toString(), QStringLiteral("P.\nč."));
    EXPECT_EQ(at(0, code, GridModel::ValueTypeRole).toString(), QStringLiteral("M"));
}

TEST_F(ModelFixture, ComputedColumnsReadTheRowWhenDrawnAndSumExactly)
{
    DataColumn rest = DataColumn::ofValue(
        [](const RowView& r) {
            // Working in cents keeps the subtraction exact: record 3 has 100.00 - 120.50 = -20.50,
            // shown through the picture.
            return QVariant(pr::text::Money::fromCents(r.cents(u"RU") - r.cents(u"CERPANIE")).toPlain());
        },
        QStringLiteral("Zostatok"), u'N', 80);
    rest.fieldSpec = num14_2();
    const int column = model.addColumn(rest);
    const int position = model.addColumn(
        DataColumn::ofValue([](const RowView& r) { return r.recNo(); }, QStringLiteral("P. č."), u'N', 25));

    EXPECT_EQ(at(2, column).toString(), QStringLiteral("-20.50"));
    EXPECT_EQ(at(3, position).toString(), QStringLiteral("4"));

    // The owner writes into the rows after the definition; a refresh shows it.
    rows->setValue(2, QStringLiteral("cerpanie"), QStringLiteral("0.10"));
    // refresh returns false when only values changed, and 100.00 - 0.10 = 99.90 shows after it. It
    // returns true once a row has been appended.
    EXPECT_FALSE(model.refresh());
    EXPECT_EQ(at(2, column).toString(), QStringLiteral("99.90"));

    rows->appendRow({900, QStringLiteral("  7"), QString(), QString(), QStringLiteral("1.00"), 0, 4});
    EXPECT_TRUE(model.refresh());
    EXPECT_EQ(model.rowCount(), 5);
    EXPECT_EQ(at(4, column).toString(), QStringLiteral("1.00"));
}

TEST_F(ModelFixture, UnknownFieldsShowEmptyInsteadOfFailing)
{
    const int column = model.addColumn(DataColumn::ofField(QStringLiteral("NEEXISTUJE"), QStringLiteral("x")));
    EXPECT_EQ(at(0, column).toString(), QString());
    EXPECT_FALSE(at(0, column, GridModel::RawValueRole).isValid());
    // An index past the four rows is invalid.
    EXPECT_FALSE(model.index(7, column).isValid());
}

TEST_F(ModelFixture, ConditionsRestyleTheRowsTheyHoldFor)
{
    const QColor odd(230, 237, 247), header(120, 120, 255), own(213, 234, 255);
    QFont bold(QStringLiteral("Microsoft Sans Serif"), 8);
    bold.setBold(true);
    // fieldIn matches TYP 1, 2 or 3, so records 1 and 2 are headers. One predicate drives both the
    // colour and the font condition.
    const auto headerRows = fieldIn(QStringLiteral("typ"), {1, 2, 3});
    const auto headerColour = makeColorCondition(headerRows, Qt::black, header);
    const auto boldStyle = makeFontCondition(headerRows, bold);

    DataColumn styled = DataColumn::ofField(QStringLiteral("RU"), QStringLiteral("Rozpočet"), u'N');
    styled.background = own;
    styled.colorConditions = {headerColour};
    styled.fontConditions = {boldStyle};
    const int withStyles = model.addColumn(styled);
    DataColumn bare = DataColumn::ofField(QStringLiteral("FKPOPIS"), QStringLiteral("Popis"));
    bare.background = own;
    const int without = model.addColumn(bare);
    // The grid-wide odd-rows condition is added last, yet the column's own conditions still take
    // precedence over it.
    model.addColorCondition(makeColorCondition(oddRows(), QColor(), odd));

    // Rows: 1 program header, 2 subprogram header, 3 item, 4 item.
    EXPECT_EQ(background(0, withStyles), header); // the column's own condition comes first
    EXPECT_EQ(background(1, withStyles), header);
    EXPECT_EQ(background(2, withStyles), odd);    // item, odd record number: the grid's condition
    EXPECT_EQ(background(3, withStyles), own);    // item, even: the column's background
    // In the column without conditions, the grid's odd colour beats the column background on
    // record 1, and record 2 falls back to that background.
    EXPECT_EQ(background(0, without), odd);
    EXPECT_EQ(background(1, without), own);
    EXPECT_EQ(at(0, withStyles, Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::black));

    EXPECT_TRUE(at(1, withStyles, Qt::FontRole).value<QFont>().bold());
    // Where no font condition holds, FontRole stays empty and the view's default font applies.
    EXPECT_FALSE(at(2, withStyles, Qt::FontRole).isValid());
    EXPECT_FALSE(at(0, without, Qt::FontRole).isValid());

    // The delegate asks for all roles at once; the answers are the same.
    QModelRoleData roles[] = {QModelRoleData(Qt::DisplayRole), QModelRoleData(Qt::BackgroundRole),
                              QModelRoleData(Qt::FontRole), QModelRoleData(Qt::TextAlignmentRole)};
    for (int row = 0; row < model.rowCount(); ++row) {
        // multiData fills all four roles in one call.
        model.multiData(model.index(row, withStyles), roles);
        EXPECT_EQ(roles[0].data(), at(row, withStyles, Qt::DisplayRole));
        EXPECT_EQ(roles[1].data(), at(row, withStyles, Qt::BackgroundRole));
        EXPECT_EQ(roles[2].data(), at(row, withStyles, Qt::FontRole));
        EXPECT_EQ(roles[3].data(), at(row, withStyles, Qt::TextAlignmentRole));
    }
}

struct PredicateCase {
    const char* what;
    RowPredicate when;
    // Holds the expected result for records 1 to 4, in order.
    bool holds[4];
};

TEST_F(ModelFixture, PredicatesOverTheRow)
{
    // oddRows judges the record number passed in (row + 1), not the row's content. The text " 4"
    // matches TYP 4 stored as a number. The prefix "  5" also matches "  5 3". An unknown field
    // never holds, even for the value 0.
    const PredicateCase cases[] = {
        {"odd rows", oddRows(), {true, false, true, false}},
        {"header rows by TYP", fieldIn(QStringLiteral("TYP"), {1, 2, 3}), {true, true, false, false}},
        {"TYP as text", fieldEquals(QStringLiteral("typ"), QStringLiteral(" 4")), {false, false, true, true}},
        {"program 5 prefix", fieldStartsWith(QStringLiteral("PROGRAM"), QStringLiteral("  5")), {true, true, true, false}},
        {"subprogram 5/3 prefix", fieldStartsWith(QStringLiteral("PROGRAM"), QStringLiteral("  5 3")),
         {false, true, true, false}},
        {"text in any case", fieldStartsWith(QStringLiteral("FKPOPIS"), QStringLiteral("čISTENIE"), Qt::CaseInsensitive),
         {false, false, false, true}},
        {"unknown field", fieldIn(QStringLiteral("ZIADNE"), {0}), {false, false, false, false}},
    };
    for (const PredicateCase& c : cases)
        for (int row = 0; row < 4; ++row)
            EXPECT_EQ(c.when(RowView(*rows, row), row + 1), c.holds[row]) << c.what << ", row " << row + 1;
}
