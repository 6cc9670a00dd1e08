/*
 * Checks the condition NAPLNDATALISTWIEWPODMIENKA builds for selecting budget lines, first as text
 * rendered for the server and then by running it on the embedded database against known rows. Each
 * case starts from the default Settings and changes a few fields through `with`. `apply` copies
 * the settings into the global user info and lists, and `optionsOf` turns them into the call's
 * options. The row fixture also fills ROZP2004 and builds the embedded hidden-versions table for
 * the user JANKO. TearDown clears the global lists after each test so one test's program list or
 * hidden mark does not reach the next.
 */
#include "structure/budgetcondition.h"

#include "core/config/userinfo.h"
#include "core/corefixture.h"

#include <QDate>
#include <QStringList>
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

using pr::core::aUserInfo;
using pr::core::BudgetConditionOptions;
using pr::core::cHiddenVersionsMark;
using pr::core::cUserProgramList;
using pr::core::NAPLNDATALISTWIEWPODMIENKA;
using pr::sql::Dialect;

namespace {

// Passed as options.today so no result depends on the clock. In the cases below, a budget date in
// May 2024 or on 31 December gives the current versions (akt='A'). 2 May 2023 and 30 April 2024
// give the past-date clause instead.
const QDate kMay2024(2024, 5, 20);

// The settings and globals one condition is built from; the defaults are an
// administrator working in 2024 on the regular budget with no node selected.
struct Settings {
    // Goes to DEF_PRIVILEG. An administrator with no node selected gets the expenditure filter on
    // pol. A non-administrator gets the kodeu list.
    bool admin = true;
    int kod1 = 0, kod2 = 0, kod3 = 0;
    // Codes a non-administrator may see, rendered as "kodeu in (...)". An empty list renders as
    // "in (NULL)", which matches no line.
    QStringList userList;
    // When tableArg is empty, the rows fixture queries this table. In the text cases,
    // len(rozbor)=0 appears only while this names the regular table ROZP2004.
    QString budgetTable = QStringLiteral("ROZP2004");   // DEF_ROZP2004
    // When set, this is the table queried. Version clauses (akt, dates, hidden ids) follow it,
    // compared without regard to case, e.g. "rozp2004" still counts as the regular table.
    QString tableArg;                                    // argument of the call
    QString yearArg;
    QDate budgetDate = QDate(2024, 5, 2);
    QString provizorium = QStringLiteral("NIE");
    // A non-empty mark makes a past-date condition also exclude the ids in the user's
    // hidden-versions table, unless keepHidden is set.
    QString hiddenMark;
    bool keepHidden = false;
    // bezOrg adds len(org)=0 and ibaOrg adds len(org)>0. Set together, they exclude every line.
    bool bezOrg = false, ibaOrg = false;
    QString user = QStringLiteral("JANKO");
};

// Sets every global the condition reads. DEF_AKT_ROK is pinned to 2024, which becomes the year
// clause whenever yearArg is empty.
void apply(const Settings& s)
{
    auto& info = aUserInfo();
    info.DEF_AKT_ROK = 2024;
    info.DEF_PRIVILEG = s.admin;
    info.DEF_KOD1 = s.kod1;
    info.DEF_KOD2 = s.kod2;
    info.DEF_KOD3 = s.kod3;
    info.DEF_ROZP2004 = s.budgetTable;
    info.DEF_DATUM_ROZPOCTU = s.budgetDate;
    info.DEF_PROVIZORIUM = s.provizorium;
    info.DEF_BEZ_ORG = s.bezOrg;
    info.DEF_IBA_ORG = s.ibaOrg;
    info.DEF_UZIVATEL = s.user;
    // These two lists are process-wide, so the fixtures' TearDown empties them again.
    cUserProgramList() = s.userList;
    cHiddenVersionsMark() = s.hiddenMark;
}

// Default settings changed by `change`.
template <class F>
Settings with(F change)
{
    Settings s;
    change(s);
    return s;
}

// Only the call's own arguments go here; everything else reaches the builder through the globals
// set by apply.
BudgetConditionOptions optionsOf(const Settings& s)
{
    BudgetConditionOptions options;
    options.keepHidden = s.keepHidden;
    options.year = s.yearArg;
    options.table = s.tableArg;
    options.today = kMay2024;
    return options;
}

// Restores a default UserInfo, so privileges, node codes and dates do not leak into later tests.
class BudgetConditionGlobals : public ::testing::Test {
protected:
    void TearDown() override
    {
        aUserInfo() = pr::core::UserInfo{};
        cUserProgramList().clear();
        cHiddenVersionsMark().clear();
    }
};

} // namespace

