// The demo database builder: the small town is built once into a folder
// with Slovak letters in its name, then read back through the application's
// own connection (so text comparisons follow the server's rules).

#include "demodata/countednoun.h"
#include "demodata/demobuilder.h"
#include "demodata/demomodel.h"
#include "platform/files/paths.h"
#include "platform/sql/connection.h"
#include "platform/sql/datasource.h"
#include "platform/sql/sqlselect.h"
#include "platform/text/cp1250.h"
#include "platform/text/money.h"
#include "support/qtprinters.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QMap>
#include <QSet>
#include <QTemporaryDir>

#include <memory>

using pr::sql::Connection;
using pr::sql::SqlParams;
using pr::sql::SqlSelect;

namespace {

// One demo build serves every test of this suite: the static members carry the folder, options,
// result and connection from SetUpTestSuite to TearDownTestSuite, and each test only reads the
// database.
class DemoDatabase : public ::testing::Test {
protected:
    // Runs once before the first test. The database is opened only when the build reports success,
    // so after a failed build conn_ stays null and SetUp stops every test with the builder's
    // error.
    static void SetUpTestSuite()
    {
        dir_ = new QTemporaryDir;
        // The demo folder is a path inside the temporary directory, and its name carries non-ASCII
        // letters so the paths and the INI file's encoding are exercised with them.
        options_.folder = dir_->filePath(QStringLiteral("Mesto Horná Lúka"));
        // The working year follows the clock, so the tests compare years through year() and never
        // against a fixed number.
        options_.workingYear = QDate::currentDate().year();
        result_ = pr::demo::buildDemo(options_);
        if (result_.ok)
            conn_ = Connection::openEmbedded(result_.databaseFile, Connection::OpenMode::MustExist).release();
    }

    static void TearDownTestSuite()
    {
        // The connection is deleted before the directory that holds its database file; both
        // pointers are reset so the statics are left in their initial state.
        delete conn_;
        conn_ = nullptr;
        delete dir_;
        dir_ = nullptr;
    }

    // An ASSERT in SetUp ends only the current test, so a failed build is reported in each test
    // instead of a null connection being dereferenced.
    void SetUp() override
    {
        ASSERT_TRUE(result_.ok) << result_.error.toStdString();
        ASSERT_NE(conn_, nullptr);
    }

    static int year() { return options_.workingYear; }

    // Every row of a select; the test fails when the select does.
    static std::unique_ptr<SqlSelect> rows(const QString& sql, const SqlParams& params = {})
    {
        // The select is returned even when execute fails; the failure is a non-fatal expectation
        // carrying the SQL and the status text, and the caller carries on with what it got.
        auto select = std::make_unique<SqlSelect>(conn_, sql, params);
        EXPECT_TRUE(select->execute()) << sql.toStdString() << ": " << select->statusDescription().toStdString();
        return select;
    }

    static qint64 scalar(const QString& sql, const SqlParams& params = {})
    {
        auto select = rows(sql, params);
        // The first column of the first row as a number, or -1 when the select yields no row, so
        // an empty result never equals a real count.
        return select->eof() ? -1 : select->value(0).toLongLong();
    }

    // Owned by the suite: created in SetUpTestSuite and deleted in TearDownTestSuite, after the
    // connection.
    static QTemporaryDir* dir_;
    static pr::demo::DemoOptions options_;
    static pr::demo::DemoResult result_;
    static Connection* conn_;
};

// The static members start empty; options_ and result_ are default-constructed until
// SetUpTestSuite fills them.
QTemporaryDir* DemoDatabase::dir_ = nullptr;
pr::demo::DemoOptions DemoDatabase::options_;
pr::demo::DemoResult DemoDatabase::result_;
Connection* DemoDatabase::conn_ = nullptr;

// The node code as the rest of the system spells it, written independently.
QString expectedCode(int kod1, int kod2, int kod3)
{
    // A zero part becomes two blanks and any other part is right-justified to two characters. For
    // example, (7, 1, 0) gives "  7" + " 1" + "  " = "  7 1  ", the subprogram code searched for
    // below.
    const auto part = [](int v) { return v == 0 ? QStringLiteral("  ") : QString::number(v).rightJustified(2); };
    return QString::number(kod1).rightJustified(3) + part(kod2) + part(kod3);
}

// Checks the database's place and access mode, then that the counts the builder reports match the
// rows it wrote for the working year.
TEST_F(DemoDatabase, SummaryCountsAreThoseOfTheWorkingYear)
{
    // The database stands in a folder of its own that only its owner may enter, where the
    // application looks for it from PR.ini's folder.
    EXPECT_EQ(result_.databaseFile, QDir(options_.folder).absoluteFilePath(QStringLiteral("databaza/SQL_PR.sqlite")));
    // The application's own lookup from the folder and the database name must find the same file
    // the builder reports.
    EXPECT_EQ(pr::sql::embeddedDatabaseFile(QStringLiteral("SQL_PR"), options_.folder), result_.databaseFile);
    // Masks the group and other read and execute bits of the database's folder; an empty result
    // means only the owner can list or enter it.
    EXPECT_EQ(QFile::permissions(QFileInfo(result_.databaseFile).absolutePath())
                  & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::ExeGroup | QFileDevice::ExeOther),
              QFileDevice::Permissions());
    // PR_PROGRAM's ROK is bound as a number here, while ROZP3R's ROK on the next line is bound as
    // text, as in every other query of that table in these tests.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from PR_PROGRAM where ROK=?"), {year()}), result_.nodes);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from ROZP3R where ROK=?"), {QString::number(year())}),
              result_.budgetLines);
    // Postings sit in one table per year, named by appending the year, so the name is built with
    // arg() rather than bound as a parameter.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from trans_ro%1").arg(year())), result_.postings);

    // A small town: 8 to 10 programs, a few hundred lines, about 2,000 postings.
    const qint64 programs = scalar(QStringLiteral("select count(*) from PR_PROGRAM where ROK=? and TYP='1'"), {year()});
    // A program is a node of TYP '1'; the bounds give the size range of a small town.
    EXPECT_GE(programs, 8);
    EXPECT_LE(programs, 10);
    EXPECT_GT(result_.nodes, 40);
    EXPECT_LT(result_.nodes, 100);
    EXPECT_GE(result_.budgetLines, 250);
    EXPECT_LE(result_.budgetLines, 350);
    // The posting count is exact, while the node and line counts may vary within their ranges.
    EXPECT_EQ(result_.postings, 2000);
    // The previous year also has its own postings table, and it must not be empty.
    EXPECT_GT(scalar(QStringLiteral("select count(*) from trans_ro%1").arg(year() - 1)), 0);
}

