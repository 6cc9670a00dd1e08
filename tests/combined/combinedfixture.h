#pragma once
// A small town for the combined text and the budget figures: the goals
// fixture (nodes, goals, indicators, monitoring) plus builders for the text
// kinds, budget lines of both budget tables and postings of the year, and a
// fixed locale and budget date so that figures and texts read the same on
// every machine.

#include "goals/goalsfixture.h"

#include "core/db/connectionfactory.h"
#include "core/schema/baseschema.h"
#include "structure/budgetcondition.h"

#include <QLocale>

#include <ostream>

namespace pr::text {
// Amounts in failure messages as the plain decimal.
inline void PrintTo(const Money& m, std::ostream* os)
{
    *os << m.toPlain().toStdString();
}
} // namespace pr::text

struct BudgetLine {
    int kod1 = 5;
    int kod2 = 0;
    int kod3 = 0;
    QString druh = QStringLiteral("B");
    QString pol = QStringLiteral("633006");
    const char* ru = "0";
    const char* cerpRs = "0";
    QString org{};
    QString datUcin = QStringLiteral("01/01/2024");
    QString akt = QStringLiteral("A");
    QString uziv{};
    QString hs = QStringLiteral("01");
    QString table = QStringLiteral("ROZP2004");
    int rok = 2024;
};

struct Posting {
    int kod1 = 5;
    int kod2 = 0;
    int kod3 = 0;
    const char* suma = "0";
    QString datum = QStringLiteral("15/02/2024");
    QString stav = QStringLiteral("N");
    QString ek = QStringLiteral("633006");
    QString fku{};
};

// The seven-character node code: program in three, subprogram and element
// in two, zero parts blank.
inline QString nodeCode(int k1, int k2, int k3)
{
    return QStringLiteral("%1%2%3")
        .arg(k1, 3)
        .arg(k2 ? QString::number(k2) : QString(), 2)
        .arg(k3 ? QString::number(k3) : QString(), 2);
}

class CombinedDb : public GoalsDb {
protected:
    void SetUp() override
    {
        GoalsDb::SetUp();
        previousLocale_ = QLocale();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
        QString error;
        ASSERT_TRUE(pr::core::createBaseSchema(*conn, QDate::currentDate().year(), {Y}, &error))
            << error.toStdString();
        // A second connection opens the same file by the data source's name.
        pr::core::dataFolder() = dir.path();
        auto& u = pr::core::aUserInfo();
        u.DEF_ROZP2004 = QStringLiteral("ROZP2004");
        u.DEF_CERPANIE_MES = 3;
        // 31 December: the current versions, whatever today is.
        u.DEF_DATUM_ROZPOCTU = QDate(Y, 12, 31);
        pr::core::cHiddenVersionsMark().clear();
        pr::core::cHiddenVersionsWhere().clear();
        pr::core::cUserProgramList().clear();
    }
    void TearDown() override
    {
        QLocale::setDefault(previousLocale_);
        GoalsDb::TearDown();
    }

    // A row of a text table of the nine-column layout (PR_ZAMER, PR_KOMENTAR,
    // PR_ZODPOVEDNY, PR_KOMENTAR_ROZ) or, with a month, of the monthly layout.
    void addEntry(const QString& table, int k1, int k2, int k3, int porcis, const QString& text, int month = 0)
    {
        const QString id = nextId();
        if (month == 0)
            exec(QStringLiteral("INSERT INTO %1 (KOD1,KOD2,KOD3,ROK,SKR_POPIS,POPIS,POPIS_TXT,ID,PORCIS) "
                                "VALUES(?,?,?,?,'','',?,?,?)")
                     .arg(table),
                 {k1, k2, k3, Y, text, id, porcis});
        else
            exec(QStringLiteral("INSERT INTO %1 (KOD1,KOD2,KOD3,ROK,MESIAC,SKR_POPIS,POPIS,POPIS_TXT,ID,PORCIS) "
                                "VALUES(?,?,?,?,?,'','',?,?,?)")
                     .arg(table),
                 {k1, k2, k3, Y, month, text, id, porcis});
        commit();
    }

