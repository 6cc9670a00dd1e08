#pragma once
// The node editor: new program, subprogram or element, a node's new short
// description, or its deletion, by the node model's AKCIA.
//
// The editor works on its own copy of the node model it is handed: leaving
// with "Návrat", or a save that fails, leaves the caller's model as it was.
// Only a committed save writes the copy back into the caller's model. Each
// save is one transaction on the shared connection; a failed step rolls it
// back and the dialog stays open with the user's input.
//
// The structure dialogs (this editor, the level chooser, the change of a
// node's number) share the two small types below: what the opener answers
// to them, and the user's rights that let them open, checked again when
// they save.

#include "structure/c_pr_program.h"

#include <QDialog>
#include <QString>

#include <memory>

namespace Ui { class W_PR_PROGRAM; }

namespace pr::structure {

// What the structure dialogs ask of the window that opened them (the start
// window implements it). Every method may be left as it is.
class StructureDialogOwner {
public:
    virtual ~StructureDialogOwner() = default;
    // Reload the program tree after a committed structure change.
    virtual void REFRESTREEVIEWPROGRAM() {}
    // Refill the year chooser (a new node may bring a new year).
    virtual void NAPLN_CMB_ROK_ROZPOCET() {}
    // Open the node editor on the shared model; AKCIA is already set.
    virtual void NOVY_PR1() {}
};

// The rights that decide whether the structure may be changed, taken at
// the moment the dialog is opened or saves; never read from menu states.
struct StructureRights {
    bool administrator = false;       // DEF_PRIVILEG
    bool readOnly = false;            // DEF_READ_ONLY
    bool structureLocked = false;     // DEF_BLOKUJ_STROM
    bool programWorkLocked = false;   // DEF_BLOKUJ_KOMPLET of the working year

    // The current settings of the running application.
    static StructureRights fromSettings();

    // Why this user may not create, rename or delete nodes (Slovak, for a
    // box), or empty when they may. The locks do not bind an administrator.
    QString structureRefusal() const;
    // The same for the change of a node's number: administrators only.
    QString numberChangeRefusal() const;
};

// Caption of the boxes that refuse a structure change for lack of rights.
inline const QString kRightsCaption = QStringLiteral("Prístup");

class W_PR_PROGRAM : public QDialog {
    Q_OBJECT

public:
    // `model` is the caller's node model with AKCIA set; it is copied. The
    // codes of the selected node are DEF_KOD1..DEF_KOD3, the working year
    // DEF_AKT_ROK. `rights`: nullopt reads them from the settings at each
    // save.
    W_PR_PROGRAM(QWidget* parent, C_PR_PROGRAM& model, StructureDialogOwner* owner = nullptr,
                 std::optional<StructureRights> rights = std::nullopt);
    ~W_PR_PROGRAM() override;

    // Form fields.
    int KOD1() const;
    void KOD1(int value);
    int KOD2() const;
    void KOD2(int value);
    int KOD3() const;
    void KOD3(int value);
    QString POPIS() const;
    void POPIS(const QString& value);
    int ROK() const;
    void ROK(int value);

    // The editor's own copy of the node model.
    const C_PR_PROGRAM& model() const { return model_; }

    // Field check of the new modes: false after its box.
    bool KONTROLA_PR_PROGRAM();
    // Form → the copy (codes and description; the year stays the model's).
    void UPDATE_PR_PROGRAM();
    // The copy → form.
    void SELECT_PR_PROGRAM();

public slots:
    // "Zápis": true when the save was committed (the dialog has closed).
    bool BTN_ZAPIS();
    // "Návrat": closes; nothing is written.
    void FILEEXIT();

private:
    void prepareMode();
    bool rightsAllow();
    // A user's grants reach the node (never a node seen only as a path).
    bool nodeWritable(const NodeKey& node);
    bool saveNew();
    bool saveChange();
    bool saveDelete();
    // Parents of the new node in every year the insert will write.
    bool parentsPresent();
    // Commit, then tell the owner and close; false (rolled back) when the
    // commit was refused.
    bool finish(pr::core::SQL_MICRO& micro);
    QString header() const;

    std::unique_ptr<Ui::W_PR_PROGRAM> ui;
    C_PR_PROGRAM& shared_;
    C_PR_PROGRAM model_;
    StructureDialogOwner* owner_;
    std::optional<StructureRights> rights_;
    int year_ = 0;   // working year when the dialog opened
    int k1_ = 0, k2_ = 0, k3_ = 0;   // selected node when the dialog opened
};

} // namespace pr::structure