// Checks each listed user's right flags in A_PRISTUP, then the passwords and read-only flags in
// A_USER, then which users have an employee row.
TEST_F(DemoDatabase, UsersHaveTheirPasswordsAndRights)
{
    // Each case pairs a user with a right code and the expected POV value; the single blank
    // expects a row that exists but holds a blank flag.
    const struct {
        const char* user;
        const char* code;
        const char* granted;
    } cases[] = {
        {"spravca", "ROZPRO", "A"},   {"spravca", "SPRAVCA", "A"},  {"spravca", "DOCSPOJ", "A"},
        {"referent", "ROZPRO", "A"},  {"referent", "SPRAVCA", " "}, {"kontrola", "ROZPRO", "R"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.user) + " " + c.code);
        auto r = rows(QStringLiteral("select POV from A_PRISTUP where PROGRAM='PR' and UZIVATEL=? and KOD=?"),
                      {QString::fromLatin1(c.user), QString::fromLatin1(c.code)});
        // Exactly one row per user, program and code; a missing or duplicated row stops the case
        // before its value is compared.
        ASSERT_EQ(r->rowCount(), 1);
        EXPECT_EQ(r->text(u"POV"), QString::fromLatin1(c.granted));
    }

    auto users = rows(QStringLiteral("select UZIVATEL, HESLO, R_ONLY from A_USER order by UZIVATEL"));
    QHash<QString, QPair<QString, QString>> byLogin;
    // R_ONLY is trimmed so a blank flag compares as an empty string.
    for (; !users->eof(); users->skip())
        byLogin.insert(users->text(u"UZIVATEL"), {users->text(u"HESLO"), users->text(u"R_ONLY").trimmed()});
    // A_USER holds five users, although only three of them are checked by name.
    ASSERT_EQ(byLogin.size(), 5);
    // These demo users' passwords equal their logins.
    for (const QString& login : {QStringLiteral("spravca"), QStringLiteral("referent"), QStringLiteral("kontrola")})
        EXPECT_EQ(byLogin.value(login).first, login);
    // Of the users checked here, only the controller is read-only; the administrator's flag trims
    // to empty.
    EXPECT_EQ(byLogin.value(QStringLiteral("kontrola")).second, QStringLiteral("A"));
    EXPECT_EQ(byLogin.value(QStringLiteral("spravca")).second, QString());

    // Each user of the program is an employee with a full Slovak name; the
    // accounting clerk is a user still to be made one.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from PR_ADRESY a join A_USER u on u.UZIVATEL=a.ID_ZAM")), 4);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from PR_ADRESY where ID_ZAM='uctovnik'")), 0);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from A_PRISTUP where UZIVATEL='uctovnik' and PROGRAM='PR'")), 0);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from PR_ADRESY where POPIS_ZAM='Mgr. Katarína Šťastná'")), 1);
}

TEST_F(DemoDatabase, AccessRightsCoverWholeProgramSubtrees)
{
    // Every granted element's subprogram is granted to the same user too.
    EXPECT_EQ(scalar(QStringLiteral(
                  "select count(*) from PR_PRISTUP p where p.KOD3<>0 and not exists (select 1 from PR_PRISTUP q "
                  "where q.ID_ZAM=p.ID_ZAM and q.ROK=p.ROK and q.KOD1=p.KOD1 and q.KOD2=p.KOD2 and q.KOD3=0)")),
              0);
    // One subprogram alone: its program is the path to it.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from PR_PRISTUP where ID_ZAM='referent' and KOD1=6 and KOD2=0")), 0);
    // The referent's rights in program 6 begin at subprogram 1; the query just above finds no
    // program-level row (KOD2=0) there.
    EXPECT_GT(scalar(QStringLiteral("select count(*) from PR_PRISTUP where ID_ZAM='referent' and KOD1=6 and KOD2=1")), 0);
    // The whole subtree of a program granted to the referent or the controller.
    EXPECT_EQ(scalar(QStringLiteral(
                  "select count(*) from PR_PROGRAM n join PR_PRISTUP p on p.KOD1=n.KOD1 and p.KOD2=0 and p.KOD3=0 "
                  "and p.ROK=n.ROK and p.ID_ZAM<>'ekonom' where not exists (select 1 from PR_PRISTUP q where q.ID_ZAM=p.ID_ZAM "
                  "and q.ROK=n.ROK and q.KOD1=n.KOD1 and q.KOD2=n.KOD2 and q.KOD3=n.KOD3)")),
              0);
    // The referent holds rights in exactly four programs in the working year.
    EXPECT_EQ(scalar(QStringLiteral("select count(distinct KOD1) from PR_PRISTUP where ID_ZAM='referent' and ROK=?"),
                     {year()}),
              4);
    // The controller has at least one row with PAR1 'P'.
    EXPECT_GT(scalar(QStringLiteral("select count(*) from PR_PRISTUP where ID_ZAM='kontrola' and PAR1='P'")), 0);
    // The economist: one element with the path to it, each with a kind of its own.
    EXPECT_EQ(scalar(QStringLiteral("select count(distinct PAR1) from PR_PRISTUP where ID_ZAM='ekonom'")), 3);
    // Three distinct PAR1 values and a single element row give the economist one element; the rule
    // at the top of this test adds its subprogram as the path to it.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from PR_PRISTUP where ID_ZAM='ekonom' and KOD3>0")), 1);
}

