/*
 * Builds the reports' test database on top of the node model fixture. SetUp runs
 * NodeModelDb::SetUp first, creates the base schema for the inherited year Y, and fills the global
 * user info as an administrator on the ROZP3R budget. It then installs the shipped templates under
 * a start folder inside the inherited temporary directory. BudgetLine and Posting are plain text
 * records whose defaults describe one 1000.00 line and one 100.00 posting on the same node and
 * item; addLine, addPosting and addCodeLists turn them into rows and commit each at once. Derived
 * fixtures call ReportsDb::SetUp before adding their own rows.
 */
#pragma once
// A fresh embedded database for the reports: the node model's fixture with
// the postings of the working year, a template folder with the shipped
// templates, and builders for budget lines, postings and code lists.

#include "core/config/userinfo.h"
#include "core/schema/baseschema.h"
#include "core/schema/reporttemplatefiles.h"
#include "platform/report/reportviewer.h"
#include "structure/structurefixture.h"

#include <QDir>

// Every field is kept as text and bound unchanged, so padded values such as the node code keep
// their blanks. The defaults make one active line of 2024 on item 635006 with 1000.00.
struct BudgetLine {
    QString kodeu = QStringLiteral("  5 1  ");
    QString od = QStringLiteral("04"), sk = QStringLiteral("5"), tr = QStringLiteral("1"), pt = QStringLiteral("0");
    QString pol = QStringLiteral("635006");
    QString hs = QStringLiteral("0001");
    QString ucet = QStringLiteral("      ");
    QString zdroj = QStringLiteral("41  ");
    QString popis = QStringLiteral("Oprava ciest");
    QString ru = QStringLiteral("1000.00");
    QString cerpRs = QStringLiteral("0");
    QString org;
    QString datUcin = QStringLiteral("01/01/2024");
    QString akt = QStringLiteral("A");
    QString rok = QStringLiteral("2024");
};

// An empty id lets addPosting number the posting itself. The other defaults put 100.00 on the
// default line's node and item, dated 15/02/2024.
struct Posting {
    QString id;
    QString prog = QStringLiteral("  5 1  ");
    QString ek = QStringLiteral("635006");
    QString hs = QStringLiteral("0001");
    QString fk = QStringLiteral("04510");
    QString zdroj = QStringLiteral("41  ");
    QString ana = QStringLiteral("      ");
    QString datum = QStringLiteral("15/02/2024");
    QString stav = QStringLiteral("N");
    QString suma = QStringLiteral("100.00");
    QString popis = QStringLiteral("Faktúra za opravu");
    QString idfa;
    QString fku;
};

class ReportsDb : public NodeModelDb {
protected:
    // The ASSERTs below end SetUp at the first failure, so a derived SetUp that goes on should
    // check HasFatalFailure before relying on the schema or the templates.
    void SetUp() override
    {
        NodeModelDb::SetUp();
        QString error;
        ASSERT_TRUE(pr::core::createBaseSchema(*conn, Y, {Y}, &error)) << error.toStdString();
        auto& u = pr::core::aUserInfo();
        u.DEF_PRIVILEG = true;
        u.DEF_UZIVATEL = QStringLiteral("spravca");
        u.DEF_NAZOV_ORGANIZACIE = QStringLiteral("Mesto Horná Lúka");
        // The fixture starts on ROZP3R; tests that need the regular budget set ROZP2004 themselves
        // after this SetUp.
        u.DEF_ROZP2004 = QStringLiteral("ROZP3R");
        u.DEF_CERPANIE_MES = 3;
        start = dir.filePath(QStringLiteral("belvan"));
        u.DEF_START_ADRESAR = start;
        // TearDown removes the variable again, so the folder inside this test's temporary
        // directory is not seen by later tests.
        qputenv("PR_DRIVE_ROOT", dir.filePath(QStringLiteral("drives")).toUtf8());
        ASSERT_TRUE(pr::core::installReportTemplates(start, &error)) << error.toStdString();
    }
    void TearDown() override
    {
        qunsetenv("PR_DRIVE_ROOT");
        NodeModelDb::TearDown();
    }

