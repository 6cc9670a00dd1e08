/*
 * Tests the monitoring dialog against a goals database. The fixture adds node 5/0/0, a goal with
 * one indicator, sets the monitoring month to 3 and installs a listener as the start window. Each
 * test opens a W_MONITOR_DIALOG over the page listener and drives its ZAPIS button. In NOVY mode
 * the dialog gets the indicator ID; in other modes it gets a monitoring row ID. Checks cover the
 * month and values a new row starts from, refusals at opening and at saving, month and lock
 * rights, text limits, and which node levels the header shows.
 */
#include "goalsfixture.h"

#include "goals/w_monitor_dialog.h"
#include "platform/ui/fieldedit.h"
#include "support/dialogdriver.h"

#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace pr::goals;
using pr::core::aUserInfo;
using pr::text::Money;

namespace {

constexpr int Y = kGoalsYear;
const QString T = QStringLiteral("PR_MONITOR");

class MonitorDialog : public GoalsDb {
protected:
    void SetUp() override
    {
        GoalsDb::SetUp();
        addNode(5, 0, 0, Y, QStringLiteral("Doprava"));
        // The indicator belongs to a goal added with defaults; its ID is what NOVY mode opens
        // with.
        indicator = addIndicator({.idCiel = addGoal()});
        aUserInfo().DEF_STARTWINDOW = &start;
        // Month 3 is the current monitoring month. NOVY rows get it, and non-administrators may
        // change only rows of that month.
        aUserInfo().DEF_CERPANIE_MES = 3;
    }

    // An unprepared dialog is returned unshown so tests can check isPrepared and the boxes. In
    // NOVY mode the ID passed in is also written into the row's ID_UKAZOVATEL before showing.
    std::unique_ptr<W_MONITOR_DIALOG> open(const QString& id, const QString& mode)
    {
        auto d = std::make_unique<W_MONITOR_DIALOG>(&page, id, mode);
        if (d->isPrepared()) {
            if (mode == u"NOVY")
                d->OC_PR_MONITOR().ID_UKAZOVATEL(id);
            d->show();
        }
        return d;
    }
    // The dialog is not deleted on save; its result code tells whether the save went through.
    static void save(W_MONITOR_DIALOG& d) { QTest::mouseClick(control<QPushButton>(d, "ZAPIS"), Qt::LeftButton); }
    QString text(const QString& name, const QString& id) { return column(T, name, id).toString(); }

    SaveListener page;
    SaveListener start;
    QString indicator;
};

TEST_F(MonitorDialog, NewRowIsForTheMonitoringMonthAndStartsFromTheLatestMonth)
{
    // Month 2 is the latest existing row, so its value and texts are what the new row starts from.
    addMonitor({.mesiac = 1, .hodnota = eur("1"), .idUkazovatel = indicator, .porcis = 1});
    addMonitor({.mesiac = 2, .hodnota = eur("2.5"), .hodnotaText = QStringLiteral("február"),
                .hodSlovne = QStringLiteral("plní sa"), .idUkazovatel = indicator, .porcis = 2});

    auto d = open(indicator, QStringLiteral("NOVY"));
    ASSERT_TRUE(d->isPrepared());
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Monitoring - podrobnosti"));
    auto* month = control<QComboBox>(*d, "CMB_MESIAC");
    // The month shown is DEF_CERPANIE_MES, zero-padded to two digits, and it cannot be changed.
    EXPECT_EQ(month->currentText(), QStringLiteral("03"));
    EXPECT_EQ(month->count(), 12);
    EXPECT_FALSE(month->isEnabled());
    EXPECT_EQ(d->HODNOTA(), eur("2.5"));
    EXPECT_EQ(d->HODNOTA_TEXT(), QStringLiteral("február"));
    EXPECT_EQ(d->HOD_SLOVNE(), QStringLiteral("plní sa"));
    EXPECT_EQ(control<QLabel>(*d, "FIXEDTEXT20")->text(), QStringLiteral("Skutočná hodota :"));

    control<QPlainTextEdit>(*d, "HODNOTA_TEXT")->setPlainText(QStringLiteral("marec 'D1'"));
    save(*d);
    ASSERT_EQ(d->result(), QDialog::Accepted) << prompts.texts().join(u'|').toStdString();
    const QString id = d->OC_PR_MONITOR().ID();
    // PORCIS 3 follows the two existing rows, and KOD1 5 comes from the selected node.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM PR_MONITOR WHERE ID = ? AND ROK = ? AND MESIAC = 3 AND "
                                   "PORCIS = 3 AND ID_UKAZOVATEL = ? AND KOD1 = 5"),
                    {id, Y, indicator}),
              1);
    EXPECT_EQ(moneyOf(T, QStringLiteral("HODNOTA"), id), eur("2.5"));
    EXPECT_EQ(text(QStringLiteral("HODNOTA_TEXT"), id), QStringLiteral("marec 'D1'"));
    // One refresh of the page and one combined-text refill of the start window.
    EXPECT_EQ((QList<int>{page.refreshes, start.combinedTexts}), (QList<int>{1, 1}));
}