using BudgetConditionText = BudgetConditionGlobals;

// Each expected text is the condition with its bound values written back as literals. `admin` is
// the expenditure filter that an administrator at the root gets.
TEST_F(BudgetConditionText, ServerTextsAreTheDocumentedOnes)
{
    // kodeu values are seven characters wide: three for the program, then two each for subprogram
    // and element, padded with spaces.
    const QStringList list = {QStringLiteral("  5 1  "), QStringLiteral("  5 2  ")};
    const QString admin = QStringLiteral(" and (convert(int,left(pol,1))>=6 or pol='000000')");
    struct Case {
        const char* name;
        Settings setup;
        QString expected;
    } cases[] = {
        {"concept table, non-administrator at the root",
         with([&](Settings& s) {
             s.admin = false;
             s.userList = list;
             s.budgetTable = QStringLiteral("ROZP3R");
             s.yearArg = QStringLiteral("2025");
         }),
         QStringLiteral(" rok='2025' and len(uziv)=0  and kodeu in ('  5 1  ','  5 2  ')")},
        {"current budget date, administrator at the root",
         {},
         QStringLiteral(" rok='2024' and len(uziv)=0  and akt='A'") + admin + QStringLiteral(" and len(rozbor)=0")},
        {"provisional budget",
         with([&](Settings& s) { s.provizorium = QStringLiteral("ANO"); }),
         QStringLiteral(" rok='2024' and len(uziv)=0  and akt='P'") + admin + QStringLiteral(" and len(rozbor)=0")},
        {"31 December of any year is current",
         with([&](Settings& s) { s.budgetDate = QDate(2021, 12, 31); }),
         QStringLiteral(" rok='2024' and len(uziv)=0  and akt='A'") + admin + QStringLiteral(" and len(rozbor)=0")},
        {"today's month of another year is past",
         with([&](Settings& s) { s.budgetDate = QDate(2023, 5, 2); }),
         QStringLiteral(" rok='2024' and len(uziv)=0 ") + admin
             + QStringLiteral(" and convert(datetime,dat_ucin,103)<=convert(datetime,'02/05/2023',103) and akt<>'P'"
                              " and len(rozbor)=0")},
        {"past budget date with the hidden versions built",
         with([&](Settings& s) {
             s.kod1 = 5;
             s.kod2 = 3;
             s.budgetDate = QDate(2024, 4, 30);
             s.hiddenMark = QStringLiteral("X");
         }),
         QStringLiteral(" rok='2024' and len(uziv)=0  and convert(int,substring(kodeu,1,3))=5"
                        " and convert(int,substring(kodeu,4,2))=3"
                        " and convert(datetime,dat_ucin,103)<=convert(datetime,'30/04/2024',103) and akt<>'P'"
                        " and id not in (select id from ##pom_ID_JANKO) and len(rozbor)=0")},
        {"the builders keep the hidden versions",
         with([&](Settings& s) {
             s.kod1 = 5;
             s.budgetDate = QDate(2024, 4, 30);
             s.hiddenMark = QStringLiteral("X");
             s.keepHidden = true;
         }),
         QStringLiteral(" rok='2024' and len(uziv)=0  and convert(int,substring(kodeu,1,3))=5"
                        " and convert(datetime,dat_ucin,103)<=convert(datetime,'30/04/2024',103) and akt<>'P'"
                        " and len(rozbor)=0")},
        {"regular table by name while the year uses another",
         with([&](Settings& s) { s.budgetTable = QStringLiteral("ROZP3R"); s.tableArg = QStringLiteral("rozp2004"); }),
         QStringLiteral(" rok='2024' and len(uziv)=0  and akt='A'") + admin},
        {"non-administrator on an element",
         with([&](Settings& s) {
             s.admin = false;
             s.kod1 = 5;
             s.kod2 = 3;
             s.kod3 = 1;
             s.userList = {QStringLiteral("  5 3 1")};
             s.budgetTable = QStringLiteral("ROZP3R");
         }),
         QStringLiteral(" rok='2024' and len(uziv)=0  and convert(int,substring(kodeu,1,3))=5"
                        " and convert(int,substring(kodeu,4,2))=3 and convert(int,substring(kodeu,6,2))=1"
                        " and kodeu in ('  5 3 1')")},
        {"administrator with a node: no expenditure filter, no list",
         with([&](Settings& s) { s.kod1 = 12; s.userList = list; s.budgetTable = QStringLiteral("ROZP3R"); }),
         QStringLiteral(" rok='2024' and len(uziv)=0  and convert(int,substring(kodeu,1,3))=12")},
        {"non-administrator without a granted node",
         with([&](Settings& s) { s.admin = false; s.budgetTable = QStringLiteral("ROZP3R"); }),
         QStringLiteral(" rok='2024' and len(uziv)=0  and kodeu in (NULL)")},
        {"both organisation filters",
         with([&](Settings& s) { s.budgetTable = QStringLiteral("ROZP3R"); s.bezOrg = true; s.ibaOrg = true; }),
         QStringLiteral(" rok='2024' and len(uziv)=0 ") + admin + QStringLiteral(" and len(org)=0  and len(org)>0 ")},
        {"a user name unfit for a table name gets a digest as its table's name",
         with([&](Settings& s) {
             s.budgetDate = QDate(2024, 4, 30);
             s.hiddenMark = QStringLiteral("X");
             s.user = QStringLiteral("Ján x");
         }),
         QStringLiteral(" rok='2024' and len(uziv)=0 ") + admin
             + QStringLiteral(" and convert(datetime,dat_ucin,103)<=convert(datetime,'30/04/2024',103) and akt<>'P'"
                              " and id not in (select id from ##pom_ID_u3d6c6d2dbd00a457) and len(rozbor)=0")},
    };
    // apply rewrites every global before each case, so cases in this loop cannot affect one
    // another.
    for (const Case& c : cases) {
        apply(c.setup);
        const auto condition = NAPLNDATALISTWIEWPODMIENKA(optionsOf(c.setup), Dialect::tsql());
        // rendered() substitutes the bound parameters in T-SQL literal form. condition.sql itself
        // keeps placeholders, which the next two checks confirm.
        EXPECT_EQ(condition.rendered(Dialect::tsql()), c.expected) << c.name;
        // Values travel bound: no year, number or date stands in the text.
        EXPECT_FALSE(condition.sql.contains(QLatin1String("2024"))) << c.name;
        EXPECT_FALSE(condition.sql.contains(QLatin1String("  5"))) << c.name;
    }
}

