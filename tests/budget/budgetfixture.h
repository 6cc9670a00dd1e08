/*
 * Builds a fresh embedded database for the budget page's tests on top of the node-model fixture.
 * SetUp creates the base schema for the working year Y and fills the user info the page reads: a
 * privileged user, ROZP3R as the budget table, FK sorting, month 3 and a budget date at the end of
 * Y. Line gathers one budget line with plain defaults, and addLine writes it to either budget
 * table and returns its ID. addPosting, addNodes, addLimit and addCodes fill postings, nodes,
 * limits and code lists. admin, select and regular change single user-info fields between steps of
 * a test.
 */
#pragma once
// A fresh embedded database for the budget page: the node model's fixture
// plus builders for budget lines of both budget tables, postings of the
// working year, code-list rows and limits.

#include "structure/structurefixture.h"

#include "core/schema/baseschema.h"

#include <QString>

#include <array>
#include <initializer_list>

// One budget line; every column the page reads, with plain defaults.
struct Line {
    int kod1 = 5;
    int kod2 = 1;
    int kod3 = 0;
    QString pol = QStringLiteral("611000");
    QString od = QStringLiteral("01");
    QString sk = QStringLiteral("1");
    QString tr = QStringLiteral("1");
    QString pt = QStringLiteral("0");
    QString hs = QStringLiteral("0100");
    // The account is six spaces and the source is 41 padded to four characters. Tests that match
    // these columns must use the same padding.
    QString ucet = QStringLiteral("      ");
    QString zdroj = QStringLiteral("41  ");
    QString popis = QStringLiteral("Mzdy");
    // Written to both RU and RS by addLine.
    QString ru = QStringLiteral("100.00");
    QString org = QStringLiteral("");
    QString druh = QStringLiteral("B");
    QString cerpRs = QStringLiteral("0.00");
    QString datUcin = QStringLiteral("01/01/2024");
    QString akt = QStringLiteral("A");   // regular budget only
    QString rozbor = QStringLiteral("");   // regular budget only
    QString uziv = QStringLiteral("");
    QString rok = QStringLiteral("2024");
    // A null value means the code is built from kod1..kod3 by code(). An empty, non-null string is
    // written as it is.
    QString kodeu = QString();           // overrides the code made of kod1..kod3
};

class BudgetDb : public NodeModelDb {
protected:
    void SetUp() override
    {
        NodeModelDb::SetUp();
        // Stops when the base fixture failed fatally, since its connection may not be usable.
        if (HasFatalFailure())
            return;
        QString error;
        // Y is passed both as the schema's year and as the single entry of the year list.
        ASSERT_TRUE(pr::core::createBaseSchema(*conn, Y, {Y}, &error)) << error.toStdString();
        auto& info = pr::core::aUserInfo();
        info.DEF_UZIVATEL = QStringLiteral("jkovac");
        info.DEF_PRIVILEG = true;
        info.DEF_ROZP2004 = QStringLiteral("ROZP3R");
        info.DEF_TRIEDENIE = QStringLiteral("FK");
        info.DEF_CERPANIE_MES = 3;
        info.DEF_DATUM_ROZPOCTU = QDate(Y, 12, 31);
    }

    // Right-aligns k1 in three characters and k2 and k3 in two each, writing a zero part as
    // blanks. For example, code(5, 1, 0) gives "  5", then " 1", then "  ", which makes "  5 1  ".
    static QString code(int k1, int k2, int k3)
    {
        return QStringLiteral("%1%2%3")
            .arg(k1, 3)
            .arg(k2 ? QString::number(k2) : QString(), 2)
            .arg(k3 ? QString::number(k3) : QString(), 2);
    }

    // Inserts into ROZP3R or ROZP2004 and returns the new line's ID.
    qint64 addLine(const Line& l, const QString& table = QStringLiteral("ROZP3R"))
    {
        // Matched without regard to case; any other table name gets only the common columns.
        const bool regular = table.compare(QLatin1String("ROZP2004"), Qt::CaseInsensitive) == 0;
        QString columns = QStringLiteral("UCET,OD,SK,TR,PT,POL,HS,POPIS,CERP_RS,RU,RS,ROK,DRUH,KODEU,ZDROJ,UZIV,"
                                         "DAT_UCIN,ORG");
        // The order must follow the column list; ru appears twice, for RU and for RS.
        pr::sql::SqlParams values{l.ucet, l.od,    l.sk,  l.tr,   l.pt,  l.pol,
                                  l.hs,   l.popis, l.cerpRs, l.ru, l.ru, l.rok,
                                  l.druh, l.kodeu.isNull() ? code(l.kod1, l.kod2, l.kod3) : l.kodeu,
                                  l.zdroj, l.uziv, l.datUcin, l.org};
        if (regular) {
            columns += QStringLiteral(",AKT,ROZBOR");
            values << l.akt << l.rozbor;
        }
        // One placeholder for each value, so the regular table's two extra columns get their own.
        QStringList marks;
        for (int i = 0; i < values.size(); ++i)
            marks << QStringLiteral("?");
        exec(QStringLiteral("INSERT INTO %1 (%2) VALUES(%3)").arg(table, columns, marks.join(u',')), values);
        // The largest ID in the table is the new line's only while each insert gets a higher ID
        // than those before it.
        return count(QStringLiteral("SELECT max(ID) FROM ") + table);
    }

