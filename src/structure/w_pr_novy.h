#pragma once
// The level chooser of a new node: program, subprogram or element. A level
// button writes its mode into the node model's AKCIA and has the opener
// open the node editor; the chooser itself writes nothing to the database.

#include "structure/w_pr_program.h"

#include <QDialog>

#include <memory>

namespace Ui { class W_PR_NOVY; }

namespace pr::structure {

class W_PR_NOVY : public QDialog {
    Q_OBJECT

public:
    // `model`: the opener's shared node model (AKCIA is set in it). The
    // selected node is DEF_KOD1..DEF_KOD3. `rights`: nullopt reads them
    // from the settings.
    W_PR_NOVY(QWidget* parent, C_PR_PROGRAM& model, StructureDialogOwner* owner = nullptr,
              std::optional<StructureRights> rights = std::nullopt);
    ~W_PR_NOVY() override;

public slots:
    void NOVY_PROGRAM_DIALOG();
    void NOVY_PODPROGRAM_DIALOG();
    void NOVY_PRVOK_DIALOG();
    void FILEEXIT();

private:
    void POSTINIT();
    void choose(const QString& mode);

    std::unique_ptr<Ui::W_PR_NOVY> ui;
    C_PR_PROGRAM& model_;
    StructureDialogOwner* owner_;
    StructureRights rights_;
};

} // namespace pr::structure
