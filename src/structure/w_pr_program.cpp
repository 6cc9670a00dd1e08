/*
 * Node editor of the program structure: one dialog serves a new program, subprogram or element, a
 * change of the description and a deletion, chosen by the model's AKCIA. The constructor takes the
 * working year and the selected node from the user info and prepareMode shapes the fields;
 * BTN_ZAPIS checks the rights and hands over to saveNew, saveChange or saveDelete, which validate,
 * write through the model on a SQL_MICRO of the shared connection and end in finish. finish
 * commits, copies the edited model into the caller's and has the owner reload the tree; a failure
 * rolls back and keeps the dialog open.
 */
#include "structure/w_pr_program.h"
#include "ui_w_pr_program.h"

#include "core/messages/picturespecs.h"
#include "structure/nodewriteaccess.h"
#include "core/db/sql_micro.h"
#include "core/config/programname.h"
#include "core/config/userinfo.h"
#include "platform/ui/palette.h"
#include "platform/ui/promptservice.h"

#include <QPalette>

using pr::core::aUserInfo;

namespace pr::structure {

namespace {

const QString kSaveCaption = QStringLiteral("Zápis záznamu");
const QString kDeleteCaption = QStringLiteral("Vymazanie záznamu");
const QString kNotWritable = QStringLiteral(" Záznam nie je možné zapísať.");

const QString kNewProgram = QStringLiteral("NOVY_PROGRAM");
const QString kNewSubprogram = QStringLiteral("NOVY_PODPROGRAM");
const QString kNewElement = QStringLiteral("NOVY_PRVOK");
const QString kChange = QStringLiteral("ZMENA");
const QString kDelete = QStringLiteral("VYMAZ");

// QString::toInt also gives 0 for text that is not a number, so such a field fails the same checks
// as an empty one.
int numberOf(const pr::ui::FieldEdit* edit)
{
    // An empty number field counts as 0.
    return edit->value().toString().toInt();
}

} // namespace

// ---------------------------------------------------------------------------
// Rights

StructureRights StructureRights::fromSettings()
{
    // Read afresh at every call; a dialog built without rights calls this at each check, so
    // changed settings apply at once.
    const auto& u = aUserInfo();
    return {u.DEF_PRIVILEG, u.DEF_READ_ONLY, u.DEF_BLOKUJ_STROM, u.DEF_BLOKUJ_KOMPLET};
}

QString StructureRights::structureRefusal() const
{
    // The first refusal found wins; read-only binds administrators too, the two locks only other
    // users. An empty text means allowed.
    if (readOnly)
        return QStringLiteral("Máte právo len na čítanie, programovú štruktúru nie je možné meniť.");
    if (!administrator && structureLocked)
        return QStringLiteral("Práca s programovou štruktúrou je zakázaná.");
    if (!administrator && programWorkLocked)
        return QStringLiteral("Práca s programom je v pracovnom roku zablokovaná.");
    return {};
}

QString StructureRights::numberChangeRefusal() const
{
    if (!administrator)
        return QStringLiteral("Zmenu čísla programu môže vykonať len správca.");
    return {};
}

// ---------------------------------------------------------------------------
// Dialog

W_PR_PROGRAM::W_PR_PROGRAM(QWidget* parent, C_PR_PROGRAM& model, StructureDialogOwner* owner,
                           std::optional<StructureRights> rights)
    : QDialog(parent), ui(std::make_unique<Ui::W_PR_PROGRAM>()), shared_(model), model_(model), owner_(owner),
      rights_(rights)
{
    ui->setupUi(this);
    setWindowTitle(QStringLiteral("Podrobnosti - ") + pr::core::programName() + QLatin1Char(' '));
    setModal(true);

    const QColor background(173, 210, 237);
    pr::ui::paintRole(this, QPalette::Window, background);
    for (QWidget* w : {static_cast<QWidget*>(ui->TXT_POPIS), static_cast<QWidget*>(ui->TXT_PROGRAM),
                       static_cast<QWidget*>(ui->TXT_PODPROGRAM), static_cast<QWidget*>(ui->TXT_PRVOK),
                       static_cast<QWidget*>(ui->FIXEDTEXT1), static_cast<QWidget*>(ui->FIXEDTEXT2),
                       static_cast<QWidget*>(ui->FIXEDTEXT3), static_cast<QWidget*>(ui->FIXEDTEXT4)})
        pr::ui::paintRole(w, QPalette::Window, background);
    for (QWidget* w : {static_cast<QWidget*>(ui->FIXEDTEXT1), static_cast<QWidget*>(ui->FIXEDTEXT2),
                       static_cast<QWidget*>(ui->FIXEDTEXT3), static_cast<QWidget*>(ui->FIXEDTEXT4)})
        pr::ui::paintRole(w, QPalette::WindowText, QColor(0, 0, 128));
    pr::ui::paintRole(ui->FIXEDTEXT12, QPalette::Window, QColor(255, 251, 151));
    pr::ui::paintRole(ui->ROK, QPalette::Base, QColor(202, 255, 202));

    for (pr::ui::FieldEdit* e : {ui->KOD1, ui->KOD2, ui->KOD3})
        e->setFieldSpec(pr::core::pictureSpec(u"PICTURE_NUM3"));
    ui->ROK->setFieldSpec(pr::core::pictureSpec(u"PICTURE_NUM4"));
    ui->POPIS->setFieldSpec(pr::core::pictureSpec(u"PICTURE_CHAR100"));
    ui->POPIS->setMaxLength(100);

    // The lambda discards the bool that BTN_ZAPIS returns.
    connect(ui->BTN_ZAPIS, &QPushButton::clicked, this, [this] { BTN_ZAPIS(); });
    connect(ui->FILEEXIT, &QPushButton::clicked, this, &W_PR_PROGRAM::FILEEXIT);

    const auto& u = aUserInfo();
    // These must be set before prepareMode, which reads year_ and k1_..k3_ to fill the parents'
    // descriptions and the new node's codes.
    year_ = u.DEF_AKT_ROK;
    k1_ = u.DEF_KOD1;
    k2_ = u.DEF_KOD2;
    k3_ = u.DEF_KOD3;
    prepareMode();
}

W_PR_PROGRAM::~W_PR_PROGRAM() = default;

int W_PR_PROGRAM::KOD1() const { return numberOf(ui->KOD1); }
void W_PR_PROGRAM::KOD1(int value) { ui->KOD1->setValue(value); }
int W_PR_PROGRAM::KOD2() const { return numberOf(ui->KOD2); }
void W_PR_PROGRAM::KOD2(int value) { ui->KOD2->setValue(value); }
int W_PR_PROGRAM::KOD3() const { return numberOf(ui->KOD3); }
void W_PR_PROGRAM::KOD3(int value) { ui->KOD3->setValue(value); }
QString W_PR_PROGRAM::POPIS() const { return ui->POPIS->value().toString(); }
void W_PR_PROGRAM::POPIS(const QString& value) { ui->POPIS->setValue(value); }
int W_PR_PROGRAM::ROK() const { return numberOf(ui->ROK); }
void W_PR_PROGRAM::ROK(int value) { ui->ROK->setValue(value); }

QString W_PR_PROGRAM::header() const
{
    const QString& a = model_.AKCIA();
    QString what;
    if (a == kNewProgram)
        what = QStringLiteral("nový program");
    else if (a == kNewSubprogram)
        what = QStringLiteral("nový podprogram");
    else if (a == kNewElement)
        what = QStringLiteral("nový prvok");
    else if (a == kChange)
        what = QStringLiteral("zmena");
    else if (a == kDelete)
        what = QStringLiteral("vymazanie");
    QString text;
    if (!what.isEmpty())
        text = QStringLiteral("   ") + pr::core::programName() + QStringLiteral(" - ") + what;
    // New nodes in three-year work name the three years they go into, year_ to year_ + 2; an
    // unknown AKCIA gives an empty header.
    if (a.startsWith(QLatin1String("NOVY")) && aUserInfo().DEF_TRI_ROKY)
        text += QStringLiteral(" - zadávanie súčasne do %1,%2,%3").arg(year_).arg(year_ + 1).arg(year_ + 2);
    return text;
}

void W_PR_PROGRAM::prepareMode()
{
    const QString& a = model_.AKCIA();
    ui->TXT_POPIS->setText(header());
    const auto describe = [this](int k1, int k2, int k3) { return model_.VRATPOPISPROGRAMU(k1, k2, k3, year_); };

    if (a == kNewProgram || a == kNewSubprogram || a == kNewElement) {
        // A new node starts from a cleared model in the working year; the parent codes come from
        // the selected node, and the fields then show the model through SELECT_PR_PROGRAM.
        model_.NULUJ_PR_PROGRAM();
        model_.ROK(year_);
        if (a == kNewProgram) {
            for (QWidget* w : {static_cast<QWidget*>(ui->KOD2), static_cast<QWidget*>(ui->KOD3),
                               static_cast<QWidget*>(ui->TXT_PODPROGRAM), static_cast<QWidget*>(ui->TXT_PRVOK),
                               static_cast<QWidget*>(ui->FIXEDTEXT2), static_cast<QWidget*>(ui->FIXEDTEXT3)})
                w->hide();
            ui->KOD1->setFocus();
        } else if (a == kNewSubprogram) {
            model_.KOD1(k1_);
            ui->TXT_PROGRAM->setText(describe(k1_, 0, 0));
            // The program is fixed and no element is entered, so only KOD2 stays editable.
            ui->KOD1->setEnabled(false);
            ui->KOD3->setEnabled(false);
            for (QWidget* w : {static_cast<QWidget*>(ui->KOD3), static_cast<QWidget*>(ui->TXT_PRVOK),
                               static_cast<QWidget*>(ui->FIXEDTEXT3)})
                w->hide();
            ui->KOD2->setFocus();
        } else {
            model_.KOD1(k1_);
            model_.KOD2(k2_);
            ui->TXT_PROGRAM->setText(describe(k1_, 0, 0));
            ui->TXT_PODPROGRAM->setText(describe(k1_, k2_, 0));
            ui->KOD1->setEnabled(false);
            ui->KOD2->setEnabled(false);
            ui->KOD3->setFocus();
        }
        SELECT_PR_PROGRAM();
        return;
    }
    // Any other AKCIA leaves the fields unfilled, and BTN_ZAPIS refuses to save it.
    if (a != kChange && a != kDelete)
        return;

    // The model takes the selected node before its values are copied into the fields.
    model_.SELECT_PR_PROGRAM();
    SELECT_PR_PROGRAM();
    if (k1_ > 0)
        ui->TXT_PROGRAM->setText(describe(k1_, 0, 0));
    if (k2_ > 0) {
        ui->TXT_PODPROGRAM->setText(describe(k1_, k2_, 0));
    } else {
        ui->KOD2->hide();
        ui->FIXEDTEXT2->hide();
    }
    if (k3_ > 0) {
        ui->TXT_PRVOK->setText(describe(k1_, k2_, k3_));
    } else {
        ui->KOD3->hide();
        ui->FIXEDTEXT3->hide();
    }
    // A change or a deletion never moves the node, so all codes are read-only.
    for (pr::ui::FieldEdit* e : {ui->KOD1, ui->KOD2, ui->KOD3})
        e->setEnabled(false);
    if (a == kChange) {
        ui->POPIS->setFocus();
    } else {
        // A deletion shows only the codes, without the description field.
        ui->POPIS->hide();
        ui->FIXEDTEXT4->hide();
    }
}

void W_PR_PROGRAM::SELECT_PR_PROGRAM()
{
    KOD1(model_.KOD1());
    KOD2(model_.KOD2());
    KOD3(model_.KOD3());
    POPIS(model_.POPIS());
    ROK(model_.ROK());
}

void W_PR_PROGRAM::UPDATE_PR_PROGRAM()
{
    // The year field only shows the year: the model keeps its own.
    model_.KOD1(KOD1());
    model_.KOD2(KOD2());
    model_.KOD3(KOD3());
    model_.POPIS(POPIS());
}

bool W_PR_PROGRAM::KONTROLA_PR_PROGRAM()
{
    const QString& a = model_.AKCIA();
    QString problem;
    // The first failing check wins. The level's own code must be nonzero, the codes must fit
    // nodeNumbersProblem, and the description must have text after trimming; a new element with
    // KOD3 left empty reads 0 and is refused before the range check.
    if (a == kNewProgram && KOD1() == 0)
        problem = QStringLiteral("Nie je zadaný program, zadajte číslo programu.");
    else if (a == kNewSubprogram && KOD2() == 0)
        problem = QStringLiteral("Nie je zadaný podprogram, zadajte číslo podprogramu.");
    else if (a == kNewElement && KOD3() == 0)
        problem = QStringLiteral("Nie je zadaný prvok, zadajte číslo prvku.");
    else if (const QString range = nodeNumbersProblem(KOD1(), KOD2(), KOD3()); !range.isEmpty())
        problem = range + kNotWritable;   // the node code has no room for it
    else if (POPIS().trimmed().isEmpty())
        problem = QStringLiteral("Nie je zadaný popis programu, zadajte popis programu.");
    if (problem.isEmpty())
        return true;
    pr::ui::informationBox(kSaveCaption, problem, this);
    return false;
}

bool W_PR_PROGRAM::rightsAllow()
{
    const StructureRights rights = rights_ ? *rights_ : StructureRights::fromSettings();
    QString refusal = rights.structureRefusal();
    const QString& a = model_.AKCIA();
    // The level-specific refusals apply only when the general ones passed and the user is no
    // administrator.
    if (refusal.isEmpty() && !rights.administrator) {
        if (a == kNewProgram)
            refusal = QStringLiteral("Nový program môže zaevidovať len správca.");
        else if (a == kNewSubprogram && model_.VRATPRISTUPPODPROGRAM(k1_))
            refusal = QStringLiteral("Prístup k programu %1 máte len po podprogramoch, nový podprogram nie je "
                                     "možné zaevidovať.")
                          .arg(k1_);
    }
    if (refusal.isEmpty())
        return true;
    pr::ui::informationBox(kRightsCaption, refusal, this);
    return false;
}

bool W_PR_PROGRAM::nodeWritable(const NodeKey& node)
{
    const StructureRights rights = rights_ ? *rights_ : StructureRights::fromSettings();
    // Administrators pass without reading grants; for others mayWriteNode reads the grants of
    // year_ and shows its own refusal.
    return rights.administrator || mayWriteNode(node, year_, this);
}

bool W_PR_PROGRAM::BTN_ZAPIS()
{
    const QString& a = model_.AKCIA();
    // Any AKCIA beginning with NOVY counts as new and goes to saveNew; anything unrecognised
    // returns false without a box.
    const bool known = a.startsWith(QLatin1String("NOVY")) || a == kChange || a == kDelete;
    if (!known || !rightsAllow())
        return false;
    if (a == kChange)
        return saveChange();
    if (a == kDelete)
        return saveDelete();
    return saveNew();
}

bool W_PR_PROGRAM::parentsPresent()
{
    const QString& a = model_.AKCIA();
    if (a == kNewProgram)
        return true;
    // The copy with its lower codes cleared is the parent to look for: (p,0,0) for a subprogram,
    // (p,s,0) for an element.
    C_PR_PROGRAM parent = model_;
    if (a == kNewSubprogram)
        parent.KOD2(0);
    parent.KOD3(0);
    QList<int> years{year_};
    // In three-year work the node's own presence is read for the next two years, and the parent is
    // checked only in the working year and in the years lacking the node; a failed read of either
    // ends with false.
    if (aUserInfo().DEF_TRI_ROKY)
        for (int y = year_ + 1; y <= year_ + 2; ++y) {
            const auto there = model_.existsInYear(y);
            if (!there)
                return false;
            if (!*there)
                years << y;   // only these years get the node
        }
    for (int y : years) {
        const auto found = parent.existsInYear(y);
        if (!found)
            return false;
        if (*found)
            continue;
        const QString text = a == kNewSubprogram
            ? QStringLiteral("V roku %1 neexistuje program %2, záznam nie je možné zapísať.").arg(y).arg(parent.KOD1())
            : QStringLiteral("V roku %1 neexistuje program %2 a podprogram %3, záznam nie je možné zapísať.")
                  .arg(y)
                  .arg(parent.KOD1())
                  .arg(parent.KOD2());
        pr::ui::informationBox(kSaveCaption, text, this);
        return false;
    }
    return true;
}

bool W_PR_PROGRAM::saveNew()
{
    // Write access is checked on the typed codes, since the model has not taken them yet.
    if (!KONTROLA_PR_PROGRAM() || !nodeWritable({KOD1(), KOD2(), KOD3()}))
        return false;
    if (model_.EXISTUJEPR(KOD1(), KOD2(), KOD3())) {
        pr::ui::informationBox(kSaveCaption,
                               QStringLiteral("Zadaný program,podprogram alebo prvok už existuje v evidencii, "
                                              "záznam nie je možné zapísať."),
                               this);
        return false;
    }
    UPDATE_PR_PROGRAM();
    model_.ROK(year_);   // a new node always goes into the working year
    // Runs after the model holds the new codes and the year, because parentsPresent copies the
    // model.
    if (!parentsPresent())
        return false;
    pr::core::SQL_MICRO micro(aUserInfo().SPOJENIE);
    // A refused insert rolls back whatever the model wrote and leaves the dialog open.
    if (!model_.INSERT_PR_PROGRAM_TRI_ROKY(year_)) {
        micro.ROLLBACK();
        return false;
    }
    if (!finish(micro))
        return false;
    // ZALOZ_KATALOG runs only after the commit; its result is not looked at.
    model_.ZALOZ_KATALOG();
    return true;
}

bool W_PR_PROGRAM::saveChange()
{
    UPDATE_PR_PROGRAM();
    // The codes are disabled in this mode, so the key is the selected node.
    if (!nodeWritable(model_.key()))
        return false;
    pr::core::SQL_MICRO micro(aUserInfo().SPOJENIE);
    if (!model_.UPDATE_PR_PROGRAM()) {
        micro.ROLLBACK();
        return false;
    }
    return finish(micro);
}

bool W_PR_PROGRAM::saveDelete()
{
    UPDATE_PR_PROGRAM();
    if (!nodeWritable(model_.key()))
        return false;
    // The check covers every year the delete reaches.
    if (!model_.KONTROLA_VYMAZANIA()) {
        pr::ui::informationBox(kDeleteCaption,
                               QStringLiteral("Vymazanie nie je možné, na zadaný záznam existujú evidované položky ..."),
                               this);
        return false;
    }
    pr::core::SQL_MICRO micro(aUserInfo().SPOJENIE);
    // Reached only when KONTROLA_VYMAZANIA found nothing blocking; a refused delete rolls back and
    // keeps the dialog open.
    if (!model_.DELETE_PR_PROGRAM()) {
        micro.ROLLBACK();
        return false;
    }
    if (!finish(micro))
        return false;
    // Shown after finish has closed the dialog, without a parent widget.
    pr::ui::informationBox(kDeleteCaption, QStringLiteral("Záznam bol úspešne vymazaný ..."));
    return true;
}

bool W_PR_PROGRAM::finish(pr::core::SQL_MICRO& micro)
{
    // A refused commit is rolled back here too, and the dialog stays open for another try.
    if (!micro.COMMIT()) {
        micro.ROLLBACK();
        return false;
    }
    // The caller's model takes the saved node before the tree reload
    // selects a node and fills it again.
    shared_ = model_;
    if (owner_) {
        owner_->REFRESTREEVIEWPROGRAM();
        // Only a new node refills the owner's budget year list.
        if (model_.AKCIA().startsWith(QLatin1String("NOVY")))
            owner_->NAPLN_CMB_ROK_ROZPOCET();
    }
    // Accepted tells the opener that something was committed.
    done(QDialog::Accepted);
    return true;
}

void W_PR_PROGRAM::FILEEXIT()
{
    // Leaves without writing; whatever the fields hold is dropped.
    done(QDialog::Rejected);
}

} // namespace pr::structure
