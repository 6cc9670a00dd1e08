/*
 * Runs the shell's service commands for the start window. Each command asks its confirmation
 * questions through POTVRDOK, where only the answer ANO lets it go on. It then calls one operation
 * of the program structure and reports the result in an information box. The year copy and the
 * renumbering take an archive snapshot first and stop when that snapshot fails. Callbacks passed
 * in let the caller refill its year list or its caption after a committed change, and a true
 * result from the renumbering tells the caller to end the program.
 */
#include "mainwindow/servicecommands.h"

#include "structure/conceptcopy.h"
#include "core/db/dbfunctions.h"
#include "core/messages/messages.h"
#include "core/startup/settings.h"
#include "core/config/userinfo.h"
#include "platform/files/paths.h"
#include "platform/text/dates.h"
#include "platform/ui/desktopservice.h"
#include "platform/ui/promptservice.h"
#include "structure/archivesnapshot.h"
#include "structure/c_pr_program.h"
#include "structure/renumbering.h"
#include "structure/yearcopy.h"

#include <QDate>
#include <QFileInfo>

namespace pr::mainwindow {

namespace {

const QString kYes = QStringLiteral("ANO");
const QString kArchive = QStringLiteral("Archivácia údajov");
const QString kRenumbering = QStringLiteral("Prečíslovanie programovej štruktúty");
const QString kStructureWork = QStringLiteral("Práca s programovou štruktúrou");

// Both answers must be ANO. The second question is only asked when the first was answered ANO,
// since && stops at the first false.
bool bothConfirmed(const QString& title, const QString& first, const QString& second)
{
    return pr::core::POTVRDOK(title, first) == kYes && pr::core::POTVRDOK(title, second) == kYes;
}

} // namespace

bool archiveWithQuestion(QWidget* owner)
{
    const QString question = QStringLiteral("Skutočne chcete vytvoriť kópiu údajov k dátumu ")
                             + pr::text::formatDate(QDate::currentDate()) + QStringLiteral(" ?");
    // A declined snapshot returns true, so a caller such as copyYear goes on without one.
    if (pr::core::POTVRDOK(kArchive + QLatin1Char(' '), question) != kYes)
        return true;
    // Only a failed snapshot returns false, and the caller is the one that reports it.
    if (!pr::structure::ZAPISDOARCHIVU())
        return false;
    pr::ui::informationBox(kArchive, QStringLiteral("kópia údajov bola úspešne vytvorená."), owner);
    return true;
}

void copyYear(QWidget* owner, const QString& selectedTab, const std::function<void()>& refillYears)
{
    // On the budget tab the command copies the concept budget's lines; that
    // copy asks and reports everything itself.
    if (selectedTab == u"W_ROZPOCET") {
        pr::core::KOPIAROZPOCTUROZPOCET(owner);
        return;
    }
    if (pr::core::POTVRDOK(QStringLiteral("Kópia rozpočtu "),
                           QStringLiteral("Skutočne chcete vytvoriť kópiu rozpočtu do nasledujúceho roka ?"))
        != kYes)
        return;
    // Declining the snapshot question still lets the copy go on; only a failed snapshot stops it.
    if (!archiveWithQuestion(owner)) {
        pr::ui::informationBox(kArchive,
                               QStringLiteral("kópia údajov nebola úspešne vytvorená, kópia rozpočtu do "
                                              "nasledujúceho roka bude prerušná."),
                               owner);
        return;
    }
    // A copy that was declined, refused or failed has said so itself.
    if (pr::structure::KOPIAROZPOCTUDONOVEHOROKA() != pr::structure::YearCopyResult::Copied)
        return;
    // The year list is refilled only after a committed copy, so the new year can then be chosen.
    if (refillYears)
        refillYears();
    pr::ui::informationBox(QStringLiteral("Kópia rozpočtu"),
                           QStringLiteral("kópia rozpočtu do nasledujúceho roka bola úspešne vytvorená."), owner);
}

bool renumberStructure(QWidget* owner)
{
    if (!bothConfirmed(kRenumbering + QLatin1Char(' '), QStringLiteral("Prečíslovať programovú štruktúru ?"),
                       QStringLiteral("Skutočne chcete prečíslovať programovú štruktúru ?")))
        return false;
    // The snapshot is what the renumbering can be undone from: without it
    // nothing is renumbered.
    if (!pr::structure::ZAPISDOARCHIVU()) {
        pr::ui::informationBox(kArchive,
                               QStringLiteral("kópia údajov nebola úspešne vytvorená, prečíslovanie bude prerušené."),
                               owner);
        return false;
    }
    // When renumbering fails, this box is shown and false is returned, so the caller keeps the
    // program running.
    if (!pr::structure::PRECISLOVANIE()) {
        pr::ui::informationBox(kRenumbering, QStringLiteral("Prečíslovanie programovej štruktúty nebolo vykonané."),
                               owner);
        return false;
    }
    pr::ui::informationBox(kRenumbering,
                           QStringLiteral("Prečíslovanie programovej štruktúty bolo úspešne vykonané. Program bude "
                                          "automaticky ukončený."),
                           owner);
    // True makes the caller end the program, as the box above announces.
    return true;
}

void switchStructureLock(QWidget* owner, pr::structure::C_PR_PROGRAM& model, bool lock,
                         const std::function<void()>& refreshCaption)
{
    // The capitalised verb opens the first question and the lower-case one sits inside the second.
    // With lock true the Zakázať pair is used.
    const QString verb = lock ? QStringLiteral("Zakázať") : QStringLiteral("Povoliť");
    const QString verbLower = lock ? QStringLiteral("zakazať") : QStringLiteral("povoliť");
    if (!bothConfirmed(kStructureWork + QLatin1Char(' '), verb + QStringLiteral(" prácu s programovou štruktúrou ?"),
                       QStringLiteral("Skutočne chcete ") + verbLower
                           + QStringLiteral(" prácu s programovou štruktúrou ?")))
        return;
    // When the model refuses or fails the change, the command ends quietly: the flag is not read
    // back and no box is shown.
    if (!(lock ? model.ZAKAZ_BLOKUJ_STROM() : model.POVOL_BLOKUJ_STROM()))
        return;
    // DEF_BLOKUJ_STROM is read back from the stored lock parameters rather than set from lock, so
    // the user info follows what was actually stored.
    pr::core::readLockParameters({{QStringLiteral("BLOKUJ_STROM"), &pr::core::aUserInfo().DEF_BLOKUJ_STROM}});
    // The caption shows the lock states.
    if (refreshCaption)
        refreshCaption();
    pr::ui::informationBox(kStructureWork,
                           lock ? QStringLiteral("Práca s programovou štruktúrou bola zakázaná.")
                                : QStringLiteral("Práca s programovou štruktúrou bola povolená."),
                           owner);
}

void showManual(QWidget* owner)
{
    // The folder is built with backslashes under the start folder. The file test uses the path
    // converted by toLocalPath, while the message shows the folder as written.
    const QString folder = pr::core::aUserInfo().DEF_START_ADRESAR + QStringLiteral("\\PR\\DOC\\");
    const QString path = pr::files::toLocalPath(QString(folder + QStringLiteral("Prirucka.doc")));
    // A missing file, or a folder with that name, gives the box and no attempt to open it.
    if (!QFileInfo(path).isFile()) {
        pr::ui::informationBox(QStringLiteral("Otvorenie príručky"),
                               QStringLiteral("Súbor ") + folder
                                   + QStringLiteral("Prirucka.doc neexistuje, operácia bude ukončená."));
        return;
    }
    pr::ui::openFileOrWarn(path, QStringLiteral("Start MS-Word"), owner);
}

} // namespace pr::mainwindow
