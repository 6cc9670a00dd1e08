/*
 * Drives the program's start: START calls startUp, which shows the splash, installs the
 * database-wait, file-load and damage hooks, creates and shows the shell, and then runs
 * guardedSteps. guardedSteps reads the settings, checks the embedded databases, signs on, loads
 * parameters from PARAMVEX, authorises the user, upgrades the structure and opens the start
 * window. Any false return ends the start, and Outcome tells a user's refusal apart from a
 * failure. cleanUp and the destructor take down the shared state the start set up.
 */
#include "core/startup/application.h"

#include "core/db/connectionfactory.h"
#include "core/db/dbfunctions.h"
#include "core/shell/infoznam.h"
#include "core/messages/messages.h"
#include "core/messages/textfilecommands.h"
#include "core/startup/databasecheck.h"
#include "core/startup/settings.h"
#include "core/startup/signon.h"
#include "core/shell/splashscreen.h"
#include "core/shell/standardshellwindow.h"
#include "core/schema/structureupgrade.h"
#include "core/config/userinfo.h"
#include "platform/sql/embeddedfile.h"
#include "platform/text/dates.h"
#include "platform/ui/promptservice.h"

#include <QApplication>
#include <QDate>
#include <QFileInfo>
#include <QSysInfo>
#include <QTime>