// Checks that each node has exactly one PR_LIMIT row, that each year has one extra total row, and
// that no node's limit falls below its working-year budget lines.
TEST_F(DemoDatabase, EveryNodeHasItsLimitRowAndEveryYearItsTotal)
{
    // Counts the nodes whose matching limit rows (same year, codes, name and type) number anything
    // other than one, so both a missing row and a duplicate fail.
    EXPECT_EQ(scalar(QStringLiteral(
                  "select count(*) from PR_PROGRAM p where (select count(*) from PR_LIMIT l where l.ROK=p.ROK "
                  "and l.KOD1=p.KOD1 and l.KOD2=p.KOD2 and l.KOD3=p.KOD3 and l.POPIS=p.POPIS and l.TYP=p.TYP)<>1")),
              0);
    // Node counts per year; at least two years must hold nodes.
    auto years = rows(QStringLiteral("select ROK, count(*) as N from PR_PROGRAM group by ROK order by ROK"));
    ASSERT_GE(years->rowCount(), 2);
    for (; !years->eof(); years->skip()) {
        const qint64 rok = years->integer(u"ROK");
        SCOPED_TRACE(rok);
        // One limit row per node plus the year's total row; for example, 60 nodes in a year need
        // 61 limit rows.
        EXPECT_EQ(scalar(QStringLiteral("select count(*) from PR_LIMIT where ROK=?"), {rok}),
                  years->integer(u"N") + 1);
        // The total row is the one whose three code parts are all zero, and a year has exactly
        // one.
        EXPECT_EQ(scalar(QStringLiteral("select count(*) from PR_LIMIT where ROK=? and KOD1=0 and KOD2=0 and KOD3=0"),
                         {rok}),
                  1);
    }
    // A limit covers the node's working-year lines.
    EXPECT_EQ(scalar(QStringLiteral(
                  "select count(*) from PR_LIMIT l where l.ROK=? and l.KOD1>0 and l.[LIMIT] < (select "
                  "coalesce(sum(r.RS),0) from ROZP3R r join PR_PROGRAM p on p.KOD=r.KODEU and p.ROK=l.ROK "
                  "where r.ROK=? and p.KOD1=l.KOD1 and p.KOD2=l.KOD2 and p.KOD3=l.KOD3)"),
                     {year(), QString::number(year())}),
              0);
}

// Checks each node's code and type against its parts, then that every node code used by budget
// lines and postings exists among that year's nodes.
TEST_F(DemoDatabase, NodeCodesHaveTheSevenCharacterForm)
{
    auto nodes = rows(QStringLiteral("select KOD, KOD1, KOD2, KOD3, TYP, ROK from PR_PROGRAM"));
    QHash<int, QSet<QString>> codesByYear;
    for (; !nodes->eof(); nodes->skip()) {
        const int kod1 = static_cast<int>(nodes->integer(u"KOD1"));
        const int kod2 = static_cast<int>(nodes->integer(u"KOD2"));
        const int kod3 = static_cast<int>(nodes->integer(u"KOD3"));
        const QString kod = nodes->text(u"KOD");
        // ASSERT ends the test at the first malformed code, since every later check compares these
        // codes.
        ASSERT_EQ(kod, expectedCode(kod1, kod2, kod3)) << kod1 << "." << kod2 << "." << kod3;
        // The type follows the depth: KOD2 zero is a program ("1"), KOD3 zero a subprogram ("2"),
        // anything else an element ("3"); for example, 7.1.0 is "2".
        const char* typ = kod2 == 0 ? "1" : kod3 == 0 ? "2" : "3";
        EXPECT_EQ(nodes->text(u"TYP"), QString::fromLatin1(typ));
        // Codes are gathered per year, because the budget tables and postings below are checked
        // only against the nodes of their own year.
        codesByYear[static_cast<int>(nodes->integer(u"ROK"))].insert(kod);
    }
    // Subprogram 7.1 of the working year, in the form expectedCode gives: "  7" + " 1" + "  ".
    EXPECT_TRUE(codesByYear.value(year()).contains(QStringLiteral("  7 1  ")));

    // Budget lines and postings name existing nodes, blanks included.
    const struct {
        // Each reference pairs a query of distinct node codes with the year whose nodes it must
        // name; the regular budget table ROZP2004 belongs to the previous year.
        QString sql;
        int year;
    } references[] = {
        {QStringLiteral("select distinct KODEU from ROZP3R where ROK='%1'").arg(year()), year()},
        {QStringLiteral("select distinct KODEU from ROZP2004 where ROK='%1'").arg(year() - 1), year() - 1},
        {QStringLiteral("select distinct PROGro from trans_ro%1").arg(year()), year()},
    };
    for (const auto& ref : references) {
        SCOPED_TRACE(ref.sql.toStdString());
        auto codes = rows(ref.sql);
        // Each source must yield at least one code, so an empty table cannot pass by having
        // nothing to compare.
        ASSERT_GT(codes->rowCount(), 0);
        // Codes are compared as stored, blanks included; the brackets in the message show any
        // leading or trailing blanks.
        for (; !codes->eof(); codes->skip())
            EXPECT_TRUE(codesByYear.value(ref.year).contains(codes->value(0).toString()))
                << "[" << codes->value(0).toString().toStdString() << "]";
    }
}

