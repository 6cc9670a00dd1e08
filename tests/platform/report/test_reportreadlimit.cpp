// What a report may read: a DBF table whose header agrees with its length
// but holds more than a report can lay out is refused from its header, at
// once and in Slovak, before a record is read; the limits count every
// source of the report together, selects as well.

#include "platform/dbf/dbftable.h"
#include "platform/report/reportdata.h"

#include "reportfixture.h"

#include <QtEndian>

namespace pr::report {
namespace {

using pr::dbf::FieldDef;

// Fields named F0, F1 and so on, all of type C with the same length.
QList<FieldDef> textFields(int count, int length)
{
    QList<FieldDef> fields;
    for (int i = 0; i < count; ++i)
        fields << FieldDef{QStringLiteral("F%1").arg(i), 'C', length, 0};
    return fields;
}

class ReportReadLimit : public ReportDb {
protected:
    // A table of `fields` whose header claims `records` records; the file
    // is made as long as the header says without writing them (sparse).
    QString claimingTable(const QString& name, const QList<FieldDef>& fields, quint32 records)
    {
        const QString path = dir.filePath(name);
        EXPECT_TRUE(pr::dbf::DbfTable::create(path, fields));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadWrite));
        // The 32-byte dBASE header holds the record count at offset 4 and the header and record
        // lengths at 8 and 10, all little-endian. Only the count is changed.
        QByteArray head = file.read(32);
        qToLittleEndian<quint32>(records, head.data() + 4);
        const quint16 headerLength = qFromLittleEndian<quint16>(head.constData() + 8);
        const quint16 recordLength = qFromLittleEndian<quint16>(head.constData() + 10);
        file.seek(0);
        EXPECT_EQ(file.write(head), 32);
        // The file is resized to the header plus records times record length, so its size agrees
        // with the header. The size is computed in 64 bits because the first case reaches about 4
        // GB.
        EXPECT_TRUE(file.resize(qint64(headerLength) + qint64(records) * recordLength));
        return path;
    }
    static DataSourceDef dbfSource(const QString& table)
    {
        DataSourceDef d;
        d.driver = QStringLiteral("DBFMDX");
        d.table = table;
        return d;
    }
};

TEST_F(ReportReadLimit, ATablePastALimitIsRefusedFromItsHeader)
{
    // The first limit passed is the one named. 16 fields of 254 make records of 4,065 bytes with
    // the delete flag, and 1,056,572 such records pass the row limit before any other. 200,000
    // records of 100 fields make 20,000,000 values. 100,000 records of 4,065 bytes make
    // 406,500,000 bytes, shown as 387.7 MB.
    const struct {
        const char* what;
        QList<FieldDef> fields;
        quint32 records;
        const char* past;
    } cases[] = {
        // 4 GB: 1,056,572 records of 4,065 bytes.
        {"4 GB", textFields(16, 254), 1056572, "1056572 záznamov, najviac môže mať 500000"},
        {"rows", textFields(1, 1), 500001, "500001 záznamov, najviac môže mať 500000"},
        {"values", textFields(100, 1), 200000, "20000000 hodnôt, najviac môže mať 10000000"},
        {"bytes", textFields(16, 254), 100000, "387.7 MB údajov, najviac môže mať 256.0 MB"},
    };
    for (const auto& c : cases) {
        const QString path = claimingTable(QStringLiteral("genrpt.dbf"), c.fields, c.records);
        ReportRows rows;
        QString error;
        EXPECT_FALSE(fetchRows(dbfSource(QStringLiteral("genrpt.dbf")), binding, {}, {}, rows, &error)) << c.what;
        EXPECT_EQ(error, QStringLiteral("Zostava by s tabuľkou %1 mala %2.").arg(path, QString::fromUtf8(c.past)))
            << c.what;
        // The table is refused before anything is read, so no row is left behind.
        EXPECT_TRUE(rows.rows.isEmpty()) << c.what;
    }
}

TEST_F(ReportReadLimit, ATableAtTheLimitsIsRead)
{
    // The row limit with 20 one-byte fields gives 10,000,000 values, exactly the value limit, and
    // about 10 MB, so every limit is met without being passed.
    claimingTable(QStringLiteral("genrpt.dbf"), textFields(20, 1), quint32(ReadLimit::kMaxRows));
    ReportRows rows;
    QString error;
    ASSERT_TRUE(fetchRows(dbfSource(QStringLiteral("genrpt.dbf")), binding, {}, {}, rows, &error))
        << error.toStdString();
    EXPECT_EQ(rows.rows.size(), 500000);
    EXPECT_EQ(rows.columns.size(), 20);
}

TEST_F(ReportReadLimit, TheSourcesOfAReportCountTogether)
{
    // 300,000 records alone are under the row limit.
    const QString path = claimingTable(QStringLiteral("polozky.dbf"), textFields(1, 1), 300000);
    const QString section = QStringLiteral("<section><data driver=\"DBFMDX\" table=\"polozky.dbf\"/>"
                                           "<detail height=\"4\"><field x=\"0\" w=\"10\" h=\"4\">F0</field></detail>"
                                           "</section>");
    // The same section twice reads the table twice. Together that is 600,000 records, which is
    // refused though each source alone would pass.
    Report report(templateFile(QStringLiteral("<report>") + section + section + QStringLiteral("</report>")));
    ASSERT_TRUE(report.isValid()) << report.loadError().toStdString();
    QString error;
    EXPECT_FALSE(report.render(binding, &error));
    EXPECT_EQ(error, QStringLiteral("Zostava by s tabuľkou %1 mala 600000 záznamov, najviac môže mať 500000.").arg(path));
}

TEST_F(ReportReadLimit, ASelectPastTheLimitIsRefusedBeforeItsRowsAreCopied)
{
    // A recursive select counting from 1 to the given number, so the row count is set without a
    // table.
    const QString numbers = QStringLiteral("with recursive n(i) as (select 1 union all select i+1 from n where i<%1) "
                                           "select i from n");
    DataSourceDef source;
    source.driver = QStringLiteral("SQL_PR");
    ReportRows rows;
    QString error;
    source.sql = numbers.arg(ReadLimit::kMaxRows + 1);
    EXPECT_FALSE(fetchRows(source, binding, {}, {}, rows, &error));
    // The refusal names data from the database rather than a table.
    EXPECT_EQ(error, QStringLiteral("Zostava by s údajmi z databázy mala 500001 záznamov, najviac môže mať 500000."));
    EXPECT_TRUE(rows.rows.isEmpty());

    source.sql = numbers.arg(ReadLimit::kMaxRows);
    ASSERT_TRUE(fetchRows(source, binding, {}, {}, rows, &error)) << error.toStdString();
    EXPECT_EQ(rows.rows.size(), 500000);
}

} // namespace
} // namespace pr::report
