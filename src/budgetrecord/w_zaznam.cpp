/*
 * The record dialog for one budget line, used to create, change, delete or view it. The operation
 * and the three-year mode are read from the owning page on each call. The constructor styles and
 * connects the controls, then POSTINIT fills the code lists, loads the line by id (or clears the
 * fields for -1), builds the node lists from the loaded node and lays out the three-year fields.
 * OK first runs the pre-validation of edited fields, then checks the amounts and hands the fields
 * either to BulkChange or to RecordSave. Whatever is left in idProgrozpocet_ when the dialog
 * closes is the answer to the page.
 */
#include "budgetrecord/w_zaznam.h"
#include "ui_w_zaznam.h"

#include "budgetrecord/bulkchange.h"
#include "budgetrecord/dialogstyle.h"
#include "budgetrecord/linechecks.h"
#include "budgetrecord/lineloader.h"
#include "budgetrecord/recordowner.h"
#include "budgetrecord/recordsave.h"
#include "core/config/userinfo.h"
#include "core/messages/messages.h"
#include "core/messages/picturespecs.h"
#include "core/shell/images.h"
#include "core/startup/settings.h"
#include "platform/ui/fieldinput.h"
#include "platform/ui/palette.h"
#include "platform/ui/promptservice.h"

#include <QEvent>

using pr::core::aUserInfo;
using pr::text::Money;