// Checks that concept lines are unique, exist two years ahead, and that each row's derived columns
// agree with its parts.
TEST_F(DemoDatabase, ConceptBudgetLinesAreUniqueAndFollowTheConventions)
{
    // No two rows share the classification string, date, user and description.
    EXPECT_EQ(rows(QStringLiteral("select TRIED, DAT_UCIN, UZIV, POPIS from ROZP3R "
                                  "group by TRIED, DAT_UCIN, UZIV, POPIS having count(*)>1"))
                  ->rowCount(),
              0);
    // Concept lines exist for the year two years after the working year.
    EXPECT_GT(scalar(QStringLiteral("select count(*) from ROZP3R where ROK=?"), {QString::number(year() + 2)}), 0);

    auto lines = rows(QStringLiteral("select * from ROZP3R"));
    for (; !lines->eof(); lines->skip()) {
        const QString tried = lines->text(u"TRIED");
        SCOPED_TRACE(tried.toStdString());
        const QString fromColumns = lines->text(u"OD") + lines->text(u"SK") + lines->text(u"TR") + lines->text(u"PT")
                                    + lines->text(u"POL") + lines->text(u"UCET") + lines->text(u"ZDROJ")
                                    + lines->text(u"KODEU") + lines->text(u"HS");
        // The nine parts must add up to exactly 32 characters; TRIED is those parts, three blanks,
        // then ORG.
        ASSERT_EQ(fromColumns.size(), 32);
        EXPECT_EQ(tried, fromColumns + QLatin1String("   ") + lines->text(u"ORG"));
        const QChar first = lines->text(u"POL").at(0);
        // The line's kind follows the first character of POL: '6' gives "B", '7' gives "K",
        // anything else "F"; for example, a POL starting with '7' gives "K".
        EXPECT_EQ(lines->text(u"DRUH"), first == u'6' ? u"B" : first == u'7' ? u"K" : u"F");
        // The first version of a line is dated 1 January, a later one within its year.
        EXPECT_TRUE(lines->text(u"DAT_UCIN").endsWith(QLatin1Char('/') + lines->text(u"ROK")));
        EXPECT_EQ(lines->text(u"UZIV"), QString());
        EXPECT_EQ(lines->text(u"PV"), QStringLiteral("V"));
    }
    // The following years' amounts beside a line are those years' budgets:
    // none negative, none beyond the years the town has planned.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from ROZP3R where RS<0 or RU<0 or ROKplus1<0 or ROKplus2<0")), 0);
    // Lines of the last planned year carry no amount for the year after next.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from ROZP3R where ROK=? and ROKplus2<>0"),
                     {QString::number(year() + 2)}),
              0);
}

// Exactly three working-year lines have more than one version, their earliest dated the first of
// January and their latest the first of July.
TEST_F(DemoDatabase, SomeConceptLinesOfTheWorkingYearHaveALaterVersion)
{
    // The key joins the line's columns with SQL's || operator, so each distinct line gives one
    // string to group on.
    const QString key = QStringLiteral("KODEU||HS||POL||OD||SK||TR||PT||UCET||ZDROJ||ORG");
    // With day/month/year strings, "01/07/year" is the first of July; both the minimum and the
    // maximum must match, so lines with other dates do not count.
    EXPECT_EQ(rows(QStringLiteral("select %1 from ROZP3R where ROK=? group by %1 having count(*)>1 "
                                  "and min(DAT_UCIN)=? and max(DAT_UCIN)=?")
                       .arg(key),
                   {QString::number(year()), QStringLiteral("01/01/%1").arg(year()),
                    QStringLiteral("01/07/%1").arg(year())})
                  ->rowCount(),
              3);
}

// Checks that each line of the regular budget has exactly one current version, that superseded
// versions exist, and where later versions fall.
TEST_F(DemoDatabase, RegularBudgetHasOneCurrentVersionPerLine)
{
    // The same key as the concept test, written with + and turned into ||, giving an identical
    // concatenation.
    const QString key = QStringLiteral("KODEU+HS+POL+OD+SK+TR+PT+UCET+ZDROJ+ORG").replace(QLatin1Char('+'), QLatin1String("||"));
    // Per year and line, the count of rows flagged AKT='A' must be exactly one, so both none and
    // two fail.
    EXPECT_EQ(rows(QStringLiteral("select %1 from ROZP2004 group by ROK, %1 having sum(case when AKT='A' then 1 else 0 end)<>1")
                       .arg(key))
                  ->rowCount(),
              0);
    // Superseded versions exist, and a later version's date is in its year.
    EXPECT_GT(scalar(QStringLiteral("select count(*) from ROZP2004 where AKT='' and ROK=?"),
                     {QString::number(year() - 1)}),
              0);
    // Current versions not dated the first of January must fall within their own row's year.
    auto later = rows(QStringLiteral("select ROK, DAT_UCIN from ROZP2004 where AKT='A' and DAT_UCIN not like '01/01/%'"));
    for (; !later->eof(); later->skip())
        EXPECT_TRUE(later->text(u"DAT_UCIN").endsWith(QLatin1Char('/') + later->text(u"ROK")));
}

// Checks that each working-year posting has a unique id, names an existing concept line, has a
// date within the year up to today, a known state and a positive amount.
TEST_F(DemoDatabase, PostingsMatchBudgetLinesOfTheirYear)
{
    // POL, HS, OD+SK+TR+PT, ZDROJ, UCET and KODEU are joined in the order the posting columns are
    // joined below, so a match means the two strings are identical character for character.
    auto keys = rows(QStringLiteral("select POL+HS+OD+SK+TR+PT+ZDROJ+UCET+KODEU from ROZP3R where ROK=?")
                         .replace(QLatin1Char('+'), QLatin1String("||")),
                     {QString::number(year())});
    QSet<QString> lineKeys;
    for (; !keys->eof(); keys->skip())
        lineKeys.insert(keys->value(0).toString());

    const QDate first(year(), 1, 1);
    // Postings may not lie in the future: the range ends today, or on 31 December when the working
    // year is already over.
    const QDate last = std::min(QDate::currentDate(), QDate(year(), 12, 31));
    auto postings = rows(QStringLiteral("select IDPOLro, EKro||HSro||FKro||ZDROJro||ANAro||PROGro as LINEKEY, DATUMro, "
                                        "STAVro, FKUro, SUMAro from trans_ro%1")
                             .arg(year()));
    QSet<QString> ids;
    for (; !postings->eof(); postings->skip()) {
        const QString id = postings->text(u"IDPOLro");
        SCOPED_TRACE(id.toStdString());
        // Ids are checked against the ones already seen before the current one is added.
        EXPECT_FALSE(ids.contains(id));
        ids.insert(id);
        const QString key = postings->text(u"LINEKEY");
        EXPECT_TRUE(lineKeys.contains(key)) << "[" << key.toStdString() << "]";
        // Dates are stored as dd/mm/yyyy; the split gives day, month, year, and the day must take
        // two characters.
        const QStringList dmy = postings->text(u"DATUMro").split(QLatin1Char('/'));
        ASSERT_EQ(dmy.size(), 3);
        ASSERT_EQ(dmy[0].size(), 2);
        // QDate takes year, month, day, which is the reverse of the stored order; an impossible
        // date such as 31/02 is rejected by isValid.
        const QDate date(dmy[2].toInt(), dmy[1].toInt(), dmy[0].toInt());
        EXPECT_TRUE(date.isValid() && date >= first && date <= last);
        // The state must be found in the string "NVUP".
        EXPECT_TRUE(QStringLiteral("NVUP").contains(postings->text(u"STAVro")));
        EXPECT_EQ(postings->text(u"FKUro"), QString());
        // Amounts are compared in cents, so every posting must be at least one cent.
        EXPECT_GT(postings->money(u"SUMAro").cents(), 0);
    }
    // At least one posting of the working year is in state 'P'.
    EXPECT_GT(scalar(QStringLiteral("select count(*) from trans_ro%1 where STAVro='P'").arg(year())), 0);
}