TEST_F(MonitorDialog, NewForAMonthThatHasARowIsNeverShown)
{
    // A row for month 4 already exists, so NOVY refuses to prepare and shows one box naming that
    // month.
    aUserInfo().DEF_CERPANIE_MES = 4;
    addMonitor({.mesiac = 4, .idUkazovatel = indicator});
    EXPECT_FALSE(open(indicator, QStringLiteral("NOVY"))->isPrepared());
    EXPECT_EQ(prompts.captions(), QStringList{QStringLiteral("Monitoring")});
    EXPECT_EQ(prompts.texts(),
              QStringList{QStringLiteral("Hodnotenie (monitoring) k mesiacu 4 už existuje. Použite voľbu Zmena.")});
}

TEST_F(MonitorDialog, AFailedMonthCheckIsAnErrorNotAnExistingMonth)
{
    // With the table renamed, the month check's query fails, and the box reports the SQL error
    // instead of claiming the month exists.
    exec(QStringLiteral("ALTER TABLE PR_MONITOR RENAME TO PR_MONITOR_OLD"));
    commit();
    EXPECT_FALSE(open(indicator, QStringLiteral("NOVY"))->isPrepared());
    ASSERT_EQ(prompts.texts().size(), 1);
    EXPECT_TRUE(prompts.texts().first().startsWith(QStringLiteral("SELECT_PR_MONITOR - ")));
}

TEST_F(MonitorDialog, MonthWrittenMeanwhileByAnotherWorkstationIsRefusedAtSaving)
{
    auto d = open(indicator, QStringLiteral("NOVY"));
    ASSERT_TRUE(d->isPrepared());
    // The month is written after opening, so only the check at saving can catch it.
    addMonitor({.mesiac = 3, .idUkazovatel = indicator});
    save(*d);
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(prompts.texts(),
              QStringList{QStringLiteral("Hodnotenie (monitoring) k mesiacu 3 už existuje. Použite voľbu Zmena.")});
    // The only row is the one added meanwhile.
    EXPECT_EQ(rows(T), 1);
}