namespace pr::budgetrecord {

namespace {

using style::boldSans;
using style::kColour5;
using style::kColour7;
using style::paintText;

const QColor kPanel = style::kReadOnlyField;
const QColor kEkColour(168, 237, 65);
const QColor kOrgColour(255, 128, 128);
const QColor kFkColour(255, 255, 166);
const QColor kSourceColour(255, 179, 102);
const QColor kHsColour(145, 255, 255);
const QColor kLaterYears(255, 168, 255);
const QColor kCaptionText(0, 64, 128);
const QColor kColour5Text(0, 0, 160);

void paintField(QWidget* w, const QColor& colour)
{
    // Line edits paint their Base, closed combo boxes their Button.
    pr::ui::paintRole(w, QPalette::Base, colour);
    pr::ui::paintRole(w, QPalette::Button, colour);
}

} // namespace

// Controls are styled, connected and given their event filter before POSTINIT loads values into
// them.
W_ZAZNAM::W_ZAZNAM(QWidget* parent, const RecordOwner& page, qint64 id)
    : QDialog(parent), ui(std::make_unique<Ui::W_ZAZNAM>()), page_(page), idProgrozpocet_(id)
{
    ui->setupUi(this);
    setUpControls();
    POSTINIT();
}

W_ZAZNAM::~W_ZAZNAM()
{
    // Closing a dialog that is still shown takes the focus from its edit,
    // which must not reach this dialog's members once they are gone.
    for (QLineEdit* e : findChildren<QLineEdit*>())
        e->disconnect(this);
}

// Not stored: each caller sees the page's current value.
QString W_ZAZNAM::operation() const
{
    return page_.E_DRUHOPERACIE();
}

bool W_ZAZNAM::threeYears() const
{
    return page_.CHKTRIROKY();
}

// ---------------------------------------------------------------------------
// Opening

void W_ZAZNAM::setUpControls()
{
    setWindowTitle(QStringLiteral("Rozpočet"));
    pr::ui::paintRole(ui->GROUPBOX3, QPalette::Window, kPanel);
    for (QWidget* w : std::initializer_list<QWidget*>{ui->SLE_PROGRAM_POPIS, ui->SLE_PODPROGRAM_POPIS,
                                                      ui->SLE_PRVOK_POPIS, ui->SLE_FK_RS, ui->SLE_ZDROJ})
        paintField(w, kPanel);
    for (QWidget* w : std::initializer_list<QWidget*>{ui->SLE_EK, ui->SLE_EK_POPIS, ui->SLE_ANA, ui->SLE_DRUH})
        paintField(w, kEkColour);
    paintField(ui->SLE_ORG, kOrgColour);
    for (QWidget* w : std::initializer_list<QWidget*>{ui->SLE_OD, ui->SLE_SK, ui->SLE_TR, ui->SLE_PT, ui->SLE_FK_POPIS})
        paintField(w, kFkColour);
    paintField(ui->SLE_ZDROJ_POPIS, kSourceColour);
    paintField(ui->SLE_HS, kHsColour);
    paintField(ui->SLE_HS_POPIS, kHsColour);
    paintField(ui->SLE_FK_RU, kColour5);
    paintField(ui->SLE_CERPANIE, kColour5);
    paintField(ui->SLE_FK_RU_2011, kLaterYears);
    paintField(ui->SLE_FK_RU_2012, kLaterYears);
    paintField(ui->SLE_POPIS, kColour7);
    paintField(ui->SLE_DAT_UCIN, kColour7);
    for (QLabel* caption : {ui->FIXEDTEXT61, ui->FIXEDTEXT62, ui->FIXEDTEXT63})
        paintText(caption, kCaptionText);
    for (QLabel* note : {ui->TXT2011_1, ui->TXT2012_1})
        paintText(note, kColour5Text);
    ui->TXT2012_1->setFrameShape(QFrame::Box);
    ui->TXTROZPOCETRS->setWordWrap(true);

    // Amounts get the largest font, the code parts of the function code the smallest, and every
    // caption except the two year notes gets the caption font.
    const QFont amountFont = boldSans(12);
    const QFont captionFont = boldSans(10);
    const QFont smallFont = boldSans(8);
    for (auto* e : {ui->SLE_FK_RU, ui->SLE_FK_RU_2011, ui->SLE_FK_RU_2012, ui->SLE_CERPANIE, ui->SLE_FK_RS}) {
        e->setFieldSpec(pr::core::pictureSpec(u"PICTURE_NUM17_2"));
        e->setFont(amountFont);
    }
    ui->SLE_DAT_UCIN->setFieldSpec(pr::core::pictureSpec(u"PICTURE_DATUM"));
    for (QLineEdit* e : std::initializer_list<QLineEdit*>{ui->SLE_ANA, ui->SLE_OD, ui->SLE_SK, ui->SLE_TR, ui->SLE_PT})
        e->setFont(smallFont);
    for (QLabel* caption : findChildren<QLabel*>())
        if (caption != ui->TXT2011_1 && caption != ui->TXT2012_1)
            caption->setFont(captionFont);
    // OD and SK take digits only; every text is stored in code page 1250.
    ui->SLE_OD->setValidator(new pr::ui::DigitsValidator(this));
    ui->SLE_SK->setValidator(new pr::ui::DigitsValidator(this));
    pr::ui::guardTextInput(this);
    ui->SLE_FK_RU_POPIS->hide();

    ui->BTN_NAVRAT->setIcon(QIcon(pr::core::BMPNAVRAT()));
    ui->BTN_NAVRAT->setIconSize(pr::core::BMPNAVRAT().size());
    ui->BTN_NAVRAT->setToolTip(QStringLiteral("Návrat bez zmeny"));

    connect(ui->BTN_OK, &QPushButton::clicked, this, &W_ZAZNAM::BTN_OK);
    connect(ui->BTN_NAVRAT, &QPushButton::clicked, this, &W_ZAZNAM::BTN_NAVRAT);
    connect(ui->BTNNULUJEK, &QPushButton::clicked, this, &W_ZAZNAM::BTNNULUJEK);
    connect(ui->BTNNULUJFK, &QPushButton::clicked, this, &W_ZAZNAM::BTNNULUJFK);
    connect(ui->BTNNULUJZDROJ, &QPushButton::clicked, this, &W_ZAZNAM::BTNNULUJZDROJ);
    connect(ui->BTNNULUJHS, &QPushButton::clicked, this, &W_ZAZNAM::BTNNULUJHS);
    connect(ui->CHKHROMADNAZMENA, &QCheckBox::clicked, this, [this] { BUTTONCLICK(ui->CHKHROMADNAZMENA); });
    connect(ui->CHKNULUJ, &QCheckBox::clicked, this, [this] { BUTTONCLICK(ui->CHKNULUJ); });
    for (QComboBox* c : findChildren<QComboBox*>())
        connect(c, &QComboBox::activated, this, [this, c] { LISTBOXSELECT(c); });
    // Leaving a changed field runs its pre-validation.
    for (QLineEdit* e : findChildren<QLineEdit*>()) {
        e->installEventFilter(this);
        // textEdited fires only for user typing, not for setText or setValue, so loaded values
        // never mark a field as pending.
        connect(e, &QLineEdit::textEdited, this, [this, e] { pending_.insert(e->objectName()); });
        // editingFinished comes on Return or when focus leaves. Only a field the user edited gets
        // its pre-validation.
        connect(e, &QLineEdit::editingFinished, this, [this, e] {
            if (pending_.contains(e->objectName()))
                prevalidate(e->objectName());
        });
    }
}

// Records the name of the field that last took focus, then passes the event on unchanged, so focus
// handling is not blocked.
bool W_ZAZNAM::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn)
        aktivnePole_ = watched->objectName();
    return QDialog::eventFilter(watched, event);
}