// Checks the stored RTF of every text table, the escaping of each non-ASCII letter of the plain
// copy, and the form and uniqueness of each row's id within its year.
TEST_F(DemoDatabase, TextsAreRtfInCodePage1250WithQuotesSwapped)
{
    // The nine tables holding rich text; each must hold at least one row.
    const char* const tables[] = {"PR_ZAMER",        "PR_Komentar",         "PR_ZODPOVEDNY",
                                  "PR_VIZIA",        "PR_POSLANIE",         "PR_Komentar_Roz",
                                  "PR_Komentar_Monitor", "PR_Komentar_Plnenie", "PR_CIEL"};
    for (const char* table : tables) {
        SCOPED_TRACE(table);
        auto texts = rows(QStringLiteral("select POPIS, POPIS_TXT, ID, ROK from %1").arg(QLatin1String(table)));
        ASSERT_GT(texts->rowCount(), 0);
        for (; !texts->eof(); texts->skip()) {
            const QString stored = texts->text(u"POPIS");
            // Apostrophes are stored as double quotes; the next line swaps them back, as TextsDb's
            // addTextRow and storedPlain also do.
            EXPECT_FALSE(stored.contains(QLatin1Char('\'')));
            const QString rtf = QString(stored).replace(QLatin1Char('"'), QLatin1Char('\''));
            // The header must declare code page 1250, so the escapes checked below read as cp1250
            // bytes.
            EXPECT_TRUE(rtf.startsWith(QLatin1String("{\\rtf1\\ansi\\ansicpg1250"))) << rtf.toStdString();
            // Each Slovak letter of the plain copy is escaped by its cp1250 byte.
            for (const QChar c : texts->text(u"POPIS_TXT")) {
                // ASCII characters appear in RTF as themselves, so only characters from 0x80
                // upward are looked up.
                if (c.unicode() < 0x80)
                    continue;
                const auto byte = static_cast<unsigned char>(pr::text::toCp1250(QString(c)).at(0));
                // The escape is a backslash, an apostrophe and the byte as two lowercase hex
                // digits, padded with a leading zero.
                EXPECT_TRUE(rtf.contains(QStringLiteral("\\'%1").arg(byte, 2, 16, QLatin1Char('0'))))
                    << QString(c).toStdString();
            }
            // Each id is exactly 24 characters.
            EXPECT_EQ(texts->text(u"ID").size(), 24);
        }
        // An id appears at most once per year in each table.
        EXPECT_EQ(rows(QStringLiteral("select ID, ROK from %1 group by ID, ROK having count(*)>1")
                           .arg(QLatin1String(table)))
                      ->rowCount(),
                  0);
    }
}

// Checks that indicators belong to goals, the goal types, and that monitoring reaches the month
// set for the working year.
TEST_F(DemoDatabase, IndicatorsBelongToGoalsAndAreMonitoredUpToTheMonth)
{
    // An indicator's goal must match it in id, year and all three code parts.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from PR_UKAZOVATEL u where not exists (select 1 from PR_CIEL c "
                                    "where c.ID=u.ID_CIEL and c.ROK=u.ROK and c.KOD1=u.KOD1 and c.KOD2=u.KOD2 "
                                    "and c.KOD3=u.KOD3)")),
              0);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from PR_CIEL where TYP not in ('S','K','V')")), 0);
    // The month comes from the PR_CERPANIE_MES parameter of the working year, and must lie between
    // 1 and 12.
    const qint64 month = rows(QStringLiteral("select HODNOTA from PARAMVEX where KOD=?"),
                              {QStringLiteral("PR_CERPANIE_MES_%1").arg(year())})
                             ->value(0)
                             .toLongLong();
    ASSERT_GE(month, 1);
    ASSERT_LE(month, 12);
    // The latest monitored month of the working year equals that parameter.
    EXPECT_EQ(scalar(QStringLiteral("select max(MESIAC) from PR_MONITOR where ROK=?"), {year()}), month);
    // Each monitoring row refers to an indicator of the same year.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from PR_MONITOR m where not exists (select 1 from PR_UKAZOVATEL u "
                                    "where u.ID=m.ID_UKAZOVATEL and u.ROK=m.ROK)")),
              0);
}

// Checks that the unit texts beside indicator values never begin with a number.
TEST_F(DemoDatabase, ValueTextsHoldTheUnitNotTheNumberAgain)
{
    // The texts show the number beside its text: "2800.00 ton", never "2800.00 2800 ton".
    for (const char* sql : {"select PLAN_TEXT from PR_UKAZOVATEL", "select SKUT_TEXT from PR_UKAZOVATEL",
                            "select HODNOTA_TEXT from PR_MONITOR"}) {
        // Texts are trimmed first, so leading blanks before a digit still fail.
        auto select = rows(QString::fromLatin1(sql));
        int texts = 0;
        for (; !select->eof(); select->skip()) {
            const QString text = select->value(0).toString().trimmed();
            EXPECT_FALSE(text.contains(QRegularExpression(QStringLiteral("^[0-9]")))) << sql << ": " << text.toStdString();
            texts += text.isEmpty() ? 0 : 1;
        }
        // Each column needs at least one non-empty text, so a column of blanks cannot pass.
        EXPECT_GT(texts, 0) << sql;
    }
}