    void addBudgetLine(const BudgetLine& b)
    {
        QString columns = QStringLiteral("UCET,OD,SK,TR,PT,POL,HS,POPIS,CERP_RS,PERC_RS,PERC_RU,RS,RU,ROK,TRIED,"
                                         "DRUH,KODEU,PV,ZDROJ,UZIV,DAT_UCIN,ORG");
        pr::sql::SqlParams values{QStringLiteral("000000"), QStringLiteral("04"), QStringLiteral("5"),
                                  QStringLiteral("1"), QStringLiteral("0"), b.pol, b.hs, QStringLiteral("Riadok"),
                                  QString::fromLatin1(b.cerpRs), 0, 0, QString::fromLatin1(b.ru),
                                  QString::fromLatin1(b.ru), QString::number(b.rok), QString(), b.druh,
                                  nodeCode(b.kod1, b.kod2, b.kod3), QStringLiteral("V"), QStringLiteral("41"),
                                  b.uziv, b.datUcin, b.org};
        if (b.table == u"ROZP2004") {
            columns += QStringLiteral(",ROZBOR,AKT");
            values << QString() << b.akt;
        }
        QStringList marks;
        for (qsizetype i = 0; i < values.size(); ++i)
            marks << QStringLiteral("?");
        exec(QStringLiteral("INSERT INTO %1 (%2) VALUES(%3)").arg(b.table, columns, marks.join(u',')), values);
        commit();
    }

    void addPosting(const Posting& p, int year = Y)
    {
        exec(QStringLiteral("INSERT INTO trans_ro%1 (IDPOLro,DATUMro,STAVro,EKro,HSro,FKro,ZDROJro,ANAro,PROGro,"
                            "FKUro,POPISro,SUMAro) VALUES(?,?,?,?,'01','04510','41','000000',?,?,'',?)")
                 .arg(year),
             {QStringLiteral("p%1").arg(++postings_), p.datum, p.stav, p.ek, nodeCode(p.kod1, p.kod2, p.kod3), p.fku,
              QString::fromLatin1(p.suma)});
        commit();
    }

    // Program 5 with lines on the program itself (100), subprogram 5.1 with
    // lines of its own (50) and elements 5.1.1 (35.50) and 5.1.2 (7), and
    // 5.2 without elements (31); program 6 (999). Lines that never count.
    // Postings around the end of March; drawing on organisation lines.
    void buildBudgetTown()
    {
        addNode(5, 0, 0, Y, QStringLiteral("Doprava"));
        addNode(5, 1, 0, Y, QStringLiteral("Cesty"));
        addNode(5, 1, 1, Y, QStringLiteral("Opravy ciest"));
        addNode(5, 1, 2, Y, QStringLiteral("Zimná údržba"));
        addNode(5, 2, 0, Y, QStringLiteral("Chodníky"));
        addNode(6, 0, 0, Y, QStringLiteral("Školstvo"));

        addBudgetLine({.kod1 = 5, .druh = "B", .ru = "100.00"});
        addBudgetLine({.kod1 = 5, .kod2 = 1, .druh = "K", .pol = "717001", .ru = "50.00"});
        addBudgetLine({.kod1 = 5, .kod2 = 1, .kod3 = 1, .druh = "B", .ru = "10.00"});
        addBudgetLine({.kod1 = 5, .kod2 = 1, .kod3 = 1, .druh = "B", .ru = "5.50", .hs = "02"});
        addBudgetLine({.kod1 = 5, .kod2 = 1, .kod3 = 1, .druh = "K", .pol = "717002", .ru = "20.00"});
        addBudgetLine({.kod1 = 5, .kod2 = 1, .kod3 = 2, .druh = "F", .pol = "819002", .ru = "7.00"});
        addBudgetLine({.kod1 = 5, .kod2 = 2, .druh = "B", .ru = "30.00"});
        addBudgetLine({.kod1 = 5, .kod2 = 2, .druh = "F", .pol = "821005", .ru = "1.00"});
        addBudgetLine({.kod1 = 6, .druh = "B", .ru = "999.00"});
        // Never counted: an owner, no kind, a superseded version, another year.
        addBudgetLine({.kod1 = 5, .kod2 = 1, .kod3 = 1, .ru = "1000.00", .uziv = QStringLiteral("jano")});
        addBudgetLine({.kod1 = 5, .kod2 = 1, .kod3 = 1, .druh = "", .ru = "2000.00"});
        addBudgetLine({.kod1 = 5, .kod2 = 1, .kod3 = 1, .ru = "3000.00", .akt = ""});
        addBudgetLine({.kod1 = 5, .kod2 = 1, .kod3 = 1, .ru = "4000.00", .rok = Y - 1});
        // Drawing recorded on organisation lines: in March, and the day after.
        addBudgetLine({.kod1 = 5, .kod2 = 1, .kod3 = 2, .druh = "F", .pol = "819002", .cerpRs = "6.00",
                       .org = QStringLiteral("22"), .datUcin = QStringLiteral("31/03/2024"), .hs = "03"});
        addBudgetLine({.kod1 = 5, .kod2 = 1, .kod3 = 2, .druh = "F", .pol = "819002", .cerpRs = "60.00",
                       .org = QStringLiteral("22"), .datUcin = QStringLiteral("01/04/2024"), .hs = "04"});

        // Postings: up to the end of March on each level, and those that never count.
        addPosting({.kod1 = 5, .kod2 = 1, .kod3 = 1, .suma = "3.00", .datum = QStringLiteral("31/03/2024")});
        addPosting({.kod1 = 5, .kod2 = 1, .kod3 = 1, .suma = "2.00", .ek = QStringLiteral("717002")});
        addPosting({.kod1 = 5, .suma = "1.25"});
        addPosting({.kod1 = 5, .kod2 = 1, .suma = "0.75"});
        addPosting({.kod1 = 5, .kod2 = 1, .kod3 = 1, .suma = "400.00", .datum = QStringLiteral("01/04/2024")});
        addPosting({.kod1 = 5, .kod2 = 1, .kod3 = 1, .suma = "500.00", .stav = QStringLiteral("P")});
        addPosting({.kod1 = 5, .kod2 = 1, .kod3 = 1, .suma = "600.00", .fku = QStringLiteral("X")});
        addPosting({.kod1 = 5, .kod2 = 1, .kod3 = 1, .suma = "700.00", .ek = QStringLiteral("512001")});
        addPosting({.kod1 = 6, .suma = "800.00"});
        addPosting({.kod1 = 50, .suma = "900.00"});
        addPosting({.kod1 = 4, .kod2 = 99, .kod3 = 99, .suma = "950.00"});
    }


