#pragma once
// A fresh embedded database and a folder for templates, PDFs and DBF files.

#include "platform/report/report.h"
#include "platform/sql/connection.h"
#include "support/qtprinters.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

class ReportDb : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        pr::sql::SqlError error;
        conn = pr::sql::Connection::openEmbedded(dir.filePath(QStringLiteral("r.sqlite")),
                                                 pr::sql::Connection::OpenMode::CreateIfMissing, &error);
        ASSERT_TRUE(conn) << error.message.toStdString();
        binding.connection = conn.get();
        binding.dbfFolder = dir.path();
    }
    void exec(const QString& sql, const pr::sql::SqlParams& params = {})
    {
        const auto r = conn->execute(sql, params);
        ASSERT_TRUE(r.ok) << r.error.message.toStdString() << "\n" << sql.toStdString();
    }
    // Writes a template file and returns its path.
    QString templateFile(const QString& xml, const QString& name = QStringLiteral("zostava.rpt"))
    {
        QFile f(dir.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(xml.toUtf8());
        return f.fileName();
    }
    pr::report::ReportDocument render(pr::report::Report& report)
    {
        QString error;
        auto doc = report.render(binding, &error);
        EXPECT_TRUE(doc) << error.toStdString();
        return doc.value_or(pr::report::ReportDocument{});
    }

    QTemporaryDir dir;
    std::unique_ptr<pr::sql::Connection> conn;
    pr::report::ReportBinding binding;
};