// Checks that each budget-choice parameter is written once, with the expected value and the
// program 'PR'.
TEST_F(DemoDatabase, ParametersChooseTheBudgetTables)
{
    // The previous year, the working year and the year two ahead each have their own PR_ROZP_MENO
    // key; the others are a classification setting and two blocking flags.
    const struct {
        QString key;
        const char* value;
    } cases[] = {
        {QStringLiteral("PR_ROZP_MENO_%1").arg(year() - 1), "RIADNY"},
        {QStringLiteral("PR_ROZP_MENO_%1").arg(year()), "KONCEPT"},
        {QStringLiteral("PR_ROZP_MENO_%1").arg(year() + 2), "KONCEPT"},
        {QStringLiteral("PR_TRIEDENIE"), "FK"},
        {QStringLiteral("BLOKUJ_KOMPLET_%1").arg(year()), "N"},
        {QStringLiteral("blok_rs%1").arg(year()), "NIE"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key.toStdString());
        auto r = rows(QStringLiteral("select HODNOTA, PROG from PARAMVEX where KOD=?"), {c.key});
        // Exactly one row per key, so the value read is the only one there.
        ASSERT_EQ(r->rowCount(), 1);
        EXPECT_EQ(r->text(u"HODNOTA"), QString::fromLatin1(c.value));
        EXPECT_EQ(r->text(u"PROG"), QStringLiteral("PR"));
    }
}

// Checks that no parameter key appears on more than one row.
TEST_F(DemoDatabase, EveryParameterKeyIsWrittenOnce)
{
    // The parameter editor lists every row of a key and changes them all at once.
    auto keys = rows(QStringLiteral("select KOD, count(*) as N from PARAMVEX group by KOD having count(*) > 1"));
    // Each duplicated key is reported with its count, and the test carries on, so all duplicates
    // are listed in one run.
    for (; !keys->eof(); keys->skip())
        ADD_FAILURE() << keys->text(u"KOD").toStdString() << " " << keys->integer(u"N") << "x";
    // The previous year's month parameter also exists, exactly once.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from PARAMVEX where KOD=?"),
                     {QStringLiteral("PR_CERPANIE_MES_%1").arg(year() - 1)}),
              1);
}

// Every text a user reads in the demo, with where it stands.
QList<QPair<QString, QString>> demoTexts(Connection* conn, int year)
{
    // Each entry names a table and the column read from it; PR_PROGRAM and the budget tables use
    // POPIS, the rich-text tables their plain copy POPIS_TXT.
    const struct {
        const char* table;
        const char* column;
    } columns[] = {
        {"PR_PROGRAM", "POPIS"},       {"PR_ZAMER", "POPIS_TXT"},           {"PR_ZAMER", "SKR_POPIS"},
        {"PR_Komentar", "POPIS_TXT"},  {"PR_ZODPOVEDNY", "POPIS_TXT"},      {"PR_VIZIA", "POPIS_TXT"},
        {"PR_POSLANIE", "POPIS_TXT"},  {"PR_Komentar_Roz", "POPIS_TXT"},    {"PR_Komentar_Monitor", "POPIS_TXT"},
        {"PR_Komentar_Monitor", "SKR_POPIS"}, {"PR_Komentar_Plnenie", "POPIS_TXT"}, {"PR_CIEL", "POPIS_TXT"},
        {"PR_UKAZOVATEL", "POPIS_TXT"}, {"PR_MONITOR", "HOD_SLOVNE"},       {"PARAMVEX", "POPIS"},
        {"ROZP3R", "POPIS"},           {"ROZP2004", "POPIS"},
    };
    // Each item pairs a "TABLE.COLUMN" label with one distinct value, so the same text repeated in
    // a column is checked once.
    QList<QPair<QString, QString>> texts;
    for (const auto& c : columns) {
        SqlSelect s(conn,
                    QStringLiteral("select distinct %1 as T from %2").arg(QLatin1String(c.column), QLatin1String(c.table)));
        // A failed select is a non-fatal expectation, and its loop then reads whatever the select
        // yields.
        EXPECT_TRUE(s.execute()) << c.table << "." << c.column;
        for (; !s.eof(); s.skip())
            texts.append({QStringLiteral("%1.%2").arg(QLatin1String(c.table), QLatin1String(c.column)), s.text(u"T")});
    }
    // Postings are read only from the table of the given year.
    SqlSelect postings(conn, QStringLiteral("select distinct POPISro as T from trans_ro%1").arg(year));
    EXPECT_TRUE(postings.execute());
    for (; !postings.eof(); postings.skip())
        texts.append({QStringLiteral("trans_ro.POPISro"), postings.text(u"T")});
    return texts;
}

// Checks every distinct demo text for a year phrase with no year after it, a word doubled in a
// row, and a sentence repeated within one text.
TEST_F(DemoDatabase, TextsReadAsATownsClerkWritesThem)
{
    // A year the text speaks of is named; a word is not written twice in a
    // row ("ihrisko Ihrisko"); no sentence comes twice in one text.
    const QRegularExpression yearless(QStringLiteral("\\b(?:v|pre|za|na) roku?\\b(?!\\s*\\d{4})"),
                                      QRegularExpression::CaseInsensitiveOption
                                          | QRegularExpression::UseUnicodePropertiesOption);
    // Captures a word and matches when the same word, in any case, follows after non-word
    // characters; for example, "ihrisko Ihrisko" or "ihrisko, ihrisko".
    const QRegularExpression doubled(QStringLiteral("\\b(\\w+)\\W+\\1\\b"),
                                     QRegularExpression::CaseInsensitiveOption
                                         | QRegularExpression::UseUnicodePropertiesOption);
    // Splits after '.', '!' or '?' followed by whitespace, or at line breaks; the lookbehind keeps
    // the punctuation with its sentence.
    const QRegularExpression sentenceEnd(QStringLiteral("(?<=[.!?])\\s+|[\\r\\n]+"));
    const auto texts = demoTexts(conn_, year());
    // More than 300 distinct texts across all the columns read.
    EXPECT_GT(texts.size(), 300);
    for (const auto& [where, text] : texts) {
        SCOPED_TRACE((where + QStringLiteral(": ") + text).toStdString());
        // The year phrase is "v", "pre", "za" or "na" before "rok" or "roku" with no four-digit
        // number after it.
        EXPECT_FALSE(yearless.match(text).hasMatch());
        EXPECT_FALSE(doubled.match(text).hasMatch()) << doubled.match(text).captured(0).toStdString();
        QSet<QString> sentences;
        for (const QString& sentence : text.split(sentenceEnd, Qt::SkipEmptyParts)) {
            // Sentences are trimmed before being compared, so differing surrounding whitespace
            // does not hide a repeat.
            EXPECT_FALSE(sentences.contains(sentence.trimmed())) << sentence.toStdString();
            sentences.insert(sentence.trimmed());
        }
    }
}

