/*
 * Creates users of the accounting database and keeps a privileged session for that work. BTN_NOVY
 * begins the session and switches to entry state through ZOBRAZBTN. BTN_OK copies the passwords
 * out, wipes the fields and hands the copies to createTypedUser. That method checks the name and
 * passwords, then ZAPISNEWUSER uses UserCreation with the server principals from services_.server.
 * By default those principals exist only on a SQL Server connection. Choosing another user reloads
 * the function lists through REFRESOKNA. done wipes the fields and restores the session once, then
 * asks the parent to refill its logins.
 */
#include "admin/w_users.h"
#include "ui_w_users.h"

#include "admin/adminright.h"
#include "admin/adminsql.h"
#include "admin/admintables.h"
#include "admin/loginname.h"
#include "admin/secrets.h"
#include "admin/serverprincipals.h"
#include "admin/usercreation.h"
#include "core/config/userinfo.h"
#include "platform/sql/connection.h"
#include "platform/ui/fieldinput.h"
#include "platform/ui/commandrouter.h"
#include "platform/ui/promptservice.h"

namespace pr::admin {

namespace {

const QString kNew = QStringLiteral("NOVY");
const QString kBack = QStringLiteral("NAVRAT");
const QString kWarning = QStringLiteral("Upozornenie");

// Returns null when there is no connection or the engine is not SQL Server. ZAPISNEWUSER then
// reports that no server logins are made.
std::unique_ptr<ServerPrincipals> principalsOfConnection(QWidget* owner)
{
    const pr::sql::Connection* conn = pr::core::aUserInfo().SPOJENIE;
    if (conn && conn->engine() == pr::sql::Engine::SqlServer)
        return std::make_unique<TsqlServerPrincipals>(owner);
    return nullptr;
}

} // namespace

W_USERS::W_USERS(QWidget* owner, Services services)
    : QDialog(owner), ui(std::make_unique<Ui::W_USERS>()), services_(std::move(services)),
      session_(services_.login)
{
    ui->setupUi(this);
    pr::ui::guardTextInput(this);
    // The default factory captures this, so it is usable only while the window lives.
    if (!services_.server)
        services_.server = [this] { return principalsOfConnection(this); };
    // Both lists start hidden and appear only when REFRESOKNA finds rows for them.
    defineList(ui->W_AUTOR_ZAK, false);
    defineList(ui->W_AUTOR_POV, true);
    connect(ui->BTN_NOVY, &QPushButton::clicked, this, &W_USERS::BTN_NOVY);
    connect(ui->BTN_OK, &QPushButton::clicked, this, &W_USERS::BTN_OK);
    connect(ui->BTN_NULL, &QPushButton::clicked, this, &W_USERS::BTN_NULL);
    connect(ui->BTN_NAVRAT, &QPushButton::clicked, this, &W_USERS::BTN_NAVRAT);
    connect(ui->BTNALLPOV, &QPushButton::clicked, this, &W_USERS::BTNALLPOV);
    connect(ui->BTNALLZAK, &QPushButton::clicked, this, &W_USERS::BTNALLZAK);
    // The user marked in the list, not the row the list's focus stands on:
    // a list that gets the focus puts it on its first row without marking it.
    connect(ui->UZIVATELM, &QListWidget::itemSelectionChanged, this, [this] { REFRESOKNA(); });
    // ZOBRAZBTN comes first to hide the entry widgets. NAPLNAUSER fills the list with signals
    // blocked, so REFRESOKNA is called explicitly afterwards.
    ZOBRAZBTN(kBack);
    NAPLNAUSER();
    REFRESOKNA();
}

W_USERS::~W_USERS()
{
    wipePasswords();
}

// The rights check comes before construction, so a refused user never sees the window. The window
// lives on the stack for the modal loop.
void W_USERS::run(QWidget* owner)
{
    if (!ADMINRIGHT(owner))
        return;
    W_USERS window(owner);
    window.exec();
}

QString W_USERS::UZIVATELM() const
{
    const QList<QListWidgetItem*> marked = ui->UZIVATELM->selectedItems();
    return marked.isEmpty() ? QString() : marked.first()->text();
}

// Uses an exact text match; a user not in the list clears the selection.
void W_USERS::UZIVATELM(const QString& user)
{
    const auto found = ui->UZIVATELM->findItems(user, Qt::MatchExactly);
    if (found.isEmpty())
        ui->UZIVATELM->clearSelection();
    else
        ui->UZIVATELM->setCurrentItem(found.first());
}

QString W_USERS::EDITUSER() const
{
    return ui->EDITUSER->text();
}

void W_USERS::EDITUSER(const QString& text)
{
    ui->EDITUSER->setText(text);
}

// Entry state is read from the name field's visibility, which only ZOBRAZBTN sets.
bool W_USERS::isEntryState() const
{
    return !ui->EDITUSER->isHidden();
}

void W_USERS::ZOBRAZBTN(const QString& mode)
{
    // Any mode other than "NOVY" is the list state, and leaving entry clears the name and both
    // passwords.
    const bool entry = mode == kNew;
    if (!entry) {
        ui->EDITUSER->clear();
        wipePasswords();
    }
    for (QWidget* w : {static_cast<QWidget*>(ui->EDITUSER), static_cast<QWidget*>(ui->BTN_OK),
                       static_cast<QWidget*>(ui->BTN_NULL), static_cast<QWidget*>(ui->EDITHESLO),
                       static_cast<QWidget*>(ui->EDITHESLO2)})
        w->setVisible(entry);
    ui->BTN_NOVY->setVisible(!entry);
}

void W_USERS::wipePasswords()
{
    for (QLineEdit* field : {ui->EDITHESLO, ui->EDITHESLO2}) {
        // The field is cleared before its copy is wiped.
        QString text = field->text();
        field->clear();
        wipe(text);
    }
}

void W_USERS::NAPLNAUSER()
{
    // The chosen user is kept so it can be selected again after the reload. The signal blocker
    // stops clear and addItem from starting a list refresh for each change.
    const QString chosen = UZIVATELM();
    const QSignalBlocker quiet(ui->UZIVATELM);
    const auto users = accountingTable(QStringLiteral("A_USER"), this);
    // The list is cleared even when the table name cannot be found, so a failed read leaves it
    // empty rather than stale.
    ui->UZIVATELM->clear();
    if (!users)
        return;
    AdminSql sql(this);
    auto rows = sql.read(QStringLiteral("select uzivatel from ") + *users + QStringLiteral(" ORDER BY UZIVATEL"), {},
                         QStringLiteral("Výber z tabuľky A_USER -  "));
    if (!rows)
        return;
    for (rows->goTop(); !rows->eof(); rows->skip())
        ui->UZIVATELM->addItem(rows->text(u"UZIVATEL").trimmed());
    UZIVATELM(chosen);
}

void W_USERS::BTN_NOVY()
{
    // If the privileged login is refused or fails, the window falls back to the list state.
    if (!session_.begin(this)) {
        ZOBRAZBTN(kBack);
        return;
    }
    ZOBRAZBTN(kNew);
    ui->EDITUSER->setFocus();
}

void W_USERS::BTN_NULL()
{
    ZOBRAZBTN(kBack);
}

void W_USERS::BTN_OK()
{
    // The name field stands only after an accepted privileged login.
    if (!session_.active() || !isEntryState())
        return;
    // The passwords leave their fields at once, whatever follows.
    QString password = ui->EDITHESLO->text();
    QString repeated = ui->EDITHESLO2->text();
    wipePasswords();
    createTypedUser(password, repeated);
    wipe(password);
    wipe(repeated);
}

void W_USERS::createTypedUser(const QString& password, const QString& repeated)
{
    const QString typed = EDITUSER();
    if (typed.trimmed().isEmpty()) {
        pr::ui::informationBox(kWarning, QStringLiteral("Prázdny užívateľ nebude vytvorený!"), this);
        ZOBRAZBTN(kBack);
        return;
    }
    // A login that differs from the lowercased, trimmed input only brings a notice, and creation
    // continues with the converted login.
    const QString login = loginNameOf(typed);
    if (login != typed.toLower().trimmed())
        pr::ui::informationBox(QStringLiteral("Upozornenie - užívateľ bude vytvorený bez diaktritiky"),
                               QStringLiteral("Nesprávne zadaný užívateľ - ") + typed.trimmed()
                                   + QStringLiteral("    /    ") + login,
                               this);
    // Unlike an empty name, a refused name keeps entry state so it can be corrected.
    if (!isAllowedLoginName(login)) {
        pr::ui::informationBox(kWarning,
                               QStringLiteral("Meno užívateľa môže obsahovať len malé písmená, číslice, medzery a "
                                              "znaky _ . - ` a začínať písmenom, číslicou alebo znakom _."),
                               this);
        return;
    }
    const QString problem = passwordProblem(password, repeated);
    if (!problem.isEmpty()) {
        pr::ui::informationBox(kWarning, problem, this);
        // The password fields were already cleared in BTN_OK, so both must be typed again.
        ui->EDITHESLO->setFocus();
        return;
    }
    if (!ZAPISNEWUSER(login, password))
        return;
    // After success, the list is reloaded and the new login is selected so its function lists
    // show.
    ZOBRAZBTN(kBack);
    NAPLNAUSER();
    UZIVATELM(login);
    REFRESOKNA();
}

bool W_USERS::ZAPISNEWUSER(const QString& login, const QString& password)
{
    // server may be null; UserCreation then works on the tables alone, which is what the notice at
    // the end reports.
    std::unique_ptr<ServerPrincipals> server = services_.server();
    UserCreation creation(this, server.get());
    const auto free = creation.isFree(login);
    // An empty optional means the check itself failed; no message is added here.
    if (!free)
        return false;
    if (!*free) {
        pr::ui::informationBox(QStringLiteral("UPOZORNENIE"),
                               QStringLiteral("Užívateľ ") + EDITUSER().trimmed() + QStringLiteral(" už existuje!"),
                               this);
        ZOBRAZBTN(kBack);
        return false;
    }
    if (!creation.create(login, password))
        return false;
    if (!server)
        pr::ui::informationBox(QStringLiteral("Nový užívateľ"),
                               QStringLiteral("Užívateľ %1 bol zapísaný do tabuliek A_USER a A_PRISTUP. Vložená "
                                              "databáza nemá prihlasovacie mená servera, tie sa nevytvárajú.")
                                   .arg(login),
                               this);
    return true;
}

void W_USERS::BTN_NAVRAT()
{
    accept();
}

void W_USERS::done(int result)
{
    // closing_ keeps the wipe, the session restore and the parent call from running twice.
    if (!closing_) {
        closing_ = true;
        wipePasswords();
        session_.restore();
        // A login made here can be chosen in the employee dialog at once.
        pr::ui::CommandRouter::call(parentWidget(), "NAPLN_CMB_ID_ZAM");
    }
    QDialog::done(result);
}

} // namespace pr::admin