    // Texts of every kind, goals with indicators and monitored values on
    // program 5, a little on 5.1 and 5.1.1; the drawing month is March.
    void buildTextTown()
    {
        addEntry(QStringLiteral("PR_ZAMER"), 5, 0, 0, 1, QStringLiteral("Bezpečná a plynulá doprava v meste"));
        addEntry(QStringLiteral("PR_ZAMER"), 5, 0, 0, 2,
                 QStringLiteral("Prvý riadok\r\nDruhý riadok, v ktorom je aj Cieľ: navyše"));
        addEntry(QStringLiteral("PR_ZODPOVEDNY"), 5, 0, 0, 1, QStringLiteral("Ing. Ján Kováč, vedúci oddelenia"));
        const QString goal = addGoal({.kod1 = 5, .porcis = 1, .popisTxt = QStringLiteral("Opraviť cesty")});
        const QString length = addIndicator({.kod1 = 5, .idCiel = goal, .porcis = 1,
                                             .popisTxt = QStringLiteral(" Dĺžka opravených ciest "),
                                             .planHodnota = eur("12.5"), .planText = QStringLiteral("km ")});
        addMonitor({.kod1 = 5, .mesiac = 3, .hodnota = eur("4"), .hodnotaText = QStringLiteral("za marec"),
                    .idUkazovatel = length, .porcis = 1});
        addMonitor({.kod1 = 5, .mesiac = 3, .hodnota = eur("6.5"), .idUkazovatel = length, .porcis = 2});
        addMonitor({.kod1 = 5, .mesiac = 2, .hodnota = eur("1"), .idUkazovatel = length, .porcis = 3});
        addIndicator({.kod1 = 5, .idCiel = goal, .porcis = 2, .popisTxt = QStringLiteral("Počet sťažností")});
        addGoal({.kod1 = 5, .porcis = 2, .popisTxt = QStringLiteral("Znížiť nehodovosť")});
        addEntry(QStringLiteral("PR_KOMENTAR"), 5, 0, 0, 1, QStringLiteral("Komentár k programu"));
        addEntry(QStringLiteral("PR_KOMENTAR_MONITOR"), 5, 0, 0, 1, QStringLiteral("Plnenie podľa plánu"), 3);
        addEntry(QStringLiteral("PR_KOMENTAR_MONITOR"), 5, 0, 0, 2, QStringLiteral("Februárový komentár"), 2);
        addEntry(QStringLiteral("PR_KOMENTAR_ROZ"), 5, 0, 0, 1, QStringLiteral("Rozpočet pokrýva opravy"));
        addEntry(QStringLiteral("PR_KOMENTAR_PLNENIE"), 5, 0, 0, 1, QStringLiteral("Čerpanie 6 %"), 3);

        addEntry(QStringLiteral("PR_ZAMER"), 5, 1, 0, 1, QStringLiteral("Cesty bez výtlkov"));
        const QString holes = addGoal({.kod1 = 5, .kod2 = 1, .kod3 = 1, .porcis = 1,
                                       .popisTxt = QStringLiteral("Opraviť výtlky")});
        addIndicator({.kod1 = 5, .kod2 = 1, .kod3 = 1, .idCiel = holes, .porcis = 1,
                      .popisTxt = QStringLiteral("Opravené výtlky"), .planHodnota = eur("3"),
                      .planText = QStringLiteral("ks")});
    }

private:
    QLocale previousLocale_;
    int postings_ = 0;
};
