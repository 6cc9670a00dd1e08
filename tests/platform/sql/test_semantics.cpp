// The embedded database must compare and convert as the server does.
#include "sqlfixture.h"

#include "platform/sql/sqlitefunctions.h"
#include "platform/sql/sqlselect.h"

using pr::sql::SqlSelect;

namespace {

// Each test gets a table whose three text columns all use SK_CI, filled with fourteen committed
// rows.
class ServerSemantics : public EmbeddedDb {
protected:
    void SetUp() override
    {
        EmbeddedDb::SetUp();
        exec(QStringLiteral("create table t (kod char(7) collate SK_CI, popis varchar(100) collate SK_CI, "
                            "dat char(10) collate SK_CI)"));
        const QStringList names = {QStringLiteral("Čerpanie"), QStringLiteral("cesta"), QStringLiteral("chodník"),
                                   QStringLiteral("hala"), QStringLiteral("ihrisko"), QStringLiteral("Šport"),
                                   QStringLiteral("sad"), QStringLiteral("žiaci"), QStringLiteral("zeleň"),
                                   QStringLiteral("Ľudia"), QStringLiteral("lavica"), QStringLiteral("Ťava"),
                                   QStringLiteral("árijský"), QStringLiteral("auto")};
        int i = 0;
        // kod holds the row number padded with blanks, so row 3 is "  3    ". dat cycles its day
        // as i%9+1: rows 1 to 14 get days 2,3,4,5,6,7,8,9,1,2,3,4,5,6 of February 2024. The braced
        // list is evaluated in order, so ++i runs before the day is worked out.
        for (const QString& n : names)
            exec(QStringLiteral("insert into t values(?,?,?)"),
                 {QStringLiteral("  %1    ").arg(++i), n, QStringLiteral("0%1/02/2024").arg(i % 9 + 1)});
        commit();
    }
    // Runs the select and reads the column named v from each row, so every query here must alias
    // its result as v. A failed execute is reported with its status text and gives no rows.
    QStringList column(const QString& sql, const pr::sql::SqlParams& params = {})
    {
        SqlSelect s(conn.get(), sql, params);
        EXPECT_TRUE(s.execute()) << s.statusDescription().toStdString();
        QStringList out;
        for (; !s.eof(); s.skip())
            out << s.text(u"v");
        return out;
    }
};

// Case is ignored but accents are not, so a value whose accents differ finds no row. An empty
// expected value means no row should match. The padded code "  3    " also matches '  3', finding
// row 3.
TEST_F(ServerSemantics, ComparesWithoutCaseAndTrailingBlanks)
{
    struct Case {
        QString value;
        QString expected;
    };
    const Case cases[] = {
        {QStringLiteral("ČERPANIE"), QStringLiteral("Čerpanie")},
        {QStringLiteral("čerpanie   "), QStringLiteral("Čerpanie")},
        {QStringLiteral("ŠPORT"), QStringLiteral("Šport")},
        {QStringLiteral("ľudia"), QStringLiteral("Ľudia")},
        {QStringLiteral("ŤAVA"), QStringLiteral("Ťava")},
        {QStringLiteral("ŽIACI"), QStringLiteral("žiaci")},
        {QStringLiteral("Zelen"), QString()},        // accents count: ň is not n
        {QStringLiteral("arijsky"), QString()},
    };
    for (const Case& c : cases) {
        const QStringList found = column(QStringLiteral("select popis as v from t where popis = ?"), {c.value});
        EXPECT_EQ(found, c.expected.isEmpty() ? QStringList() : QStringList{c.expected}) << c.value.toStdString();
    }
    // Blank-padded codes match their unpadded form.
    EXPECT_EQ(column(QStringLiteral("select popis as v from t where kod = ?"), {QStringLiteral("  3")}),
              QStringList{QStringLiteral("chodník")});
}

// Č comes after c as a separate letter, so cesta sorts before Čerpanie even though e-s is after
// e-r. ch comes after h, so chodník sits between hala and ihrisko. The accent on á only breaks
// ties, so árijský sorts before auto.
TEST_F(ServerSemantics, OrdersBySlovakAlphabet)
{
    EXPECT_EQ(column(QStringLiteral("select popis as v from t order by popis")),
              (QStringList{QStringLiteral("árijský"), QStringLiteral("auto"), QStringLiteral("cesta"),
                           QStringLiteral("Čerpanie"), QStringLiteral("hala"), QStringLiteral("chodník"),
                           QStringLiteral("ihrisko"), QStringLiteral("lavica"), QStringLiteral("Ľudia"),
                           QStringLiteral("sad"), QStringLiteral("Šport"), QStringLiteral("Ťava"),
                           QStringLiteral("zeleň"), QStringLiteral("žiaci")}));
}

// The pattern works as on the server: a Č% prefix matches regardless of case, a [sš] bracket set
// matches either letter, and _ stands for exactly one character, here Ť.
TEST_F(ServerSemantics, LikeIgnoresCaseOfSlovakLetters)
{
    EXPECT_EQ(column(QStringLiteral("select popis as v from t where popis like ? order by popis"), {QStringLiteral("Č%")}),
              QStringList{QStringLiteral("Čerpanie")});
    EXPECT_EQ(column(QStringLiteral("select popis as v from t where popis like ? order by popis"), {QStringLiteral("%ŇĽ%")}),
              QStringList());
    EXPECT_EQ(column(QStringLiteral("select popis as v from t where popis like ? order by popis"), {QStringLiteral("[sš]%")}),
              (QStringList{QStringLiteral("sad"), QStringLiteral("Šport")}));
    EXPECT_EQ(column(QStringLiteral("select popis as v from t where popis like ? order by popis"), {QStringLiteral("_ava")}),
              QStringList{QStringLiteral("Ťava")});
}

// Leading blanks count but trailing ones do not: kod for hala is "  4    ", giving 3. Čerpanie
// counts 8 characters, not its byte length. An all-blank value gives 0.
TEST_F(ServerSemantics, LenIgnoresTrailingBlanksAndCountsLetters)
{
    EXPECT_EQ(column(QStringLiteral("select len(kod) as v from t where popis = ?"), {QStringLiteral("hala")}),
              QStringList{QStringLiteral("3")});
    EXPECT_EQ(column(QStringLiteral("select len(popis) as v from t where popis = ?"), {QStringLiteral("Čerpanie")}),
              QStringList{QStringLiteral("8")});
    EXPECT_EQ(column(QStringLiteral("select len(?) as v"), {QStringLiteral("   ")}), QStringList{QStringLiteral("0")});
}

// Slashes, dots, one-digit parts and blank-padded ISO text are all read. An impossible day, a
// missing or extra part, other text and a null all come back empty. For the count, days up to 3
// February fall on rows 1, 2, 9, 10 and 11, which gives 5.
TEST_F(ServerSemantics, ReadsDayMonthYearTextsAsDates)
{
    const auto& d = conn->dialect();
    struct Case {
        QString text;
        QString iso;
    };
    const Case cases[] = {
        {QStringLiteral("05/03/2024"), QStringLiteral("2024-03-05")},
        {QStringLiteral("01.01.2025"), QStringLiteral("2025-01-01")},
        {QStringLiteral("5/3/2024"), QStringLiteral("2024-03-05")},
        {QStringLiteral("31/02/2024"), QString()},
        {QStringLiteral(" 2024-03-05 "), QStringLiteral("2024-03-05")},
        {QStringLiteral("05//2024"), QString()},
        {QStringLiteral("05/03/2024/1"), QString()},
        {QStringLiteral("nie dátum"), QString()},
        {QString(), QString()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(column(QStringLiteral("select %1 as v").arg(d.dateFrom103(QStringLiteral("?"))), {c.text}),
                  QStringList{c.iso})
            << c.text.toStdString();
    // As dates: days 1 to 3 of February, whatever their text looks like.
    EXPECT_EQ(column(QStringLiteral("select count(*) as v from t where %1 <= %2")
                         .arg(d.dateFrom103(QStringLiteral("dat")), d.dateFrom103(QStringLiteral("?"))),
                     {QStringLiteral("03.02.2024")}),
              QStringList{QStringLiteral("5")});
}

// Blank or empty text converts to 0, and leading blanks are allowed. In the last query "  7    "
// splits into "  7", "  " and "  ", which give 7+0+0 = 7.
TEST_F(ServerSemantics, BlankTextConvertsToZero)
{
    const auto& d = conn->dialect();
    struct Case {
        QString text;
        QString number;
    };
    const Case cases[] = {{QStringLiteral("  "), QStringLiteral("0")},
                          {QString(QLatin1String("")), QStringLiteral("0")},
                          {QStringLiteral(" 7"), QStringLiteral("7")},
                          {QStringLiteral("12"), QStringLiteral("12")}};
    for (const Case& c : cases)
        EXPECT_EQ(column(QStringLiteral("select %1 as v").arg(d.toInt(QStringLiteral("?"))), {c.text}),
                  QStringList{c.number})
            << c.text.toStdString();
    // The node code's parts: "  7 315" → 7, 3, 15; "  7    " → 7, 0, 0.
    EXPECT_EQ(column(QStringLiteral("select %1 + %2 + %3 as v")
                         .arg(d.toInt(QStringLiteral("substring(?,1,3)")), d.toInt(QStringLiteral("substring(?,4,2)")),
                              d.toInt(QStringLiteral("substring(?,6,2)"))),
                     {QStringLiteral("  7    "), QStringLiteral("  7    "), QStringLiteral("  7    ")}),
              QStringList{QStringLiteral("7")});
}

// Positions count characters from 1. With start 0 and length 2 the position before the text uses
// up one of the two, leaving "a". A start past the end or a negative length gives empty text.
TEST_F(ServerSemantics, SubstringCountsCharactersFromOne)
{
    struct Case {
        QString text;
        int start;
        int length;
        QString part;
    };
    const Case cases[] = {
        {QStringLiteral("  7 315"), 4, 2, QStringLiteral(" 3")},
        {QStringLiteral("  7 315"), 6, 5, QStringLiteral("15")},
        {QStringLiteral("  7"), 4, 2, QString()},
        {QStringLiteral("abc"), 0, 2, QStringLiteral("a")},   // a start before 1 shortens the length
        {QStringLiteral("Čerpanie"), 1, 3, QStringLiteral("Čer")},
        {QStringLiteral("žiaci"), 2, 2, QStringLiteral("ia")},
        {QStringLiteral("abc"), 2, -1, QString()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(column(QStringLiteral("select substring(?,?,?) as v"), {c.text, c.start, c.length}),
                  QStringList{c.part})
            << c.text.toStdString() << ' ' << c.start;
}

// tableExists ignores case. The sysobjects catalogue also matches a name ignoring case and
// trailing blanks.
TEST_F(ServerSemantics, CatalogueFindsTablesWithoutCase)
{
    EXPECT_TRUE(conn->tableExists(QStringLiteral("T")));
    EXPECT_FALSE(conn->tableExists(QStringLiteral("PR_PROGRAM")));
    EXPECT_EQ(column(QStringLiteral("select count(*) as v from sysobjects where name = ?"), {QStringLiteral("t  ")}),
              QStringList{QStringLiteral("1")});
}

// Only the sign of the result is defined, so it is reduced to -1, 0 or 1. Swapping the arguments
// must flip it, so sorting and equality agree.
TEST(ServerTextCompare, IsConsistentForSortingAndEquality)
{
    struct Case {
        const char* a;
        const char* b;
        int sign;
    };
    const Case cases[] = {
        {"abc", "ABC   ", 0}, {"c", "č", -1}, {"h", "ch", -1}, {"ch", "i", -1}, {"chata", "hrad", 1},
        {"Ž", "z", 1},         {"", "   ", 0}, {"a", "", 1},    {"ô", "o", 1},    {"1", "a", -1},
        {"árijský", "auto", -1}, {"á", "a", 1}, {"ťava", "tava", 1}, {"ťava", "tb", -1}, {"ÁÉ", "áé", 0},
    };
    for (const Case& c : cases) {
        // strlen passes byte counts, so the function is given the encoded bytes of the literals,
        // not character counts.
        const int r = pr::sql::compareServerText(c.a, static_cast<int>(strlen(c.a)), c.b, static_cast<int>(strlen(c.b)));
        const int back = pr::sql::compareServerText(c.b, static_cast<int>(strlen(c.b)), c.a, static_cast<int>(strlen(c.a)));
        EXPECT_EQ((r > 0) - (r < 0), c.sign) << c.a << " vs " << c.b;
        EXPECT_EQ((back > 0) - (back < 0), -c.sign) << c.b << " vs " << c.a;
    }
}

} // namespace