void W_ZAZNAM::POSTINIT()
{
    const auto& u = aUserInfo();
    if (u.DEF_READ_ONLY)
        ui->BTN_OK->setEnabled(false);
    // The code lists are filled before the line is loaded, so showCode and chooseText can find the
    // line's entries in them.
    NAPLNSLE_HS();
    NAPLNSLE_EK();
    NAPLNSLE_FK();
    NAPLNSLE_ZDROJ();
    NAPLNSLE_DRUH();
    // A filled list shows no entry until the line chooses one: a description
    // left on the first entry would name another code than its pair.
    for (QComboBox* c : {ui->SLE_HS, ui->SLE_HS_POPIS, ui->SLE_EK, ui->SLE_EK_POPIS, ui->SLE_FK_POPIS, ui->SLE_ZDROJ,
                         ui->SLE_ZDROJ_POPIS, ui->SLE_DRUH})
        c->setCurrentIndex(-1);
    const QString orgType = u.DEF_TYP_ORGANIZACIE.trimmed();
    // For any other organisation type the list is hidden. That also hides the drawing field, which
    // needs a visible, chosen organisation.
    if (orgType == u"22" || orgType == u"23")
        NAPLNSLE_ORG();
    else
        ui->SLE_ORG->hide();
    const QString op = operation();
    // The approved amount is a single-year value. It is shown only when deleting or viewing
    // outside three-year mode.
    const bool approvedShown = (op == mode::kDelete || op == mode::kView) && !threeYears();
    ui->SLE_FK_RS->setVisible(approvedShown);
    ui->TXTROZPOCETRS->setVisible(approvedShown);

    SELECT_W_ZAZNAM();
    // Each node list follows the level above it as shown.
    NAPLNSLE_PROGRAM();
    showCode(ui->SLE_PROGRAM, codeText(shownNode_.kod1));
    NAPLNSLE_PODPROGRAM();
    showCode(ui->SLE_PODPROGRAM, codeText(shownNode_.kod2));
    NAPLNSLE_PRVOK();
    SELECT_W_ZAZNAM_IBAPROGRAM();

    // The node as loaded is kept, so OK can tell whether the line is being moved to another node.
    povodnyProgram_ = ui->SLE_PROGRAM->currentText().trimmed();
    povodnyPodprogram_ = ui->SLE_PODPROGRAM->currentText().trimmed();
    povodnyPrvok_ = ui->SLE_PRVOK->currentText().trimmed();

    if (isRegularBudget(u.DEF_ROZP2004))
        ui->CHKHROMADNAZMENA->hide();
    layOutThreeYears();
    setCaption();
    ui->SLE_PROGRAM->setEnabled(u.DEF_PRIVILEG);
    const bool drawing = !ui->SLE_ORG->currentText().trimmed().isEmpty() && ui->SLE_ORG->isVisibleTo(this);
    ui->SLE_CERPANIE->setVisible(drawing);
    ui->TXTCERPANIE->setVisible(drawing);
    // A drawing that was loaded but is not shown is treated as not loaded, so RecordSave does not
    // write it.
    cerpanieLoaded_ = drawing && cerpanieLoaded_;
    if (operation() == mode::kView)
        showOnly();
}

// View shows the line: no field, check box or clear button takes input.
void W_ZAZNAM::showOnly()
{
    for (QLineEdit* e : findChildren<QLineEdit*>())
        e->setEnabled(false);
    for (QComboBox* c : findChildren<QComboBox*>())
        c->setEnabled(false);
    for (QCheckBox* b : findChildren<QCheckBox*>())
        b->setEnabled(false);
    for (QPushButton* b : {ui->BTNNULUJEK, ui->BTNNULUJFK, ui->BTNNULUJZDROJ, ui->BTNNULUJHS})
        b->setEnabled(false);
}

