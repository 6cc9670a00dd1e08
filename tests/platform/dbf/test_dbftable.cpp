// DBF scratch tables: the bytes of a file match the golden one, the writer's
// own reader and an independent reader (python3-dbfread, which picks the
// code page from the language driver byte) read the Slovak texts back.

#include "platform/dbf/dbftable.h"
#include "platform/text/money.h"
#include "support/externaltools.h"
#include "support/qtprinters.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

namespace pr::dbf {
namespace {

using pr::text::Money;

// A fixed date is passed to create(), so the date in the header, and so the bytes, match the
// golden file on any day.
const QDate kDate(2024, 3, 31);

QString goldenPath(const char* name)
{
    // PR_GOLDEN_DIR is a string literal macro, joined with "/" at compile time.
    return QStringLiteral(PR_GOLDEN_DIR "/") + QLatin1String(name);
}

QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    // A file that cannot be opened yields an empty array, so a missing golden file compares
    // unequal instead of stopping the test.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

Money eur(const char* text)
{
    // value() requires the text to parse; callers pass only valid amounts.
    return Money::parse(QString::fromLatin1(text)).value();
}

class DbfTableTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QString path(const char* name) const { return dir.filePath(QLatin1String(name)); }
    QTemporaryDir dir;
};

// Each field is name, type ('C' text, 'N' number), width and decimals; SUMARO holds 14 places with
// 2 decimals.
const QList<FieldDef> kPostingFields = {
    {QStringLiteral("DDRO"), 'C', 3, 0},     {QStringLiteral("EVCRO"), 'C', 10, 0},
    {QStringLiteral("POPISRO"), 'C', 60, 0}, {QStringLiteral("SUMARO"), 'N', 14, 2},
};

void writePostings(DbfTable& t)
{
    ASSERT_TRUE(t.append());
    // Lower-case "ddro" still finds DDRO, so field lookup by name ignores case.
    EXPECT_TRUE(t.put(QStringLiteral("ddro"), QStringLiteral("FA")));
    EXPECT_TRUE(t.put(QStringLiteral("EVCRO"), QStringLiteral("2024000017")));
    EXPECT_TRUE(t.put(QStringLiteral("POPISRO"), QStringLiteral("Údržba ciest – Žilinská ulica, ďalšie práce")));
    EXPECT_TRUE(t.put(QStringLiteral("SUMARO"), eur("1234.5")));
    // The second record leaves DDRO and EVCRO unset; they read back empty.
    ASSERT_TRUE(t.append());
    EXPECT_TRUE(t.put(QStringLiteral("POPISRO"), QStringLiteral("Dobropis")));
    EXPECT_TRUE(t.put(QStringLiteral("SUMARO"), eur("-0.05")));
}

TEST_F(DbfTableTest, FileMatchesGoldenBytesAndReadsBack)
{
    auto t = DbfTable::create(path("genrpt.dbf"), kPostingFields, nullptr, kDate);
    ASSERT_TRUE(t);
    writePostings(*t);
    ASSERT_TRUE(t->close());

    const QByteArray bytes = bytesOf(path("genrpt.dbf"));
    // With PR_UPDATE_GOLDEN set, this run's file is copied over the golden path before the
    // comparison.
    if (qEnvironmentVariableIsSet("PR_UPDATE_GOLDEN"))
        QFile::copy(path("genrpt.dbf"), goldenPath("postings.dbf"));
    EXPECT_EQ(bytes, bytesOf(goldenPath("postings.dbf")));
    ASSERT_GT(bytes.size(), 30);
    // Byte 29 of a DBF header is the language driver; no .cpg side file is written, so this byte
    // alone carries the code page.
    EXPECT_EQ(quint8(bytes.at(29)), 0xC8) << "language driver: code page 1250";
    EXPECT_FALSE(QFile::exists(path("genrpt.cpg")));

    auto r = DbfTable::open(path("genrpt.dbf"));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->fields(), kPostingFields);
    ASSERT_EQ(r->recordCount(), 2);
    EXPECT_EQ(r->text(0, 2), QStringLiteral("Údržba ciest – Žilinská ulica, ďalšie práce"));
    // The stored 1234.5 reads back equal to 1234.50.
    EXPECT_EQ(r->amount(0, 3), eur("1234.50"));
    EXPECT_EQ(r->text(1, 0), QString());
    EXPECT_EQ(r->amount(1, 3), eur("-0.05"));
}

TEST_F(DbfTableTest, IndependentReaderSeesTheSameRecords)
{
    auto t = DbfTable::create(path("genrpt.dbf"), kPostingFields, nullptr, kDate);
    ASSERT_TRUE(t);
    writePostings(*t);
    t->close();
    const QString script = QStringLiteral(
        "import sys, dbfread\n"
        "t = dbfread.DBF(sys.argv[1])\n"
        "print(t.encoding)\n"
        "for r in t:\n"
        "    print('|'.join(str(r[f]) for f in t.field_names))\n");
    // runTool() gives no value when the tool cannot run, which skips the test instead of failing
    // it.
    const auto out = runTool(systemPython(), {QStringLiteral("-c"), script, path("genrpt.dbf")});
    if (!out)
        GTEST_SKIP() << "python3-dbfread is not installed";
    // dbfread reports cp1250 from byte 29; the unset text fields print empty and the numbers print
    // as parsed floats.
    EXPECT_EQ(*out, QStringLiteral("cp1250\n"
                                   "FA|2024000017|Údržba ciest – Žilinská ulica, ďalšie práce|1234.5\n"
                                   "||Dobropis|-0.05\n"));
}

