/*
 * The editor window for one text of a kind. The constructor builds the look and calls POSTINIT.
 * POSTINIT stores the mode in the record, reads the text (change, delete, view) or prepares a new
 * one, and sets the header, the export target and the rights taken at opening. When it cannot
 * prepare, prepared_ ends false. ZAPIS checks the rights again and checks node access, copies the
 * form into record_, runs the record's insert, update or delete, and commits. finishSave then
 * refreshes the calling page and the start window and closes. node_, year_, openedMonth_ and
 * opened_ carry the opening's state through to the save.
 */
#include "texts/w_text_dialog.h"
#include "ui_w_text_dialog.h"

#include "core/config/userinfo.h"
#include "core/db/dbfunctions.h"
#include "mainwindow/editorsupport.h"
#include "platform/ui/commandrouter.h"
#include "platform/ui/fieldedit.h"
#include "platform/ui/palette.h"
#include "platform/ui/promptservice.h"
#include "platform/ui/richeditor.h"
#include "structure/nodewriteaccess.h"
#include "structure/w_pr_program.h"

#include <QLabel>
#include <QUuid>

using pr::core::aUserInfo;
namespace editors = pr::mainwindow::editors;

namespace pr::texts {

namespace {

const QColor kHeadingBackground(110, 178, 223);
const QColor kHeadingText(0, 0, 64);
const QColor kShortTextLabel(200, 227, 241);
const QColor kMonthLabel(141, 196, 230);
const QColor kMonthField(255, 251, 151);

// Dialog units of the old layouts to pixels of the dialog font.
int pixels(int dialogUnits)
{
    // Integer arithmetic, so the result is rounded down. Example: the label width 91 becomes 136
    // pixels and 74 becomes 111.
    return dialogUnits * 3 / 2;
}

} // namespace

W_TEXT_DIALOG::W_TEXT_DIALOG(const TextKind& kind, QWidget* owner, const QString& id, const QString& mode,
                             QObject* page)
    : TextEditorWindow(owner), ui(editors::setUpForm<Ui::W_TEXT_DIALOG>(this)), record_(kind), page_(page)
{
    setObjectName(QString::fromLatin1(kind.editorClass));
    attachForm(ui->centralwidget, ui->headerBox, ui->POPIS, ui->SKR_POPIS, kind.hasPadMenu);
    setUpLook();

    connect(ui->ZAPIS, &QPushButton::clicked, this, &W_TEXT_DIALOG::ZAPIS);
    connect(ui->FILEEXIT, &QPushButton::clicked, this, &TextEditorWindow::FILEEXIT);
    connect(ui->RTFSAVE, &QPushButton::clicked, this, &TextEditorWindow::RTFSAVE);
    connect(ui->FILEOPEN, &QPushButton::clicked, this, &TextEditorWindow::FILEOPEN);

    // POSTINIT runs after the look is set up and the buttons are connected, because it may disable
    // ZAPIS.
    POSTINIT(id, mode);
}

W_TEXT_DIALOG::~W_TEXT_DIALOG() = default;

W_TEXT_DIALOG* W_TEXT_DIALOG::open(const TextKind& kind, const QString& id, const QString& mode, QObject* page)
{
    // The window gets the shared modeless parent. The page is kept only as the target of the
    // refresh calls after a save.
    return openPrepared(new W_TEXT_DIALOG(kind, editors::modelessParent(), id, mode, page));
}

void W_TEXT_DIALOG::setUpLook()
{
    const TextKind& k = kind();
    setWindowTitle(k.editorCaption);
    if (k.editorBackground.isValid())
        pr::ui::paintRole(ui->centralwidget, QPalette::Window, k.editorBackground);
    ui->FIXEDTEXT8->setText(k.editorLabel);
    ui->FIXEDTEXT8->setMinimumWidth(pixels(k.editorLabelWidth));
    pr::ui::paintRole(ui->FIXEDTEXT8, QPalette::Window, kHeadingBackground);
    pr::ui::paintRole(ui->FIXEDTEXT8, QPalette::WindowText, kHeadingText);
    pr::ui::paintRole(ui->FIXEDTEXT10, QPalette::Window, kShortTextLabel);
    // Only ZAMER sets an element-row colour. For any other kind the code, label and name of the
    // element keep their own colours.
    if (k.elementRowColour.isValid()) {
        for (QWidget* w :
             std::initializer_list<QWidget*>{header().KOD3(), header().FIXEDTEXT7(), header().TXT_PRVOK()}) {
            pr::ui::paintRole(w, QPalette::Window, k.elementRowColour);
            pr::ui::paintRole(w, QPalette::Base, k.elementRowColour);
        }
    }
    // A monthly text shows its month instead of a short description.
    const bool monthly = k.isMonthly();
    ui->FIXEDTEXT2->setVisible(monthly);
    ui->CMBMESIAC->setVisible(monthly);
    ui->FIXEDTEXT10->setVisible(!monthly);
    ui->SKR_POPIS->setVisible(!monthly);
    pr::ui::paintRole(ui->FIXEDTEXT2, QPalette::Window, kMonthLabel);
    pr::ui::paintRole(ui->FIXEDTEXT2, QPalette::WindowText, kHeadingText);
    pr::ui::paintRole(ui->CMBMESIAC, QPalette::Base, kMonthField);
    pr::ui::paintRole(ui->CMBMESIAC, QPalette::Button, kMonthField);
}

// ---------------------------------------------------------------------------
// Form

int W_TEXT_DIALOG::CMBMESIAC() const
{
    // Reads the month from the item's data. With no item selected the data is invalid and toInt
    // gives 0.
    return ui->CMBMESIAC->currentData().toInt();
}

void W_TEXT_DIALOG::CMBMESIAC(int month)
{
    // A month with no item gives findData -1, and setting index -1 leaves the chooser with no
    // selection.
    ui->CMBMESIAC->setCurrentIndex(ui->CMBMESIAC->findData(month));
}

void W_TEXT_DIALOG::NAPLNCOMBOMESIAC()
{
    editors::fillMonths(ui->CMBMESIAC);
    // The month of a text never changes.
    ui->CMBMESIAC->setEnabled(false);
}

void W_TEXT_DIALOG::NULUJ_PR_TEXT()
{
    SKR_POPIS(QString());
    ui->POPIS->clear();
}

void W_TEXT_DIALOG::UPDATE_PR_TEXT()
{
    // Copies from the form into the record, the reverse direction of SELECT_PR_TEXT below.
    // Non-monthly kinds always store month 0.
    record_.place(header().codes(), year_);
    record_.SKR_POPIS(SKR_POPIS());
    record_.POPIS(POPIS());
    record_.POPIS_TXT(ui->POPIS->plainTextCrLf());
    record_.MESIAC(kind().isMonthly() ? CMBMESIAC() : 0);
}

void W_TEXT_DIALOG::SELECT_PR_TEXT()
{
    // Copies from the record into the form. The header takes the record's codes and year, and
    // POSTINIT then reads node_ back from the header.
    header().setCodes(record_.node(), record_.ROK());
    SKR_POPIS(record_.SKR_POPIS());
    POPIS(record_.POPIS());
    if (kind().isMonthly())
        CMBMESIAC(record_.MESIAC());
}

// ---------------------------------------------------------------------------
// Opening

bool W_TEXT_DIALOG::prepareNew()
{
    // The place of a new row comes from the editor support and replaces the node and year that
    // POSTINIT took from the user settings.
    const editors::NewRowPlace place = editors::newRowPlace();
    node_ = place.node;
    year_ = place.year;
    header().setCodes(node_, year_);
    if (!kind().isMonthly())
        return true;
    // A new monthly text is for the month given at opening, DEF_CERPANIE_MES, and the disabled
    // chooser keeps that month.
    CMBMESIAC(openedMonth_);
    record_.place(node_, year_);
    // Only a month that is taken shows the notice here. A failed check has already shown its
    // error. Both cases, and a failed read of the latest month, leave the window unprepared.
    const C_PR_TEXT::MonthCheck check = record_.KONTROLA_NOVY_PR_TEXT(year_, openedMonth_);
    if (check == C_PR_TEXT::MonthCheck::Taken)
        pr::ui::informationBox(monthTakenCaption(), monthTakenText(openedMonth_), this);
    // A failed check has shown its error: it is not taken for a month that exists.
    if (check != C_PR_TEXT::MonthCheck::Free || !record_.SELECT_PR_TEXT_POSLEDNY_MESIAC(year_))
        return false;
    // A new comment starts as the node's latest one.
    SKR_POPIS(record_.SKR_POPIS());
    POPIS(record_.POPIS());
    return true;
}

void W_TEXT_DIALOG::POSTINIT(const QString& id, const QString& mode)
{
    const auto& u = aUserInfo();
    // The mode kept in AKCIA is the one ZAPIS later reads to choose insert, update or delete.
    record_.AKCIA(mode);
    if (!id.isEmpty())
        record_.ID(id);
    editors::showDeleteMode(this, mode);
    SETMARGINS();
    // The form is cleared first, so any mode that reads nothing opens empty.
    NULUJ_PR_TEXT();
    if (kind().isMonthly())
        NAPLNCOMBOMESIAC();

    // These defaults can be replaced: prepareNew sets node_ and year_ again, and a read sets node_
    // from the record's codes.
    year_ = u.DEF_AKT_ROK;
    openedMonth_ = u.DEF_CERPANIE_MES;
    node_ = {u.DEF_KOD1, u.DEF_KOD2, u.DEF_KOD3};
    // View counts only for a kind that answers it. A view of vision or mission falls to the last
    // branch, which reads nothing and disables Zápis.
    const bool view = mode == editors::kView && kind().answersView;
    if (mode == editors::kNew) {
        if (!prepareNew()) {
            prepared_ = false;
            return;
        }
    } else if (mode == editors::kChange || mode == editors::kDelete || view) {
        // A text that cannot be read is never written over with an empty form.
        if (!record_.SELECT_PR_TEXT(year_)) {
            prepared_ = false;
            return;
        }
        SELECT_PR_TEXT();
        node_ = header().codes();
        if (view)
            ui->ZAPIS->setEnabled(false);
    } else {
        ui->ZAPIS->setEnabled(false);
    }

    header().NAPNPOPISPROGRAMU(node_, year_);
    if (kind().hidesMissingLevelNames) {
        header().TXT_PODPROGRAM()->setVisible(node_.kod2 > 0);
        header().TXT_PRVOK()->setVisible(node_.kod3 > 0);
    }
    // For a new text the file name uses whatever order number the record holds before
    // INSERT_PR_TEXT assigns one.
    files().setTarget(pr::core::textExportFolder(KOD1(), year_),
                     pr::core::textExportName(kind().exportPrefix, KOD1(), KOD2(), KOD3(), record_.PORCIS()));
    // Each text marks its exports; one not yet saved is a text of its own.
    files().setIdentity(kind().tableName() + u':'
                       + (record_.ID().isEmpty() ? QUuid::createUuid().toString(QUuid::WithoutBraces)
                                                 : record_.ID().trimmed() + u':' + QString::number(year_)));
    // The rights taken at opening are kept so that rightsAtSave can compare them with the rights
    // at save time.
    opened_ = editors::rightsFor(node_, year_, kind().pageName());
    // Zápis is offered only where a save would be allowed; it asks again.
    if (u.DEF_READ_ONLY || (kind().save == SavePolicy::MonthlyRules && !refusal().isEmpty()))
        ui->ZAPIS->setEnabled(false);
}

// ---------------------------------------------------------------------------
// Saving

int W_TEXT_DIALOG::currentMonth() const
{
    bool ok = false;
    // The parameter is named after the year, for example PR_CERPANIE_MES_ followed by year_. A
    // value that is not a number, or is outside 1..12, falls back to the month given at opening.
    const int month = pr::core::SELECTPARAMVEX(QStringLiteral("PR_CERPANIE_MES_%1").arg(year_)).toInt(&ok);
    return ok && month >= 1 && month <= 12 ? month : openedMonth_;
}

QString W_TEXT_DIALOG::refusal() const
{
    const pr::mainwindow::RightsInput in = editors::rightsAtSave(node_, year_, kind().pageName(), opened_);
    // The monthly rules compare the text's month with the current monitoring month. Every other
    // kind goes through the page's rights and the year's locks.
    if (kind().save == SavePolicy::MonthlyRules)
        return editors::monthlyRefusal(in, CMBMESIAC(), currentMonth(), QStringLiteral("komentár"));
    return editors::editRefusal(in, year_, QStringLiteral("text"), QStringLiteral("Texty"));
}

bool W_TEXT_DIALOG::ZAPIS()
{
    const QString mode = record_.AKCIA();
    // A disabled button means view, no rights or read-only use. In those cases, and for any mode
    // other than new, change or delete, nothing is written, even when the slot is called by name.
    if (!ui->ZAPIS->isEnabled() || (mode != editors::kNew && mode != editors::kChange && mode != editors::kDelete))
        return false;
    if (const QString why = refusal(); !why.isEmpty()) {
        pr::ui::informationBox(pr::structure::kRightsCaption, why, this);
        return false;
    }
    // A node the user sees only as the path to a grant below it is not his to write.
    if (!pr::structure::mayWriteNode(node_, year_, this))
        return false;
    UPDATE_PR_TEXT();
    // The length is taken before the write, which can cut POPIS_TXT to its column, so the notice
    // can report the full typed length.
    const int plainLength = int(record_.POPIS_TXT().trimmed().size());

    // A failed write has shown why and rolled back; the input stays.
    bool written = false;
    if (mode == editors::kNew)
        written = record_.INSERT_PR_TEXT(year_);
    else if (mode == editors::kChange)
        written = record_.UPDATE_PR_TEXT(year_);
    else
        written = record_.DELETE_PR_TEXT(year_);
    // The commit runs only after the record's write succeeded. On either failure the window stays
    // open with its input.
    if (!written || !editors::commitSave())
        return false;
    finishSave(mode, plainLength);
    return true;
}

void W_TEXT_DIALOG::finishSave(const QString& mode, int plainLength)
{
    // Shown after a save that was not a delete, when the plain text is longer than kMaxPlainText.
    // It names both the typed length and the limit kept in the list.
    if (mode != editors::kDelete && plainLength > C_PR_TEXT::kMaxPlainText)
        pr::ui::informationBox(kind().editorLabel,
                               QStringLiteral("Text má %1 znakov. Celý je uložený ako formátovaný text, do zoznamu sa "
                                              "uložilo len jeho prvých %2 znakov.")
                                   .arg(plainLength)
                                   .arg(C_PR_TEXT::kMaxPlainText),
                               this);
    // The order matters: refill the page, then return to the remembered row after a change,
    // refresh the start window's rich texts, and close last.
    pr::ui::CommandRouter::call(page_, "NAPLNBBROWSER");
    if (mode == editors::kChange)
        pr::ui::CommandRouter::call(page_, "NASTAVRECNO");
    pr::ui::CommandRouter::call(aUserInfo().DEF_STARTWINDOW, "NAPLN_RICHEDIT_KOMPLET");
    FILEEXIT();
}

} // namespace pr::texts
