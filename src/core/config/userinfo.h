#pragma once
// Process-wide settings of the running application (the settings array of
// the original), one instance, filled during start-up and read everywhere.

#include <QDate>
#include <QList>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

namespace pr::sql { class Connection; }

namespace pr::core {

struct UserInfo {
    QString DEF_ODBC = QStringLiteral("SQL_PR");               // 1
    QString DEF_UZIVATEL;                                       // 2
    QString DEF_HESLO;                                          // 3 (kept only while needed)
    QString DEF_UCT_DATABASE;                                   // 4
    pr::sql::Connection* SPOJENIE = nullptr;                    // 5, owned by the application
    QString DEF_NAZOV_ORGANIZACIE = QStringLiteral("Belvan s.r.o."); // 6
    QPointer<QWidget> DEF_SHELL;                                // 7
    int DEF_AKT_ROK = defaultWorkingYear();                     // 8
    int DEF_KOD1 = 0;                                           // 9
    int DEF_KOD2 = 0;                                           // 10
    int DEF_KOD3 = 0;                                           // 11
    QPointer<QWidget> DEF_STARTWINDOW;                          // 12
    QPointer<QWidget> DEF_AKT_OKNO;                             // 13
    QString DEF_START_ADRESAR = QStringLiteral("C:\\BELVAN");   // 14
    bool DEF_PRIVILEG = false;                                  // 15
    QStringList DEF_KODY_STROMU;                                // 16
    QString DEF_ROZP2004;                                       // 17
    QStringList DEF_PRISTUP;                                    // 18 (filled, never read)
    QString DEF_TRIEDENIE;                                      // 19
    QString DEF_ADRESA_ORGANIZACIE = QStringLiteral("Hlavná 1,000 00"); // 20
    bool DEF_TRI_ROKY = false;                                  // 21
    QString DEF_PR_PROGRAM_POV = QStringLiteral("NAAAAAAAN");   // 22
    QString DEF_PR_PODPROGRAM_POV = QStringLiteral("NAAAAAAAN"); // 23
    QString DEF_PR_PRVOK_POV = QStringLiteral("NAAAAAAAN");     // 24
    QString DEF_PRISTUP_TEXT_CISLO;                             // 25
    bool DEF_READ_ONLY = false;                                 // 26
    QList<QPair<QString, QString>> DEF_PRISTUP_PAR1;            // 27 {tree code, access kind}
    bool DEF_DOCSPOJ = false;                                   // 28
    bool DEF_BLOKUJ_STROM = false;                              // 29
    bool DEF_BLOKUJ_KOMPLET = false;                            // 30
    bool DEF_ZAPIS_POVOLENY = false;                            // 31
    bool DEF_ROZP_EUR = true;                                   // 32
    bool DEF_ZAOKR_EUR = false;                                 // 33
    QString DEF_PROVIZORIUM = QStringLiteral("NIE");            // 34
    QDate DEF_DATUM_ROZPOCTU = QDate::currentDate();            // 35
    QString DEF_TYP_ORGANIZACIE;                                // 36
    int DEF_CERPANIE_MES = 3;                                   // 37
    bool DEF_BLOKUJ_MONITOR = false;                            // 38
    int DEF_SECONDS = 0;                                        // 39
    QString DEF_VERZIA;                                         // 40
    QString DEF_ODBC_UID;                                       // 41 service login, never shown
    QString DEF_ODBC_PWD;                                       // 42 service login, never shown
    QString DEF_VARIANTA = QStringLiteral("1");                 // 43
    bool DEF_BEZ_ORG = false;                                   // 44
    bool DEF_IBA_ORG = false;                                   // 45
    // Tree codes of the nodes the user sees only as the path to a grant
    // below them: read only for him.
    QStringList pathOnlyNodes;
    // DEF_PRISTUP_TEXT_CISLO as the sign-on set it: the access kind at the
    // tree's root, where no node has one of its own.
    QString signOnAccessKind;

    // The page cache of every connection to the embedded database, in
    // megabytes ("PR.ini" SQLITE_CACHE_MB); 0 keeps the connection's default.
    int embeddedPageCacheMb = 0;

    static int defaultWorkingYear()
    {
        const int year = QDate::currentDate().year();
        return year < 2009 ? 2009 : year;
    }
};

// The one instance. Tests reset it with `aUserInfo() = UserInfo{}`.
UserInfo& aUserInfo();

} // namespace pr::core
