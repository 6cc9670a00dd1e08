/*
 * Gives the record editors what they share. At opening, an editor takes newRowPlace and rightsFor
 * for its node and year. Before writing, it rebuilds its rights with rightsAtSave and asks
 * editRefusal or monthlyRefusal whether it may write, where an empty answer means yes. After a
 * write it calls commitSave and then announceSave. Its window is placed by modelessParent and
 * showModeless and taken down by closeModeless; all of these look up the shell in the settings.
 */
#include "mainwindow/editorsupport.h"

#include "core/config/userinfo.h"
#include "core/db/dbfunctions.h"
#include "core/db/spojenie.h"
#include "core/db/sql_micro.h"
#include "core/shell/standardshellwindow.h"
#include "mainwindow/startwindow.h"
#include "platform/ui/commandrouter.h"
#include "structure/nodeaccess.h"

#include <QComboBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QWidget>

using pr::core::aUserInfo;

namespace pr::mainwindow::editors {

namespace {

QString capitalized(const QString& text)
{
    // Upper-cases only the first character, so "komentár" becomes "Komentár"; an empty text stays
    // empty.
    return text.left(1).toUpper() + text.mid(1);
}

} // namespace

NewRowPlace newRowPlace()
{
    const auto& u = aUserInfo();
    if (auto* start = qobject_cast<STARTWINDOW*>(u.DEF_STARTWINDOW.data())) {
        auto& model = start->OC_PR_PROGRAM();
        // A year of 0 or less in the start window's model falls back to the working year of the
        // settings.
        return {model.key(), model.ROK() > 0 ? model.ROK() : u.DEF_AKT_ROK};
    }
    return {{u.DEF_KOD1, u.DEF_KOD2, u.DEF_KOD3}, u.DEF_AKT_ROK};
}

RightsInput rightsFor(const pr::structure::NodeKey& node, int year, const QString& page)
{
    // A copy, so the node and year set below change only this input, not the settings.
    pr::core::UserInfo info = aUserInfo();
    info.DEF_KOD1 = node.kod1;
    info.DEF_KOD2 = node.kod2;
    info.DEF_KOD3 = node.kod3;
    info.DEF_AKT_ROK = year;
    return RightsInput::forSelection(info, page);
}

RightsInput rightsAtSave(const pr::structure::NodeKey& node, int year, const QString& page, const RightsInput& opened)
{
    const auto& u = aUserInfo();
    RightsInput in = rightsFor(node, year, page);
    // The working year, not the editor's node, decides whether the current grants and locks apply.
    if (u.DEF_AKT_ROK != year) {
        // The screen now shows another year: its grants and locks are not
        // this editor's.
        in.accessKind = opened.accessKind;
        in.hasVisibleNodes = opened.hasVisibleNodes;
        in.blokujKomplet = opened.blokujKomplet;
        in.blokujMonitor = opened.blokujMonitor;
    } else if (!u.DEF_PRIVILEG) {
        // The node's own kind, whichever node the tree shows now; a node no
        // longer listed for the user is only readable.
        const auto code = pr::structure::treeCodeOf(node.kod1, node.kod2, node.kod3);
        // Starts at read-only; if the node's code appears in the list more than once, the last
        // entry wins.
        in.accessKind = pr::structure::NodeAccess::kReadOnly;
        for (const auto& entry : u.DEF_PRISTUP_PAR1)
            if (code && entry.first == *code)
                in.accessKind = entry.second;
    } else {
        // An administrator keeps the access kind the editor was opened with.
        in.accessKind = opened.accessKind;
    }
    // A lock set for the year while the editor was open counts.
    in.blokujKomplet = parameterFlag(QStringLiteral("BLOKUJ_KOMPLET_%1").arg(year), in.blokujKomplet);
    in.blokujMonitor = parameterFlag(QStringLiteral("BLOKUJ_MONITOR_%1").arg(year), in.blokujMonitor);
    return in;
}

QString editRefusal(const RightsInput& in, int year, const QString& thing, const QString& things)
{
    // The checks run in a fixed order and the first failing one gives the message: read-only, then
    // the year's program lock, then the page's rights.
    if (in.readOnly)
        return QStringLiteral("Máte právo len na čítanie, %1 nie je možné zapísať.").arg(thing);
    if (!mayEditProgramWork(in))
        return QStringLiteral("Práca s programom je v roku %1 zablokovaná, %2 nie je možné zapísať.").arg(year).arg(thing);
    if (!mayEdit(in))
        return QStringLiteral("%1 tohto programu, podprogramu alebo prvku v roku %2 nemáte právo meniť, %3 nie je "
                              "možné zapísať.")
            .arg(things)
            .arg(year)
            .arg(thing);
    return {};
}

QString monthlyRefusal(const RightsInput& in, int month, int currentMonth, const QString& thing)
{
    if (in.readOnly)
        return QStringLiteral("Máte právo len na čítanie, %1 nie je možné zapísať.").arg(thing);
    // An administrator who is not read-only skips the monitoring lock, the node's read-only kind
    // and the current-month rule.
    if (in.privileg)
        return {};
    if (in.blokujMonitor)
        return QStringLiteral("Monitoring je v roku %1 zablokovaný, %2 nie je možné zapísať.").arg(in.aktRok).arg(thing);
    if (in.accessKind.toUpper() == pr::structure::NodeAccess::kReadOnly)
        return QStringLiteral("K tomuto programu, podprogramu alebo prvku máte prístup len na čítanie, %1 nie je "
                              "možné zapísať.")
            .arg(thing);
    // Month 3 while monitoring is at month 5 gives "Komentár k mesiacu 3 môže meniť len správca,
    // aktuálny mesiac monitoringu je 5."
    if (month != currentMonth)
        return QStringLiteral("%1 k mesiacu %2 môže meniť len správca, aktuálny mesiac monitoringu je %3.")
            .arg(capitalized(thing))
            .arg(month)
            .arg(currentMonth);
    return {};
}

bool parameterFlag(const QString& key, bool otherwise)
{
    bool flag = otherwise;
    // The reader writes through the pointer, so flag keeps its starting value unless the key is
    // found or the read fails.
    pr::core::readLockParameters({{key, &flag}});
    return flag;
}

void fillMonths(QComboBox* combo)
{
    combo->clear();
    for (int month = 1; month <= 12; ++month)
        combo->addItem(QStringLiteral("%1").arg(month, 2, 10, QLatin1Char('0')), month);
}

void showDeleteMode(QWidget* window, const QString& mode)
{
    const QString suffix = QStringLiteral(" - vymazanie");
    // The endsWith check keeps repeated calls from adding the suffix twice.
    if (mode == kDelete && !window->windowTitle().endsWith(suffix))
        window->setWindowTitle(window->windowTitle() + suffix);
}

bool commitSave()
{
    pr::core::SQL_MICRO micro(pr::core::VRATSPOJENIE());
    if (micro.COMMIT())
        return true;
    // A refused commit is rolled back before false is returned.
    micro.ROLLBACK();
    return false;
}

void announceSave(QObject* owner)
{
    // By name: any window may own the dialog, and the start window is only
    // asked when it is there.
    pr::ui::CommandRouter::call(owner, "REFRESOKNA");
    pr::ui::CommandRouter::call(aUserInfo().DEF_STARTWINDOW.data(), "NAPLN_RICHEDIT_KOMPLET");
}

QWidget* modelessParent()
{
    QWidget* shell = aUserInfo().DEF_SHELL;
    // Under the MDI shell the editor gets no parent here; showModeless then places it in a
    // subwindow frame.
    return qobject_cast<pr::core::STANDARDSHELLWINDOW*>(shell) ? nullptr : shell;
}

void showModeless(QWidget* editor)
{
    auto* mdiShell = qobject_cast<pr::core::STANDARDSHELLWINDOW*>(aUserInfo().DEF_SHELL.data());
    if (!mdiShell) {
        editor->show();
        return;
    }
    QMdiSubWindow* frame = mdiShell->mdiArea()->addSubWindow(editor);
    // Closing the frame deletes it together with the editor inside it.
    frame->setAttribute(Qt::WA_DeleteOnClose);
    editor->show();
    frame->show();
    mdiShell->mdiArea()->setActiveSubWindow(frame);
}

void closeModeless(QWidget* editor)
{
    // An editor in an MDI frame is closed through its frame, so no empty frame is left behind.
    if (auto* frame = qobject_cast<QMdiSubWindow*>(editor->parentWidget()))
        frame->close();
    else
        editor->close();
}

} // namespace pr::mainwindow::editors