TEST_F(DbfTableTest, ValuesAreCutOrRefusedByTheField)
{
    // Width 6 with 2 decimals holds "999.99" (6 characters) but not "1000.00" (7).
    auto t = DbfTable::create(path("a.dbf"), {{QStringLiteral("AAA"), 'C', 5, 0}, {QStringLiteral("N"), 'N', 6, 2}});
    ASSERT_TRUE(t);
    EXPECT_FALSE(t->put(0, QStringLiteral("x"))) << "no current record before append";
    ASSERT_TRUE(t->append());
    // "čerpanie" is cut to the five places of AAA and put() still succeeds; it reads back as
    // "čerpa".
    EXPECT_TRUE(t->put(QStringLiteral("AAA"), QStringLiteral("čerpanie")));
    EXPECT_FALSE(t->put(QStringLiteral("N"), eur("1000"))) << "1000.00 does not fit six places";
    EXPECT_TRUE(t->put(QStringLiteral("N"), eur("999.99")));
    // An unknown field name and an amount put into a text field are both refused.
    EXPECT_FALSE(t->put(QStringLiteral("BBB"), QStringLiteral("x")));
    EXPECT_FALSE(t->put(QStringLiteral("AAA"), eur("1")));
    t->close();
    auto r = DbfTable::open(path("a.dbf"));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->text(0, 0), QStringLiteral("čerpa"));
    EXPECT_EQ(r->amount(0, 1), eur("999.99"));
}

TEST_F(DbfTableTest, CreateReplacesTheOldFileAndRefusesBadFields)
{
    {
        // The first table goes out of scope with one record; the second create() on the same path
        // must start empty.
        auto t = DbfTable::create(path("g.dbf"), {{QStringLiteral("AAA"), 'C', 200, 0}});
        ASSERT_TRUE(t);
        ASSERT_TRUE(t->append());
        t->put(0, QStringLiteral("riadok"));
    }
    auto again = DbfTable::create(path("g.dbf"), {{QStringLiteral("AAA"), 'C', 200, 0}});
    ASSERT_TRUE(again);
    again->close();
    EXPECT_EQ(DbfTable::open(path("g.dbf"))->recordCount(), 0);

    QString error;
    // Refused fields: a name of 14 characters, type 'D', width 0 and a non-ASCII name; each sets
    // an error text.
    for (const FieldDef& bad : {FieldDef{QStringLiteral("PRILISDLHEMENO"), 'C', 5, 0},
                                FieldDef{QStringLiteral("X"), 'D', 8, 0}, FieldDef{QStringLiteral("X"), 'C', 0, 0},
                                FieldDef{QStringLiteral("Č"), 'C', 5, 0}}) {
        error.clear();
        EXPECT_FALSE(DbfTable::create(path("bad.dbf"), {bad}, &error)) << bad.name.toStdString();
        EXPECT_FALSE(error.isEmpty());
    }
    // A path whose directory does not exist is refused.
    EXPECT_FALSE(DbfTable::create(dir.filePath(QStringLiteral("chyba/x.dbf")), {{QStringLiteral("A"), 'C', 1, 0}},
                                  &error));
    EXPECT_FALSE(DbfTable::open(path("nie.dbf"), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("nie.dbf")));
}

TEST_F(DbfTableTest, AHeaderThatDoesNotAgreeWithTheFileIsRefused)
{
    const QByteArray golden = bytesOf(goldenPath("postings.dbf"));
    ASSERT_GT(golden.size(), 32);
    // The DBF header keeps its length at offset 8 and the record count at offset 4, both
    // little-endian.
    const quint16 headerLength = qFromLittleEndian<quint16>(golden.constData() + 8);
    const auto withCount = [](QByteArray bytes, quint32 records) {
        qToLittleEndian<quint32>(records, bytes.data() + 4);
        return bytes;
    };
    const struct {
        const char* what;
        QByteArray bytes;
        // The golden header is 32 bytes plus 32 for each of the 4 fields plus one terminator, 161
        // bytes, so a file cut there and claiming 2 records reports 161.
        const char* cause;
    } cases[] = {
        {"2,147,483,647 records claimed", withCount(golden, 2147483647), "2147483647 záznamov"},
        {"cut after the header", withCount(golden.left(headerLength), 2), "má však 161 bajtov"},
        {"cut inside the last record", golden.left(golden.size() - 10), "má však"},
        {"longer than its records", golden + QByteArray(100, ' '), "má však"},
        {"shorter than a header", golden.left(20), "je kratší ako jej hlavička"},
    };
    for (const auto& c : cases) {
        QFile f(path("zly.dbf"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.bytes);
        f.close();
        QString error;
        EXPECT_FALSE(DbfTable::open(path("zly.dbf"), &error)) << c.what;
        EXPECT_TRUE(error.startsWith(QStringLiteral("Súbor %1 nie je platná tabuľka DBF: ").arg(path("zly.dbf"))))
            << error.toStdString();
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.cause))) << c.what << ": " << error.toStdString();
    }
    // With or without the end-of-file byte, a table that agrees reads.
    for (const QByteArray& good : {golden, golden.endsWith('\x1A') ? golden.chopped(1) : golden + '\x1A'}) {
        QFile f(path("dobry.dbf"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(good);
        f.close();
        const auto t = DbfTable::open(path("dobry.dbf"));
        ASSERT_TRUE(t);
        EXPECT_EQ(t->recordCount(), 2);
    }
}

} // namespace
} // namespace pr::dbf