// On the server the table is a global temporary "##" table; on the embedded engine it lives in the
// temp schema. A plain name like JANKO is used as it stands. Names with accents, spaces or SQL
// punctuation get a "u"-prefixed digest instead. An empty user gives an empty name.
TEST_F(BudgetConditionText, HiddenVersionsTableByEngineAndUserName)
{
    const struct {
        QString user;
        QString server;
        QString embedded;
    } cases[] = {
        {QStringLiteral("JANKO"), QStringLiteral("##pom_ID_JANKO"), QStringLiteral("temp.pom_ID_JANKO")},
        // A Slovak name or anything else gets a plain name of its own.
        {QStringLiteral("správca"), QStringLiteral("##pom_ID_u17f3d24f979adb6a"),
         QStringLiteral("temp.pom_ID_u17f3d24f979adb6a")},
        {QStringLiteral("x);drop table ROZP3R--"), QStringLiteral("##pom_ID_u54dbbe89c3bc2a71"),
         QStringLiteral("temp.pom_ID_u54dbbe89c3bc2a71")},
        {QString(), QString(), QString()},
    };
    for (const auto& c : cases) {
        aUserInfo().DEF_UZIVATEL = c.user;
        EXPECT_EQ(pr::core::hiddenVersionsTable(Dialect::tsql()), c.server) << c.user.toStdString();
        EXPECT_EQ(pr::core::hiddenVersionsTable(Dialect::sqlite()), c.embedded) << c.user.toStdString();
    }
    // A name differing by one letter from "správca" must not map to the same digest.
    aUserInfo().DEF_UZIVATEL = QStringLiteral("správcova");
    EXPECT_NE(pr::core::hiddenVersionsTable(Dialect::sqlite()), QStringLiteral("temp.pom_ID_u17f3d24f979adb6a"));
}

