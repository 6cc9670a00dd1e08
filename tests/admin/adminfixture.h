#pragma once
// A fresh embedded database for the administration: the node model's
// fixture with an administrator signed on, and small builders for users,
// their rights, employees and parameter rows.

#include "core/startup/signon.h"
#include "structure/structurefixture.h"

#include <QString>
#include <QStringList>

class AdminDb : public NodeModelDb {
protected:
    void SetUp() override
    {
        NodeModelDb::SetUp();
        for (const char* code : {"ROZPRO", "SPRAVCA", "DOCSPOJ"})
            exec(QStringLiteral("INSERT INTO A_FUNKCIE VALUES ('PR',?,?,' ')"),
                 {QString::fromLatin1(code), QStringLiteral("Funkcia ") + QString::fromLatin1(code)});
        exec(QStringLiteral("INSERT INTO A_FUNKCIE VALUES ('UC','UCTO','Účtovníctvo',' ')"));
        addUser(QStringLiteral("spravca"), QStringLiteral("tajne"), {QStringLiteral("ROZPRO"), QStringLiteral("SPRAVCA")});
        commit();
        signOnAs(QStringLiteral("spravca"), true);
    }
    void TearDown() override
    {
        pr::core::aUserRights().clear();
        NodeModelDb::TearDown();
    }

    // The signed-on user and the rights read at his sign-on.
    void signOnAs(const QString& login, bool administrator)
    {
        pr::core::aUserInfo().DEF_UZIVATEL = login;
        pr::core::aUserInfo().DEF_PRIVILEG = administrator;
        pr::core::aUserRights() = administrator ? QStringList{QStringLiteral("ROZPRO"), QStringLiteral("SPRAVCA")}
                                                : QStringList{QStringLiteral("ROZPRO")};
    }

    // A user of A_USER with a rights row for every PR function: "A" for
    // those listed, " " for the others.
    void addUser(const QString& login, const QString& password, const QStringList& granted = {},
                 const QString& grantedKind = QStringLiteral("A"))
    {
        exec(QStringLiteral("INSERT INTO A_USER (UZIVATEL,HESLO,R_ONLY) VALUES (?,?,' ')"), {login, password});
        for (const char* code : {"ROZPRO", "SPRAVCA", "DOCSPOJ"}) {
            const QString c = QString::fromLatin1(code);
            exec(QStringLiteral("INSERT INTO A_PRISTUP (PROGRAM,UZIVATEL,KOD,FUNKCIA,POV) VALUES ('PR',?,?,?,?)"),
                 {login, c, QStringLiteral("Funkcia ") + c, granted.contains(c) ? grantedKind : QStringLiteral(" ")});
        }
    }

    void addEmployee(const QString& login, const QString& name, const QString& par1 = QStringLiteral(" "))
    {
        exec(QStringLiteral("INSERT INTO PR_ADRESY VALUES(?,'',?,?,?)"),
             {QStringLiteral("emp-%1").arg(++employees_), login, name, par1});
    }

    void addParam(const QString& key, const QString& value, const QString& popis = QStringLiteral("Popis"),
                  const QString& prog = QStringLiteral("PR"))
    {
        exec(QStringLiteral("INSERT INTO PARAMVEX VALUES(?,?,?,?,'','')"), {key, value, popis, prog});
    }

    QString text(const QString& sql, const pr::sql::SqlParams& params = {})
    {
        pr::sql::SqlSelect s(conn.get(), sql, params);
        EXPECT_TRUE(s.execute()) << s.statusDescription().toStdString();
        return s.eof() ? QStringLiteral("<none>") : s.value(0).toString();
    }

    // Each row of a one-column select as text, in its order.
    QStringList column(const QString& sql, const pr::sql::SqlParams& params = {})
    {
        pr::sql::SqlSelect s(conn.get(), sql, params);
        EXPECT_TRUE(s.execute()) << s.statusDescription().toStdString();
        QStringList out;
        for (s.goTop(); !s.eof(); s.skip())
            out << s.value(0).toString();
        return out;
    }

    // Makes the next insert into `table` fail, as a refusing database would.
    void failInsertsInto(const QString& table, const QString& when = QStringLiteral("1=1"))
    {
        exec(QStringLiteral("CREATE TRIGGER fail_%1 BEFORE INSERT ON %1 WHEN %2 BEGIN SELECT RAISE(ABORT, 'odmietnuté'); END")
                 .arg(table, when));
        commit();
    }

private:
    int employees_ = 0;
};