// The two later-year amounts are labelled with the texts of working years 2 and 3. Bulk change and
// clearing are turned off in three-year mode.
void W_ZAZNAM::layOutThreeYears()
{
    const bool three = threeYears();
    const auto& w = pr::core::workingYears();
    for (QWidget* c : std::initializer_list<QWidget*>{ui->SLE_FK_RU_2011, ui->TXT2011, ui->TXT2011_1,
                                                      ui->SLE_FK_RU_2012, ui->TXT2012, ui->TXT2012_1})
        c->setVisible(three);
    if (three) {
        ui->TXT2011->setText(w.texts[1]);
        ui->TXT2012->setText(w.texts[2]);
    }
    ui->CHKHROMADNAZMENA->setEnabled(!three);
    ui->CHKNULUJ->setEnabled(!three);
}

void W_ZAZNAM::setCaption()
{
    const QString op = operation();
    if (op == mode::kNew)
        setWindowTitle(QStringLiteral("Vytvorenie nového záznamu rozpočtu"));
    else if (op == mode::kChange)
        setWindowTitle(QStringLiteral("Zmena záznamu rozpočtu"));
    else if (op == mode::kDelete)
        setWindowTitle(QStringLiteral("Vymazanie záznamu rozpočtu"));
    else if (op == mode::kView)
        setWindowTitle(QStringLiteral("Pohľad na záznam rozpočtu"));
    if (op == mode::kView)
        ui->BTN_OK->hide();
}

// ---------------------------------------------------------------------------
// Loading

bool W_ZAZNAM::SELECT_W_ZAZNAM()
{
    const auto& u = aUserInfo();
    shownNode_ = {u.DEF_KOD1, u.DEF_KOD2, u.DEF_KOD3};
    // An id of -1 means there is no line: the fields are cleared and the tree's node is shown.
    if (idProgrozpocet_ == -1) {
        NULUJ_W_ZAZNAM();
        return true;
    }
    LineLoader loader(budgetTable());
    const LoadedLine loaded = loader.read(idProgrozpocet_);
    // loadFailed_ makes OK refuse to write anything, instead of saving fields that were never
    // loaded.
    if (loaded.state == LoadedLine::State::Failed) {
        loadFailed_ = true;
        return false;
    }
    // A line that no longer exists opens with cleared fields, like a new one.
    if (loaded.state == LoadedLine::State::Missing) {
        NULUJ_W_ZAZNAM();
        return true;
    }
    const QString op = operation();
    // New uses the loaded line as a template. The organisation is left unchosen and the effective
    // date stays editable. Amounts are not copied.
    if (op == mode::kNew) {
        showLine(loaded, true);
        ui->SLE_DAT_UCIN->setEnabled(true);
        return true;
    }
    // For an unknown operation the node is still the tree's node and the fields stay empty.
    if (op != mode::kChange && op != mode::kDelete && op != mode::kView) {
        pr::core::OZT(op, QStringLiteral("Neznámy druh operácie"));
        return true;
    }
    showLine(loaded, false);
    // In three-year mode only the amounts of the three years are loaded. The approved amount and
    // the drawing are not loaded, so cerpanieLoaded_ stays false and the drawing is not written.
    if (threeYears()) {
        loadLaterYears(loaded.line);
    } else {
        ui->SLE_FK_RU->setValue(loaded.line.ru.toPlain());
        ui->SLE_FK_RS->setValue(loaded.rs.toPlain());
        ui->SLE_CERPANIE->setValue(loaded.line.cerpanie.toPlain());
        cerpanieLoaded_ = true;
    }
    if (op == mode::kChange) {
        LineChecks checks(budgetTable(), this);
        // A failed check counts as no later version. When a later version exists, the OK button is
        // hidden, so the change cannot be saved.
        if (checks.laterVersion(loaded.line, aUserInfo().DEF_AKT_ROK).value_or(false)) {
            pr::core::OZT(QStringLiteral("Upozornenie"),
                          QStringLiteral("Existuje rovnaká položka s neskorším dátumom účinnosti - zmena položky nie "
                                         "je možná"));
            ui->BTN_OK->hide();
        }
    }
    return true;
}

