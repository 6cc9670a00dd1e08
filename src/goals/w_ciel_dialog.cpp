#include "goals/w_ciel_dialog.h"
#include "ui_w_ciel_dialog.h"

#include "goals/w_ukazovatel_dialog.h"
#include "platform/ui/palette.h"

#include "core/shell/standardpadmenu.h"
#include "core/shell/standardshellwindow.h"
#include "core/config/userinfo.h"
#include "platform/ui/commandrouter.h"
#include "platform/ui/promptservice.h"
#include "platform/ui/richeditor.h"
#include "structure/nodeaccess.h"
#include "structure/nodewriteaccess.h"
#include "structure/w_pr_program.h"

#include <QMdiArea>
#include <QMdiSubWindow>

using pr::core::aUserInfo;

namespace pr::goals {

namespace {

using dialogs::kChange;
using dialogs::kDelete;
using dialogs::kNew;
const QString kView = QStringLiteral("POHLAD");

// The method of that name without arguments, when the window has one.
} // namespace

W_CIEL_DIALOG::W_CIEL_DIALOG(QWidget* owner, const QString& id, const QString& mode)
    : QMainWindow(owner), ui(dialogs::setUpForm<Ui::W_CIEL_DIALOG>(this)), header_(ui->centralwidget),
      files_(ui->POPIS, this)
{
    setAttribute(Qt::WA_DeleteOnClose);
    pr::ui::paintRole(ui->centralwidget, QPalette::Window, QColor(200, 227, 241));
    pr::ui::paintRole(ui->FIXEDTEXT8, QPalette::Window, QColor(110, 178, 223));
    pr::ui::paintRole(ui->FIXEDTEXT8, QPalette::WindowText, QColor(0, 0, 64));
    pr::ui::paintRole(ui->FIXEDTEXT10, QPalette::Window, QColor(200, 227, 241));
    ui->headerBox->addLayout(header_.makeLayout());

    padMenu_ = new pr::core::STANDARDPADMENU(this);
    // Printer set-up and the arrangement of windows are the shell's.
    padMenu_->router()->setFallback(aUserInfo().DEF_SHELL);
    fontMenu_ = new pr::core::MENUFONT(this, ui->POPIS);

    connect(ui->ZAPIS, &QPushButton::clicked, this, &W_CIEL_DIALOG::ZAPIS);
    connect(ui->FILEEXIT, &QPushButton::clicked, this, &W_CIEL_DIALOG::FILEEXIT);
    connect(ui->RTFSAVE, &QPushButton::clicked, this, &W_CIEL_DIALOG::RTFSAVE);
    connect(ui->FILEOPEN, &QPushButton::clicked, this, &W_CIEL_DIALOG::FILEOPEN);

    POSTINIT(id, mode);
}

W_CIEL_DIALOG::~W_CIEL_DIALOG() = default;

W_CIEL_DIALOG* W_CIEL_DIALOG::open(const QString& id, const QString& mode)
{
    QWidget* shell = aUserInfo().DEF_SHELL;
    auto* mdiShell = qobject_cast<pr::core::STANDARDSHELLWINDOW*>(shell);
    auto* editor = new W_CIEL_DIALOG(mdiShell ? nullptr : shell, id, mode);
    if (!editor->isPrepared()) {
        delete editor;
        return nullptr;
    }
    if (mdiShell) {
        QMdiSubWindow* frame = mdiShell->mdiArea()->addSubWindow(editor);
        frame->setAttribute(Qt::WA_DeleteOnClose);
        editor->show();
        frame->show();
        mdiShell->mdiArea()->setActiveSubWindow(frame);
    } else {
        editor->show();
    }
    return editor;
}

pr::ui::RichEditor* W_CIEL_DIALOG::editor() const
{
    return ui->POPIS;
}

// ---------------------------------------------------------------------------
// Form

QString W_CIEL_DIALOG::POPIS() const
{
    return ui->POPIS->rtf();
}

void W_CIEL_DIALOG::POPIS(const QString& rtf)
{
    ui->POPIS->setRtf(rtf);
}

QString W_CIEL_DIALOG::SKR_POPIS() const
{
    return ui->SKR_POPIS->text();
}

void W_CIEL_DIALOG::SKR_POPIS(const QString& value)
{
    ui->SKR_POPIS->setText(value);
}

QString W_CIEL_DIALOG::CMB_CAS() const
{
    const int at = ui->CMB_CAS->currentIndex();
    return at >= 0 ? ui->CMB_CAS->itemData(at).toString() : storedType_;
}

void W_CIEL_DIALOG::CMB_CAS(const QString& letter)
{
    storedType_ = letter.trimmed();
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
    const pr::structure::NodeKey codes = header_.codes();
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
    header_.setCodes({record_.KOD1(), record_.KOD2(), record_.KOD3()}, record_.ROK());
    SKR_POPIS(record_.SKR_POPIS());
    POPIS(record_.POPIS());
    CMB_CAS(record_.TYP());
}

// ---------------------------------------------------------------------------
// Opening

void W_CIEL_DIALOG::POSTINIT(const QString& id, const QString& mode)
{
    const auto& u = aUserInfo();
    record_.AKCIA(mode);
    if (!id.isEmpty())
        record_.ID(id);
    SETMARGINS();
    NAPLN_CMB_CAS();
    NULUJ_PR_CIEL();

    year_ = u.DEF_AKT_ROK;
    const pr::structure::NodeKey selected{u.DEF_KOD1, u.DEF_KOD2, u.DEF_KOD3};
    if (mode == kNew) {
        const dialogs::NewRowPlace place = dialogs::newRowPlace();
        node_ = place.node;
        year_ = place.year;
        header_.setCodes(node_, year_);
        CMB_CAS(QStringLiteral("V"));
    } else if (mode == kChange || mode == kDelete || mode == kView) {
        if (!record_.SELECT_PR_CIEL(year_)) {
            prepared_ = false;
            return;
        }
        SELECT_PR_CIEL();
        node_ = header_.codes();
        if (mode == kView)
            ui->ZAPIS->setEnabled(false);
    }
    header_.NAPNPOPISPROGRAMU(selected, year_);
    files_.setTarget(pr::core::textExportFolder(KOD1(), year_),
                     pr::core::textExportName(QStringLiteral("CIEL"), KOD1(), KOD2(), KOD3(), record_.PORCIS()));
    if (u.DEF_READ_ONLY)
        ui->ZAPIS->setEnabled(false);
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
    const auto& u = aUserInfo();
    auto in = rightsOpening();
    if (u.DEF_AKT_ROK != year_) {
        // The screen now shows another year: its grants and locks are not
        // this editor's.
        in.accessKind = opened_.accessKind;
        in.hasVisibleNodes = opened_.hasVisibleNodes;
        in.blokujKomplet = opened_.blokujKomplet;
    } else if (!u.DEF_PRIVILEG) {
        // The node's own kind, whichever node the tree shows now; a node no
        // longer listed for the user is only readable.
        const auto code = pr::structure::treeCodeOf(node_.kod1, node_.kod2, node_.kod3);
        in.accessKind = pr::structure::NodeAccess::kReadOnly;
        for (const auto& entry : u.DEF_PRISTUP_PAR1)
            if (code && entry.first == *code)
                in.accessKind = entry.second;
    } else {
        in.accessKind = opened_.accessKind;
    }
    // A lock set for the year while the editor was open counts.
    in.blokujKomplet = dialogs::parameterFlag(QStringLiteral("BLOKUJ_KOMPLET_%1").arg(year_), in.blokujKomplet);
    return in;
}

bool W_CIEL_DIALOG::rightsAllow()
{
    const pr::mainwindow::RightsInput in = rightsNow();
    if (pr::mainwindow::mayEdit(in))
        return pr::structure::mayWriteNode(node_, year_, this);
    QString refusal;
    if (in.readOnly)
        refusal = QStringLiteral("Máte právo len na čítanie, cieľ nie je možné zapísať.");
    else if (!pr::mainwindow::mayEditProgramWork(in))
        refusal = QStringLiteral("Práca s programom je v roku %1 zablokovaná, cieľ nie je možné zapísať.").arg(year_);
    else
        refusal = QStringLiteral("Ciele tohto programu, podprogramu alebo prvku v roku %1 nemáte právo meniť, "
                                 "cieľ nie je možné zapísať.")
                      .arg(year_);
    pr::ui::informationBox(pr::structure::kRightsCaption, refusal, this);
    return false;
}

bool W_CIEL_DIALOG::ZAPIS()
{
    const QString mode = record_.AKCIA();
    const bool isNew = mode == kNew;
    const bool isChange = mode == kChange;
    const bool isDelete = mode == kDelete;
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
    finishSave(!isChange);
    return true;
}

void W_CIEL_DIALOG::finishSave(bool addedOrDeleted)
{
    const auto& u = aUserInfo();
    pr::ui::CommandRouter::call(u.DEF_AKT_OKNO, addedOrDeleted ? "NAPLNBBROWSER" : "REFRESOKNA");
    pr::ui::CommandRouter::call(u.DEF_STARTWINDOW, "NAPLN_RICHEDIT_KOMPLET");
    closeEditor();
}

void W_CIEL_DIALOG::closeEditor()
{
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()))
        frame->close();
    else
        close();
}

