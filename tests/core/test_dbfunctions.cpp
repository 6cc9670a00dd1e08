/*
 * Exercises the database helper functions against a fixture database seeded with one PARAMVEX
 * parameter, one PR_ADRESY row and two ROZP3R rows, checking what each reader returns on a hit, on
 * a miss and on a failure, and which failures show a prompt. The fixture's prompt service records
 * every box it is asked to show and plays back queued answers, so tests count prompts and feed
 * IDYES or IDNO to the SQL trace. Later tests cover the SQL_MICRO statement wrapper, the monitor
 * switch, timestamp ids, the run log and UPDATEVALUE. One test without a fixture compares the SQL
 * text sent over ODBC with expected strings.
 */
#include "corefixture.h"

#include "core/db/dbfunctions.h"
#include "core/db/sql_micro.h"
#include "core/db/sqltrace.h"
#include "core/db/timestampid.h"

#include "support/odbcdriver.h"
#include <QRegularExpression>

#include <ctime>

using namespace pr::core;
using pr::ui::IDNO;
using pr::ui::IDYES;

namespace {

// Fixture rows: the parameter value is padded with spaces so trimming can be seen, the user id
// holds a quote to test quoting, and both ROZP3R rows share ROK, so a count or sum over that year
// sees both of them.
class DbFunctions : public CoreDb {
protected:
    void SetUp() override
    {
        CoreDb::SetUp();
        exec(QStringLiteral("insert into PARAMVEX values(?,?,?,?,?,?)"),
             {QStringLiteral("PR_TRIEDENIE"), QStringLiteral("  EK  "), QStringLiteral("Triedenie"), QStringLiteral("PR"),
              QString(), QString()});
        exec(QStringLiteral("insert into PR_ADRESY values(?,?,?,?,?)"),
             {QStringLiteral("01 Jan 2024 10:00:00:000"), QString(), QStringLiteral("o'hara"), QStringLiteral("Ján O'Hara"),
              QStringLiteral("T")});
        exec(QStringLiteral("insert into ROZP3R (KODEU, RU, ROK, POPIS) values (?,?,?,?), (?,?,?,?)"),
             {QStringLiteral("  1    "), QStringLiteral("100.25"), QStringLiteral("2024"), QStringLiteral("Mzdy"),
              QStringLiteral("  1  1 "), QStringLiteral("50.50"), QStringLiteral("2024"), QStringLiteral("Energie")});
        // Committed, so a later rollback in a test removes only that test's own changes and leaves
        // the seeded rows.
        commit();
    }
};

TEST_F(DbFunctions, CountReadsZeroMatchesAndFailures)
{
    // Two rows carry ROK 2024, so the count is 2. A year with no rows yields 0, not an error, and
    // neither call shows a prompt.
    EXPECT_EQ(SELECTPOCET(QStringLiteral("ROZP3R"), QStringLiteral("ROK=?"), {QStringLiteral("2024")}), 2);
    EXPECT_EQ(SELECTPOCET(QStringLiteral("ROZP3R"), QStringLiteral("ROK=?"), {QStringLiteral("1999")}), 0);
    EXPECT_TRUE(prompts.shown().isEmpty());
    // A missing table is a failure: the count is -1 and exactly one prompt shows, naming the
    // table.
    EXPECT_EQ(SELECTPOCET(QStringLiteral("NEEXISTUJE"), QStringLiteral("1=1")), -1);
    ASSERT_EQ(prompts.shown().size(), 1);
    EXPECT_TRUE(prompts.texts().first().contains(QStringLiteral("NEEXISTUJE")));
    // A table name that is not a plain name never reaches the database.
    EXPECT_EQ(SELECTPOCET(QStringLiteral("ROZP3R; delete from ROZP3R"), QStringLiteral("1=1")), -1);
    // The injected delete did not run, so both rows are still there.
    EXPECT_EQ(SELECTPOCET(QStringLiteral("ROZP3R"), QStringLiteral("1=1")), 2);
}

TEST_F(DbFunctions, ValueReadsTheAliasAndZeroWithoutRow)
{
    // The aggregate is read through its alias: 100.25 + 50.50 gives 150.75.
    EXPECT_DOUBLE_EQ(SELECTVALUE(QStringLiteral("ROZP3R"), QStringLiteral("sum(ru) as ru"), QStringLiteral("ROK=?"),
                                 {QStringLiteral("2024")})
                         .toDouble(),
                     150.75);
    // No matching row gives the integer 0 as a QVariant, not a null or an empty string, even for a
    // text column.
    EXPECT_EQ(SELECTVALUE(QStringLiteral("ROZP3R"), QStringLiteral("POPIS"), QStringLiteral("ROK=?"), {QStringLiteral("1999")}),
              QVariant(0));
    // resultColumnOf takes the name after an AS, in upper or lower case, and otherwise returns the
    // expression whole.
    EXPECT_EQ(resultColumnOf(QStringLiteral("sum(ru) as ru")), QStringLiteral("ru"));
    EXPECT_EQ(resultColumnOf(QStringLiteral("CASTKA")), QStringLiteral("CASTKA"));   // "as" inside a name is no alias
    EXPECT_EQ(resultColumnOf(QStringLiteral("max(PORCIS)+1 AS cislo")), QStringLiteral("cislo"));
}

TEST_F(DbFunctions, ValueStringChecksTheTableFirst)
{
    // SELECTVALUESTRING returns the stored value untrimmed, with its spaces.
    EXPECT_EQ(SELECTVALUESTRING(QStringLiteral("PARAMVEX"), QStringLiteral("HODNOTA"), QStringLiteral("KOD=?"),
                                {QStringLiteral("PR_TRIEDENIE")}),
              QStringLiteral("  EK  "));
    // Without a condition, the test expects the row that was inserted first.
    EXPECT_EQ(SELECTVALUESTRING(QStringLiteral("ROZP3R"), QStringLiteral("POPIS")), QStringLiteral("Mzdy"));
    EXPECT_TRUE(prompts.shown().isEmpty());
    // A missing table gives an empty string and one prompt whose caption and text are checked word
    // for word.
    EXPECT_EQ(SELECTVALUESTRING(QStringLiteral("PR_NIC"), QStringLiteral("X")), QString());
    ASSERT_EQ(prompts.shown().size(), 1);
    EXPECT_EQ(prompts.captions().first(), QStringLiteral("SelectValueString-zadaná tabuľka neexistuje"));
    EXPECT_EQ(prompts.texts().first(), QStringLiteral("Tabuľka:PR_NIC"));
}

TEST_F(DbFunctions, DedicatedReadersOfTheAccountingTables)
{
    // Unlike SELECTVALUESTRING, SELECTPARAMVEX returns the value trimmed. An unknown code gives an
    // empty string.
    EXPECT_EQ(SELECTPARAMVEX(QStringLiteral("PR_TRIEDENIE")), QStringLiteral("EK"));
    EXPECT_EQ(SELECTPARAMVEX(QStringLiteral("NEZNAMY")), QString());

    // SELECTPR_ADRESY reads the named column of the row whose user id equals DEF_UZIVATEL. The
    // quote in the id must not break the lookup, and an empty column or an unknown user both give
    // an empty string.
    aUserInfo().DEF_UZIVATEL = QStringLiteral("o'hara");
    EXPECT_EQ(SELECTPR_ADRESY(QStringLiteral("PAR1")), QStringLiteral("T"));
    EXPECT_EQ(SELECTPR_ADRESY(QStringLiteral("POPIS_ZAM")), QString());
    aUserInfo().DEF_UZIVATEL = QStringLiteral("nikto");
    EXPECT_EQ(SELECTPR_ADRESY(QStringLiteral("PAR1")), QString());

    exec(QStringLiteral("insert into VLASQL (NF1_VLA, NF2_VLA, ULI_VLA, PSC_VLA, U_TYPORG) values (?,?,?,?,?)"),
         {QStringLiteral(" Mesto Horná Lúka "), QStringLiteral("Mestský úrad"), QStringLiteral("Námestie SNP 1"),
          QString(), QStringLiteral("11 ")});
    commit();
    // SELECTVLASQL stores its results in aUserInfo instead of returning them. The two name parts
    // are trimmed and joined by a comma, the empty PSC_VLA does not show up in the address, and
    // the organisation type loses its trailing space.
    SELECTVLASQL();
    EXPECT_EQ(aUserInfo().DEF_NAZOV_ORGANIZACIE, QStringLiteral("Mesto Horná Lúka,Mestský úrad"));
    EXPECT_EQ(aUserInfo().DEF_ADRESA_ORGANIZACIE, QStringLiteral("Námestie SNP 1"));
    EXPECT_EQ(aUserInfo().DEF_TYP_ORGANIZACIE, QStringLiteral("11"));
}

TEST_F(DbFunctions, AccountingTablesAreReadFromTheAttachedDatabase)
{
    {
        // A second embedded database file gets the base schema and its own PARAMVEX value. The
        // block ends before the file is attached.
        pr::sql::SqlError error;
        auto acct = pr::sql::Connection::openEmbedded(dir.filePath(QStringLiteral("UCTO.sqlite")),
                                                      pr::sql::Connection::OpenMode::CreateIfMissing, &error);
        ASSERT_TRUE(acct);
        QString e;
        ASSERT_TRUE(createBaseSchema(*acct, QDate::currentDate().year(), {}, &e)) << e.toStdString();
        ASSERT_TRUE(acct->execute(QStringLiteral("insert into PARAMVEX values('PR_TRIEDENIE','HS','','PR','','')")).ok);
        ASSERT_TRUE(acct->commit());
    }
    // Once DEF_UCT_DATABASE names the attached database, SELECTPARAMVEX reads from it and returns
    // its value instead of the fixture's.
    ASSERT_TRUE(conn->attach(QStringLiteral("UCTO"), dir.filePath(QStringLiteral("UCTO.sqlite"))));
    aUserInfo().DEF_UCT_DATABASE = QStringLiteral("UCTO");
    EXPECT_EQ(SELECTPARAMVEX(QStringLiteral("PR_TRIEDENIE")), QStringLiteral("HS"));
    // An accounting database name that is not a plain name is refused.
    aUserInfo().DEF_UCT_DATABASE = QStringLiteral("UCTO].dbo.x;--");
    EXPECT_EQ(SELECTPARAMVEX(QStringLiteral("PR_TRIEDENIE")), QString());
    // The refusal shows a prompt besides returning an empty string.
    EXPECT_FALSE(prompts.shown().isEmpty());
}

TEST_F(DbFunctions, TraceAsksBeforeEveryStatementUntilAnsweredNo)
{
    // With the monitor on, each statement first shows its text in a prompt. Three queued IDYES
    // answers keep the trace going through three statements.
    lSqlMonitor() = true;
    SQL_MICRO micro(conn.get());
    prompts.answer(IDYES);
    prompts.answer(IDYES);
    prompts.answer(IDYES);
    for (int i = 1; i <= 3; ++i)
        ASSERT_TRUE(micro.STMTEXEC(QStringLiteral("update ROZP3R set POPIS=? where KODEU=?"),
                                   {QStringLiteral("O'Neill %1").arg(i), QStringLiteral("  1    ")}));
    EXPECT_EQ(prompts.shown().size(), 3);
    EXPECT_EQ(prompts.captions().first(), QStringLiteral("Monitor"));
    // The traced text has the bound values written in as literals: the quote is doubled and the
    // padded key keeps its spaces.
    EXPECT_EQ(prompts.texts().first(), QStringLiteral("update ROZP3R set POPIS='O''Neill 1' where KODEU='  1    '"));
    // Answering yes leaves the monitor on.
    EXPECT_TRUE(lSqlMonitor());

    prompts.clear();
    // One IDNO answer to the first prompt switches the monitor off, so the next two statements run
    // without a prompt.
    prompts.answer(IDNO);
    for (int i = 1; i <= 3; ++i)
        ASSERT_TRUE(micro.STMTEXEC(QStringLiteral("update ROZP3R set POPIS=? where KODEU=?"),
                                   {QStringLiteral("Nové %1").arg(i), QStringLiteral("  1    ")}));
    EXPECT_EQ(prompts.shown().size(), 1);   // No stops the trace, all three ran
    EXPECT_FALSE(lSqlMonitor());
    // Once committed, the last of the three updates is the value read back.
    ASSERT_TRUE(micro.COMMIT());
    EXPECT_EQ(SELECTVALUESTRING(QStringLiteral("ROZP3R"), QStringLiteral("POPIS"), QStringLiteral("KODEU=?"),
                                {QStringLiteral("  1    ")}),
              QStringLiteral("Nové 3"));
}

TEST_F(DbFunctions, MonitorSwitchTellsItsState)
{
    // Each switch flips lSqlMonitor and shows its new state as T or F. Two flips show T and then
    // F, ending with the monitor off.
    switchSqlMonitor();
    switchSqlMonitor();
    EXPECT_EQ(prompts.texts(), (QStringList{QStringLiteral("T"), QStringLiteral("F")}));
    EXPECT_FALSE(lSqlMonitor());
}

TEST_F(DbFunctions, WrapperReportsRefusalsAndRowsAffected)
{
    SQL_MICRO micro(conn.get());
    // rowsAffected reports the count of the last statement: both rows of the year here, then zero
    // for a delete that matches nothing.
    ASSERT_TRUE(micro.STMTEXEC(QStringLiteral("update ROZP3R set POPIS=? where ROK=?"), {QStringLiteral("x"), QStringLiteral("2024")}));
    EXPECT_EQ(micro.rowsAffected(), 2);
    ASSERT_TRUE(micro.STMTEXEC(QStringLiteral("delete from ROZP3R where ROK=?"), {QStringLiteral("1999")}));
    EXPECT_EQ(micro.rowsAffected(), 0);

    // A failing statement returns false and shows one prompt, captioned with the error's SQL
    // state.
    EXPECT_FALSE(micro.STMTEXEC(QStringLiteral("insert into NEEXISTUJE values(1)")));
    ASSERT_EQ(prompts.shown().size(), 1);   // the database error, once
    EXPECT_EQ(prompts.captions().first(), micro.lastError().sqlState);
    // Rolling back undoes the earlier update, so POPIS reads its seeded value again.
    EXPECT_TRUE(micro.ROLLBACK());
    EXPECT_EQ(SELECTVALUESTRING(QStringLiteral("ROZP3R"), QStringLiteral("POPIS")), QStringLiteral("Mzdy"));

    prompts.clear();
    // A third argument of false suppresses the error prompt, but the call still fails.
    EXPECT_FALSE(micro.STMTEXEC(QStringLiteral("insert into NEEXISTUJE values(1)"), {}, false));
    EXPECT_TRUE(prompts.shown().isEmpty());

    // With the connection closed, the wrapper shows a single prompt with the connection state text
    // instead of a database error.
    conn->close();
    EXPECT_FALSE(micro.STMTEXEC(QStringLiteral("delete from ROZP3R")));
    ASSERT_EQ(prompts.shown().size(), 1);
    EXPECT_EQ(prompts.texts().first(), QStringLiteral("Connected  NIE"));
}

TEST_F(DbFunctions, TimestampIdsAreUniqueAndCommitNothing)
{
    // An uncommitted insert is left pending, so the test can tell whether reading ids commits it.
    exec(QStringLiteral("insert into ROZP3R (KODEU, ROK, POPIS) values ('  9    ','2024','rozpracované')"));
    QStringList ids;
    for (int i = 0; i < 50; ++i)
        ids << PRIDEL_SQL_TIMESTAMP();
    // Each id is a two-digit day, a three-letter month, a four-digit year and the time with
    // milliseconds after a colon: 2+1+3+1+4+1+12, that is 24 characters.
    static const QRegularExpression form(QStringLiteral("^\\d\\d [A-Z][a-z]{2} \\d{4} \\d\\d:\\d\\d:\\d\\d:\\d{3}$"));
    for (const QString& id : std::as_const(ids)) {
        EXPECT_EQ(id.size(), 24);
        EXPECT_TRUE(form.match(id).hasMatch()) << id.toStdString();
    }
    // Putting the fifty ids into a set loses none of them, so every id is distinct.
    EXPECT_EQ(QSet<QString>(ids.begin(), ids.end()).size(), ids.size());
    ASSERT_TRUE(conn->rollback());   // the pending insert was not committed by the id reads
    EXPECT_EQ(SELECTPOCET(QStringLiteral("ROZP3R"), QStringLiteral("KODEU=?"), {QStringLiteral("  9    ")}), 0);

    // Without a connection no id can be read, and the result is empty.
    aUserInfo().SPOJENIE = nullptr;
    EXPECT_EQ(PRIDEL_SQL_TIMESTAMP(), QString());
}

// A reading of the server's clock is its wall-clock time as it stands, also
// in the hour that daylight saving skips or repeats where the program runs;
// the ids that follow one reading stay unique and in order.
TEST(ServerClockReading, KeepsItsWallTimeWhateverTheLocalZone)
{
    // TZ is saved here and restored at the end, and tzset makes the C library take up each change,
    // so parsing is checked under a zone with daylight saving.
    const QByteArray zone = qgetenv("TZ");
    qputenv("TZ", "Europe/Bratislava");
    tzset();
    // Accepted readings may be padded, may use T as the separator and may carry fewer than three
    // fraction digits, which are filled out, so .5 becomes 500 ms. An impossible calendar day, a
    // string already in id form and an empty string are all rejected.
    const struct {
        const char* reading;
        const char* id;   // empty: not a reading
    } cases[] = {
        {"2024-03-05 12:34:56.123", "05 Mar 2024 12:34:56:123"},
        {" 2024-03-05T12:34:56 ", "05 Mar 2024 12:34:56:000"},
        {"2024-03-05 12:34:56.5", "05 Mar 2024 12:34:56:500"},
        {"2024-03-31 02:30:00.250", "31 Mar 2024 02:30:00:250"},   // skipped hour
        {"2024-10-27 02:30:00.000", "27 Oct 2024 02:30:00:000"},   // repeated hour
        {"2024-02-30 10:00:00.000", ""},
        {"27 Oct 2024 02:30:00:000", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reading);
        // An invalid result is compared as an empty string, which matches the empty id of a
        // rejected case.
        const QDateTime read = TimestampIds::parseServerTime(QString::fromLatin1(c.reading));
        EXPECT_EQ(read.isValid() ? TimestampIds::format113(read) : QString(), QString::fromLatin1(c.id));
    }

    TimestampIds ids;
    const QDateTime late = TimestampIds::parseServerTime(QStringLiteral("2024-10-27 02:59:59.999"));
    EXPECT_EQ(ids.next(late), QStringLiteral("27 Oct 2024 02:59:59:999"));
    // following issues the id one millisecond after the last one, so 02:59:59.999 rolls over to
    // 03:00:00.000, and that id becomes the last one issued.
    EXPECT_EQ(ids.following(), QStringLiteral("27 Oct 2024 03:00:00:000"));
    // A reading not later than the last id issued moves past it.
    EXPECT_EQ(ids.next(TimestampIds::parseServerTime(QStringLiteral("2024-10-27 02:30:00.000"))),
              QStringLiteral("27 Oct 2024 03:00:00:001"));

    // A null value means TZ was unset before, so it is removed rather than set to empty.
    if (zone.isNull())
        qunsetenv("TZ");
    else
        qputenv("TZ", zone);
    tzset();
}

TEST_F(DbFunctions, RunLogRowIsWrittenAndCommitted)
{
    // The run log goes to a table named protokol followed by the current year.
    const QString table = QStringLiteral("protokol%1").arg(QDate::currentDate().year());
    // After the write, no transaction is left open and the table holds exactly one row.
    EXPECT_TRUE(NAPLNTABULKUPROTOKOL(QStringLiteral("PR"), QStringLiteral("STANICA"), QStringLiteral("spravca"),
                                     QStringLiteral("14/12/2026"), QStringLiteral("08:00:00"),
                                     QStringLiteral("START programu PR 2023.0812")));
    EXPECT_FALSE(conn->inTransaction());
    EXPECT_EQ(SELECTPOCET(table, QStringLiteral("1=1")), 1);

    // Dropping the table makes the next write fail.
    exec(QStringLiteral("drop table ") + table);
    commit();
    // The log is written without a message: its failure goes to the
    // standard error output and stops nothing.
    testing::internal::CaptureStderr();
    // Expected: false, no transaction left open, no prompt, and captured text that mentions
    // Protokol and the lower-cased table name.
    EXPECT_FALSE(NAPLNTABULKUPROTOKOL(QStringLiteral("PR"), QStringLiteral("S"), QStringLiteral("u"), QString(), QString(),
                                      QStringLiteral("KONIEC")));
    const std::string logged = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(conn->inTransaction());
    EXPECT_TRUE(prompts.shown().isEmpty()) << prompts.texts().join('|').toStdString();
    EXPECT_NE(logged.find("Protokol"), std::string::npos) << logged;
    EXPECT_NE(logged.find(table.toLower().toStdString()), std::string::npos) << logged;
}

TEST_F(DbFunctions, UpdateValueReturnsItsFlag)
{
    // The value is bound: quotes and SQL in it are only text.
    const QString value = QStringLiteral("Mzdy' , RU=1 --");
    EXPECT_TRUE(UPDATEVALUE(QStringLiteral("ROZP3R"), QStringLiteral("POPIS"), value, QStringLiteral("KODEU=?"),
                            {QStringLiteral("  1    ")}));
    EXPECT_EQ(SELECTVALUESTRING(QStringLiteral("ROZP3R"), QStringLiteral("POPIS"), QStringLiteral("KODEU=?"),
                                {QStringLiteral("  1    ")}),
              value);
    // An unknown column fails, and so does a column argument that tries to set two columns.
    EXPECT_FALSE(UPDATEVALUE(QStringLiteral("ROZP3R"), QStringLiteral("NEZNAMY"), QStringLiteral("1"), QStringLiteral("1=1")));
    EXPECT_FALSE(UPDATEVALUE(QStringLiteral("ROZP3R"), QStringLiteral("POPIS=1,RU"), QStringLiteral("1"), QStringLiteral("1=1")));
}

TEST_F(DbFunctions, TableTestReadsWithoutMessage)
{
    // EXTAB finds an existing table and returns false for a missing one and for a name that is not
    // plain. None of these calls shows a prompt.
    EXPECT_TRUE(EXTAB(QString(), QStringLiteral("dbo"), QStringLiteral("ROZP3R")));
    EXPECT_FALSE(EXTAB(QString(), QStringLiteral("dbo"), QStringLiteral("ROZP3R_Z20240101")));
    EXPECT_FALSE(EXTAB(QString(), QStringLiteral("jano"), QStringLiteral("x;drop")));
    EXPECT_TRUE(prompts.shown().isEmpty());
}

// The statements as the server receives them, captured through the trace on
// a connection that speaks the server's dialect.
TEST(ServerStatementText, ReadersWriteTheServersSql)
{
    // Needs the SQLite ODBC driver; without it the test is skipped.
    if (!sqliteOdbcDriverInstalled())
        GTEST_SKIP() << "SQLite3 ODBC driver not installed";
    QTemporaryDir dir;
    // Starts from a fresh UserInfo and a local prompt service, so nothing from a fixture carries
    // over. UserInfo is reset again at the end.
    aUserInfo() = UserInfo{};
    auto conn = pr::sql::Connection::openOdbc(
        sqliteOdbcConnectionString(dir.filePath(QStringLiteral("t.db"))));
    ASSERT_TRUE(conn);
    aUserInfo().SPOJENIE = conn.get();
    aUserInfo().DEF_UCT_DATABASE = QStringLiteral("UCTO");
    aUserInfo().DEF_UZIVATEL = QStringLiteral("o'hara");
    pr::ui::ScriptedPromptService prompts;
    // Twenty IDYES answers keep the trace on for every statement the readers send.
    for (int i = 0; i < 20; ++i)
        prompts.answer(IDYES);
    lSqlMonitor() = true;
    // Return values are ignored; the test reads only the traced statements.
    SELECTPARAMVEX(QStringLiteral("PR_TRI_ROKY"));
    SELECTVLASQL();
    SELECTPR_ADRESY(QStringLiteral("PAR1"));
    EXTAB(QStringLiteral("UCTO"), QStringLiteral("jano"), QStringLiteral("PR_CIEL_Z20241231"));
    UPDATEVALUE(QStringLiteral("pr_limit"), QStringLiteral("limit"), QStringLiteral("1250.00"), QStringLiteral("kod1=?"),
                {7});
    lSqlMonitor() = false;
    const QStringList traced = prompts.texts();
    // Expected forms: the accounting database and schema prefix the table, PARAMVEX rows of
    // program PR are ordered first, text literals are quoted with doubled quotes, and the integer
    // bound to UPDATEVALUE's condition is written without quotes.
    const QStringList expected = {
        QStringLiteral("SELECT HODNOTA FROM UCTO.dbo.PARAMVEX WHERE KOD = 'PR_TRI_ROKY' ORDER BY CASE WHEN PROG = "
                       "'PR' THEN 0 ELSE 1 END"),
        QStringLiteral("SELECT NF1_VLA,NF2_VLA,ULI_VLA ,PSC_VLA,U_TYPORG FROM UCTO.dbo.VLASQL"),
        QStringLiteral("SELECT PAR1,ID_ZAM FROM UCTO.dbo.PR_ADRESY WHERE ID_ZAM = 'o''hara'"),
        QStringLiteral("select top 1 * from UCTO.jano.PR_CIEL_Z20241231"),
        QStringLiteral("update pr_limit set limit='1250.00' where kod1=7"),
    };
    // Each expected statement must appear among the traced texts. Their order and any other
    // prompts are not checked.
    for (const QString& statement : expected)
        EXPECT_TRUE(traced.contains(statement)) << statement.toStdString() << "\nnot in\n"
                                                << traced.join(QLatin1Char('\n')).toStdString();
    aUserInfo() = UserInfo{};
}

} // namespace