// The four descriptions come from the page's lists, looked up by the codes as stored rather than
// as shown.
void W_ZAZNAM::showLine(const LoadedLine& loaded, bool asNew)
{
    const BudgetLine& l = loaded.line;
    shownNode_ = l.node();
    showCode(ui->SLE_HS, l.hs);
    showCode(ui->SLE_EK, l.ek);
    ui->SLE_ANA->setText(l.ana);
    chooseText(ui->SLE_DRUH, l.druh);
    ui->SLE_OD->setText(l.od);
    ui->SLE_SK->setText(l.sk);
    ui->SLE_TR->setText(l.tr);
    ui->SLE_PT->setText(l.pt);
    showCode(ui->SLE_ZDROJ, l.zdroj);
    ui->SLE_POPIS->setText(l.popis);
    ui->SLE_DAT_UCIN->setValue(l.datUcin);
    // Each code shows its name beside it, a new line's too.
    chooseText(ui->SLE_HS_POPIS, page_.NAPLNCISSTREDISK(loaded.storedHs));
    chooseText(ui->SLE_EK_POPIS, page_.NAPLNCISEK(loaded.storedPol));
    chooseText(ui->SLE_FK_POPIS, page_.NAPLNCISFK(loaded.storedFk));
    chooseText(ui->SLE_ZDROJ_POPIS, page_.NAPLNCISZDROJ(loaded.storedZdroj));
    if (asNew)
        ui->SLE_ORG->setCurrentIndex(-1);
    else
        showCode(ui->SLE_ORG, l.org);
}

// The first year's amount is read by the line's own id. For each later year, the copy of the line
// in that year is looked up. A missing copy gets id 0, which the save treats as no copy, plus a
// note under its field and a warning.
void W_ZAZNAM::loadLaterYears(const BudgetLine& loaded)
{
    const auto& w = pr::core::workingYears();
    LineLoader loader(budgetTable());
    ui->SLE_FK_RU->setValue(loader.amountIn(idProgrozpocet_, w.years[0]).toPlain());
    struct Later {
        pr::ui::FieldEdit* amount;
        qint64* id;
        QLabel* note;
    };
    const Later later[2] = {{ui->SLE_FK_RU_2011, &id2011_, ui->TXT2011_1},
                            {ui->SLE_FK_RU_2012, &id2012_, ui->TXT2012_1}};
    for (int i = 0; i < 2; ++i) {
        const QString year = w.texts[i + 1];
        const auto copy = loader.copyIn(loaded, w.years[i + 1]);
        if (copy) {
            later[i].amount->setValue(copy->ru.toPlain());
            *later[i].id = copy->id;
            continue;
        }
        *later[i].id = 0;
        later[i].note->setText(QStringLiteral("Záznam neexistuje v roku ") + year);
        pr::core::OZT(QStringLiteral("Upozornenie"),
                      QStringLiteral("Parameter TriRoky je zapnutý ale záznam neexistuje v roku ") + year
                          + QStringLiteral("\r\n\r\nV roku ") + year
                          + QStringLiteral(" je nutné úpravu vykonať manuálne"));
    }
}

void W_ZAZNAM::SELECT_W_ZAZNAM_IBAPROGRAM()
{
    // The node of the line, or of the tree when there is no line, with the
    // descriptions of the page's lists.
    showNode(shownNode_.kod1, shownNode_.kod2, shownNode_.kod3);
}

// ---------------------------------------------------------------------------
// Commands

void W_ZAZNAM::BTN_NAVRAT()
{
    // -1 is the answer of a return that changes nothing.
    idProgrozpocet_ = -1;
    accept();
}

void W_ZAZNAM::BUTTONCLICK(QWidget* control)
{
    // If there is no search filter, the user must confirm first. Bulk change then clears the three
    // node lists, their descriptions and every field.
    if (control == ui->CHKHROMADNAZMENA) {
        if (!page_.hasSearch()
            && !pr::core::OZNAMOTAZKA(QStringLiteral("Upozornenie"),
                                      QStringLiteral("Nie je nastavený žiaden filter - chceš naozaj hromadnú zmenu ?")))
            return;
        for (QComboBox* c : {ui->SLE_PROGRAM, ui->SLE_PODPROGRAM, ui->SLE_PRVOK})
            c->setCurrentIndex(-1);
        for (QLineEdit* e :
             std::initializer_list<QLineEdit*>{ui->SLE_PROGRAM_POPIS, ui->SLE_PODPROGRAM_POPIS, ui->SLE_PRVOK_POPIS})
            e->clear();
        NULUJ_W_ZAZNAM();
    } else if (control == ui->CHKNULUJ) {
        NULUJ_W_ZAZNAM();
    }
}

