/*
 * Sets up unixODBC for the ODBC tests: a global environment writes a driver registration and a
 * data source into a temporary folder and points the driver manager at them. Each OdbcDb test then
 * opens its own database file by a connection string naming that driver.
 */
#include "odbcfixture.h"

#include <QFile>

// Empty until the environment's SetUp has run, which OdbcDb::SetUp checks.
QString OdbcConfiguration::folder_;

namespace {

// An ASSERT failing here returns only from this helper, and the caller goes on.
void writeFile(const QString& path, const QString& text)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    ASSERT_EQ(f.write(text.toUtf8()), text.toUtf8().size());
}

// Registered before the tests run, so its SetUp comes before any of theirs.
[[maybe_unused]] ::testing::Environment* const configuration =
    ::testing::AddGlobalTestEnvironment(new OdbcConfiguration);

} // namespace

void OdbcConfiguration::SetUp()
{
    const QString library = sqliteOdbcDriverLibrary();
    ASSERT_FALSE(library.isEmpty()) << "the SQLite ODBC driver (package libsqliteodbc) is not installed";
    dir_ = std::make_unique<QTemporaryDir>();
    ASSERT_TRUE(dir_->isValid());
    folder_ = dir_->path();
    writeFile(folder_ + QStringLiteral("/odbcinst.ini"),
              QStringLiteral("[%1]\nDescription=SQLite3 ODBC Driver\nDriver=%2\n").arg(QLatin1String(kDriver), library));
    QString source = QStringLiteral("[%1]\nDriver=%2\nDatabase=%3\n")
                         .arg(QLatin1String(kDataSource), QLatin1String(kDriver), dataSourceFile());
    // Each option gets a line of its own, so "Timeout=200;LoadExt=..." becomes Timeout=200 and
    // LoadExt=... under the data source.
    for (const QString& option : QString::fromLatin1(kOptions).split(QLatin1Char(';')))
        source += option + QLatin1Char('\n');
    writeFile(folder_ + QStringLiteral("/odbc.ini"), source);
    // The system folder holds the driver's registration, the user file the data source.
    qputenv("ODBCSYSINI", QFile::encodeName(folder_));
    qputenv("ODBCINI", QFile::encodeName(folder_ + QStringLiteral("/odbc.ini")));
}

void OdbcDb::SetUp()
{
    ASSERT_FALSE(OdbcConfiguration::folder().isEmpty());
    ASSERT_TRUE(dir.isValid());
    file = dir.filePath(QStringLiteral("skuska.sqlite"));
    conn = open();
    ASSERT_TRUE(conn);
}

QString OdbcDb::connectionString(const QString& file)
{
    return QStringLiteral("Driver=%1;Database=%2;%3")
        .arg(QLatin1String(OdbcConfiguration::kDriver), file, QLatin1String(OdbcConfiguration::kOptions));
}

// Failure is only an EXPECT, so a null connection comes back and the caller decides.
std::unique_ptr<pr::sql::Connection> OdbcDb::open()
{
    pr::sql::SqlError error;
    auto c = pr::sql::Connection::openOdbc(connectionString(file), &error);
    EXPECT_TRUE(c) << error.description().toStdString();
    return c;
}

void OdbcDb::exec(pr::sql::Connection& c, const QString& sql, const pr::sql::SqlParams& params)
{
    const auto r = c.execute(sql, params);
    ASSERT_TRUE(r.ok) << r.error.description().toStdString() << "\n" << sql.toStdString();
}

// The table and condition are pasted into the SQL text, not bound, and the count is read by its
// alias n.
int OdbcDb::count(pr::sql::Connection& c, const QString& table, const QString& where)
{
    pr::sql::SqlSelect s(&c, QStringLiteral("select count(*) as n from %1 where %2").arg(table, where));
    EXPECT_TRUE(s.execute()) << s.statusDescription().toStdString();
    return static_cast<int>(s.integer(u"n"));
}