namespace pr::core {
namespace {

// While another program holds the database: a notice of its own, so the
// one a long operation shows keeps its text.
void showDatabaseWait(bool waiting)
{
    // The notice outlives each call. If it is deleted elsewhere, the QPointer becomes null and the
    // next wait creates a new one.
    static QPointer<INFOZNAM> notice;
    if (!waiting) {
        if (notice)
            notice->ENDDIALOG();
        return;
    }
    if (!notice)
        notice = new INFOZNAM(aUserInfo().DEF_SHELL.data());
    // What the program waits for and how long at most: the statement fails
    // as locked after that.
    const int seconds = (pr::sql::busyWaitLimit() + 999) / 1000;
    notice->INFO(QStringLiteral("Databázu má zamknutú iný program. Čakám, kým ju uvoľní, najviac %1 s.").arg(seconds),
                 QStringLiteral("Čakám na databázu"));
}

// While a text window reads a file into its text.
void showFileLoad(bool loading)
{
    // This acts only when the shared notice exists; otherwise the file loads without one.
    if (INFOZNAM* notice = oInfOznam().data()) {
        if (loading)
            notice->INFO(QStringLiteral("Načítavam súbor do textu"), QStringLiteral("Čakaj - pracujem"));
        else
            notice->ENDDIALOG();
    }
}

// The embedded databases hold the accounting system's passwords.
void warnReadableDatabases(const QStringList& files)
{
    // Only files that others can read are collected. With none there is no box; several are joined
    // with ", " into one message.
    QStringList readable;
    for (const QString& file : files)
        if (pr::sql::readableByOthers(file))
            readable << file;
    if (readable.isEmpty())
        return;
    pr::ui::informationBox(QStringLiteral("Upozornenie"),
                           QStringLiteral("Databázu môžu čítať aj iní používatelia počítača, hoci obsahuje heslá: "
                                          "%1\nObmedzte jej práva len na vlastníka (chmod 600).")
                               .arg(readable.join(QStringLiteral(", "))));
}

} // namespace

Application::Application(StartWindowFactory startWindowFactory)
    : startWindowFactory_(std::move(startWindowFactory))
    , upgrade_([] { return StructureUpgrade().DOPLNSTRUKTURUTABULIEK(); })
{
}

Application::~Application()
{
    // The background check goes first, and the hooks startUp installed are cleared before the
    // notice and the shell they use are deleted.
    databaseCheck_.reset();
    pr::sql::setDamageHandler({});
    pr::sql::setBusyObserver({});
    setLoadNotice({});
    if (oInfOznam())
        delete oInfOznam().data();
    shell_.reset();
    // The pointer is cleared before the shared connections close, so VRATSPOJENIE finds nothing
    // afterwards.
    aUserInfo().SPOJENIE = nullptr;
    closeSharedConnections();
}

Application::Outcome Application::startUp(const QStringList& arguments)
{
    // The returned pointer is not kept, since the splash goes away and deletes itself when its
    // timer fires.
    showSplash(kVersion);
    pr::sql::setBusyObserver(&showDatabaseWait);
    setLoadNotice(&showFileLoad);
    pr::sql::setDamageHandler(&endForDamage);
    shell_ = std::make_unique<STANDARDSHELLWINDOW>();
    shell_->setStartWindowFactory(startWindowFactory_);
    // The shell exists and is shown before guardedSteps, so DEF_SHELL can point to it and the
    // dialogs of the start have a window behind them.
    shell_->showNormal();

    Outcome outcome = Outcome::Failed;
    // If guardedSteps returns false with Failed, the result is Failed; false with Declined gives
    // Declined; both run cleanUp first. Only a true return carries Ready.
    if (!guardedSteps(arguments, outcome) && outcome != Outcome::Declined) {
        cleanUp();
        return Outcome::Failed;
    }
    if (outcome == Outcome::Declined) {
        cleanUp();
        return outcome;
    }
    // Its cost grows with the file: it runs beside the work, once a start.
    databaseCheck_ = std::make_unique<BackgroundDatabaseCheck>(embeddedDatabaseFiles(), &endForDamage);
    databaseCheck_->start();
    return outcome;
}

bool Application::guardedSteps(const QStringList& arguments, Outcome& outcome)
{
    // The outcome is reset so that every early return reports Failed unless Declined is set
    // explicitly.
    outcome = Outcome::Failed;
    const QString settingsFile = findSettingsFile();
    // The data folder becomes the settings file's folder; an empty path leaves it as it was.
    if (!settingsFile.isEmpty())
        dataFolder() = QFileInfo(settingsFile).absolutePath();
    if (!APP_SETUSERINFO(settingsFile))
        return false;
    renameDataSources();
    UserInfo& info = aUserInfo();
    info.DEF_SHELL = shell_.get();
    // A user named on the command line replaces the one from the settings.
    const QString user = commandLineUser(arguments);
    if (!user.isEmpty())
        info.DEF_UZIVATEL = user;

    // A database that cannot be used is told once, before any sign-on.
    QString problem;
    QStringList databases;
    if (!checkEmbeddedDatabases(&problem, &databases)) {
        pr::ui::errorBox(QStringLiteral("Databáza"), problem);
        return false;
    }
    warnReadableDatabases(databases);

    if (const QString signOnProblem = signOnFileProblem(); !signOnProblem.isEmpty()) {
        pr::ui::errorBox(QStringLiteral("Nastavenia"), signOnProblem);
        return false;
    }
    // The existing connection menu is tried first and a new connection only if that fails; the
    // start stops when both fail.
    if (!MENUSPOJENIE(shell_.get()) && !NOVESPOJENIE(shell_.get()))
        return false;

    info.DEF_TRIEDENIE = SELECTVALUESTRING(QStringLiteral("PARAMVEX"), QStringLiteral("HODNOTA"), QStringLiteral("KOD=?"),
                                           {QStringLiteral("PR_TRIEDENIE")})
                             .trimmed();
    readBudgetTableAndWorkingYears();
    // A missing budget name triggers a warning and falls back to ROZP3R, which leads straight to
    // the question below; answering no yields Declined.
    if (info.DEF_ROZP2004.isEmpty()) {
        OZT(QStringLiteral("Upozornenie"),
            QStringLiteral("V PARAMVEX neexistuje meno súboru rozpočtu pre rok %1, meno súboru bude automaticky "
                           "nastavené na koncept rozpočtu (ROZP3R)")
                .arg(info.DEF_AKT_ROK));
        info.DEF_ROZP2004 = QStringLiteral("ROZP3R");
    }
    if (info.DEF_ROZP2004.toUpper() == QLatin1String("ROZP3R")
        && !OZNAMOTAZKA(QStringLiteral("Upozornenie"),
                        QStringLiteral("Je nastavený pracovný koncept rozpočtu ROZP3R (interaktívny rozpočet) - chceš "
                                       "naozaj prácu v tomto rozpočte ?"))) {
        outcome = Outcome::Declined;
        return false;
    }
    // The default is applied only after the budget question, and only when the PARAMVEX value was
    // empty.
    if (info.DEF_TRIEDENIE.isEmpty())
        info.DEF_TRIEDENIE = QStringLiteral("FK");
    // The provisional value is read only when its row exists; otherwise DEF_PROVIZORIUM keeps its
    // previous value.
    if (SELECTPOCET(QStringLiteral("PARAMVEX"), QStringLiteral("KOD=?"), {QStringLiteral("PROVIZORIUM2009")}) > 0)
        info.DEF_PROVIZORIUM = SELECTVALUE(QStringLiteral("PARAMVEX"), QStringLiteral("HODNOTA"), QStringLiteral("KOD=?"),
                                           {QStringLiteral("PROVIZORIUM2009")})
                                   .toString()
                                   .trimmed()
                                   .toUpper();

    // The user is authorised before the structure upgrade touches the
    // database with its maintenance login; the upgrade needs nothing the
    // user would give, so what it does is the same.
    if (!NAPLNPRISTUP(shell_.get()))
        return false;
    if (!hasRight(QStringLiteral("ROZPRO"))) {
        pr::ui::informationBox(QStringLiteral("Autorizácia"),
                               QStringLiteral("Užívateľ %1 nie je autorizovaný pre prácu s programom programové "
                                              "rozpočtovanie.")
                                   .arg(info.DEF_UZIVATEL));
        return false;
    }
    // On a large embedded database the upgrade may add an index to each
    // year's postings, which takes seconds: the notice is up before it.
    oInfOznam() = new INFOZNAM(shell_.get());
    {
        // The scope ends the notice as soon as the upgrade returns, whether it succeeded or not.
        WaitNotice notice(QStringLiteral("Kontrola štruktúry databázy"), QStringLiteral("Čakaj - pracujem"));
        if (!upgrade_())
            return false;
    }

    info.DEF_PRIVILEG = hasRight(QStringLiteral("SPRAVCA"));
    info.DEF_DOCSPOJ = hasRight(QStringLiteral("DOCSPOJ"));
    const QString access = SELECTPR_ADRESY(QStringLiteral("PAR1"));
    if (!access.isEmpty())
        info.DEF_PRISTUP_TEXT_CISLO = access;
    // This copy is taken after the optional PAR1 override, so it holds the final value.
    info.signOnAccessKind = info.DEF_PRISTUP_TEXT_CISLO;
    readRemainingParameters();
    SELECTVLASQL();
    info.DEF_VERZIA = kVersion;

    NAPLNTABULKUPROTOKOL(QStringLiteral("PR"), QSysInfo::machineHostName().trimmed(), info.DEF_UZIVATEL.trimmed(),
                         pr::text::formatDate(QDate::currentDate()), pr::text::formatTime(QTime::currentTime()),
                         QStringLiteral("START programu PR ") + info.DEF_VERZIA);
    // By this point DEF_VERZIA and the rights have been set, so the caption built next reflects
    // them.
    shell_->STARTWINDOW();
    shell_->NAPLN_CAPTION();
    outcome = Outcome::Ready;
    return true;
}

void Application::cleanUp()
{
    // The notice is closed and deleted, then the shell is closed and destroyed, and DEF_SHELL is
    // cleared so the user info no longer points to it.
    if (oInfOznam()) {
        oInfOznam()->close();
        delete oInfOznam().data();
    }
    if (shell_)
        shell_->close();
    shell_.reset();
    aUserInfo().DEF_SHELL = nullptr;
}

int Application::START(QApplication& app)
{
    // Ready returns the event loop's exit code, Declined returns 0 without entering the loop, and
    // Failed returns 1.
    switch (startUp(QCoreApplication::arguments())) {
    case Outcome::Ready:
        return app.exec();
    case Outcome::Declined:
        return 0;
    case Outcome::Failed:
        break;
    }
    return 1;
}

} // namespace pr::core
