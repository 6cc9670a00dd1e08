// The record dialog on its real widgets: what each mode loads and shows,
// the three-year layout, the pre-validation of typed fields, the pairs of
// code and text, the clear buttons and "Nuluj", the bulk-change box, and
// "OK" and the return button answering the page.

#include "budgetrecordfixture.h"

#include "budgetrecord/w_zaznam.h"
#include "platform/ui/fieldedit.h"
#include "support/dialogdriver.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

using namespace pr::budgetrecord;
using pr::text::Money;

namespace {

class ZaznamTest : public BudgetRecordDb {
protected:
    // Sets the mode on the fixture's page before the dialog is built, because the page is handed
    // to the constructor; the tests pass -1 as the id when no line is to be loaded.
    std::unique_ptr<W_ZAZNAM> open(const QString& op, qint64 id)
    {
        page.operation = op;
        return std::make_unique<W_ZAZNAM>(nullptr, page, id);
    }

    template <class W> static W* child(W_ZAZNAM& d, const char* name)
    {
        // EXPECT_NE is used instead of ASSERT_NE because gtest's ASSERT macros can only be used in
        // functions returning void. A missing widget is reported under its object name.
        W* w = d.findChild<W*>(QLatin1String(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }

    static void choose(W_ZAZNAM& d, const char* combo, const QString& text)
    {
        auto* c = child<QComboBox>(d, combo);
        // findText gives -1 for text the list lacks. The ASSERT then ends the helper before an
        // index is set.
        const int at = c->findText(text);
        ASSERT_GE(at, 0) << combo << " " << text.toStdString();
        // setCurrentIndex alone does not emit activated, which Qt raises only for a user's choice.
        // The signal is emitted by hand so the dialog's reaction to a choice runs as if the user
        // had picked the entry.
        c->setCurrentIndex(at);
        emit c->activated(at);
    }

    // Types into a field and leaves it, as the user does.
    static void typeAndLeave(W_ZAZNAM& d, const char* name, const QString& text)
    {
        auto* e = child<QLineEdit>(d, name);
        // Focus and a full selection make the typed text replace what the field held rather than
        // append to it.
        e->setFocus();
        e->selectAll();
        typeInto(e, text);
        // Emitting editingFinished stands in for the focus leaving the field; several checks below
        // depend on what happens on leaving.
        emit e->editingFinished();
    }
};

} // namespace

TEST_F(ZaznamTest, NewWithoutALineShowsTheTreeNodeAndAnEditableDateOfToday)
{
    // An id of -1 opens the new-record mode with no line behind it, so the form is filled from the
    // page's tree node (program 5, subprogram 1).
    auto d = open(mode::kNew, -1);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Vytvorenie nového záznamu rozpočtu"));
    EXPECT_EQ(d->field(QStringLiteral("SLE_PROGRAM")).toString(), QStringLiteral("5"));
    EXPECT_EQ(d->field(QStringLiteral("SLE_PODPROGRAM")).toString(), QStringLiteral("1"));
    EXPECT_EQ(d->field(QStringLiteral("SLE_PRVOK")).toString().trimmed(), QString());
    EXPECT_EQ(d->field(QStringLiteral("SLE_PROGRAM_POPIS")).toString(), QStringLiteral(" Doprava"));
    EXPECT_EQ(d->field(QStringLiteral("SLE_PODPROGRAM_POPIS")).toString(), QStringLiteral("Cesty"));
    EXPECT_EQ(d->field(QStringLiteral("SLE_DAT_UCIN")).toDate(), QDate::currentDate());
    EXPECT_TRUE(child<QWidget>(*d, "SLE_DAT_UCIN")->isEnabled());
    EXPECT_TRUE(child<QWidget>(*d, "SLE_FK_RS")->isHidden());
    EXPECT_TRUE(child<QWidget>(*d, "SLE_PROGRAM")->isEnabled()); // an administrator moves lines
    // The subprogram list holds the blank entry and the subprograms of the program.
    auto* sub = child<QComboBox>(*d, "SLE_PODPROGRAM");
    // Three entries are the blank one plus two subprograms of program 5; the last of them is "2".
    ASSERT_EQ(sub->count(), 3);
    EXPECT_EQ(sub->itemText(2), QStringLiteral("2"));
    EXPECT_EQ(child<QComboBox>(*d, "SLE_PRVOK")->count(), 1);
}

TEST_F(ZaznamTest, NewFromATemplateTakesItsClassificationsButNotItsAmountsOrOrganisation)
{
    LineSpec spec;
    spec.org = QStringLiteral("12");
    spec.popis = QStringLiteral("Súťaž 'Zlatá lopata'");
    // The user's default organisation type is set before the template line with organisation "12"
    // is added; the new dialog still shows the organisation empty.
    pr::core::aUserInfo().DEF_TYP_ORGANIZACIE = QStringLiteral("22");
    const qint64 id = addLine(spec);
    auto d = open(mode::kNew, id);
    EXPECT_EQ(d->field(QStringLiteral("SLE_EK")).toString(), QStringLiteral("633006"));
    EXPECT_EQ(d->field(QStringLiteral("SLE_POPIS")).toString(), spec.popis);
    EXPECT_EQ(d->field(QStringLiteral("SLE_DRUH")).toString(), kDruhBezne);
    EXPECT_EQ(d->field(QStringLiteral("SLE_ORG")).toString(), QString());
    // Money() is the empty amount, so the template's planned amount is not carried into the new
    // line.
    EXPECT_EQ(d->line().ru, Money());
    EXPECT_TRUE(child<QWidget>(*d, "SLE_DAT_UCIN")->isEnabled());
    EXPECT_TRUE(child<QWidget>(*d, "SLE_CERPANIE")->isHidden());
    // Each code's name shows beside it at once, not only after a code was changed.
    const struct {
        const char* field;
        const char* shown;
    } names[] = {{"SLE_EK_POPIS", "633006 Všeobecný materiál"},
                 {"SLE_FK_POPIS", "04510 Cestná doprava"},
                 {"SLE_ZDROJ_POPIS", "Vlastné príjmy"},
                 {"SLE_HS_POPIS", "Správa ciest"}};
    // Each failing pair names its field, so one loop reports every mismatch separately.
    for (const auto& n : names)
        EXPECT_EQ(d->field(QLatin1String(n.field)).toString(), QString::fromUtf8(n.shown)) << n.field;
}

// View shows the line and takes no input; the other modes keep their
// fields open (the date of effect only for a new line).
TEST_F(ZaznamTest, OnlyViewShowsEveryFieldAndClearButtonDisabled)
{
    const qint64 id = addLine(LineSpec());
    const char* const inputs[] = {"SLE_PODPROGRAM", "SLE_PRVOK",    "SLE_FK_RU",       "SLE_POPIS",       "SLE_EK",
                                  "SLE_EK_POPIS",   "SLE_ANA",      "SLE_DRUH",        "SLE_OD",          "SLE_SK",
                                  "SLE_TR",         "SLE_PT",       "SLE_FK_POPIS",    "SLE_ZDROJ",       "SLE_ZDROJ_POPIS",
                                  "SLE_HS",         "SLE_HS_POPIS", "CHKHROMADNAZMENA", "CHKNULUJ",       "BTNNULUJEK",
                                  "BTNNULUJFK",     "BTNNULUJZDROJ", "BTNNULUJHS"};
    // op refers to the mode constants themselves, which outlive the loop, so a reference member is
    // enough.
    const struct {
        const QString& op;
        bool open;
        bool date;
    } cases[] = {{mode::kNew, true, true},
                 {mode::kChange, true, false},
                 {mode::kDelete, true, false},
                 {mode::kView, false, false}};
    // Every mode opens a fresh dialog on the same stored line, and SCOPED_TRACE tags each failure
    // with the mode that produced it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.op.toStdString());
        auto d = open(c.op, id);
        EXPECT_EQ(d->field(QStringLiteral("SLE_EK")).toString(), QStringLiteral("633006")) << "the line shows";
        for (const char* name : inputs)
            EXPECT_EQ(child<QWidget>(*d, name)->isEnabled(), c.open) << name;
        // The date of effect is editable only in the new mode; change and delete keep it fixed,
        // and view keeps everything fixed.
        EXPECT_EQ(child<QWidget>(*d, "SLE_DAT_UCIN")->isEnabled(), c.date);
        EXPECT_EQ(child<QWidget>(*d, "SLE_PROGRAM")->isEnabled(), c.open) << "an administrator moves lines";
        EXPECT_EQ(child<QWidget>(*d, "SLE_FK_RS")->isEnabled(), c.open);
        EXPECT_TRUE(child<QWidget>(*d, "BTN_NAVRAT")->isEnabled()) << "the way out";
    }
}

TEST_F(ZaznamTest, ViewOfALineShowsTheApprovedAmountAndNoOk)
{
    LineSpec spec;
    // The approved amount is set to 900 so it differs from the planned amount the fixture stores
    // by default, 1000, which is checked beside it.
    spec.rs = eur("900");
    spec.pol = QStringLiteral("717001");
    spec.druh = QStringLiteral("X");
    const qint64 id = addLine(spec);
    auto d = open(mode::kView, id);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Pohľad na záznam rozpočtu"));
    // In view mode OK is hidden rather than disabled, while the approved amount, hidden in the
    // other tests, is shown.
    EXPECT_TRUE(child<QWidget>(*d, "BTN_OK")->isHidden());
    EXPECT_FALSE(child<QWidget>(*d, "SLE_FK_RS")->isHidden());
    EXPECT_EQ(d->field(QStringLiteral("SLE_FK_RS")).toString(), QStringLiteral("900.00"));
    EXPECT_EQ(d->field(QStringLiteral("SLE_FK_RU")).toString(), QStringLiteral("1000.00"));
    EXPECT_EQ(d->field(QStringLiteral("SLE_EK_POPIS")).toString(), QStringLiteral("717001 Realizácia nových stavieb"));
    EXPECT_EQ(d->field(QStringLiteral("SLE_FK_POPIS")).toString(), QStringLiteral("04510 Cestná doprava"));
    EXPECT_EQ(d->field(QStringLiteral("SLE_HS_POPIS")).toString(), QStringLiteral("Správa ciest"));
    EXPECT_EQ(d->field(QStringLiteral("SLE_ZDROJ_POPIS")).toString(), QStringLiteral("Vlastné príjmy"));
    // An unknown stored kind shows as financial.
    EXPECT_EQ(d->field(QStringLiteral("SLE_DRUH")).toString(), kDruhFinancne);
}

TEST_F(ZaznamTest, ChangeOfALineWithALaterVersionIsRefused)
{
    LineSpec spec;
    const qint64 id = addLine(spec);
    // A second line with the same spec but a later date of effect is stored. Opening the first one
    // for change then meets the refusal.
    spec.datUcin = QStringLiteral("01/07/2024");
    addLine(spec);
    auto d = open(mode::kChange, id);
    EXPECT_EQ(prompts.texts(),
              QStringList{QStringLiteral("Existuje rovnaká položka s neskorším dátumom účinnosti - "
                                         "zmena položky nie je možná")});
    EXPECT_TRUE(child<QWidget>(*d, "BTN_OK")->isHidden());
    // After the refusal the date stays locked and OK is hidden, so the dialog can only be left.
    EXPECT_FALSE(child<QWidget>(*d, "SLE_DAT_UCIN")->isEnabled());
}

TEST_F(ZaznamTest, ThreeYearModeLoadsTheCopiesAndTellsAMissingOne)
{
    page.threeYears = true;
    LineSpec spec;
    spec.popis = QStringLiteral("Cesta k Ľubinu's");
    // Only the first and third years get a line here: the first in the fixture's default year and
    // the copy in 2026, leaving 2025 without a copy.
    const qint64 first = addLine(spec);
    spec.rok = QStringLiteral("2026");
    spec.ru = eur("30");
    const qint64 third = addLine(spec);
    auto d = open(mode::kChange, first);
    // The widgets and ids suffixed 2011 hold the second of the three years (2025 here) and those
    // suffixed 2012 the third (2026), as the label and the loaded id show. A missing copy leaves
    // its id at 0.
    EXPECT_EQ(d->E_ID_PROGROZPOCET_2011(), 0);
    EXPECT_EQ(d->E_ID_PROGROZPOCET_2012(), third);
    EXPECT_EQ(child<QLabel>(*d, "TXT2011")->text(), QStringLiteral("2025"));
    EXPECT_EQ(child<QLabel>(*d, "TXT2011_1")->text(), QStringLiteral("Záznam neexistuje v roku 2025"));
    EXPECT_EQ(d->field(QStringLiteral("SLE_FK_RU_2012")).toString(), QStringLiteral("30.00"));
    EXPECT_EQ(prompts.texts(),
              QStringList{QStringLiteral("Parameter TriRoky je zapnutý ale záznam neexistuje v roku 2025"
                                         "\r\n\r\nV roku 2025 je nutné úpravu vykonať manuálne")});
    // Once three years are on, the bulk-change box and "Nuluj" are closed.
    EXPECT_FALSE(child<QWidget>(*d, "CHKHROMADNAZMENA")->isEnabled());
    EXPECT_FALSE(child<QWidget>(*d, "CHKNULUJ")->isEnabled());
    EXPECT_TRUE(child<QWidget>(*d, "SLE_FK_RS")->isHidden());
}

TEST_F(ZaznamTest, LeavingTheAmountFillsTheLaterYearsStillZeroAndMarksIt)
{
    page.threeYears = true;
    auto d = open(mode::kNew, -1);
    d->show();
    // The third year is given 300 before the amount is typed, so it is no longer zero and must
    // survive the fill below.
    d->setField(QStringLiteral("SLE_FK_RU_2012"), QStringLiteral("300"));
    EXPECT_TRUE(d->field(QStringLiteral("SLE_FK_RU_POPIS")).toString().isEmpty());
    // Typing 500 and leaving fills the second year, still zero, with 500.00. The third year keeps
    // 300.00, and the marker text beside the amount is set.
    typeAndLeave(*d, "SLE_FK_RU", QStringLiteral("500"));
    EXPECT_EQ(d->field(QStringLiteral("SLE_FK_RU_2011")).toString(), QStringLiteral("500.00"));
    EXPECT_EQ(d->field(QStringLiteral("SLE_FK_RU_2012")).toString(), QStringLiteral("300.00"));
    EXPECT_FALSE(d->field(QStringLiteral("SLE_FK_RU_POPIS")).toString().isEmpty());
}

TEST_F(ZaznamTest, PairsFollowEachOther)
{
    auto d = open(mode::kNew, -1);
    d->show();
    // Choosing an economic code fills its combined name, the description from the code's name, and
    // the kind the code implies.
    choose(*d, "SLE_EK", QStringLiteral("637004"));
    EXPECT_EQ(d->field(QStringLiteral("SLE_EK_POPIS")).toString(), QStringLiteral("637004 Všeobecné služby"));
    EXPECT_EQ(d->field(QStringLiteral("SLE_POPIS")).toString(), QStringLiteral("Všeobecné služby"));
    EXPECT_EQ(d->field(QStringLiteral("SLE_DRUH")).toString(), kDruhBezne);
    // A kind chosen against the code is set back to the code's kind, so bezne stays after financne
    // is picked.
    choose(*d, "SLE_DRUH", kDruhFinancne);
    EXPECT_EQ(d->field(QStringLiteral("SLE_DRUH")).toString(), kDruhBezne);
    // Choosing from the name list sets the code the other way round, and the kind follows the new
    // code to kapitalove.
    choose(*d, "SLE_EK_POPIS", QStringLiteral("717001 Realizácia nových stavieb"));
    EXPECT_EQ(d->field(QStringLiteral("SLE_EK")).toString(), QStringLiteral("717001"));
    EXPECT_EQ(d->field(QStringLiteral("SLE_DRUH")).toString(), kDruhKapitalove);

    // A name two cost centres share sets the first of them.
    choose(*d, "SLE_HS_POPIS", QStringLiteral("Správa ciest"));
    EXPECT_EQ(d->field(QStringLiteral("SLE_HS")).toString(), QStringLiteral("0101"));
    choose(*d, "SLE_ZDROJ", QStringLiteral("111"));
    EXPECT_EQ(d->field(QStringLiteral("SLE_ZDROJ_POPIS")).toString(), QStringLiteral("Zo štátneho rozpočtu"));

    choose(*d, "SLE_FK_POPIS", QStringLiteral("09111 Predprimárne vzdelávanie"));
    // Choosing a functional name splits its code over four typed parts; joined again they give
    // 09111.
    EXPECT_EQ(d->line().od + d->line().sk + d->line().tr + d->line().pt, QStringLiteral("09111"));
    // Typed parts look the text up when the field is left.
    typeAndLeave(*d, "SLE_OD", QStringLiteral("04"));
    EXPECT_EQ(d->field(QStringLiteral("SLE_FK_POPIS")).toString(), QString());
    d->setField(QStringLiteral("SLE_SK"), QString());
    d->setField(QStringLiteral("SLE_TR"), QString());
    d->setField(QStringLiteral("SLE_PT"), QString());
    // With the other parts blank, the same "04" now brings up the name 04510 Cestná doprava.
    typeAndLeave(*d, "SLE_OD", QStringLiteral("04"));
    EXPECT_EQ(d->field(QStringLiteral("SLE_FK_POPIS")).toString(), QStringLiteral("04510 Cestná doprava"));
}

TEST_F(ZaznamTest, ClearButtonsEmptyTheirPairAndNulujTheWholeLine)
{
    LineSpec spec;
    const qint64 id = addLine(spec);
    auto d = open(mode::kChange, id);
    // Clearing the economic code empties its kind too, since the kind follows the code, but leaves
    // the cost centre alone.
    child<QPushButton>(*d, "BTNNULUJEK")->click();
    EXPECT_EQ(d->line().ek, QString());
    EXPECT_EQ(d->line().druh, QString());
    EXPECT_EQ(d->line().hs, QStringLiteral("0101"));
    child<QPushButton>(*d, "BTNNULUJFK")->click();
    EXPECT_EQ(d->line().od + d->line().sk + d->line().tr + d->line().pt, QString());
    EXPECT_EQ(d->field(QStringLiteral("SLE_FK_POPIS")).toString(), QString());
    child<QPushButton>(*d, "BTNNULUJZDROJ")->click();
    EXPECT_EQ(d->line().zdroj, QString());
    child<QPushButton>(*d, "BTNNULUJHS")->click();
    EXPECT_EQ(d->line().hs, QString());
    // None of the four clear buttons touches the description.
    EXPECT_EQ(d->line().popis, spec.popis);

    // "Nuluj" empties the description and amounts and resets the date of effect to today. It also
    // reopens the date in change mode, yet keeps the program.
    child<QCheckBox>(*d, "CHKNULUJ")->click();
    EXPECT_EQ(d->line().popis, QString());
    EXPECT_EQ(d->line().ru, Money());
    EXPECT_EQ(d->line().datUcin, QDate::currentDate());
    EXPECT_TRUE(child<QWidget>(*d, "SLE_DAT_UCIN")->isEnabled());
    EXPECT_EQ(d->line().program, QStringLiteral("5"));
}

TEST_F(ZaznamTest, BulkBoxWithoutASearchAsksAndNoKeepsTheFields)
{
    LineSpec spec;
    const qint64 id = addLine(spec);
    auto d = open(mode::kChange, id);
    auto* box = child<QCheckBox>(*d, "CHKHROMADNAZMENA");
    // The answer is queued before the click. On No the box still ticks, but the form keeps its
    // values.
    prompts.answer(pr::ui::IDNO);
    box->click();
    EXPECT_TRUE(box->isChecked());
    EXPECT_EQ(prompts.texts(),
              QStringList{QStringLiteral("Nie je nastavený žiaden filter - chceš naozaj hromadnú zmenu ?")});
    EXPECT_EQ(d->line().program, QStringLiteral("5"));
    EXPECT_EQ(d->line().hs, QStringLiteral("0101"));
    // Unticking asks again and clears the form as ticking does.
    prompts.answer(pr::ui::IDYES);
    box->click();
    EXPECT_FALSE(box->isChecked());
    EXPECT_EQ(d->line().program, QString());
    EXPECT_EQ(d->line().hs, QString());

    // With a search active nothing is asked; a bulk change of the amount
    // alone over the selected subprogram.
    page.search = true;
    prompts.clear();
    box->click();
    EXPECT_TRUE(box->isChecked());
    EXPECT_TRUE(prompts.shown().isEmpty());
    typeAndLeave(*d, "SLE_FK_RU", QStringLiteral("77"));
    // This Yes answers the confirmation that OK raises for a bulk change of only the amount.
    prompts.answer(pr::ui::IDYES);
    child<QPushButton>(*d, "BTN_OK")->click();
    EXPECT_EQ(d->result(), QDialog::Accepted);
    // A bulk change answers the page with -2 rather than a line id. The stored line's planned
    // amount becomes 77.
    EXPECT_EQ(d->E_ID_PROGROZPOCET(), -2);
    EXPECT_EQ(money(id, "RU"), eur("77"));
}

TEST_F(ZaznamTest, OkAndReturnAnswerThePage)
{
    LineSpec spec;
    // Organisation "12" must be written back unchanged even though its field is hidden.
    spec.org = QStringLiteral("12");   // kept although this organisation type hides the field
    const qint64 id = addLine(spec);
    {
        auto d = open(mode::kChange, id);
        d->setField(QStringLiteral("SLE_POPIS"), QStringLiteral("Zimná údržba \"ciest\""));
        child<QPushButton>(*d, "BTN_OK")->click();
        EXPECT_EQ(d->result(), QDialog::Accepted);
        EXPECT_EQ(d->E_ID_PROGROZPOCET(), id);
        EXPECT_EQ(text(id, "POPIS"), QStringLiteral("Zimná údržba \"ciest\""));
        // The stored organisation is compared trimmed, so any padding from storage does not
        // matter.
        EXPECT_EQ(text(id, "ORG").trimmed(), QStringLiteral("12"));
    }
    {
        auto d = open(mode::kChange, id);
        child<QPushButton>(*d, "BTN_NAVRAT")->click();
        // The return button answers -1, the value for no change.
        EXPECT_EQ(d->E_ID_PROGROZPOCET(), -1);
    }
    {
        // A failed save keeps the dialog and the input.
        LineSpec plain;
        plain.popis = QStringLiteral("Zimná údržba \"ciest\"");
        auto d = open(mode::kNew, addLine(plain));
        d->show();
        d->setField(QStringLiteral("SLE_POPIS"), QStringLiteral("Zimná údržba \"ciest\""));
        // The new line copies the template's description and sets a date of effect; OK is refused
        // with the text for an existing line.
        d->setField(QStringLiteral("SLE_DAT_UCIN"), QStringLiteral("01/01/2024"));
        child<QPushButton>(*d, "BTN_OK")->click();
        // The dialog stays open and keeps the typed description, so the user can correct it.
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(prompts.texts().last(), QStringLiteral("Položka už existuje"));
        EXPECT_EQ(d->field(QStringLiteral("SLE_POPIS")).toString(), QStringLiteral("Zimná údržba \"ciest\""));
    }
}

TEST_F(ZaznamTest, AFailedReadWritesNothing)
{
    // No line has id 12345. The dialog still opens on the tree node with cleared fields instead of
    // failing.
    auto d = open(mode::kChange, 12345);
    // The line is gone: the tree node with cleared fields.
    EXPECT_EQ(d->line().program, QStringLiteral("5"));
    // Renaming the table and committing makes the next read fail for a line that would otherwise
    // load.
    exec(QStringLiteral("ALTER TABLE ROZP3R RENAME TO ROZP3R_X"));
    commit();
    prompts.clear();
    auto failed = open(mode::kChange, 1);
    // The failed read is reported once on opening. Pressing OK after that names the failure again
    // and does not save.
    EXPECT_EQ(prompts.shown().size(), 1);
    child<QPushButton>(*failed, "BTN_OK")->click();
    EXPECT_EQ(prompts.texts().last(), QStringLiteral("Položku rozpočtu sa nepodarilo načítať, nič sa nezapíše."));
}

// Enter in a field confirms what was typed and nothing more: no clear
// button takes it, and nothing is saved until OK.
TEST_F(ZaznamTest, EnterInAFieldClearsNothing)
{
    const qint64 id = addLine(LineSpec());
    auto d = open(mode::kChange, id);
    d->show();
    // Waiting for exposure lets the key events below reach a shown window.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(d.get()));
    auto* amount = child<pr::ui::FieldEdit>(*d, "SLE_FK_RU");
    amount->setFocus();
    amount->selectAll();
    typeInto(amount, QStringLiteral("2500"));
    // Return only confirms the amount, so the line holds 2500. The economic code, kind and
    // description stay as loaded.
    QTest::keyClick(amount, Qt::Key_Return);
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(d->field(QStringLiteral("SLE_EK")).toString(), QStringLiteral("633006"));
    EXPECT_EQ(d->field(QStringLiteral("SLE_DRUH")).toString(), kDruhBezne);
    EXPECT_EQ(d->field(QStringLiteral("SLE_POPIS")).toString(), QStringLiteral("Materiál na opravy"));
    EXPECT_EQ(d->line().ru, eur("2500"));
    // The database still holds 1000, since only OK saves.
    EXPECT_EQ(money(id, "RU"), eur("1000"));
    // No button is a default one, so Return in a field never presses a button.
    for (QPushButton* b : d->findChildren<QPushButton*>())
        EXPECT_FALSE(b->isDefault()) << b->objectName().toStdString();
}

// The text and the classifications typed are stored in code page 1250: a
// character it cannot hold is refused as it is typed and named in a box;
// the amount takes no character that is no part of a number.
TEST_F(ZaznamTest, TypedFieldsRefuseWhatTheyCannotStoreAndSayWhy)
{
    auto d = open(mode::kNew, -1);
    d->show();
    d->activateWindow();
    // Waiting for activation lets focus and typed keys reach the fields.
    ASSERT_TRUE(QTest::qWaitForWindowActive(d.get()));
    // A text the program shows is no input to refuse.
    d->setField(QStringLiteral("SLE_PROGRAM_POPIS"), QStringLiteral("Cesty ✓"));
    QCoreApplication::processEvents();
    EXPECT_TRUE(prompts.shown().isEmpty());
    auto* popis = child<QLineEdit>(*d, "SLE_POPIS");
    popis->setFocus();
    // The ✓ is dropped as it is typed and the rest kept, so the field reads "Oprava " with its
    // space, and the box names the character and its code point.
    typeInto(popis, QStringLiteral("Oprava ✓"));
    QCoreApplication::processEvents();
    EXPECT_EQ(popis->text(), QStringLiteral("Oprava "));
    EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("Znak „✓“ (U+2713) nie je možné uložiť, texty sa ukladajú "
                                                          "v kódovej stránke 1250.")});
    prompts.clear();
    auto* od = child<QLineEdit>(*d, "SLE_OD");
    od->setFocus();
    // The classification parts take digits only. From "0a4" the "a" is refused and named, leaving
    // "04".
    typeInto(od, QStringLiteral("0a4"));
    QCoreApplication::processEvents();
    EXPECT_EQ(od->text(), QStringLiteral("04"));
    EXPECT_EQ(prompts.texts(),
              QStringList{QStringLiteral("Do poľa sa zadávajú len číslice, znak „a“ nie je číslica.")});
    prompts.clear();
    auto* amount = child<pr::ui::FieldEdit>(*d, "SLE_FK_RU");
    amount->setFocus();
    amount->selectAll();
    // The amount refuses the "e" of "1e", keeps 1, and shows the value with two decimals.
    typeInto(amount, QStringLiteral("1e"));
    QCoreApplication::processEvents();
    EXPECT_EQ(amount->value().toString(), QStringLiteral("1.00"));
    EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("Znak „e“ nie je možné zadať do čísla.")});
}
