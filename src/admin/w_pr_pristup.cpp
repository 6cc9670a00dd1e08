/*
 * Manages which nodes of the working year one employee may see. The constructor fills the left
 * tree with the whole structure through REFRESTREEVIEWPROGRAM. REFRESTREEVIEWPROGRAM1 fills the
 * right tree with the nodes granted to login_, which SID_ZAM sets. Each command first calls
 * takeNode, which remembers the chosen code for the next tree fill, then points the shared
 * C_PR_ADRESY record at login_ before it writes. While the window lives, the record's messages are
 * owned by this window; the destructor hands them back to the list. done reloads the list once,
 * however the window closes.
 */
#include "admin/w_pr_pristup.h"
#include "ui_w_pr_pristup.h"

#include "admin/accessrules.h"
#include "admin/adminsql.h"
#include "admin/c_pr_adresy.h"
#include "admin/codelistwindow.h"
#include "admin/structuretree.h"
#include "admin/w_pristup.h"
#include "core/config/userinfo.h"
#include "core/messages/messages.h"
#include "core/shell/codelistmenus.h"
#include "core/shell/images.h"
#include "platform/ui/palette.h"

namespace pr::admin {

using pr::structure::NodeKey;

namespace {

const QColor kBackground(188, 220, 239);
const QString kTreeError = QStringLiteral("Naplnenie TREEVIEW ");

// Builds one TreeRow per result row, from the top to eof, keyed by KOD1/KOD2/KOD3. PAR1 is read
// only when withKind is set, because only the granted-nodes query selects it.
QList<TreeRow> rowsOf(pr::sql::SqlSelect& result, bool withKind)
{
    QList<TreeRow> rows;
    rows.reserve(result.rowCount());
    for (result.goTop(); !result.eof(); result.skip()) {
        rows.append({{int(result.integer(u"KOD1")), int(result.integer(u"KOD2")), int(result.integer(u"KOD3"))},
                     result.text(u"POPIS"),
                     withKind ? result.text(u"PAR1") : QString()});
    }
    return rows;
}

} // namespace

W_PR_PRISTUP::W_PR_PRISTUP(CodeListWindow* owner, C_PR_ADRESY& record)
    : QDialog(owner), ui(std::make_unique<Ui::W_PR_PRISTUP>()), owner_(owner), record_(record),
      year_(pr::core::aUserInfo().DEF_AKT_ROK)
{
    ui->setupUi(this);
    // Both trees get the colour on their Base role, which covers their item area; the window and
    // the text widgets get it on Window.
    for (QWidget* w : {static_cast<QWidget*>(this), static_cast<QWidget*>(ui->TREEVIEWPROGRAM),
                       static_cast<QWidget*>(ui->TREEVIEWPROGRAM1), static_cast<QWidget*>(ui->TXT_MENO_PRACOVNIKA),
                       static_cast<QWidget*>(ui->FIXEDTEXT1)})
        pr::ui::paintRole(w, w == ui->TREEVIEWPROGRAM || w == ui->TREEVIEWPROGRAM1 ? QPalette::Base : QPalette::Window,
                          kBackground);
    setWindowIcon(pr::core::OPENBOOK());
    // Gives the right tree its context menu for setting a node's kind.
    new pr::core::MENU_PR_PRISTUP(this, ui->TREEVIEWPROGRAM1);
    connect(ui->BTN_POVOL, &QPushButton::clicked, this, &W_PR_PRISTUP::BTN_POVOL);
    connect(ui->BTN_ZAKAZ, &QPushButton::clicked, this, &W_PR_PRISTUP::BTN_ZAKAZ);
    connect(ui->ZMENAPRISTUPU, &QPushButton::clicked, this, &W_PR_PRISTUP::ZMENAPRISTUPU);
    connect(ui->FILEEXIT, &QPushButton::clicked, this, &W_PR_PRISTUP::FILEEXIT);
    // Messages from the record's operations appear over this window until the destructor gives
    // them back to owner_.
    record_.setMessageOwner(this);
    // Only the structure is read here; the granted nodes are read by REFRESTREEVIEWPROGRAM1.
    prepared_ = REFRESTREEVIEWPROGRAM();
}

W_PR_PRISTUP::~W_PR_PRISTUP()
{
    record_.setMessageOwner(owner_);
}

pr::mainwindow::MAILTREEVIEW* W_PR_PRISTUP::TREEVIEWPROGRAM() const
{
    return ui->TREEVIEWPROGRAM;
}

pr::mainwindow::MAILTREEVIEW* W_PR_PRISTUP::TREEVIEWPROGRAM1() const
{
    return ui->TREEVIEWPROGRAM1;
}

// The login goes into the record as well as the member, so later writes target this employee. For
// example, "user1" with the name "Name" shows "Name (user1)", and with an empty name it shows just
// "user1".
void W_PR_PRISTUP::SID_ZAM(const QString& login, const QString& name)
{
    login_ = login;
    record_.C_ID_ZAM(login);
    ui->TXT_MENO_PRACOVNIKA->setText(name.isEmpty() ? login : name + QStringLiteral(" (") + login + QLatin1Char(')'));
}

bool W_PR_PRISTUP::REFRESTREEVIEWPROGRAM()
{
    AdminSql sql(this);
    auto result = sql.read(
        QStringLiteral("select KOD1,KOD2,KOD3,POPIS from pr_program  WHERE ROK = ? order by KOD1,KOD2,KOD3 "), {year_},
        kTreeError);
    if (!result)
        return false;
    // A year without structure leaves the tree as it was.
    if (result->rowCount() > 0)
        fillStructureTree(ui->TREEVIEWPROGRAM, rowsOf(*result, false), false, !pr::core::aUserInfo().DEF_PRIVILEG,
                          remembered_);
    return true;
}

// Reads only the nodes of year_ that pr_pristup grants to login_, each with its par1 kind. Unlike
// the structure tree, an empty result is still passed on, so the tree empties once the last grant
// is revoked.
bool W_PR_PRISTUP::REFRESTREEVIEWPROGRAM1()
{
    AdminSql sql(this);
    auto result = sql.read(
        QStringLiteral("select pr_program.KOD1,pr_program.KOD2,pr_program.KOD3,pr_program.POPIS,pr_pristup.par1 "
                       "from pr_program,pr_pristup  WHERE pr_program.ROK = ? AND pr_program.KOD1 = pr_pristup.KOD1 "
                       " AND pr_program.KOD2 = pr_pristup.KOD2  AND pr_program.KOD3 = pr_pristup.KOD3 "
                       " AND pr_program.ROK = pr_pristup.ROK  AND pr_pristup.ID_ZAM = ? "
                       " order by pr_program.KOD1,pr_program.KOD2,pr_program.KOD3 "),
        {year_, login_}, kTreeError);
    if (!result)
        return false;
    fillStructureTree(ui->TREEVIEWPROGRAM1, rowsOf(*result, true), true, true, remembered_);
    return true;
}

// An empty code leaves remembered_ unchanged, so a click on nothing keeps the previously
// remembered node.
QString W_PR_PRISTUP::takeNode(const pr::mainwindow::MAILTREEVIEW* tree)
{
    const QString code = selectedNodeCode(tree);
    if (!code.isEmpty())
        remembered_ = code;
    return code;
}

void W_PR_PRISTUP::BTN_POVOL()
{
    const QString code = takeNode(ui->TREEVIEWPROGRAM);
    if (code.isEmpty())
        return;
    // The record is shared with the list window, so the login is set again before each write.
    record_.C_ID_ZAM(login_);
    record_.INSERT_SQL_PR_PRISTUP(pr::structure::keyOfTreeCode(code), year_);
    REFRESTREEVIEWPROGRAM1();
}

// A nonzero kod2 means the parent is a subprogram. For example, (3,2,0) asks about "Podprogram
// 3.2" and (3,0,0) asks about "Program 3". Only the answer "ANO" counts as yes.
bool W_PR_PRISTUP::revokeParentToo(const QString& parentCode)
{
    const NodeKey parent = pr::structure::keyOfTreeCode(parentCode);
    const QString text =
        parent.kod2 != 0
            ? QStringLiteral("Podprogram %1.%2 nebude mať povolený žiadny prvok, zamestnanec by tak videl všetky "
                             "jeho prvky. Zakázať aj podprogram ?")
                  .arg(parent.kod1)
                  .arg(parent.kod2)
            : QStringLiteral("Program %1 nebude mať povolený žiadny podprogram, zamestnanec by tak videl všetky "
                             "jeho podprogramy. Zakázať aj program ?")
                  .arg(parent.kod1);
    return pr::core::POTVRDOK(QStringLiteral("Zákaz prístupu"), text) == u"ANO";
}

void W_PR_PRISTUP::BTN_ZAKAZ()
{
    const QString code = takeNode(ui->TREEVIEWPROGRAM1);
    if (code.isEmpty())
        return;
    record_.C_ID_ZAM(login_);
    // A failed read of the grants stops the command before anything is deleted.
    const auto granted = record_.grantedNodes(year_);
    if (!granted)
        return;
    NodeKey top = pr::structure::keyOfTreeCode(code);
    // The loop climbs while the current top would leave its parent without granted children and
    // the user agrees. For example, when revoking 3.2.5, the only grant under 3.2, it asks about
    // 3.2. If the user says yes, it then asks about program 3 when 3.2 is its only granted
    // subprogram. The first "no" stops the climb, and one delete removes the highest node reached.
    while (const auto parent = parentLeftOpen(*granted, top)) {
        if (!revokeParentToo(*pr::structure::treeCodeOf(parent->kod1, parent->kod2, parent->kod3)))
            break;
        top = *parent;
    }
    record_.DELETE_SQL_PR_PRISTUP({top}, year_);
    REFRESTREEVIEWPROGRAM1();
}

void W_PR_PRISTUP::ZMENAPRISTUPU()
{
    const QString code = takeNode(ui->TREEVIEWPROGRAM1);
    if (code.isEmpty())
        return;
    record_.C_ID_ZAM(login_);
    // The constructor writes the node into the shared record and reads its kind. The dialog is
    // shown only when that read found the grant.
    W_PRISTUP dialog(this, code);
    if (dialog.isPrepared())
        dialog.exec();
}

void W_PR_PRISTUP::FILEEXIT()
{
    accept();
}

// closing_ makes the reload run once, even if done is reached again.
void W_PR_PRISTUP::done(int result)
{
    // However the window closes, the list shows what is stored, back on the
    // employee's row.
    if (!closing_) {
        closing_ = true;
        // owner_ is a QPointer, so an owner that is already gone is skipped. The row is restored
        // only when the reload succeeded.
        if (owner_ && owner_->REFRESOKNA())
            owner_->NASTAVRECNO(record_.C_RECNO());
    }
    QDialog::done(result);
}

} // namespace pr::admin