// ---- the same conditions on the embedded database, on real rows -----------

namespace {

// One ROZP2004 row, every column as text. datUcin is written with "/" in most rows and with "." in
// one, so the date conversion is tested with both separators.
struct Line {
    const char* popis;
    const char* kodeu;
    const char* pol;
    const char* rok;
    const char* uziv;
    const char* akt;
    const char* datUcin;
    const char* rozbor;
    const char* org;
};

// Regular budget of 2024: versions, a provisional line, revenue, an owner's
// line, an analysis line, another year, organisation lines.
const Line kRegular[] = {
    {"Oprava škôl", "  5 3  ", "633006", "2024", "", "A", "01/01/2024", "", ""},
    {"Príjem z daní", "  5 3  ", "111003", "2024", "", "A", "01/01/2024", "", ""},
    {"Ľadová plocha", "  5 3 1", "717001", "2024", "", "A", "15/03/2024", "", "0012"},
    {"Pôvodná verzia", "  5 3  ", "633006", "2024", "", "", "01.01.2024", "", ""},
    {"Provizórium", "  7 1  ", "000000", "2024", "", "P", "01/01/2024", "", ""},
    {"Cudzí užívateľ", "  5 3  ", "633006", "2024", "JOŽO", "A", "01/01/2024", "", ""},
    {"Rozbor účtu", "  5 3  ", "633006", "2024", "", "A", "01/01/2024", "ABC", ""},
    {"Minulý rok", "  5 3  ", "633006", "2023", "", "A", "01/01/2023", "", ""},
    {"Dvanásty podprogram", "  512  ", "637004", "2024", "", "A", "01/01/2024", "", ""},
    {"Neskoršia zmena", "  7 1  ", "642001", "2024", "", "A", "20/06/2024", "", ""},
};

// Fills ROZP2004 from kRegular with RU 100. It also creates the embedded hidden-versions table for
// the default user JANKO.
class BudgetConditionRows : public CoreDb {
protected:
    void SetUp() override
    {
        CoreDb::SetUp();
        for (const Line& l : kRegular)
            exec(QStringLiteral("insert into ROZP2004 (POPIS,KODEU,POL,ROK,UZIV,AKT,DAT_UCIN,ROZBOR,ORG,RU) "
                                "values(?,?,?,?,?,?,?,?,?,100)"),
                 {QString::fromUtf8(l.popis), QString::fromUtf8(l.kodeu), QString::fromUtf8(l.pol),
                  QString::fromUtf8(l.rok), QString::fromUtf8(l.uziv), QString::fromUtf8(l.akt),
                  QString::fromUtf8(l.datUcin), QString::fromUtf8(l.rozbor), QString::fromUtf8(l.org)});
        // The table holds the ID of "Pôvodná verzia", the row with an empty akt. That line
        // therefore drops out only when a hidden mark is set and keepHidden is not.
        exec(QStringLiteral("create table temp.pom_ID_JANKO (id int)"));
        exec(QStringLiteral("insert into temp.pom_ID_JANKO select ID from ROZP2004 where POPIS=?"),
             {QStringLiteral("Pôvodná verzia")});
        // The rows are committed before any case runs its select.
        commit();
    }
    void TearDown() override
    {
        cUserProgramList().clear();
        cHiddenVersionsMark().clear();
        CoreDb::TearDown();
    }