TEST_F(MonitorDialog, ChangeKeepsTheRowsMonthAndDeleteRemovesOnlyIt)
{
    const QString id = addMonitor({.mesiac = 1, .hodnota = eur("1"), .idUkazovatel = indicator, .porcis = 1});
    const QString other = addMonitor({.mesiac = 2, .idUkazovatel = indicator, .porcis = 2});

    auto d = open(id, QStringLiteral("ZMENA"));
    ASSERT_TRUE(d->isPrepared());
    EXPECT_EQ(control<QComboBox>(*d, "CMB_MESIAC")->currentText(), QStringLiteral("01"));
    auto* value = control<pr::ui::FieldEdit>(*d, "HODNOTA");
    value->clear();
    value->setFocus();
    // Typed with a comma as decimal separator: -12,5 is stored as -1250 cents.
    typeInto(value, QStringLiteral("-12,5"));
    save(*d);
    ASSERT_EQ(d->result(), QDialog::Accepted) << prompts.texts().join(u'|').toStdString();
    EXPECT_EQ(moneyOf(T, QStringLiteral("HODNOTA"), id), Money::fromCents(-1250));
    // A change keeps the row's own month 1, not the current monitoring month 3.
    EXPECT_EQ(column(T, QStringLiteral("MESIAC"), id).toInt(), 1);

    auto gone = open(id, QStringLiteral("VYMAZ"));
    EXPECT_EQ(gone->windowTitle(), QStringLiteral("Monitoring - podrobnosti - vymazanie"));
    save(*gone);
    EXPECT_EQ(rowsOf(T, id), 0);
    EXPECT_EQ(rowsOf(T, other), 1);
    // Two refreshes: one for the change and one for the delete.
    EXPECT_EQ(page.refreshes, 2);

    // Reopening the deleted row, or VYMAZ with no ID, prepares nothing and, as checked below,
    // shows no box.
    EXPECT_FALSE(open(id, QStringLiteral("ZMENA"))->isPrepared());
    EXPECT_FALSE(open(QString(), QStringLiteral("VYMAZ"))->isPrepared());
    EXPECT_TRUE(prompts.shown().isEmpty()) << "a row that is not there closes without a word";
}

// One row of the rights table: who edits, the row's month, the lock before and after opening,
// read-only state, access kind and the expected refusal.
struct MonthRule {
    const char* name;
    bool administrator;
    int rowMonth;
    bool locked;
    bool lockedMeanwhile;   // BLOKUJ_MONITOR_2024 set after the dialog opened
    bool readOnly;
    // Passed to asUser for non-administrators; the case with P gets a read-only refusal.
    const char* accessKind;
    const char* refusal;    // "" may write
};

class MonitorRights : public MonitorDialog, public ::testing::WithParamInterface<MonthRule> {};

TEST_P(MonitorRights, ChangeFollowsTheMonthRulesAtOpeningAndAtSaving)
{
    const MonthRule& r = GetParam();
    if (!r.administrator)
        asUser(QString::fromLatin1(r.accessKind));
    // This lock is set in memory before opening; lockedMeanwhile instead writes the parameter
    // after the dialog is open.
    aUserInfo().DEF_BLOKUJ_MONITOR = r.locked;
    aUserInfo().DEF_READ_ONLY = r.readOnly;
    const QString id = addMonitor({.mesiac = r.rowMonth, .hodSlovne = QStringLiteral("pôvodné"),
                                   .idUkazovatel = indicator});

    auto d = open(id, QStringLiteral("ZMENA"));
    ASSERT_TRUE(d->isPrepared());
    const QString refusal = QString::fromUtf8(r.refusal);
    if (r.lockedMeanwhile) {
        setParameter(QStringLiteral("BLOKUJ_MONITOR_2024"), QStringLiteral("A"));
    } else {
        // The button state is checked only when nothing changes after opening; a lock set
        // meanwhile must still be refused by ZAPIS itself.
        EXPECT_EQ(control<QPushButton>(*d, "ZAPIS")->isEnabled(), refusal.isEmpty());
    }

    d->HOD_SLOVNE(QStringLiteral("nové"));
    EXPECT_EQ(d->ZAPIS(), refusal.isEmpty());   // as a double click would reach it, button or not
    // A refused write leaves the original text in the row and shows exactly the refusal box.
    EXPECT_EQ(text(QStringLiteral("HOD_SLOVNE"), id), refusal.isEmpty() ? QStringLiteral("nové") : QStringLiteral("pôvodné"));
    EXPECT_EQ(prompts.texts(), refusal.isEmpty() ? QStringList() : QStringList{refusal});
}

