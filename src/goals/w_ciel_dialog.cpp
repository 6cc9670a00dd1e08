/*
 * Edits one goal record in a text editor window. The constructor builds the form and runs
 * POSTINIT. For a new goal, POSTINIT takes the place from newRowPlace; for a change, delete or
 * view, it loads the record and marks the dialog unprepared if that fails. ZAPIS checks the rights
 * against those taken at opening, copies the form into record_, inserts, updates or deletes, and
 * commits. finishSave then asks the window in DEF_AKT_OKNO to refill and the start window to
 * refresh its text, and closes. open creates the window under the editors' modeless parent.
 */
#include "goals/w_ciel_dialog.h"
#include "ui_w_ciel_dialog.h"

#include "goals/w_ukazovatel_dialog.h"
#include "platform/ui/palette.h"

#include "core/config/userinfo.h"
#include "platform/ui/commandrouter.h"
#include "platform/ui/promptservice.h"
#include "platform/ui/richeditor.h"
#include "structure/nodewriteaccess.h"
#include "structure/w_pr_program.h"

using pr::core::aUserInfo;

namespace pr::goals {

using dialogs::kChange;
using dialogs::kDelete;
using dialogs::kNew;
using dialogs::kView;

W_CIEL_DIALOG::W_CIEL_DIALOG(QWidget* owner, const QString& id, const QString& mode)
    : TextEditorWindow(owner), ui(dialogs::setUpForm<Ui::W_CIEL_DIALOG>(this))
{
    attachForm(ui->centralwidget, ui->headerBox, ui->POPIS, ui->SKR_POPIS, true);
    pr::ui::paintRole(ui->centralwidget, QPalette::Window, QColor(200, 227, 241));
    pr::ui::paintRole(ui->FIXEDTEXT8, QPalette::Window, QColor(110, 178, 223));
    pr::ui::paintRole(ui->FIXEDTEXT8, QPalette::WindowText, QColor(0, 0, 64));
    pr::ui::paintRole(ui->FIXEDTEXT10, QPalette::Window, QColor(200, 227, 241));

    connect(ui->ZAPIS, &QPushButton::clicked, this, &W_CIEL_DIALOG::ZAPIS);
    connect(ui->FILEEXIT, &QPushButton::clicked, this, &TextEditorWindow::FILEEXIT);
    connect(ui->RTFSAVE, &QPushButton::clicked, this, &TextEditorWindow::RTFSAVE);
    connect(ui->FILEOPEN, &QPushButton::clicked, this, &TextEditorWindow::FILEOPEN);

    POSTINIT(id, mode);
}

W_CIEL_DIALOG::~W_CIEL_DIALOG() = default;

W_CIEL_DIALOG* W_CIEL_DIALOG::open(const QString& id, const QString& mode)
{
    return openPrepared(new W_CIEL_DIALOG(pr::mainwindow::editors::modelessParent(), id, mode));
}

// ---------------------------------------------------------------------------
// Form

QString W_CIEL_DIALOG::CMB_CAS() const
{
    const int at = ui->CMB_CAS->currentIndex();
    // With no matching item, the index is -1 and the stored letter is returned. A type outside K,
    // S and V loaded by SELECT_PR_CIEL is therefore written back unchanged.
    return at >= 0 ? ui->CMB_CAS->itemData(at).toString() : storedType_;
}

void W_CIEL_DIALOG::CMB_CAS(const QString& letter)
{
    storedType_ = letter.trimmed();
    // findData gives -1 for an unknown letter, which leaves no item selected.
    ui->CMB_CAS->setCurrentIndex(ui->CMB_CAS->findData(storedType_));
}

void W_CIEL_DIALOG::NAPLN_CMB_CAS()
{
    // Listed by their text, as the sorted list showed them.
    ui->CMB_CAS->clear();
    ui->CMB_CAS->addItem(QStringLiteral("Krátkodobý"), QStringLiteral("K"));
    ui->CMB_CAS->addItem(QStringLiteral("Strednodobý"), QStringLiteral("S"));
    ui->CMB_CAS->addItem(QStringLiteral("Výstupový"), QStringLiteral("V"));
}

void W_CIEL_DIALOG::NULUJ_PR_CIEL()
{
    SKR_POPIS(QString());
    ui->POPIS->clear();
}

void W_CIEL_DIALOG::UPDATE_PR_CIEL()
{
    // The node comes from the header, not from node_; the year comes from year_.
    const pr::structure::NodeKey codes = header().codes();
    record_.KOD1(codes.kod1);
    record_.KOD2(codes.kod2);
    record_.KOD3(codes.kod3);
    record_.ROK(year_);
    record_.SKR_POPIS(SKR_POPIS());
    record_.POPIS(POPIS());
    record_.POPIS_TXT(ui->POPIS->plainTextCrLf());
    record_.TYP(CMB_CAS());
}

void W_CIEL_DIALOG::SELECT_PR_CIEL()
{
    // The header shows the record's own node and year, which POSTINIT then takes as node_.
    header().setCodes({record_.KOD1(), record_.KOD2(), record_.KOD3()}, record_.ROK());
    SKR_POPIS(record_.SKR_POPIS());
    POPIS(record_.POPIS());
    CMB_CAS(record_.TYP());
}

// ---------------------------------------------------------------------------
// Opening

void W_CIEL_DIALOG::POSTINIT(const QString& id, const QString& mode)
{
    dialogs::showDeleteMode(this, mode);
    const auto& u = aUserInfo();
    record_.AKCIA(mode);
    if (!id.isEmpty())
        record_.ID(id);
    SETMARGINS();
    NAPLN_CMB_CAS();
    NULUJ_PR_CIEL();

    // year_ starts as the working year and is the year used to load the record for a change,
    // delete or view.
    year_ = u.DEF_AKT_ROK;
    const pr::structure::NodeKey selected{u.DEF_KOD1, u.DEF_KOD2, u.DEF_KOD3};
    if (mode == kNew) {
        const dialogs::NewRowPlace place = dialogs::newRowPlace();
        node_ = place.node;
        year_ = place.year;
        header().setCodes(node_, year_);
        // A new goal starts as type V.
        CMB_CAS(QStringLiteral("V"));
    } else if (mode == kChange || mode == kDelete || mode == kView) {
        if (!record_.SELECT_PR_CIEL(year_)) {
            // prepared_ false marks the load as failed, and the rest of the setup is skipped.
            prepared_ = false;
            return;
        }
        SELECT_PR_CIEL();
        node_ = header().codes();
        if (mode == kView)
            ui->ZAPIS->setEnabled(false);
    }
    // The program description is for the user's selected node, which may differ from node_.
    header().NAPNPOPISPROGRAMU(selected, year_);
    files().setTarget(pr::core::textExportFolder(KOD1(), year_),
                     pr::core::textExportName(QStringLiteral("CIEL"), KOD1(), KOD2(), KOD3(), record_.PORCIS()));
    if (u.DEF_READ_ONLY)
        ui->ZAPIS->setEnabled(false);
    // The rights at opening, which rightsNow passes to the check made at save time.
    opened_ = rightsOpening();
}

// ---------------------------------------------------------------------------
// Saving

pr::mainwindow::RightsInput W_CIEL_DIALOG::rightsOpening() const
{
    return dialogs::rightsFor(node_, year_);
}

pr::mainwindow::RightsInput W_CIEL_DIALOG::rightsNow() const
{
    return pr::mainwindow::editors::rightsAtSave(node_, year_, QStringLiteral("W_CIEL"), opened_);
}

bool W_CIEL_DIALOG::rightsAllow()
{
    const QString refusal = pr::mainwindow::editors::editRefusal(rightsNow(), year_, QStringLiteral("cieľ"),
                                                                 QStringLiteral("Ciele"));
    // An empty refusal still needs mayWriteNode for the node and year, called with this window as
    // parent.
    if (refusal.isEmpty())
        return pr::structure::mayWriteNode(node_, year_, this);
    pr::ui::informationBox(pr::structure::kRightsCaption, refusal, this);
    return false;
}

bool W_CIEL_DIALOG::ZAPIS()
{
    const QString mode = record_.AKCIA();
    const bool isNew = mode == kNew;
    const bool isChange = mode == kChange;
    const bool isDelete = mode == kDelete;
    // View mode, or any other mode, never saves.
    if (!isNew && !isChange && !isDelete)
        return false;
    if (!rightsAllow())
        return false;
    UPDATE_PR_CIEL();

    // A failed write has shown why and rolled back; the input stays.
    if (isNew) {
        if (!record_.INSERT_PR_CIEL_TRI_ROKY(year_))
            return false;
        // Without a program the record only said so: nothing to commit.
        if (record_.ID().isEmpty())
            return false;
    } else if (isChange) {
        if (!record_.UPDATE_PR_CIEL(year_))
            return false;
    } else {
        // An empty result means the check itself failed; false means indicators of this goal
        // exist.
        const auto deletable = record_.deletable(year_);
        if (!deletable)
            return false;
        if (!*deletable) {
            pr::ui::informationBox(QStringLiteral("Vymazanie cieľa"),
                                   QStringLiteral("Cieľ nie je možné vymazať pokiaľ existujú ukazovateľe pre tento "
                                                  "cieľ."),
                                   this);
            return false;
        }
        if (!record_.DELETE_PR_CIEL(year_))
            return false;
    }

    if (!dialogs::commitSave())
        return false;
    // A change calls REFRESOKNA, which first remembers the current rows. An insert or delete calls
    // NAPLNBBROWSER, which returns to the rows remembered before.
    finishSave(!isChange);
    return true;
}

void W_CIEL_DIALOG::finishSave(bool addedOrDeleted)
{
    const auto& u = aUserInfo();
    pr::ui::CommandRouter::call(u.DEF_AKT_OKNO, addedOrDeleted ? "NAPLNBBROWSER" : "REFRESOKNA");
    pr::ui::CommandRouter::call(u.DEF_STARTWINDOW, "NAPLN_RICHEDIT_KOMPLET");
    // Closes this window last, after both calls.
    FILEEXIT();
}

} // namespace pr::goals