// Checks that the unit text beside each value of five counted indicators uses the noun form that
// the value calls for.
TEST_F(DemoDatabase, CountedNounsAgreeWithTheirNumbers)
{
    // Slovak: 1 kontrola, 2 to 4 kontroly, 0 and 5 and more kontrol.
    const struct {
        const char* indicator;
        const char* one;
        const char* few;
        const char* many;
    } cases[] = {
        {"Počet vykonaných kontrol", "kontrola", "kontroly", "kontrol"},
        {"Počet zasadnutí mestského zastupiteľstva", "zasadnutie", "zasadnutia", "zasadnutí"},
        {"Počet aktualizácií programového rozpočtu", "aktualizácia", "aktualizácie", "aktualizácií"},
        {"Počet nových herných prvkov na ihrisku „Park mládeže“", "prvok", "prvky", "prvkov"},
        {"Počet cvičení civilnej ochrany", "cvičenie", "cvičenia", "cvičení"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.indicator);
        // 1 picks the singular, 2 to 4 the few form, and every other value, including 0, takes the
        // many form.
        const auto formOf = [&c](qint64 n) {
            return QString::fromUtf8(n == 1 ? c.one : n >= 2 && n <= 4 ? c.few : c.many);
        };
        const QString indicator = QString::fromUtf8(c.indicator);
        // Gathers monitoring values, plan values, and actual values whose text is not empty for
        // the one indicator, whose name is bound three times.
        auto values = rows(QStringLiteral("select m.HODNOTA as V, m.HODNOTA_TEXT as T from PR_MONITOR m "
                                          "join PR_UKAZOVATEL u on u.ID=m.ID_UKAZOVATEL and u.ROK=m.ROK "
                                          "where u.POPIS_TXT=? "
                                          "union all select PLAN_HODNOTA, PLAN_TEXT from PR_UKAZOVATEL where POPIS_TXT=? "
                                          "union all select SKUT_HODNOTA, SKUT_TEXT from PR_UKAZOVATEL "
                                          "where POPIS_TXT=? and SKUT_TEXT<>''"),
                           {indicator, indicator, indicator});
        // More than three values per indicator, so each case checks more than a single form.
        ASSERT_GT(values->rowCount(), 3);
        for (; !values->eof(); values->skip()) {
            // Values are money, so the whole number is cents divided by 100, truncated; for
            // example, 250 cents gives 2 and the few form.
            const qint64 n = values->money(u"V").cents() / 100;
            EXPECT_EQ(values->text(u"T"), formOf(n)) << n;
        }
    }
}

// Checks the Slovak plural rule in the builder's own counted() and nounAfter().
TEST(CountedNoun, FormFollowsTheNumber)
{
    // The three forms in the order: one, two to four, many.
    const pr::demo::CountedNoun prvok{"prvok", "prvky", "prvkov"};
    const struct {
        qint64 n;
        const char* text;
    } cases[] = {
        {0, "0 prvkov"},  {1, "1 prvok"},   {2, "2 prvky"},   {3, "3 prvky"},   {4, "4 prvky"},
        {5, "5 prvkov"},  {11, "11 prvkov"}, {12, "12 prvkov"}, {21, "21 prvkov"}, {22, "22 prvkov"},
        {101, "101 prvkov"}, {-1, "-1 prvok"}, {-3, "-3 prvky"},
    };
    // Only 1 and 2 to 4 differ from the many form; 11, 12, 21 and 22 all take it. For -1 and -3
    // the form is that of 1 and 3, and the number keeps its sign.
    for (const auto& c : cases)
        EXPECT_EQ(pr::demo::counted(c.n, prvok), QString::fromUtf8(c.text)) << c.n;
    // nounAfter gives the form alone, without the number.
    EXPECT_EQ(pr::demo::nounAfter(1, {"uzol", "uzly", "uzlov"}), QStringLiteral("uzol"));
    EXPECT_EQ(pr::demo::nounAfter(2, {"riadok", "riadky", "riadkov"}), QStringLiteral("riadky"));
}

// Checks that building again into the existing demo folder fails with a message and leaves the
// database untouched.
TEST_F(DemoDatabase, SecondBuildIntoTheSameFolderIsRefused)
{
    const qint64 before = QFileInfo(result_.databaseFile).size();
    const pr::demo::DemoResult again = pr::demo::buildDemo(options_);
    EXPECT_FALSE(again.ok);
    EXPECT_TRUE(again.error.contains(QStringLiteral("už existuje"))) << again.error.toStdString();
    // Neither the file size nor the five users of A_USER change after the refused build.
    EXPECT_EQ(QFileInfo(result_.databaseFile).size(), before);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from A_USER")), 5);
}