// An administrator may change month 1 even while locked. A user may change only month 3, and only
// when unlocked, not read-only and not with access kind P.
INSTANTIATE_TEST_SUITE_P(
    Cases, MonitorRights,
    ::testing::Values(
        MonthRule{"AdministratorAnyMonth", true, 1, true, false, false, "", ""},
        MonthRule{"UserCurrentMonth", false, 3, false, false, false, "", ""},
        MonthRule{"UserOtherMonth", false, 1, false, false, false, "",
                  "Hodnotenie k mesiacu 1 môže meniť len správca, aktuálny mesiac monitoringu je 3."},
        MonthRule{"UserWhileLocked", false, 3, true, false, false, "",
                  "Monitoring je v roku 2024 zablokovaný, hodnotenie nie je možné zapísať."},
        MonthRule{"UserLockedMeanwhile", false, 3, false, true, false, "",
                  "Monitoring je v roku 2024 zablokovaný, hodnotenie nie je možné zapísať."},
        MonthRule{"ReadOnlyUser", false, 3, false, false, true, "",
                  "Máte právo len na čítanie, hodnotenie nie je možné zapísať."},
        MonthRule{"UserWithReadOnlyAccess", false, 3, false, false, false, "P",
                  "K tomuto programu, podprogramu alebo prvku máte prístup len na čítanie, hodnotenie nie je možné "
                  "zapísať."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MonitorDialog, TooLongTextsAndRefusedWritesKeepTheDialogOpenWithTheInput)
{
    const QString id = addMonitor({.mesiac = 3, .idUkazovatel = indicator});
    auto d = open(id, QStringLiteral("ZMENA"));
    // 251 characters, one over the limit the box names. The save is refused before any write, and
    // the text stays in the field.
    const QString longText(251, QChar(u'ä'));
    d->HODNOTA_TEXT(longText);
    save(*d);
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(d->HODNOTA_TEXT(), longText);
    EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("Skutočná hodnota (text) môže mať najviac 250 znakov.")});

    prompts.clear();
    d->HODNOTA_TEXT(QStringLiteral("kratší"));
    // After refuse for UPDATE on the table in year Y, the write fails at the database, shows one
    // box and triggers no refresh.
    refuse(T, QStringLiteral("UPDATE"), Y);
    save(*d);
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(prompts.shown().size(), 1);
    EXPECT_EQ(page.refreshes, 0);
}

struct HeaderCase {
    const char* name;
    int kod2;
    int kod3;
    bool subprogramShown;
    bool elementShown;
};

class MonitorHeader : public MonitorDialog, public ::testing::WithParamInterface<HeaderCase> {};

TEST_P(MonitorHeader, ShowsTheLevelsOfTheSelectedNode)
{
    const HeaderCase& c = GetParam();
    addNode(5, 1, 0, Y, QStringLiteral("Cesty"));
    addNode(5, 1, 2, Y, QStringLiteral("Chodníky"));
    // The selected level decides which code fields and labels show; TXT_PRVOK gets the element's
    // name only at element level.
    selectNode(5, c.kod2, c.kod3);
    auto d = open(indicator, QStringLiteral("NOVY"));
    ASSERT_TRUE(d->isPrepared());
    EXPECT_EQ(control<QLabel>(*d, "TXT_PROGRAM")->text(), QStringLiteral("Doprava"));
    EXPECT_EQ(control<QWidget>(*d, "KOD2")->isVisible(), c.subprogramShown);
    EXPECT_EQ(control<QWidget>(*d, "FIXEDTEXT6")->isVisible(), c.subprogramShown);
    EXPECT_EQ(control<QWidget>(*d, "KOD3")->isVisible(), c.elementShown);
    EXPECT_EQ(control<QWidget>(*d, "FIXEDTEXT7")->isVisible(), c.elementShown);
    EXPECT_EQ(control<QLabel>(*d, "TXT_PRVOK")->text(), c.elementShown ? QStringLiteral("Chodníky") : QString());
}

INSTANTIATE_TEST_SUITE_P(Levels, MonitorHeader,
                         ::testing::Values(HeaderCase{"Program", 0, 0, false, false},
                                           HeaderCase{"Subprogram", 1, 0, true, false},
                                           HeaderCase{"Element", 1, 2, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