// Every code list becomes unchosen, amounts are set to zero and the date to today. pending_ is
// emptied so that no pre-validation of the old input runs on OK.
void W_ZAZNAM::NULUJ_W_ZAZNAM()
{
    for (QComboBox* c : {ui->SLE_HS, ui->SLE_HS_POPIS, ui->SLE_EK, ui->SLE_EK_POPIS, ui->SLE_DRUH, ui->SLE_FK_POPIS,
                         ui->SLE_ZDROJ, ui->SLE_ZDROJ_POPIS, ui->SLE_ORG})
        c->setCurrentIndex(-1);
    for (QLineEdit* e : std::initializer_list<QLineEdit*>{ui->SLE_ANA, ui->SLE_OD, ui->SLE_SK, ui->SLE_TR, ui->SLE_PT,
                                                          ui->SLE_POPIS, ui->SLE_FK_RU_POPIS})
        e->clear();
    for (auto* e : {ui->SLE_FK_RU, ui->SLE_FK_RS, ui->SLE_CERPANIE})
        e->setValue(Money().toPlain());
    ui->SLE_DAT_UCIN->setValue(QDate::currentDate());
    ui->SLE_DAT_UCIN->setEnabled(true);
    // The drawing is no longer the loaded line's: a change keeps the stored one.
    cerpanieLoaded_ = false;
    pending_.clear();
}

bool W_ZAZNAM::amountsValid()
{
    // Only fields that are shown are checked. The first invalid one gets a message and the focus,
    // and the check stops there.
    for (auto* e : {ui->SLE_FK_RU, ui->SLE_FK_RU_2011, ui->SLE_FK_RU_2012, ui->SLE_CERPANIE, ui->SLE_DAT_UCIN}) {
        if (!e->isVisibleTo(this) || e->hasValidInput())
            continue;
        pr::ui::informationBox(QStringLiteral("Upozornenie"),
                               e == ui->SLE_DAT_UCIN ? QStringLiteral("Dátum účinnosti nie je platný dátum.")
                                                     : QStringLiteral("Suma nie je platné číslo."),
                               this);
        e->setFocus();
        return false;
    }
    return true;
}

void W_ZAZNAM::BTN_OK()
{
    // What leaving the last changed field does happens before the fields are read.
    for (const QString& name : QSet<QString>(pending_))
        prevalidate(name);
    if (loadFailed_) {
        pr::ui::informationBox(QStringLiteral("Upozornenie"),
                               QStringLiteral("Položku rozpočtu sa nepodarilo načítať, nič sa nezapíše."), this);
        return;
    }
    // Both refusals return without closing, so the user's input stays in the dialog.
    if (!amountsValid())
        return;
    const BudgetLine fields = line();
    const pr::structure::NodeKey loadedNode{codeNumber(povodnyProgram_), codeNumber(povodnyPodprogram_),
                                            codeNumber(povodnyPrvok_)};
    const QString op = operation();
    // Bulk change applies only to Change with the box ticked and shown. A regular budget hides the
    // box.
    if (op == mode::kChange && ui->CHKHROMADNAZMENA->isChecked() && ui->CHKHROMADNAZMENA->isVisibleTo(this)) {
        BulkChange bulk(this, page_);
        if (!bulk.run(fields, !ui->SLE_FK_RU_POPIS->text().trimmed().isEmpty()))
            return;
        // If the fields' node still equals the loaded node, the id is kept; otherwise the answer
        // is -2. Example: loaded 5/12/0, saved as 5/12/3, gives -2.
        idProgrozpocet_ = fields.node() == loadedNode ? idProgrozpocet_ : -2;
        accept();
        return;
    }
    SaveRequest request;
    request.operation = op;
    request.line = fields;
    request.threeYears = threeYears();
    request.id = idProgrozpocet_;
    request.id2 = id2011_;
    request.id3 = id2012_;
    request.loadedNode = loadedNode;
    // The drawing is written only if it came from the loaded line and is still shown.
    request.writeCerpanie = cerpanieLoaded_ && ui->SLE_CERPANIE->isVisibleTo(this);
    RecordSave save(this, page_);
    const SaveOutcome outcome = save.run(request);
    // If the save did not close the dialog, its input stays for another try.
    if (!outcome.close)
        return;
    idProgrozpocet_ = outcome.answer;
    accept();
}

} // namespace pr::budgetrecord