    void addLine(const QString& table, const BudgetLine& l)
    {
        // The kind follows the first digit of the item: 635006 gives B, 717001 gives K, and any
        // other first digit gives F.
        const QString druh = l.pol.startsWith(u'6') ? QStringLiteral("B")
            : l.pol.startsWith(u'7')                 ? QStringLiteral("K")
                                                     : QStringLiteral("F");
        // Only ROZP2004 gets the AKT value and an empty ROZBOR. For any other table the name is
        // spliced into the statement, so it must be a table the test itself names.
        if (table == u"ROZP2004")
            exec(QStringLiteral("INSERT INTO ROZP2004 (UCET,OD,SK,TR,PT,POL,HS,POPIS,CERP_RS,RU,ROK,DRUH,KODEU,ZDROJ,"
                                "ROZBOR,DAT_UCIN,AKT,UZIV,ORG) VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?,?,'',?,?,'',?)"),
                 {l.ucet, l.od, l.sk, l.tr, l.pt, l.pol, l.hs, l.popis, l.cerpRs, l.ru, l.rok, druh, l.kodeu, l.zdroj,
                  l.datUcin, l.akt, l.org});
        else
            exec(QStringLiteral("INSERT INTO %1 (UCET,OD,SK,TR,PT,POL,HS,POPIS,CERP_RS,RU,ROK,DRUH,KODEU,ZDROJ,UZIV,"
                                "DAT_UCIN,ORG) VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?,?,'',?,?)")
                     .arg(table),
                 {l.ucet, l.od, l.sk, l.tr, l.pt, l.pol, l.hs, l.popis, l.cerpRs, l.ru, l.rok, druh, l.kodeu, l.zdroj,
                  l.datUcin, l.org});
        // Each builder commits its own row, so a test needs no commit after calling it.
        commit();
    }
    void addPosting(const Posting& p)
    {
        // A braced list is evaluated left to right, so a generated id increments postings_ before
        // the EVC uses it: the first posting without an id becomes P1 with EVC 2024000001. A given
        // id leaves the counter as it was.
        exec(QStringLiteral("INSERT INTO trans_ro%1 (IDPOLro,IDFAro,DDro,EVCro,DATUMro,STAVro,EKro,HSro,FKro,ZDROJro,"
                            "ANAro,PROGro,FKUro,POPISro,SUMAro) VALUES(?,?,'FA',?,?,?,?,?,?,?,?,?,?,?,?)")
                 .arg(Y),
             {p.id.isEmpty() ? QStringLiteral("P%1").arg(++postings_) : p.id, p.idfa, QStringLiteral("2024%1").arg(postings_, 6, 10, QLatin1Char('0')),
              p.datum, p.stav, p.ek, p.hs, p.fk, p.zdroj, p.ana, p.prog, p.fku, p.popis, p.suma});
        commit();
    }
    // These rows match BudgetLine's defaults (04 5 1 0 and item 635006) and the item 717001, all
    // for year 2024.
    void addCodeLists()
    {
        exec(QStringLiteral("INSERT INTO skladbaf VALUES('2024','04','5','1','0','Cestná doprava')"));
        exec(QStringLiteral("INSERT INTO skladbae VALUES('2024','635006','Údržba budov, priestorov a objektov')"));
        exec(QStringLiteral("INSERT INTO skladbae VALUES('2024','717001','Realizácia nových stavieb')"));
        commit();
    }
    // The template folder of the installation on disk.
    QString templateFolder() const { return start + QStringLiteral("/pr/VzoryZostav"); }

    // Set in SetUp to the start folder inside the temporary directory; templateFolder and the
    // expected template paths are built on it.
    QString start;
    // Tests read the reports that were shown through viewer.shown() and reset them with
    // viewer.clear().
    pr::report::RecordingReportViewer viewer;

private:
    // Counts only the postings whose id addPosting generated.
    int postings_ = 0;
};