    // A posting of the working year.
    void addPosting(const QString& date, const QString& stav, const QString& ek, const QString& hs,
                    const QString& fk, const QString& zdroj, const QString& ana, const QString& prog,
                    const QString& amount, const QString& fku = QStringLiteral(""), const QString& popis = QStringLiteral("Platba"))
    {
        // The table name carries the year Y. IDPOLro numbers the postings 1, 2, 3 and so on within
        // each test through postings_.
        exec(QStringLiteral("INSERT INTO trans_ro%1 (IDPOLro,DATUMro,STAVro,EKro,HSro,FKro,ZDROJro,ANAro,PROGro,"
                            "FKUro,POPISro,SUMAro) VALUES(?,?,?,?,?,?,?,?,?,?,?,?)")
                 .arg(Y),
             {QString::number(++postings_), date, stav, ek, hs, fk, zdroj, ana, prog, fku, popis, amount});
    }

    // Nodes of the working year, {kod1, kod2, kod3} each.
    void addNodes(std::initializer_list<std::array<int, 3>> nodes)
    {
        for (const auto& n : nodes)
            addNode(n[0], n[1], n[2], Y);
    }

    void addLimit(int k1, int k2, int k3, const QString& limit, int year = Y)
    {
        // The type is the depth of the deepest nonzero code part: (5, 1, 0) gives "2" and (0, 0,
        // 0) gives "0".
        const QString typ = k3 ? QStringLiteral("3") : k2 ? QStringLiteral("2") : k1 ? QStringLiteral("1")
                                                                                   : QStringLiteral("0");
        // Deletes first, so a repeated call replaces the year's limit for that node instead of
        // adding a second row.
        exec(QStringLiteral("DELETE FROM PR_LIMIT WHERE rok=? and kod1=? and kod2=? and kod3=?"), {year, k1, k2, k3});
        exec(QStringLiteral("INSERT INTO PR_LIMIT VALUES(?,?,?,'',?,?,?,0)"), {k1, k2, k3, typ, year, limit});
    }

    void addCodes(int year = Y)
    {
        const QString y = QString::number(year);
        // The name of 611000 keeps its surrounding spaces as inserted.
        exec(QStringLiteral("INSERT INTO skladbae VALUES(?,'611000','  Tarifný plat  ')"), {y});
        exec(QStringLiteral("INSERT INTO skladbae VALUES(?,'633006','Všeobecný materiál')"), {y});
        exec(QStringLiteral("INSERT INTO skladbae VALUES(?,'717001','Realizácia nových stavieb')"), {y});
        exec(QStringLiteral("INSERT INTO skladbae VALUES(?,'312001','Príjem zo ŠR')"), {y});
        exec(QStringLiteral("INSERT INTO skladbaf VALUES(?,'01','1','1','0','Výkonné orgány')"), {y});
        exec(QStringLiteral("INSERT INTO skladbaf VALUES(?,'04','5','1','0','Cestná doprava')"), {y});
        exec(QStringLiteral("INSERT INTO stred VALUES(?,'0100','Mestský úrad')"), {y});
        exec(QStringLiteral("INSERT INTO stred VALUES(?,'0200','Technické služby')"), {y});
        exec(QStringLiteral("INSERT INTO zdroj VALUES(?,'41  ','Vlastné príjmy')"), {y});
        exec(QStringLiteral("INSERT INTO zdroj VALUES(?,'111 ','Štátny rozpočet')"), {y});
    }

    // Switches DEF_PRIVILEG, which SetUp turns on.
    void admin(bool on = true) { pr::core::aUserInfo().DEF_PRIVILEG = on; }
    // Sets the node chosen in the user info; omitted code parts are zero.
    void select(int k1, int k2 = 0, int k3 = 0)
    {
        auto& info = pr::core::aUserInfo();
        info.DEF_KOD1 = k1;
        info.DEF_KOD2 = k2;
        info.DEF_KOD3 = k3;
    }
    // Switches the page from ROZP3R to ROZP2004, the table whose lines also carry AKT and ROZBOR.
    void regular()
    {
        pr::core::aUserInfo().DEF_ROZP2004 = QStringLiteral("ROZP2004");
    }

private:
    // Counter behind the posting IDs; it starts at 0 for every test, since gtest builds a new
    // fixture for each test.
    int postings_ = 0;
};
