/*
 * Dialog that offers the three levels of a new node and enables only those that fit the node
 * selected in the tree and the user's rights. Picking a level stores its mode in the shared
 * model's AKCIA, asks the owner to open the node editor and closes the chooser.
 */
#include "structure/w_pr_novy.h"
#include "ui_w_pr_novy.h"

#include "core/config/userinfo.h"
#include "platform/ui/windowfit.h"

#include <QPalette>

using pr::core::aUserInfo;

namespace pr::structure {

// Rights passed in take precedence; without them they are read from the current settings once, at
// construction.
W_PR_NOVY::W_PR_NOVY(QWidget* parent, C_PR_PROGRAM& model, StructureDialogOwner* owner,
                     std::optional<StructureRights> rights)
    : QDialog(parent), ui(std::make_unique<Ui::W_PR_NOVY>()), model_(model), owner_(owner),
      rights_(rights ? *rights : StructureRights::fromSettings())
{
    ui->setupUi(this);
    setWindowTitle(QStringLiteral("Zaevidovanie nového programu, podprogramu alebo prvku"));
    pr::ui::widenToTitle(this);
    setModal(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(219, 228, 242));
    setPalette(p);
    setAutoFillBackground(true);
    QPalette panel = ui->FIXEDTEXT1->palette();
    panel.setColor(QPalette::Window, QColor(173, 209, 255));
    ui->FIXEDTEXT1->setPalette(panel);

    connect(ui->NOVY_PROGRAM_DIALOG, &QPushButton::clicked, this, &W_PR_NOVY::NOVY_PROGRAM_DIALOG);
    connect(ui->NOVY_PODPROGRAM_DIALOG, &QPushButton::clicked, this, &W_PR_NOVY::NOVY_PODPROGRAM_DIALOG);
    connect(ui->NOVY_PRVOK_DIALOG, &QPushButton::clicked, this, &W_PR_NOVY::NOVY_PRVOK_DIALOG);
    connect(ui->FILEEXIT, &QPushButton::clicked, this, &W_PR_NOVY::FILEEXIT);
    // Runs after the buttons are connected, since it decides which of them stay enabled.
    POSTINIT();
}

W_PR_NOVY::~W_PR_NOVY() = default;

void W_PR_NOVY::POSTINIT()
{
    const auto& u = aUserInfo();
    const int k1 = u.DEF_KOD1;
    const int k2 = u.DEF_KOD2;
    const int k3 = u.DEF_KOD3;
    // By the level selected in the tree: a new node goes beside or below it.
    bool program = true, subprogram = false, element = false;
    // Nothing selected: only a program; a program: a program or a subprogram; a subprogram: a
    // subprogram or an element; an element: only an element. Any other combination of codes keeps
    // the program-only default.
    if (k1 != 0 && k2 == 0 && k3 == 0) {
        subprogram = true;
    } else if (k1 != 0 && k2 != 0 && k3 == 0) {
        program = false;
        subprogram = element = true;
    } else if (k1 != 0 && k2 != 0 && k3 != 0) {
        program = subprogram = false;
        element = true;
    }
    // Non-administrators never get the program button; a true VRATPRISTUPPODPROGRAM(k1) also takes
    // away the subprogram button.
    if (!rights_.administrator) {
        program = false;
        // Access granted below the program level: the user keeps to those subprograms.
        if (subprogram && k1 != 0 && model_.VRATPRISTUPPODPROGRAM(k1))
            subprogram = false;
    }
    // Read-only users and locked structures get nowhere in the editor either.
    if (!rights_.structureRefusal().isEmpty())
        program = subprogram = element = false;
    ui->NOVY_PROGRAM_DIALOG->setEnabled(program);
    ui->NOVY_PODPROGRAM_DIALOG->setEnabled(subprogram);
    ui->NOVY_PRVOK_DIALOG->setEnabled(element);
}

void W_PR_NOVY::choose(const QString& mode)
{
    model_.AKCIA(mode);
    // The opener is told while this chooser is still open; without an owner only AKCIA changes.
    if (owner_)
        owner_->NOVY_PR1();
    FILEEXIT();
}

void W_PR_NOVY::NOVY_PROGRAM_DIALOG() { choose(QStringLiteral("NOVY_PROGRAM")); }
void W_PR_NOVY::NOVY_PODPROGRAM_DIALOG() { choose(QStringLiteral("NOVY_PODPROGRAM")); }
void W_PR_NOVY::NOVY_PRVOK_DIALOG() { choose(QStringLiteral("NOVY_PRVOK")); }

void W_PR_NOVY::FILEEXIT()
{
    // The chooser ends Rejected even after a level was picked; the choice reaches the opener only
    // through NOVY_PR1 and AKCIA.
    done(QDialog::Rejected);
}

} // namespace pr::structure
