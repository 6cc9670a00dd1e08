// Values through binding, the driver and the cached select come back as
// they went in: texts, empty text against NULL, integers, exact amounts,
// dates, blobs.

#include "odbcfixture.h"

#include "platform/text/cp1250.h"
#include "platform/text/money.h"

#include <QDateTime>

#include <optional>

using pr::sql::SqlSelect;
using pr::text::Money;

namespace {

// Every character code page 1250 defines above ASCII.
QString cp1250Characters()
{
    // The 128 bytes from 0x80 through 0xFF are decoded together, and any replacement characters
    // the decoding yields are removed, so the result holds only characters the code page maps.
    QByteArray bytes;
    for (int b = 0x80; b <= 0xFF; ++b)
        bytes.append(static_cast<char>(b));
    QString text = pr::text::fromCp1250(bytes);
    text.remove(QChar(QChar::ReplacementCharacter));
    return text;
}

// Builds all 256 byte values in order, twice over, for 512 bytes; the zero byte and byte sequences
// that are not valid UTF-8 show that a blob travels as raw bytes rather than as text.
QByteArray everyByte()
{
    QByteArray bytes;
    for (int b = 0; b < 256; ++b)
        bytes.append(static_cast<char>(b));
    return bytes + bytes;
}

// One value written into one column of its own row; the read loop uses the fields to decide
// whether to compare exactly, as money, or as NULL.
struct ValueCase {
    const char* what;
    const char* column;
    QVariant bound;
    QVariant expected;              // as the cached select gives it; invalid for NULL
    std::optional<qint64> cents;    // an amount: compared as money instead
};

class OdbcValues : public OdbcDb {
protected:
    void SetUp() override
    {
        OdbcDb::SetUp();
        // One column per kind of value, so each case writes only its own column and leaves the
        // rest of its row NULL.
        exec(QStringLiteral("create table hodnoty (id integer primary key, txt varchar(200) collate SK_CI, "
                            "dlhy text collate SK_CI, cele int, velke bigint, suma numeric(14,2), datum date, "
                            "cas datetime, data blob)"));
        ASSERT_TRUE(conn->commit());
    }
};

TEST_F(OdbcValues, BoundValuesReadBackUnchanged)
{
    // A text of over 70000 characters, far longer than the 200 allowed in txt, goes into the text
    // column dlhy.
    const QString rtf = QStringLiteral("{\\rtf1\\ansi Ľudová škola v Hornej Lúke – ") + QString(70000, QChar(u'ž'))
        + QStringLiteral("}");
    const ValueCase cases[] = {
        {"Slovak letters", "txt", QStringLiteral("Žltý kôň úpäl ďábelské ódy: ĽŠČŤŽÝÁÍÉ ňô ŕĺ"), {}, {}},
        {"quotes", "txt", QStringLiteral("O'Brien \"úvodzovky\" x'; drop table hodnoty; --"), {}, {}},
        {"code page 1250", "txt", cp1250Characters(), {}, {}},
        {"text date", "txt", QStringLiteral("29/02/2024"), {}, {}},
        {"empty text", "txt", QStringLiteral(""), {}, {}},
        {"null QString is an empty text", "txt", QString(), QStringLiteral(""), {}},
        {"NULL", "txt", QVariant(), QVariant(), {}},
        {"long rich text", "dlhy", rtf, {}, {}},
        {"largest int", "cele", 2147483647, QVariant(qlonglong(2147483647)), {}},
        {"smallest int", "cele", qlonglong(-2147483648LL), QVariant(qlonglong(-2147483648LL)), {}},
        {"bigint beyond a double", "velke", qlonglong(9007199254740993LL), QVariant(qlonglong(9007199254740993LL)), {}},
        {"negative bigint", "velke", qlonglong(-9007199254740993LL), QVariant(qlonglong(-9007199254740993LL)), {}},
        {"ten cents", "suma", QStringLiteral("0.10"), {}, 10},
        {"seven cents", "suma", QStringLiteral("0.07"), {}, 7},
        {"thirty cents", "suma", QStringLiteral("0.30"), {}, 30},
        {"millions", "suma", QStringLiteral("1234567.89"), {}, 123456789},
        {"negative", "suma", QStringLiteral("-45.05"), {}, -4505},
        {"largest numeric(14,2)", "suma", QStringLiteral("999999999999.99"), {}, 99999999999999},
        {"date", "datum", QDate(2024, 2, 29), QStringLiteral("2024-02-29"), {}},
        {"date-time", "cas", QDateTime(QDate(2024, 12, 31), QTime(23, 59, 58, 125)),
         QStringLiteral("2024-12-31 23:59:58.125"), {}},
        {"blob", "data", everyByte(), {}, {}},
    };
    // Rows are numbered 1, 2, 3… in case order; the read loop resets id and counts the same way,
    // so case i always reads row i.
    int id = 0;
    for (const ValueCase& c : cases)
        exec(QStringLiteral("insert into hodnoty (id, %1) values(?, ?)").arg(QLatin1String(c.column)), {++id, c.bound});
    // Committed before the reader opens, so the second connection can see the rows.
    ASSERT_TRUE(conn->commit());

    // A separate connection reads, so the values come back from the database file and not from
    // anything the writing connection still holds.
    auto reader = open();
    id = 0;
    for (const ValueCase& c : cases) {
        SCOPED_TRACE(c.what);
        const QString column = QLatin1String(c.column);
        SqlSelect s(reader.get(), QStringLiteral("select %1 from hodnoty where id = ?").arg(column), {++id});
        ASSERT_TRUE(s.execute()) << s.statusDescription().toStdString();
        ASSERT_EQ(s.rowCount(), 1);
        const bool null = !c.bound.isValid();
        EXPECT_EQ(s.isNull(column), null);
        // An amount is checked twice, through the select's money reading and by parsing its
        // decimal text back, and both must equal the exact cents; e.g. "0.07" must give 7.
        if (c.cents) {
            EXPECT_EQ(s.money(column), Money::fromCents(*c.cents)) << s.text(column).toStdString();
            EXPECT_EQ(Money::fromDecimalText(s.text(column)), Money::fromCents(*c.cents));
        } else {
            // With no expected value, the bound value itself must come back. 'largest int' binds
            // an int but expects a qlonglong; NULL has both values invalid, so an invalid QVariant
            // is expected.
            EXPECT_EQ(s.value(column), c.expected.isValid() || null ? c.expected : c.bound);
        }
        // A condition "= NULL" never matches, so the lookup by value is skipped for the NULL case.
        if (null)
            continue;
        // The same value bound into a condition matches its row.
        SqlSelect found(reader.get(), QStringLiteral("select id from hodnoty where id = ? and %1 = ?").arg(column),
                        {id, c.bound});
        ASSERT_TRUE(found.execute()) << found.statusDescription().toStdString();
        EXPECT_EQ(found.rowCount(), 1);
    }

    // Amounts add up exactly in a sum the driver hands over.
    SqlSelect sum(reader.get(), QStringLiteral("select sum(suma) as spolu, count(suma) as pocet from hodnoty"));
    ASSERT_TRUE(sum.execute()) << sum.statusDescription().toStdString();
    // Six cases write suma; count() skips the NULLs in every other row.
    EXPECT_EQ(sum.integer(u"pocet"), 6);
    // 10 + 7 + 30 + 123456789 − 4505 + 99999999999999 = 100000123452330 cents. The sum exceeds
    // what a double holds to the cent, so an exact total shows that no floating step rounded it.
    EXPECT_EQ(sum.money(u"spolu"), Money::fromCents(100000123452330)) << sum.text(u"spolu").toStdString();
}

} // namespace
