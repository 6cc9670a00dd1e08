// The search criteria of the budget list: the fragments both engines get,
// values always bound, and what a quote or a pattern character in a field
// does (nothing but being a character).

#include "budgetfixture.h"

#include "budget/data/searchcriteria.h"
#include "platform/sql/dialect.h"

using pr::budget::SearchCriteria;
using pr::sql::Dialect;
using Field = pr::budget::SearchCriterion::Field;

namespace {

// Every field, in the dialog's order, with a value of its kind.
SearchCriteria everyField(const QString& text)
{
    // Codes get numeric values with blanks around them (" 5", "12 "), which render as 5 and 12.
    // Every text field shares `text`.
    SearchCriteria c;
    c.add(Field::Program, QStringLiteral(" 5"));
    c.add(Field::Subprogram, QStringLiteral("0"));
    c.add(Field::Element, QStringLiteral("12 "));
    for (Field f : {Field::CostCentre, Field::Ek, Field::Analytics, Field::Od, Field::Sk, Field::Tr, Field::Pt,
                    Field::Text, Field::Source})
        c.add(f, text);
    // The amount renders unquoted, as RU=1500.
    c.add(Field::Amount, QStringLiteral("1500"));
    c.add(Field::Organisation, text);
    return c;
}

} // namespace

TEST(SearchCriteria, RendersEveryFieldWithBoundValuesOnBothEngines)
{
    // The value holds a quote, %, _, [, ] and !. Rendered for the server, the quote is doubled and
    // equality tests keep the pattern characters as they are. Only the like test escapes %, _, [
    // and ! with '!'.
    const SearchCriteria c = everyField(QStringLiteral("a'b%c_d[e]f!"));
    const auto server = c.condition(Dialect::tsql());
    EXPECT_EQ(server.rendered(Dialect::tsql()),
              QStringLiteral(" and convert(int,substring(kodeu,1,3))=5 and convert(int,substring(kodeu,4,2))=0"
                             " and convert(int,substring(kodeu,6,2))=12 and HS='a''b%c_d[e]f!'"
                             " and POL='a''b%c_d[e]f!' and ucet='a''b%c_d[e]f!' and OD='a''b%c_d[e]f!'"
                             " and SK='a''b%c_d[e]f!' and TR='a''b%c_d[e]f!' and PT='a''b%c_d[e]f!'"
                             " and popis like '%a''b!%c!_d![e]f!!%' escape '!' and ZDROJ='a''b%c_d[e]f!'"
                             " and RU=1500 and ORG='a''b%c_d[e]f!'"));
    // No value stands in the statement text itself.
    EXPECT_FALSE(server.sql.contains(QStringLiteral("'a")));
    // One bound value per field added: 3 codes, 9 text fields, the amount and the organisation, 14
    // in all.
    EXPECT_EQ(server.params.size(), 14);

    const auto embedded = c.condition(Dialect::sqlite());
    // The embedded engine gets CAST … AS INTEGER instead of convert, with a placeholder in every
    // position.
    EXPECT_EQ(embedded.sql,
              QStringLiteral(" and CAST(substring(kodeu,1,3) AS INTEGER)=? and CAST(substring(kodeu,4,2) AS INTEGER)=?"
                             " and CAST(substring(kodeu,6,2) AS INTEGER)=? and HS=? and POL=? and ucet=? and OD=?"
                             " and SK=? and TR=? and PT=? and popis like ? escape '!' and ZDROJ=? and RU=? and ORG=?"));
    // Only the statement text differs between engines; the bound values are the same.
    EXPECT_EQ(embedded.params, server.params);
}

TEST(SearchCriteria, EmptyBlankAndNonNumericFieldsAddNothing)
{
    SearchCriteria c;
    // add answers false for a null text, a value of blanks and a code that is not a number, and
    // the criteria stay empty.
    EXPECT_FALSE(c.add(Field::Text, QString()));
    EXPECT_FALSE(c.add(Field::Source, QStringLiteral("   ")));
    EXPECT_FALSE(c.add(Field::Program, QStringLiteral("5a")));
    EXPECT_TRUE(c.isEmpty());
    EXPECT_TRUE(c.condition(Dialect::tsql()).sql.isEmpty());
    // A text field keeps its blanks.
    EXPECT_TRUE(c.add(Field::Source, QStringLiteral(" 41")));
    // The leading blank survives, unlike the trimming of the numeric codes.
    EXPECT_EQ(c.items().front().value.toString(), QStringLiteral(" 41"));
}

class SearchMatching : public BudgetDb {};

TEST_F(SearchMatching, EverySpecialCharacterIsMatchedLiterallyInEveryField)
{
    // A quote plus every character that could act as a pattern in like.
    const QString special = QStringLiteral("x'%_[]");
    // One line holds the special text in every text column, the other a
    // text the characters would match as patterns.
    const qint64 literal = addLine({.pol = special, .od = special, .sk = special, .tr = special, .pt = special,
                                    .hs = special, .ucet = special, .zdroj = special,
                                    .popis = QStringLiteral("pred ") + special + QStringLiteral(" po"),
                                    .org = special});
    // This decoy holds text that "x'%_[]" would match if % and _ acted as wildcards, so the test
    // fails if any field treats them as patterns.
    addLine({.pol = QStringLiteral("x'AB[]"), .od = QStringLiteral("x'AB[]"), .sk = QStringLiteral("x'AB[]"),
             .tr = QStringLiteral("x'AB[]"), .pt = QStringLiteral("x'AB[]"), .hs = QStringLiteral("x'AB[]"),
             .ucet = QStringLiteral("x'AB[]"), .zdroj = QStringLiteral("x'AB[]"),
             .popis = QStringLiteral("pred x'AB] po"), .org = QStringLiteral("x'AB[]")});
    commit();

    for (Field f : {Field::CostCentre, Field::Ek, Field::Analytics, Field::Od, Field::Sk, Field::Tr, Field::Pt,
                    Field::Text, Field::Source, Field::Organisation}) {
        SearchCriteria c;
        c.add(f, special);
        const auto where = c.condition(Dialect::sqlite());
        // "1=1" lets the fragment, which begins with " and", be appended as it is.
        pr::sql::SqlSelect s(conn.get(), QStringLiteral("select id from ROZP3R where 1=1") + where.sql, where.params);
        ASSERT_TRUE(s.execute()) << s.statusDescription().toStdString();
        // Exactly one row means the decoy was not matched; the id must be the literal line's.
        ASSERT_EQ(s.rowCount(), 1) << int(f);
        EXPECT_EQ(s.integer(u"id"), literal) << int(f);
    }
}
