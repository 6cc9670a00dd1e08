/*
 * A dialog that renumbers the node selected in the tree. The constructor paints and lays out the
 * form, then POSTINIT fills it from DEF_KOD1..DEF_KOD3 and hides the levels the node lacks. BTN_OK
 * checks the number-change rights when it is pressed and passes the old and new codes to
 * ZMENAPROGRAMU on the opener's model. Only a successful change refreshes the owner's tree, is
 * reported and closes the dialog as Accepted; otherwise the dialog stays open with the typed
 * numbers. FILEEXIT closes it as Rejected.
 */
#include "structure/w_zmenaprogramu.h"
#include "ui_w_zmenaprogramu.h"

#include "core/messages/picturespecs.h"
#include "core/config/userinfo.h"
#include "platform/ui/palette.h"
#include "platform/ui/promptservice.h"
#include "structure/nodenumberchange.h"

#include <QPalette>

using pr::core::aUserInfo;

namespace pr::structure {

// model_ is a reference to the opener's model, not a copy, so the change uses that model's ROK.
W_ZMENAPROGRAMU::W_ZMENAPROGRAMU(QWidget* parent, C_PR_PROGRAM& model, StructureDialogOwner* owner,
                                 std::optional<StructureRights> rights)
    : QDialog(parent), ui(std::make_unique<Ui::W_ZMENAPROGRAMU>()), model_(model), owner_(owner), rights_(rights)
{
    ui->setupUi(this);
    setWindowTitle(QStringLiteral("Podrobnosti"));
    setModal(true);
    const QColor background(230, 237, 247);
    pr::ui::paintRole(this, QPalette::Window, background);
    for (QWidget* w : findChildren<QLabel*>())
        pr::ui::paintRole(w, QPalette::Window, background);
    pr::ui::paintRole(ui->GROUPBOX1, QPalette::Window, background);
    pr::ui::paintRole(ui->GROUPBOX2, QPalette::Window, background);
    pr::ui::paintRole(ui->FIXEDTEXT1, QPalette::WindowText, QColor(0, 0, 128));
    // Each of the three new-number fields gets the PICTURE_NUM3 field spec and a yellow base.
    for (pr::ui::FieldEdit* e : {ui->EDT_NOVYPROGRAM, ui->EDT_NOVYPODPROGRAM, ui->EDT_NOVYPRVOK}) {
        e->setFieldSpec(pr::core::pictureSpec(u"PICTURE_NUM3"));
        pr::ui::paintRole(e, QPalette::Base, QColor(255, 251, 151));
    }
    // The levels a node lacks are hidden but keep their place: the dialog
    // looks the same for a program, a subprogram and an element.
    for (QWidget* w : std::initializer_list<QWidget*>{ui->EDT_NOVYPODPROGRAM, ui->EDT_NOVYPRVOK, ui->FIXEDTEXT6,
                                                      ui->FIXEDTEXT7}) {
        // Only the hidden widget's space is kept: with setRetainSizeWhenHidden the layout does not
        // close up around it.
        QSizePolicy policy = w->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        w->setSizePolicy(policy);
    }
    // An empty current name takes the height of a filled one.
    for (QLabel* l : {ui->TXT_POVODNYPROGRAM, ui->TXT_POVODNYPODPROGRAM, ui->TXT_POVODNYPRVOK})
        l->setMinimumHeight(l->fontMetrics().height());
    // The lambda drops the checked argument of clicked and the bool that BTN_OK returns.
    connect(ui->BTN_OK, &QPushButton::clicked, this, [this] { BTN_OK(); });
    connect(ui->FILEEXIT, &QPushButton::clicked, this, &W_ZMENAPROGRAMU::FILEEXIT);
    // Runs last, after the size policies are set, so the hide() calls in POSTINIT keep each
    // widget's place.
    POSTINIT();
}

W_ZMENAPROGRAMU::~W_ZMENAPROGRAMU() = default;

// An empty field gives an empty string, and toInt turns that into 0.
int W_ZMENAPROGRAMU::EDT_NOVYPROGRAM() const { return ui->EDT_NOVYPROGRAM->value().toString().toInt(); }
void W_ZMENAPROGRAMU::EDT_NOVYPROGRAM(int value) { ui->EDT_NOVYPROGRAM->setValue(value); }
int W_ZMENAPROGRAMU::EDT_NOVYPODPROGRAM() const { return ui->EDT_NOVYPODPROGRAM->value().toString().toInt(); }
void W_ZMENAPROGRAMU::EDT_NOVYPODPROGRAM(int value) { ui->EDT_NOVYPODPROGRAM->setValue(value); }
int W_ZMENAPROGRAMU::EDT_NOVYPRVOK() const { return ui->EDT_NOVYPRVOK->value().toString().toInt(); }
void W_ZMENAPROGRAMU::EDT_NOVYPRVOK(int value) { ui->EDT_NOVYPRVOK->setValue(value); }

void W_ZMENAPROGRAMU::POSTINIT()
{
    const auto& u = aUserInfo();
    const int k1 = u.DEF_KOD1, k2 = u.DEF_KOD2, k3 = u.DEF_KOD3;
    // With no program selected, the labels and fields stay as the form left them.
    if (k1 <= 0)
        return;
    // Builds "number - description", with the description looked up in the working year. For the
    // node (3,5,0) the subprogram label reads "5 - " followed by the description of (3,5,0).
    const auto current = [&](int number, int a, int b, int c) {
        return QString::number(number) + QStringLiteral(" - ") + model_.VRATPOPISPROGRAMU(a, b, c, u.DEF_AKT_ROK);
    };
    ui->TXT_POVODNYPROGRAM->setText(current(k1, k1, 0, 0));
    // A program node: the two lower levels are set to 0 and hidden, so the new codes read (new
    // program, 0, 0).
    if (k2 <= 0) {
        for (pr::ui::FieldEdit* e : {ui->EDT_NOVYPODPROGRAM, ui->EDT_NOVYPRVOK}) {
            e->setValue(0);
            e->hide();
        }
        ui->FIXEDTEXT6->hide();
        ui->FIXEDTEXT7->hide();
        ui->EDT_NOVYPROGRAM->setFocus();
        return;
    }
    ui->TXT_POVODNYPODPROGRAM->setText(current(k2, k1, k2, 0));
    // The level above the renumbered one is prefilled with its current number. For (3,5,0) the
    // program field shows 3, the element is 0 and hidden, and the subprogram field takes focus.
    EDT_NOVYPROGRAM(k1);
    if (k3 <= 0) {
        EDT_NOVYPRVOK(0);
        ui->EDT_NOVYPRVOK->hide();
        ui->FIXEDTEXT7->hide();
        ui->EDT_NOVYPODPROGRAM->setFocus();
        return;
    }
    ui->TXT_POVODNYPRVOK->setText(current(k3, k1, k2, k3));
    EDT_NOVYPODPROGRAM(k2);
    ui->EDT_NOVYPRVOK->setFocus();
}

bool W_ZMENAPROGRAMU::BTN_OK()
{
    // Rights given at construction take precedence; otherwise the settings are read again at each
    // press.
    const StructureRights rights = rights_ ? *rights_ : StructureRights::fromSettings();
    if (const QString refusal = rights.numberChangeRefusal(); !refusal.isEmpty()) {
        pr::ui::informationBox(kRightsCaption, refusal, this);
        return false;
    }
    const auto& u = aUserInfo();
    // The old codes come from the user info at this press. On false the dialog stays open with the
    // numbers as typed.
    if (!ZMENAPROGRAMU(model_, {u.DEF_KOD1, u.DEF_KOD2, u.DEF_KOD3},
                       {EDT_NOVYPROGRAM(), EDT_NOVYPODPROGRAM(), EDT_NOVYPRVOK()}))
        return false;
    // owner_ may be null; then no tree is refreshed.
    if (owner_)
        owner_->REFRESTREEVIEWPROGRAM();
    pr::ui::informationBox(kNumberChangeCaption, QStringLiteral("Prečíslovanie programu bolo úspešňe ukončené."),
                           this);
    done(QDialog::Accepted);
    return true;
}

void W_ZMENAPROGRAMU::FILEEXIT()
{
    done(QDialog::Rejected);
}

} // namespace pr::structure
