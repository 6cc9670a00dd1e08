#pragma once
// The dialog of the change of a node's number: shows the node selected in
// the tree (DEF_KOD1..DEF_KOD3) and takes its new numbers; the change
// itself is ZMENAPROGRAMU (nodenumberchange.h). The dialog writes nothing
// itself and stays open, with the numbers as typed, until a change has
// been committed.

#include "structure/w_pr_program.h"

#include <QDialog>

#include <memory>

namespace Ui { class W_ZMENAPROGRAMU; }

namespace pr::structure {

class W_ZMENAPROGRAMU : public QDialog {
    Q_OBJECT

public:
    // `model`: the opener's node model; its ROK is the first year changed.
    // `rights`: nullopt reads them from the settings when "Potvrď" is pressed.
    W_ZMENAPROGRAMU(QWidget* parent, C_PR_PROGRAM& model, StructureDialogOwner* owner = nullptr,
                    std::optional<StructureRights> rights = std::nullopt);
    ~W_ZMENAPROGRAMU() override;

    // The three new numbers; an empty field reads 0.
    int EDT_NOVYPROGRAM() const;
    void EDT_NOVYPROGRAM(int value);
    int EDT_NOVYPODPROGRAM() const;
    void EDT_NOVYPODPROGRAM(int value);
    int EDT_NOVYPRVOK() const;
    void EDT_NOVYPRVOK(int value);

public slots:
    // "Potvrď": true when the change was committed (the dialog has closed).
    bool BTN_OK();
    // "Návrat": closes; nothing is changed.
    void FILEEXIT();

private:
    void POSTINIT();

    std::unique_ptr<Ui::W_ZMENAPROGRAMU> ui;
    C_PR_PROGRAM& model_;
    StructureDialogOwner* owner_;
    std::optional<StructureRights> rights_;
};

} // namespace pr::structure