// Checks that PR.ini is exactly the expected text, in cp1250 with CRLF line ends.
TEST_F(DemoDatabase, IniFileIsCp1250WithCrLf)
{
    QFile file(QDir(options_.folder).filePath(QStringLiteral("PR.ini")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    const QString folder = QDir(options_.folder).absolutePath();
    // The text is converted with the same cp1250 function the check compares against;
    // START_ADRESAR is the absolute folder followed by "/belvan".
    const QByteArray expected = pr::text::toCp1250(QStringLiteral("ODBC_NAME=SQL_PR;\r\nUCT_DATABASE=;\r\nSTART_ADRESAR=")
                                                   + folder + QStringLiteral("/belvan;\r\nSECONDS=0;\r\n"));
    EXPECT_EQ(bytes, expected);
    // "á" of the folder name is one cp1250 byte, not UTF-8.
    EXPECT_TRUE(bytes.contains(QByteArray("Horn\xe1 L\xfaka")));
    EXPECT_FALSE(bytes.contains("\xc3\xa1"));
    // Every '\n' belongs to a "\r\n" pair, so no bare line feed remains.
    EXPECT_EQ(bytes.count("\r\n"), bytes.count('\n'));
}

// Checks that the base folder "belvan" holds the document and template subfolders.
TEST_F(DemoDatabase, BaseFolderHasTheDocumentAndTemplateFolders)
{
    // The subfolder names below use backslashes and mixed case; joinPath must resolve them to
    // existing folders.
    const QString base = QDir(options_.folder).absoluteFilePath(QStringLiteral("belvan"));
    // As the application spells them, whatever the case on disk.
    for (const char* sub : {"PR\\DOC", "pr\\VzoryZostav"})
        EXPECT_TRUE(QFileInfo(pr::files::joinPath(base, QString::fromLatin1(sub))).isDir()) << sub;
}

// Checks that an empty folder and year 0 are both refused, with an error message and no database
// file in the folder.
TEST(DemoBuilder, RefusesAnEmptyFolderOrImpossibleYear)
{
    pr::demo::DemoOptions noFolder;
    EXPECT_FALSE(pr::demo::buildDemo(noFolder).ok);

    QTemporaryDir dir;
    pr::demo::DemoOptions badYear;
    badYear.folder = dir.path();
    badYear.workingYear = 0;
    const pr::demo::DemoResult r = pr::demo::buildDemo(badYear);
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.error.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("SQL_PR.sqlite"))));
}

// Checks how the scale multiplies the model's elements, lines and versions, and that scales out of
// range are refused.
TEST(DemoBuilder, ScaleMultipliesTheLargeTownsElementsLinesAndVersions)
{
    QTemporaryDir dir;
    // The model is built against a scratch database with a fixed year and date, so the counts do
    // not depend on the clock.
    auto conn = Connection::openEmbedded(dir.filePath(QStringLiteral("model.sqlite")),
                                         Connection::OpenMode::CreateIfMissing);
    ASSERT_TRUE(conn);
    const auto modelAt = [&conn](int scale) {
        pr::demo::DemoContext ctx(*conn, 2026, scale, QDate(2026, 6, 15));
        return pr::demo::buildModel(ctx);
    };
    // Elements of each subprogram by name, in number order, and the counts.
    struct Town {
        QMap<QPair<int, int>, QStringList> elements;
        int programs = 0;
        int subprograms = 0;
        int versions = 0;
        std::size_t lines = 0;
    };
    const auto townOf = [](const pr::demo::DemoModel& model) {
        Town t;
        for (const pr::demo::DemoNode& n : model.nodes) {
            t.programs += n.typ == 1 ? 1 : 0;
            t.subprograms += n.typ == 2 ? 1 : 0;
            if (n.typ == 3) {
                QStringList& names = t.elements[{n.kod1, n.kod2}];
                // Within a subprogram, element numbers run 1, 2, 3 in the order the model lists
                // them.
                EXPECT_EQ(n.kod3, names.size() + 1) << n.name.toStdString();
                names << n.name;
            }
        }
        for (const pr::demo::BudgetKey& line : model.lines)
            t.versions += line.conceptVersionOn.isValid() ? 1 : 0;
        t.lines = model.lines.size();
        return t;
    };
    const Town one = townOf(modelAt(1));
    const Town three = townOf(modelAt(3));
    // Scale 3 keeps the same programs and subprograms but triples the lines and versioned lines,
    // starting from exactly 20000 lines at scale 1.
    EXPECT_EQ(three.programs, one.programs);
    EXPECT_EQ(three.subprograms, one.subprograms);
    // The number of element keys equals the number of subprograms.
    EXPECT_EQ(three.elements.size(), one.subprograms);
    EXPECT_EQ(one.lines, 20000u);
    EXPECT_EQ(three.lines, 3 * one.lines);
    EXPECT_EQ(three.versions, 3 * one.versions);
    for (auto it = one.elements.cbegin(); it != one.elements.cend(); ++it) {
        const QStringList& more = three.elements.value(it.key());
        // The large town's elements come first, unchanged; the others are new names.
        EXPECT_EQ(more.size(), 3 * it.value().size());
        // The first elements at scale 3 are the scale-1 elements, unchanged and in the same order.
        EXPECT_EQ(more.mid(0, it.value().size()), it.value());
        // No element name repeats within a subprogram.
        EXPECT_EQ(QSet<QString>(more.cbegin(), more.cend()).size(), more.size());
    }
    // The largest scale still numbers every element in two digits.
    const Town largest = townOf(modelAt(pr::demo::kMaxScale));
    // At most 99 elements per subprogram, so KOD3 fits the two characters that expectedCode gives
    // it.
    for (const QStringList& names : largest.elements)
        EXPECT_LE(names.size(), 99);

    // Scale 0 and one beyond kMaxScale are both refused, with an error message and no database
    // file at the demo path.
    for (int scale : {0, pr::demo::kMaxScale + 1}) {
        pr::demo::DemoOptions options;
        options.folder = dir.filePath(QStringLiteral("demo"));
        options.large = true;
        options.scale = scale;
        const pr::demo::DemoResult r = pr::demo::buildDemo(options);
        EXPECT_FALSE(r.ok) << scale;
        EXPECT_FALSE(r.error.isEmpty()) << scale;
        EXPECT_FALSE(QFileInfo::exists(pr::demo::demoDatabaseFile(dir.filePath(QStringLiteral("demo"))))) << scale;
    }
}

} // namespace