    // Texts of the selected lines, sorted; nullopt when the select failed.
    std::optional<QStringList> selected(const Settings& s)
    {
        apply(s);
        const auto c = NAPLNDATALISTWIEWPODMIENKA(optionsOf(s), conn->dialect());
        pr::sql::RowCache rows;
        QStringList columns;
        pr::sql::SqlError error;
        // Mirrors the Settings rule: the call's table if one is given, otherwise DEF_ROZP2004.
        const QString table = s.tableArg.isEmpty() ? s.budgetTable : s.tableArg;
        // The condition text starts with a space, so it can follow " where" directly. Its values
        // are passed separately as c.params.
        if (!conn->query(QStringLiteral("select POPIS from ") + table + QStringLiteral(" where") + c.sql, c.params,
                         rows, columns, error)) {
            ADD_FAILURE() << error.message.toStdString() << "\n" << c.sql.toStdString();
            return std::nullopt;
        }
        QStringList out;
        for (int r = 0; r < rows.rowCount(); ++r)
            out << rows.variant(r, 0).toString().trimmed();
        out.sort();
        return out;
    }
};

// Sorted the same way as selected(), so expected lists can be written in any order.
QStringList names(std::initializer_list<const char*> list)
{
    QStringList out;
    for (const char* n : list)
        out << QString::fromUtf8(n);
    out.sort();
    return out;
}

} // namespace

