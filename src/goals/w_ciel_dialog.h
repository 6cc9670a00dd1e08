#pragma once
// The goal editor: a goal of the node as rich text with its short
// description and type, opened by New on the goals tab and by the goals
// page's Change, Delete and View. Modeless: a child of the shell beside the
// start window, so the user may select another node or year while it is
// open. It keeps the node and year it was opened for and writes there, and
// checks again at "Zápis" that the user may still write there.
//
// One save is one transaction on the shared connection through the goal
// record. A save that fails, that changes no row or whose commit fails
// leaves the editor open with the user's input. After a committed save the
// page recorded in DEF_AKT_OKNO refills (NAPLNBBROWSER after New and
// Delete, REFRESOKNA after Change), the start window rebuilds the combined
// text (NAPLN_RICHEDIT_KOMPLET) and the editor closes.

#include "goals/c_pr_ciel.h"
#include "mainwindow/screenrights.h"
#include "mainwindow/texteditorwindow.h"

#include <QString>

#include <memory>

namespace Ui { class W_CIEL_DIALOG; }

namespace pr::goals {

class W_CIEL_DIALOG : public pr::mainwindow::TextEditorWindow {
    Q_OBJECT
public:
    // `owner` is the shell; `id` the goal (empty for a new one); `mode`
    // "NOVY", "ZMENA", "VYMAZ" or "POHLAD". A goal that cannot be read
    // leaves the editor unprepared: its opener closes it.
    W_CIEL_DIALOG(QWidget* owner, const QString& id, const QString& mode);
    ~W_CIEL_DIALOG() override;

    // Makes the editor a modeless child of the shell (DEF_SHELL): in its
    // MDI area when it is the program's shell, else a window of its own,
    // and shows it. nullptr when the goal could not be read (the editor
    // closed at once).
    static W_CIEL_DIALOG* open(const QString& id, const QString& mode);

    // The type's letter (the stored letter while the list shows none of the
    // three); the texts are the editor window's.
    QString CMB_CAS() const;
    void CMB_CAS(const QString& letter);

    const C_PR_CIEL& OC_PR_CIEL() const { return record_; }

    // Form -> record (codes, year, texts, type) and record -> form.
    void UPDATE_PR_CIEL();
    void SELECT_PR_CIEL();

public Q_SLOTS:
    // "Zápis": true when the save was committed (the editor is closing).
    bool ZAPIS();

private:
    void POSTINIT(const QString& id, const QString& mode);
    void NAPLN_CMB_CAS();
    void NULUJ_PR_CIEL();
    // The settings of the moment for the editor's node and year; at saving
    // the grants and locks of that year, not of the year on screen.
    pr::mainwindow::RightsInput rightsOpening() const;
    pr::mainwindow::RightsInput rightsNow() const;
    bool rightsAllow();
    // Refill the page and the combined text, then close.
    void finishSave(bool addedOrDeleted);

    std::unique_ptr<Ui::W_CIEL_DIALOG> ui;
    C_PR_CIEL record_;
    pr::mainwindow::RightsInput opened_;
    QString storedType_;
};

} // namespace pr::goals
