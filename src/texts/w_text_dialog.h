#pragma once
// The editor of one text of a node (W_KOMENTAR_DIALOG, W_ZAMER_DIALOG,
// W_VIZIA_DIALOG, W_POSLANIE_DIALOG, W_ZODPOVEDNY_DIALOG,
// W_KOMENTAR_ROZ_DIALOG, W_KOMENTAR_MONITOR_DIALOG, W_KOMENTAR_PLNENIE_DIALOG):
// the text as rich text with its short description (or, for a monthly kind,
// its month), the node's codes, year and names, opened by New on the kind's
// tab and by the kind's page for Change, Delete and View.
//
// Modeless: a child of the shell beside the start window, so the user may
// select another node or year while it is open. It keeps the node, year and
// page it was opened for: it writes there, checks again at "Zápis" that the
// user may still write there, and refills that page after a save.
//
// One save is one transaction on the shared connection through the text
// record. A save that fails, that changes no row or whose commit fails
// leaves the editor open with the user's input. After a committed save the
// page refills (and goes back to the changed row after a change), the
// start window rebuilds the combined text (NAPLN_RICHEDIT_KOMPLET) and the
// editor closes.
//
// A monthly text: New is refused when the node has a text for the current
// monitoring month already; otherwise the new text starts as a copy of the
// node's latest month and belongs to the current monitoring month, which no
// one changes afterwards.

#include "mainwindow/screenrights.h"
#include "mainwindow/texteditorwindow.h"
#include "texts/c_pr_text.h"

#include <QPointer>
#include <QString>

#include <memory>

namespace Ui { class W_TEXT_DIALOG; }

namespace pr::texts {

class W_TEXT_DIALOG : public pr::mainwindow::TextEditorWindow {
    Q_OBJECT
public:
    // `owner` is the shell; `id` the text (empty for a new one); `mode`
    // "NOVY", "ZMENA", "VYMAZ" or "POHLAD"; `page` the list page refilled
    // after a save. A text that cannot be read, or a new monthly text whose
    // month is taken, leaves the editor unprepared: its opener closes it.
    W_TEXT_DIALOG(const TextKind& kind, QWidget* owner, const QString& id, const QString& mode, QObject* page);
    ~W_TEXT_DIALOG() override;

    // Makes the editor a modeless child of the shell (DEF_SHELL) and shows
    // it; nullptr when it could not be prepared (it closed at once).
    static W_TEXT_DIALOG* open(const TextKind& kind, const QString& id, const QString& mode, QObject* page);

    const TextKind& kind() const { return record_.kind(); }

    // The month 1..12 of a monthly text; the texts are the editor window's.
    int CMBMESIAC() const;
    void CMBMESIAC(int month);

    // The page the editor was opened for.
    QObject* page() const { return page_; }

    const C_PR_TEXT& record() const { return record_; }

    // Form -> record (codes, year, texts, month) and record -> form.
    void UPDATE_PR_TEXT();
    void SELECT_PR_TEXT();

public Q_SLOTS:
    // "Zápis": true when the save was committed (the editor is closing).
    bool ZAPIS();

private:
    void setUpLook();
    void POSTINIT(const QString& id, const QString& mode);
    bool prepareNew();
    void NULUJ_PR_TEXT();
    void NAPLNCOMBOMESIAC();
    // Why the user may not save now (Slovak), or empty.
    QString refusal() const;
    // The monitoring month of the editor's year as the parameters hold it now.
    int currentMonth() const;
    void finishSave(const QString& mode, int plainLength);

    std::unique_ptr<Ui::W_TEXT_DIALOG> ui;
    C_PR_TEXT record_;
    QPointer<QObject> page_;
    int openedMonth_ = 0;   // the monitoring month when the editor opened
    pr::mainwindow::RightsInput opened_;
};

} // namespace pr::texts
