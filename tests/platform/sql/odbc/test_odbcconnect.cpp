// Connecting as the program does: a data-source name that unixODBC knows
// from an odbc.ini (here the test's own), with the service login braced
// where its characters would change the connection string.

#include "odbcfixture.h"

#include "platform/sql/datasource.h"

#include <QDir>

using pr::sql::Connection;
using pr::sql::SqlSelect;

namespace {

struct Login {
    const char* what;
    QString uid;
    QString pwd;
};

TEST(OdbcConnect, TheDataSourceOfTheOdbcIniOpensWithEveryLogin)
{
    const QString dsn = QLatin1String(OdbcConfiguration::kDataSource);
    EXPECT_EQ(pr::sql::resolveDataSource(dsn, QDir::tempPath()).kind, pr::sql::DataSource::Kind::Odbc);

    // The driver ignores the login; what counts is that each string reaches
    // the data source it names, whatever the values hold.
    const Login logins[] = {
        {"plain", QStringLiteral("pr"), QStringLiteral("heslo")},
        {"separators and braces", QStringLiteral("p;r"), QStringLiteral(" a;b}c=d{ ")},
        // Unbraced, the driver manager would take the later data source.
        {"another data source", QStringLiteral("pr;DSN=PR_NEZNAMY"), QStringLiteral("x;DSN=PR_NEZNAMY")},
        {"file data source look-alike", QStringLiteral("pr"), QStringLiteral("tajné.dsn")},
        {"driver and server look-alikes", QStringLiteral("Server=x"), QStringLiteral("Driver={y}")},
        {"empty", QString(), QString()},
    };
    int id = 0;
    for (const Login& login : logins) {
        SCOPED_TRACE(login.what);
        pr::sql::SqlError error;
        auto c = Connection::openOdbc(Connection::odbcConnectionString(dsn, login.uid, login.pwd), &error);
        ASSERT_TRUE(c) << error.description().toStdString();
        if (id == 0) {
            ASSERT_TRUE(c->execute(QStringLiteral("create table prihlasenia (id int, ako varchar(40) collate SK_CI)")).ok);
        }
        const auto r = c->execute(QStringLiteral("insert into prihlasenia values(?, ?)"),
                                  {++id, QLatin1String(login.what)});
        ASSERT_TRUE(r.ok) << r.error.description().toStdString();
        ASSERT_TRUE(c->commit());
    }

    // Every one of them wrote into the data source's database file.
    pr::sql::SqlError error;
    auto file = Connection::openOdbc(
        QStringLiteral("Driver=%1;Database=%2")
            .arg(QLatin1String(OdbcConfiguration::kDriver), OdbcConfiguration::dataSourceFile()),
        &error);
    ASSERT_TRUE(file) << error.description().toStdString();
    SqlSelect s(file.get(), QStringLiteral("select count(*) as n from prihlasenia"));
    ASSERT_TRUE(s.execute()) << s.statusDescription().toStdString();
    EXPECT_EQ(s.integer(u"n"), id);
}

TEST(OdbcConnect, AnUnknownDataSourceIsRefusedWithAMessage)
{
    const QString dsn = QStringLiteral("PR_NEZNAMY");
    EXPECT_EQ(pr::sql::resolveDataSource(dsn, QDir::tempPath()).kind, pr::sql::DataSource::Kind::Embedded);
    pr::sql::SqlError error;
    EXPECT_FALSE(Connection::openOdbc(Connection::odbcConnectionString(dsn, QStringLiteral("pr"), QStringLiteral("x")),
                                      &error));
    EXPECT_FALSE(error.message.isEmpty());
}

} // namespace