void W_CIEL_DIALOG::FILEEXIT()
{
    closeEditor();
}

// ---------------------------------------------------------------------------
// Text commands

bool W_CIEL_DIALOG::RTFSAVE()
{
    return files_.RTFSAVE();
}

bool W_CIEL_DIALOG::ZOBRAZ_WORD_RTF()
{
    return files_.ZOBRAZ_WORD_RTF();
}

bool W_CIEL_DIALOG::FILEOPEN()
{
    return files_.FILEOPEN();
}

bool W_CIEL_DIALOG::DOOPENFILE(const QString& name)
{
    return files_.DOOPENFILE(name);
}

void W_CIEL_DIALOG::FILEPRINT()
{
    ui->POPIS->print();
}

void W_CIEL_DIALOG::SETFONT()
{
    ui->POPIS->RTFCHANGEFONT();
}

void W_CIEL_DIALOG::SETMARGINS()
{
    ui->POPIS->setMargins(0, 0);
    ui->POPIS->setFont(QFont(QStringLiteral("Tahoma"), 10));
}

void W_CIEL_DIALOG::RTFALIGN(int alignment)
{
    ui->POPIS->setParagraphAlignment(alignment);
}

void W_CIEL_DIALOG::ODSTRANENTER()
{
    ui->POPIS->ODSTRANENTER();
}

} // namespace pr::goals
