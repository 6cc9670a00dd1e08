// The record dialog's fields: access by name, the code lists and how a
// choice in one field of a pair sets the other, the clear buttons and the
// pre-validation of typed fields.

#include "budgetrecord/w_zaznam.h"
#include "ui_w_zaznam.h"

#include "budgetrecord/recordowner.h"
#include "budgetrecord/recordsql.h"
#include "core/config/userinfo.h"
#include "core/db/dbfunctions.h"
#include "core/db/spojenie.h"
#include "core/messages/messages.h"
#include "platform/sql/dialect.h"
#include "platform/ui/fieldedit.h"
#include "platform/ui/promptservice.h"
#include "structure/nodecodes.h"

using pr::core::aUserInfo;
using pr::text::Money;

namespace pr::budgetrecord {

namespace {

// An invalid value gives a zero amount, and so does text that does not parse as a decimal, so
// callers cannot tell an empty amount field from 0.
Money moneyOf(const pr::ui::FieldEdit* e)
{
    const QVariant v = e->value();
    if (!v.isValid())
        return Money();
    return Money::fromDecimalText(v.toString()).value_or(Money());
}

} // namespace

// ---------------------------------------------------------------------------
// Fields by name

QComboBox* W_ZAZNAM::combo(const QString& name) const
{
    // findChild searches all of the dialog's descendants by object name and gives null when no
    // combo box has that name.
    return findChild<QComboBox*>(name);
}

pr::ui::FieldEdit* W_ZAZNAM::amountEdit(const QString& name) const
{
    return findChild<pr::ui::FieldEdit*>(name);
}

// The control is looked up once by name and tried by type, FieldEdit first, so an amount or date
// field answers with value() and not with its raw text.
QVariant W_ZAZNAM::field(const QString& name) const
{
    QObject* control = findChild<QObject*>(name);
    if (auto* e = qobject_cast<pr::ui::FieldEdit*>(control))
        return e->value();
    if (auto* e = qobject_cast<QLineEdit*>(control))
        return e->text();
    // A combo box showing no entry (index -1) gives an empty string rather than whatever text it
    // last had.
    if (auto* c = qobject_cast<QComboBox*>(control))
        return c->currentIndex() < 0 ? QString() : c->currentText();
    if (auto* b = qobject_cast<QCheckBox*>(control))
        return b->isChecked();
    // A name that matches no control of these four types gives an invalid QVariant.
    return QVariant();
}

// A name that matches no control is ignored, and nothing is reported.
void W_ZAZNAM::setField(const QString& name, const QVariant& value)
{
    QObject* control = findChild<QObject*>(name);
    if (auto* e = qobject_cast<pr::ui::FieldEdit*>(control))
        e->setValue(value);
    else if (auto* e = qobject_cast<QLineEdit*>(control))
        e->setText(value.toString());
    else if (auto* c = qobject_cast<QComboBox*>(control))
        chooseText(c, value.toString());
    else if (auto* b = qobject_cast<QCheckBox*>(control))
        b->setChecked(value.toBool());
}

BudgetLine W_ZAZNAM::line() const
{
    // Every code is trimmed, so the blank first entry of the program list ("   ") reads back as an
    // empty code.
    const auto text = [this](const QString& name) {
        return field(name).toString().trimmed();
    };
    BudgetLine l;
    l.program = text(QStringLiteral("SLE_PROGRAM"));
    l.podprogram = text(QStringLiteral("SLE_PODPROGRAM"));
    l.prvok = text(QStringLiteral("SLE_PRVOK"));
    l.hs = text(QStringLiteral("SLE_HS"));
    l.ek = text(QStringLiteral("SLE_EK"));
    l.ana = text(QStringLiteral("SLE_ANA"));
    l.druh = text(QStringLiteral("SLE_DRUH"));
    // A hidden organisation field still holds the loaded line's code, so a
    // change keeps it.
    l.org = text(QStringLiteral("SLE_ORG"));
    l.od = text(QStringLiteral("SLE_OD"));
    l.sk = text(QStringLiteral("SLE_SK"));
    l.tr = text(QStringLiteral("SLE_TR"));
    l.pt = text(QStringLiteral("SLE_PT"));
    l.zdroj = text(QStringLiteral("SLE_ZDROJ"));
    // The text as typed: its blanks count for the line's identity.
    l.popis = ui->SLE_POPIS->text();
    // An empty or invalid date value converts to a null QDate.
    l.datUcin = ui->SLE_DAT_UCIN->value().toDate();
    // The amounts go through moneyOf, so an empty amount field is stored as zero.
    l.ru = moneyOf(ui->SLE_FK_RU);
    l.ru2 = moneyOf(ui->SLE_FK_RU_2011);
    l.ru3 = moneyOf(ui->SLE_FK_RU_2012);
    l.cerpanie = moneyOf(ui->SLE_CERPANIE);
    return l;
}

// Both an empty text and a text not in the list leave the combo box showing no entry, because
// findText answers -1; unlike showCode, nothing is added.
void W_ZAZNAM::chooseText(QComboBox* c, const QString& text)
{
    c->setCurrentIndex(text.isEmpty() ? -1 : c->findText(text, Qt::MatchExactly));
}

void W_ZAZNAM::showCode(QComboBox* c, const QString& code)
{
    // An empty code clears the choice instead of adding an empty entry.
    if (code.isEmpty()) {
        c->setCurrentIndex(-1);
        return;
    }
    int at = c->findText(code, Qt::MatchExactly);
    // A stored code missing from the list is appended as the last entry and chosen, so line()
    // reads it back unchanged; for example, a program "7" absent from this year's tree stays "7".
    if (at < 0) {
        c->addItem(code);
        at = c->count() - 1;
    }
    c->setCurrentIndex(at);
}

void W_ZAZNAM::showNode(int kod1, int kod2, int kod3)
{
    showCode(ui->SLE_PROGRAM, codeText(kod1));
    showCode(ui->SLE_PODPROGRAM, codeText(kod2));
    showCode(ui->SLE_PRVOK, codeText(kod3));
    // The description labels come from the page's code lists for the same numeric codes, not from
    // the combo texts.
    ui->SLE_PROGRAM_POPIS->setText(page_.NAPLNCISPROGRAM(kod1));
    ui->SLE_PODPROGRAM_POPIS->setText(page_.NAPLNCISPODPROGRAM(kod1, kod2));
    ui->SLE_PRVOK_POPIS->setText(page_.NAPLNCISPRVOK(kod1, kod2, kod3));
}

// ---------------------------------------------------------------------------
// Code lists

void W_ZAZNAM::NAPLNSLE_PROGRAM()
{
    // The first entry is three blanks, a choice of "no program". After it, only program-level
    // codes (kod1 above 0, kod2 and kod3 both 0) are taken from the user's tree codes, in their
    // stored order.
    ui->SLE_PROGRAM->addItem(QStringLiteral("   "));
    for (const QString& code : aUserInfo().DEF_KODY_STROMU) {
        const auto k = pr::structure::keyOfTreeCode(code);
        if (k.kod1 > 0 && k.kod2 == 0 && k.kod3 == 0)
            ui->SLE_PROGRAM->addItem(QString::number(k.kod1));
    }
}

void W_ZAZNAM::NAPLNSLE_PODPROGRAM()
{
    // The list depends on the program chosen at the time of the call, so the program combo must be
    // set first; only codes with kod2 above 0 and kod3 0 under that program are listed.
    const int program = codeNumber(ui->SLE_PROGRAM->currentText());
    ui->SLE_PODPROGRAM->addItem(QStringLiteral("  "));
    for (const QString& code : aUserInfo().DEF_KODY_STROMU) {
        const auto k = pr::structure::keyOfTreeCode(code);
        if (k.kod2 > 0 && k.kod3 == 0 && k.kod1 == program)
            ui->SLE_PODPROGRAM->addItem(QString::number(k.kod2));
    }
}

void W_ZAZNAM::NAPLNSLE_PRVOK()
{
    // Element codes are filtered by both the chosen program and the chosen subprogram, so both
    // combos must already be set.
    const int program = codeNumber(ui->SLE_PROGRAM->currentText());
    const int subprogram = codeNumber(ui->SLE_PODPROGRAM->currentText());
    ui->SLE_PRVOK->addItem(QStringLiteral("  "));
    for (const QString& code : aUserInfo().DEF_KODY_STROMU) {
        const auto k = pr::structure::keyOfTreeCode(code);
        if (k.kod3 > 0 && k.kod1 == program && k.kod2 == subprogram)
            ui->SLE_PRVOK->addItem(QString::number(k.kod3));
    }
}

void W_ZAZNAM::NAPLNSLE_HS()
{
    // The code combo and the description combo are filled in step, one entry each, although
    // choices are later matched by text and not by index.
    for (const CodeEntry& e : page_.ACISSTREDISK()) {
        ui->SLE_HS->addItem(e.code.trimmed());
        ui->SLE_HS_POPIS->addItem(e.text);
    }
}

void W_ZAZNAM::NAPLNSLE_EK()
{
    for (const CodeEntry& e : page_.ACISEK()) {
        ui->SLE_EK->addItem(e.code.trimmed());
        // Each description entry holds the code followed by its text; ekChosen relies on this
        // layout when it cuts off the first seven characters.
        ui->SLE_EK_POPIS->addItem(pr::budget::codeAndText(e));
    }
}

void W_ZAZNAM::NAPLNSLE_FK()
{
    // FK has only a description list; its code parts live in the four line edits that
    // LISTBOXSELECT fills.
    for (const CodeEntry& e : page_.ACISFK())
        ui->SLE_FK_POPIS->addItem(pr::budget::codeAndText(e));
}

void W_ZAZNAM::NAPLNSLE_ZDROJ()
{
    for (const CodeEntry& e : page_.ACISZDROJ()) {
        ui->SLE_ZDROJ->addItem(e.code.trimmed());
        ui->SLE_ZDROJ_POPIS->addItem(e.text);
    }
}

void W_ZAZNAM::NAPLNSLE_DRUH()
{
    // Three kinds are offered, and the last entry is empty.
    ui->SLE_DRUH->addItems({kDruhBezne, kDruhKapitalove, kDruhFinancne, QString()});
}

void W_ZAZNAM::NAPLNSLE_ORG()
{
    // The blank and "00" entries come first and stay even when the read below fails.
    ui->SLE_ORG->addItems({QStringLiteral(" "), QStringLiteral("00")});
    const QString sql = QStringLiteral("select * from org where rok=? order by org");
    const QString year = QString::number(aUserInfo().DEF_AKT_ROK);
    pr::sql::Connection* conn = pr::core::VRATSPOJENIE();
    // Without a connection the list keeps only the two fixed entries, and nothing is reported.
    if (!conn)
        return;
    auto s = pr::core::SQLSEL(sql, conn, {year});
    // A failed read is reported twice, once with the driver's status and once as a missing code
    // list, each with the statement shown with its values filled in.
    if (!s->execute()) {
        const QString statement = RecordSql::dialect().renderWithValues(sql, {year});
        pr::core::OZT(s->statusDescription(), statement);
        pr::core::OZT(QStringLiteral("Neexistujúci číselník"), statement);
        return;
    }
    for (s->goTop(); !s->eof(); s->skip())
        ui->SLE_ORG->addItem(s->text(u"ORG").trimmed());
}

// ---------------------------------------------------------------------------
// Choices

void W_ZAZNAM::ekChosen()
{
    // The text takes the name after the code and its blank; the kind
    // follows the EK.
    ui->SLE_POPIS->setText(field(QStringLiteral("SLE_EK_POPIS")).toString().mid(7));
    // The first character of the EK code picks the kind; an empty EK gives an empty view.
    chooseText(ui->SLE_DRUH, RETURNSLE_DRUH(QStringView(field(QStringLiteral("SLE_EK")).toString()).left(1)));
}

void W_ZAZNAM::LISTBOXSELECT(QComboBox* control)
{
    const auto& u = aUserInfo();
    // Only when the tree's selection is the whole tree (all three codes 0) are the lower lists
    // refilled after a choice; otherwise they keep what opening loaded.
    const bool root = u.DEF_KOD1 == 0 && u.DEF_KOD2 == 0 && u.DEF_KOD3 == 0;
    // All three codes are read after the user's choice has taken effect, before the branch is
    // chosen.
    const int k1 = codeNumber(ui->SLE_PROGRAM->currentText());
    const int k2 = codeNumber(ui->SLE_PODPROGRAM->currentText());
    const int k3 = codeNumber(ui->SLE_PRVOK->currentText());
    const QString value = field(control->objectName()).toString();
    if (control == ui->SLE_PROGRAM) {
        ui->SLE_PROGRAM_POPIS->setText(page_.NAPLNCISPROGRAM(k1));
        if (root) {
            // Clearing, refilling and choosing index 0 (the blank entry) keeps a subprogram of the
            // previous program from staying chosen. The element list is not refilled here.
            ui->SLE_PODPROGRAM->clear();
            NAPLNSLE_PODPROGRAM();
            ui->SLE_PODPROGRAM->setCurrentIndex(0);
        }
    } else if (control == ui->SLE_PODPROGRAM) {
        ui->SLE_PODPROGRAM_POPIS->setText(page_.NAPLNCISPODPROGRAM(k1, k2));
        if (root) {
            ui->SLE_PRVOK->clear();
            NAPLNSLE_PRVOK();
            ui->SLE_PRVOK->setCurrentIndex(0);
        }
    } else if (control == ui->SLE_PRVOK) {
        ui->SLE_PRVOK_POPIS->setText(page_.NAPLNCISPRVOK(k1, k2, k3));
    } else if (control == ui->SLE_HS) {
        // The code and description pairs set each other by text; a value with no match leaves the
        // other combo showing nothing.
        chooseText(ui->SLE_HS_POPIS, page_.NAPLNCISSTREDISK(value));
    } else if (control == ui->SLE_HS_POPIS) {
        chooseText(ui->SLE_HS, page_.costCentreOfName(value).trimmed());
    } else if (control == ui->SLE_EK) {
        chooseText(ui->SLE_EK_POPIS, page_.NAPLNCISEK(value));
        ekChosen();
    } else if (control == ui->SLE_EK_POPIS) {
        chooseText(ui->SLE_EK, page_.ekOfText(value).trimmed());
        ekChosen();
    } else if (control == ui->SLE_FK_POPIS) {
        // The FK code is split by position into two characters, then one, one and one; "04512"
        // gives OD "04", SK "5", TR "1" and PT "2". A shorter code leaves the last parts empty.
        const QString fk = page_.fkOfText(value);
        ui->SLE_OD->setText(fk.mid(0, 2));
        ui->SLE_SK->setText(fk.mid(2, 1));
        ui->SLE_TR->setText(fk.mid(3, 1).trimmed());
        ui->SLE_PT->setText(fk.mid(4, 1).trimmed());
    } else if (control == ui->SLE_ZDROJ) {
        chooseText(ui->SLE_ZDROJ_POPIS, page_.NAPLNCISZDROJ(value));
    } else if (control == ui->SLE_ZDROJ_POPIS) {
        chooseText(ui->SLE_ZDROJ, page_.sourceOfName(value).trimmed());
    } else if (control == ui->SLE_DRUH) {
        // The kind always follows the EK.
        chooseText(ui->SLE_DRUH, RETURNSLE_DRUH(QStringView(field(QStringLiteral("SLE_EK")).toString()).left(1)));
    }
}

void W_ZAZNAM::BTNNULUJEK()
{
    // Setting index -1 shows no entry, so line() reads these codes as empty. The kind is cleared
    // with the EK because it follows it; the text field is left as it is.
    for (QComboBox* c : {ui->SLE_EK, ui->SLE_EK_POPIS, ui->SLE_DRUH})
        c->setCurrentIndex(-1);
}

void W_ZAZNAM::BTNNULUJFK()
{
    for (QLineEdit* e : {ui->SLE_OD, ui->SLE_SK, ui->SLE_TR, ui->SLE_PT})
        e->clear();
    ui->SLE_FK_POPIS->setCurrentIndex(-1);
}

void W_ZAZNAM::BTNNULUJZDROJ()
{
    ui->SLE_ZDROJ->setCurrentIndex(-1);
    ui->SLE_ZDROJ_POPIS->setCurrentIndex(-1);
}

void W_ZAZNAM::BTNNULUJHS()
{
    ui->SLE_HS->setCurrentIndex(-1);
    ui->SLE_HS_POPIS->setCurrentIndex(-1);
}

// ---------------------------------------------------------------------------
// Pre-validation

void W_ZAZNAM::PREVALIDATE()
{
    // This works on the field that last received focus, which may be a field the user has not
    // changed.
    prevalidate(aktivnePole_);
}

void W_ZAZNAM::prevalidate(const QString& name)
{
    // The field stops being pending even when the input is invalid and nothing else happens. Names
    // are compared case-insensitively.
    pending_.remove(name);
    const QString field = name.toLower();
    if (field == u"sle_fk_ru") {
        if (!ui->SLE_FK_RU->hasValidInput())
            return;
        const Money ru = moneyOf(ui->SLE_FK_RU);
        ui->SLE_FK_RU_POPIS->setText(ui->SLE_FK_RU->value().toString().trimmed());
        // In three-year mode only a later year still at zero (an empty field counts as zero) takes
        // the new amount. For example, with RU 1000, a 2011 amount of 0 and a 2012 amount of 500,
        // the 2011 amount becomes 1000 and the 2012 amount stays 500.
        if (threeYears()) {
            // A later year's own amount stays.
            if (moneyOf(ui->SLE_FK_RU_2011).isZero())
                ui->SLE_FK_RU_2011->setValue(ru.toPlain());
            if (moneyOf(ui->SLE_FK_RU_2012).isZero())
                ui->SLE_FK_RU_2012->setValue(ru.toPlain());
        }
    } else if (field == u"sle_od" || field == u"sle_sk" || field == u"sle_tr" || field == u"sle_pt") {
        // The four parts are joined into one code, and its description is chosen; a code with no
        // description clears the description combo.
        chooseText(ui->SLE_FK_POPIS,
                   page_.NAPLNCISFK(ui->SLE_OD->text() + ui->SLE_SK->text() + ui->SLE_TR->text() + ui->SLE_PT->text()));
    }
}

} // namespace pr::budgetrecord