// Default case traced: year 2024, empty uziv and rozbor, akt='A', and pol starting with 6 or more.
// That keeps Oprava škôl, Ľadová plocha, Dvanásty podprogram and Neskoršia zmena. Príjem z daní
// fails on pol (111003), Pôvodná verzia on akt, Provizórium on akt='P', and the others on uziv,
// rozbor or year.
TEST_F(BudgetConditionRows, SelectsTheSameLinesAsOnTheServer)
{
    // "  512  " is program 5, subprogram 12. Under kod2=3 only "  5 3 1" remains visible.
    const QStringList visible = {QStringLiteral("  5 3 1"), QStringLiteral("  512  ")};
    const QStringList allOfProgram5 =
        names({"Oprava škôl", "Príjem z daní", "Ľadová plocha", "Pôvodná verzia", "Dvanásty podprogram"});
    struct Case {
        const char* name;
        Settings setup;
        QStringList expected;
    } cases[] = {
        {"current versions, expenditure at the root",
         {},
         names({"Oprava škôl", "Ľadová plocha", "Dvanásty podprogram", "Neskoršia zmena"})},
        {"provisional versions", with([&](Settings& s) {
            s.provizorium = QStringLiteral("ANO");
        }), names({"Provizórium"})},
        {"past budget date: versions in effect by then, both date separators",
         with([&](Settings& s) { s.kod1 = 5; s.budgetDate = QDate(2024, 4, 30); }),
         allOfProgram5},
        {"past budget date without the superseded versions",
         with([&](Settings& s) { s.kod1 = 5; s.budgetDate = QDate(2024, 4, 30); s.hiddenMark = QStringLiteral("X"); }),
         names({"Oprava škôl", "Príjem z daní", "Ľadová plocha", "Dvanásty podprogram"})},
        {"the builders see the superseded versions",
         with([&](Settings& s) {
             s.kod1 = 5;
             s.budgetDate = QDate(2024, 4, 30);
             s.hiddenMark = QStringLiteral("X");
             s.keepHidden = true;
         }),
         allOfProgram5},
        {"a date before today's month of today's year only",
         with([&](Settings& s) { s.budgetDate = QDate(2023, 5, 2); }),
         {}},
        {"subprogram 3 of program 5",
         with([&](Settings& s) { s.kod1 = 5; s.kod2 = 3; }),
         names({"Oprava škôl", "Príjem z daní", "Ľadová plocha"})},
        {"element 1", with([&](Settings& s) { s.kod1 = 5; s.kod2 = 3; s.kod3 = 1; }), names({"Ľadová plocha"})},
        {"non-administrator at the root", with([&](Settings& s) { s.admin = false; s.userList = visible; }),
         names({"Ľadová plocha", "Dvanásty podprogram"})},
        {"non-administrator on a subprogram", with([&](Settings& s) {
            s.admin = false;
            s.kod1 = 5;
            s.kod2 = 3;
            s.userList = visible;
        }),
         names({"Ľadová plocha"})},
        {"non-administrator without a granted node", with([&](Settings& s) { s.admin = false; }), {}},
        {"non-administrator on a node without a granted node", with([&](Settings& s) {
            s.admin = false;
            s.kod1 = 5;
        }), {}},
        {"organisation lines only", with([&](Settings& s) { s.ibaOrg = true; }), names({"Ľadová plocha"})},
        {"no organisation lines", with([&](Settings& s) { s.bezOrg = true; }),
         names({"Oprava škôl", "Dvanásty podprogram", "Neskoršia zmena"})},
        {"both organisation filters", with([&](Settings& s) { s.bezOrg = true; s.ibaOrg = true; }), {}},
        {"analysis lines count when the year uses another table",
         with([&](Settings& s) {
             s.kod1 = 5;
             s.kod2 = 3;
             s.budgetTable = QStringLiteral("ROZP3R");
             s.tableArg = QStringLiteral("Rozp2004");
         }),
         names({"Oprava škôl", "Príjem z daní", "Ľadová plocha", "Rozbor účtu"})},
        {"another year", with([&](Settings& s) {
            s.kod1 = 5;
            s.yearArg = QStringLiteral("2023");
        }), names({"Minulý rok"})},
    };
    for (const Case& c : cases) {
        // selected() returns nullopt when the query failed; the ASSERT then stops the test rather
        // than comparing.
        const auto got = selected(c.setup);
        ASSERT_TRUE(got) << c.name;
        EXPECT_EQ(*got, c.expected) << c.name;
    }
}

// Súkromná is excluded by its user. Kotolňa, dated 01.01.2024, would fall outside a past budget
// date of 1 January 2020. It is still selected, which shows that a concept table gets no date or
// hidden-version clause.
TEST_F(BudgetConditionRows, ConceptBudgetHasNoVersionClauses)
{
    exec(QStringLiteral("insert into ROZP3R (POPIS,KODEU,POL,ROK,UZIV,DAT_UCIN,ORG,RU) values(?,?,?,?,?,?,?,1)"),
         {QStringLiteral("Kotolňa"), QStringLiteral("  5 3  "), QStringLiteral("717002"), QStringLiteral("2024"),
          QString(), QStringLiteral("01.01.2024"), QString()});
    exec(QStringLiteral("insert into ROZP3R (POPIS,KODEU,POL,ROK,UZIV,DAT_UCIN,ORG,RU) values(?,?,?,?,?,?,?,1)"),
         {QStringLiteral("Súkromná"), QStringLiteral("  5 3  "), QStringLiteral("717002"), QStringLiteral("2024"),
          QStringLiteral("ŠTEFAN"), QStringLiteral("01/01/2024"), QString()});
    commit();
    // A past budget date and a built hidden-versions table concern the
    // regular budget alone.
    const auto got = selected(with([&](Settings& s) {
        s.kod1 = 5;
        s.budgetTable = QStringLiteral("ROZP2004");
        s.tableArg = QStringLiteral("ROZP3R");
        s.budgetDate = QDate(2020, 1, 1);
        s.hiddenMark = QStringLiteral("X");
    }));
    ASSERT_TRUE(got);
    EXPECT_EQ(*got, QStringList{QStringLiteral("Kotolňa")});
}
