/*
 * The employee dialog binds its controls to the list's C_PR_ADRESY record. POSTINIT fills the
 * login combo from A_USER and, except for a new employee, copies the record into the controls.
 * BTN_OK asks for confirmation, then save runs the mode's statement, first copying the controls
 * into the record for a new employee or a change. While the dialog lives the record reports to it;
 * the destructor hands the record back to the list.
 */
#include "admin/w_pr_adresy_dialog.h"
#include "ui_w_pr_adresy_dialog.h"

#include "admin/accessrules.h"
#include "admin/adminright.h"
#include "admin/admintables.h"
#include "admin/adminsql.h"
#include "admin/c_pr_adresy.h"
#include "admin/codelistwindow.h"
#include "admin/w_users.h"
#include "core/messages/messages.h"
#include "platform/ui/fieldinput.h"
#include "platform/ui/palette.h"
#include "platform/ui/promptservice.h"

namespace pr::admin {

namespace {

const QString kNew = QStringLiteral("NOVY");
const QString kChange = QStringLiteral("ZMENA");
const QString kDelete = QStringLiteral("VYMAZ");
const QString kCheckCaption = QStringLiteral("Kontrola údajov");

} // namespace

W_PR_ADRESY_DIALOG::W_PR_ADRESY_DIALOG(CodeListWindow* owner, C_PR_ADRESY& record)
    : QDialog(owner), ui(std::make_unique<Ui::W_PR_ADRESY_DIALOG>()), owner_(owner), record_(record)
{
    ui->setupUi(this);
    pr::ui::guardTextInput(this);
    for (QWidget* label : {ui->FIXEDTEXT1, ui->FIXEDTEXT2})
        pr::ui::paintRole(label, QPalette::Window, Qt::white);
    connect(ui->BTN_OK, &QPushButton::clicked, this, &W_PR_ADRESY_DIALOG::BTN_OK);
    connect(ui->BTN_USERS, &QPushButton::clicked, this, &W_PR_ADRESY_DIALOG::BTN_USERS);
    connect(ui->FILEEXIT, &QPushButton::clicked, this, &W_PR_ADRESY_DIALOG::FILEEXIT);
    POSTINIT();
}

W_PR_ADRESY_DIALOG::~W_PR_ADRESY_DIALOG()
{
    // owner_ is a QPointer, so it is null here when the list window is already gone.
    record_.setMessageOwner(owner_);
}

QString W_PR_ADRESY_DIALOG::CMB_ID_ZAM() const
{
    return ui->CMB_ID_ZAM->currentText();
}

void W_PR_ADRESY_DIALOG::CMB_ID_ZAM(const QString& login)
{
    // For example, a login "NOVAK" missing from the items is appended and chosen. An empty login
    // that is not found leaves index -1, so nothing is chosen.
    int index = ui->CMB_ID_ZAM->findText(login);
    // A login the accounting database no longer knows still shows.
    if (index < 0 && !login.isEmpty()) {
        ui->CMB_ID_ZAM->addItem(login);
        index = ui->CMB_ID_ZAM->count() - 1;
    }
    ui->CMB_ID_ZAM->setCurrentIndex(index);
}

QString W_PR_ADRESY_DIALOG::POPIS_ZAM() const
{
    return ui->POPIS_ZAM->text();
}

void W_PR_ADRESY_DIALOG::POPIS_ZAM(const QString& name)
{
    ui->POPIS_ZAM->setText(name);
}

bool W_PR_ADRESY_DIALOG::CHB_TEXT() const
{
    return ui->CHB_TEXT->isChecked();
}

void W_PR_ADRESY_DIALOG::CHB_TEXT(bool on)
{
    ui->CHB_TEXT->setChecked(on);
}

bool W_PR_ADRESY_DIALOG::CHB_CISLO() const
{
    return ui->CHB_CISLO->isChecked();
}

void W_PR_ADRESY_DIALOG::CHB_CISLO(bool on)
{
    ui->CHB_CISLO->setChecked(on);
}

void W_PR_ADRESY_DIALOG::POSTINIT()
{
    record_.setMessageOwner(this);
    NAPLN_CMB_ID_ZAM();
    const QString mode = record_.C_AKCIA();
    // A new employee starts with no login chosen, an empty name and both boxes clear.
    if (mode == kNew) {
        ui->CMB_ID_ZAM->setCurrentIndex(-1);
        POPIS_ZAM(QString());
        CHB_TEXT(false);
        CHB_CISLO(false);
        return;
    }
    SELECT_PR_ADRESY();
    // The login cannot change on an existing employee; on delete the name is locked too.
    ui->CMB_ID_ZAM->setEnabled(false);
    if (mode == kDelete)
        ui->POPIS_ZAM->setEnabled(false);
}

bool W_PR_ADRESY_DIALOG::NAPLN_CMB_ID_ZAM()
{
    const auto users = accountingTable(QStringLiteral("A_USER"), this);
    if (!users)
        return false;
    AdminSql sql(this);
    auto logins = sql.read(QStringLiteral("Select UZIVATEL FROM ") + *users + QStringLiteral(" ORDER BY UZIVATEL"), {},
                           QStringLiteral("Výber z tabuľky A_USER -  "));
    if (!logins)
        return false;
    // The shown login is read before clear() so it survives the refill. When nothing was chosen,
    // index -1 keeps the combo empty instead of on its first item.
    const QString shown = CMB_ID_ZAM();
    const bool chosen = ui->CMB_ID_ZAM->currentIndex() >= 0;
    ui->CMB_ID_ZAM->clear();
    for (logins->goTop(); !logins->eof(); logins->skip())
        ui->CMB_ID_ZAM->addItem(logins->text(u"UZIVATEL").trimmed());
    if (chosen)
        CMB_ID_ZAM(shown);
    else
        ui->CMB_ID_ZAM->setCurrentIndex(-1);
    return true;
}

void W_PR_ADRESY_DIALOG::SELECT_PR_ADRESY()
{
    CMB_ID_ZAM(record_.C_ID_ZAM().trimmed());
    POPIS_ZAM(record_.C_POPIS_ZAM());
    // employeeBoxes splits the stored kind into the two boxes.
    const KindBoxes boxes = employeeBoxes(record_.C_PAR1());
    CHB_TEXT(boxes.texts);
    CHB_CISLO(boxes.budget);
}

void W_PR_ADRESY_DIALOG::UPDATE_PR_ADRESY()
{
    record_.C_ID_ZAM(CMB_ID_ZAM().trimmed());
    record_.C_POPIS_ZAM(POPIS_ZAM().trimmed());
    // ORGSTR1 is cleared on every new employee or change.
    record_.C_ORGSTR1(QString());
    // With neither box ticked a change keeps the stored kind, a new
    // employee gets both.
    const QString stored = record_.C_AKCIA() == kNew ? QString() : record_.C_PAR1();
    record_.C_PAR1(employeeKind({CHB_TEXT(), CHB_CISLO()}, stored));
}

bool W_PR_ADRESY_DIALOG::KONTROLASPRAVNOSTI()
{
    // Both checks use trimmed text, so a login or name of only spaces counts as missing. Only the
    // first missing field is reported.
    if (CMB_ID_ZAM().trimmed().isEmpty()) {
        pr::ui::informationBox(kCheckCaption, QStringLiteral("Nie je určené prihlasovacie meno ..."), this);
        return false;
    }
    if (POPIS_ZAM().trimmed().isEmpty()) {
        pr::ui::informationBox(kCheckCaption, QStringLiteral("Nie je určený popis zamestnanca ..."), this);
        return false;
    }
    return true;
}

void W_PR_ADRESY_DIALOG::BTN_OK()
{
    const QString mode = record_.C_AKCIA();
    QString question;
    // Any other mode returns before asking, and nothing is saved.
    if (mode == kNew)
        question = QStringLiteral("Potvrďte správnosť údajov");
    else if (mode == kChange)
        question = QStringLiteral("Skutočne chcete zaznamenať prevedené zmeny");
    else if (mode == kDelete)
        question = QStringLiteral("Skutočne chcete vymazať ");
    else
        return;
    // Only the answer "ANO" goes on; anything else leaves the dialog open as it was.
    if (pr::core::POTVRDOK(QString(), question) != u"ANO")
        return;
    if (save())
        FILEEXIT();
}

bool W_PR_ADRESY_DIALOG::save()
{
    // A refusal is told once, before any check of the input.
    if (!ADMINRIGHT(this))
        return false;
    const QString mode = record_.C_AKCIA();
    // Deletion skips the input checks: the controls show the stored row and are locked.
    if (mode == kDelete)
        return record_.DELETE_SQL_PR_ADRESY();
    if (!KONTROLASPRAVNOSTI())
        return false;
    if (mode == kChange) {
        UPDATE_PR_ADRESY();
        return record_.UPDATE_SQL_PR_ADRESY();
    }
    // Only a new employee is checked for an existing login, and this happens before the record is
    // overwritten with the input.
    if (!record_.KONTROLA_EXISTUJE(CMB_ID_ZAM().trimmed()))
        return false;
    UPDATE_PR_ADRESY();
    if (record_.INSERT_SQL_PR_ADRESY())
        return true;
    // Only a failed insert adds this message; the other paths return the record's own result.
    pr::ui::errorBox(QStringLiteral("CHYBA pri zápise"), QStringLiteral("Opakujte operáciu ..."), this);
    return false;
}

void W_PR_ADRESY_DIALOG::BTN_USERS()
{
    W_USERS::run(this);
}

void W_PR_ADRESY_DIALOG::FILEEXIT()
{
    // The row is set only when the list's reload succeeded.
    if (owner_ && owner_->REFRESOKNA())
        owner_->NASTAVRECNO(record_.C_RECNO());
    accept();
}

} // namespace pr::admin
