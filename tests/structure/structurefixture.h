#pragma once
// A fresh embedded database for the node model: the core fixture plus small
// builders for nodes, grants and node rows, and a counter of rows.

#include "core/corefixture.h"
#include "platform/sql/sqlselect.h"

#include <QString>

class NodeModelDb : public CoreDb {
protected:
    static constexpr int Y = 2024;

    void SetUp() override
    {
        CoreDb::SetUp();
        pr::core::aUserInfo().DEF_AKT_ROK = Y;
        pr::core::aUserInfo().DEF_UZIVATEL = QStringLiteral("jkováč");
    }

    // A node row and its limit row, as the node dialog leaves them.
    void addNode(int k1, int k2, int k3, int year, const QString& popis = QStringLiteral("Údržba ciest"))
    {
        const QString code = QStringLiteral("%1%2%3")
                                 .arg(k1, 3)
                                 .arg(k2 ? QString::number(k2) : QString(), 2)
                                 .arg(k3 ? QString::number(k3) : QString(), 2);
        const QString typ = k3 ? QStringLiteral("3") : k2 ? QStringLiteral("2") : QStringLiteral("1");
        exec(QStringLiteral("INSERT INTO PR_PROGRAM VALUES(?,?,?,?,?,?,?)"), {code, k1, k2, k3, popis, typ, year});
        exec(QStringLiteral("INSERT INTO PR_LIMIT VALUES(?,?,?,?,?,?,0,0)"), {k1, k2, k3, popis, typ, year});
    }

    void grant(int k1, int k2, int k3, const QString& kind = QStringLiteral("P"), int year = Y,
               const QString& user = QStringLiteral("jkováč"))
    {
        exec(QStringLiteral("INSERT INTO PR_PRISTUP VALUES(?,?,?,?,?,?,'',?)"),
             {k1, k2, k3, year, QStringLiteral("14 Dec 2026 06:00:00:%1").arg(++grants_, 3, 10, QLatin1Char('0')),
              user, kind});
    }

    // A row of a node text table (all of them share the leading columns).
    void addText(const QString& table, int k1, int k2, int k3, int year, int porcis,
                 const QString& skratka = QStringLiteral("Cieľ ďalší"))
    {
        exec(QStringLiteral("INSERT INTO %1 (KOD1,KOD2,KOD3,ROK,SKR_POPIS,POPIS,POPIS_TXT,ID,PORCIS) "
                            "VALUES(?,?,?,?,?,'',?,?,?)")
                 .arg(table),
             {k1, k2, k3, year, skratka, skratka, QStringLiteral("id-%1").arg(++texts_), porcis});
    }

    qint64 count(const QString& sql, const pr::sql::SqlParams& params = {})
    {
        pr::sql::SqlSelect s(conn.get(), sql, params);
        EXPECT_TRUE(s.execute()) << s.statusDescription().toStdString() << "\n" << sql.toStdString();
        return s.eof() ? -1 : s.value(0).toLongLong();
    }

    qint64 rows(const QString& table) { return count(QStringLiteral("SELECT count(*) FROM ") + table); }

private:
    int grants_ = 0;
    int texts_ = 0;
};
