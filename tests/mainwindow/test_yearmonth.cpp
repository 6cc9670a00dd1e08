/*
 * Drives the start window's year and month combos against a database that each test seeds before
 * opening the window. The fixture inserts PR_PROGRAM, PARAMVEX and PR_PRISTUP rows, and open()
 * commits them and builds a shell. The shell's start window gets RecordingPage objects that log
 * the calls made on them, kept by page class. chooseYear() then fires the combo as a user pick
 * would, and the checks read the global user info, the tree, the prompts and each page's logged
 * calls. Tests reset the shell before reseeding, so every case gets a fresh window that reads the
 * new rows.
 */
#include "mainwindow/mailtreeview.h"
#include "mainwindow/startwindow.h"
#include "mainwindow/recordingpage.h"

#include "structure/budgetcondition.h"
#include "core/corefixture.h"
#include "core/shell/infoznam.h"
#include "core/startup/settings.h"
#include "core/shell/standardshellwindow.h"

#include <QComboBox>
#include <QLabel>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidgetItemIterator>

#include <memory>

using pr::core::aUserInfo;
using pr::mainwindow::STARTWINDOW;

namespace {

class YearMonth : public CoreDb {
protected:
    void SetUp() override
    {
        // If the base fixture failed fatally there is no usable database, so the user info is left
        // untouched.
        CoreDb::SetUp();
        if (HasFatalFailure())
            return;
        // aUserInfo() is global state shared by the shell and the test; these values are the
        // starting point every test changes from.
        auto& info = aUserInfo();
        // The same user name appears in the PR_PRISTUP rows of the tree test, which is how those
        // rows apply to this user.
        info.DEF_UZIVATEL = QStringLiteral("mšťastná");
        info.DEF_ROZP2004 = QStringLiteral("ROZP2004");
        info.DEF_PRIVILEG = true;
    }
    void TearDown() override
    {
        // The shell and its windows go first, before the program list and the base fixture they
        // read from are cleared.
        shell.reset();
        pr::core::cUserProgramList().clear();
        CoreDb::TearDown();
    }

    void addNode(int k1, int k2, int year, const QString& popis)
    {
        // Builds the program code with k1 right-aligned in three places and k2 in two, then two
        // spaces; for k1=1, k2=1 this gives "  1 1  ", the form cUserProgramList() reports, and
        // for k2=0 the k2 part is blank.
        const QString code = QStringLiteral("%1%2  ").arg(k1, 3).arg(k2 ? QString::number(k2) : QString(), 2);
        // The fifth value is "1" for a program row (k2 == 0) and "2" for a subprogram row; the
        // year goes last.
        exec(QStringLiteral("INSERT INTO PR_PROGRAM VALUES(?,?,?,0,?,?,?)"),
             {code, k1, k2, popis, k2 ? QStringLiteral("2") : QStringLiteral("1"), year});
    }
    // Programs 1 and 5 with a subprogram each in 2024; only program 1 in 2025.
    void addStructure()
    {
        addNode(1, 0, 2024, QStringLiteral("Doprava"));
        addNode(1, 1, 2024, QStringLiteral("Údržba ciest"));
        addNode(5, 0, 2024, QStringLiteral("Školstvo"));
        addNode(5, 3, 2024, QStringLiteral("Materské školy"));
        addNode(1, 0, 2025, QStringLiteral("Doprava"));
        addNode(1, 1, 2025, QStringLiteral("Údržba a opravy ciest"));
    }
    void parameter(const QString& key, const QString& value)
    {
        // Only the key and the value vary; the other four columns are constants.
        exec(QStringLiteral("insert into PARAMVEX values(?,?,'','PR','','')"), {key, value});
    }

    void open()
    {
        // The rows inserted by the test are committed before any window reads them.
        commit();
        shell = std::make_unique<pr::core::STANDARDSHELLWINDOW>();
        // DEF_SHELL is a non-owning pointer; the unique_ptr keeps ownership, so resetting shell
        // ends the window this points to.
        aUserInfo().DEF_SHELL = shell.get();
        // Each page class the start window asks for gets a new RecordingPage stored under that
        // class name, so tests can fetch e.g. pages["W_CIEL"] and read its logged calls; a later
        // request for the same class replaces the entry.
        shell->setStartWindowFactory([this](pr::core::STANDARDSHELLWINDOW* owner) {
            return new STARTWINDOW(owner, [this](const QString& pageClass, STARTWINDOW*) -> QWidget* {
                auto* page = new RecordingPage;
                pages.insert(pageClass, page);
                return page;
            });
        });
        shell->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(shell.get()));
        // The start window is opened only after the shell has been exposed; start is a QPointer,
        // so it goes null if that window is destroyed.
        shell->STARTWINDOW();
        start = qobject_cast<STARTWINDOW*>(shell->startWindow());
        ASSERT_TRUE(start);
    }

    // The user picks the year in the combo.
    void chooseYear(int year)
    {
        QComboBox* combo = start->yearCombo();
        // The combo items carry the year as item data; findData() returns -1 when the year is not
        // offered, which fails the assertion.
        const int index = combo->findData(year);
        ASSERT_GE(index, 0) << year;
        combo->setCurrentIndex(index);
        // setCurrentIndex() alone does not emit activated(), which Qt emits only for user
        // interaction, so the signal is emitted by hand to run the window's handler.
        emit combo->activated(index);
    }

    QStringList comboTexts(QComboBox* combo) const
    {
        QStringList texts;
        for (int i = 0; i < combo->count(); ++i)
            texts << combo->itemText(i);
        return texts;
    }
    QString selectedCode() const
    {
        const auto items = start->treeView()->selectedItems();
        // Item data at Qt::UserRole holds the node code, e.g. "  1  1  0", or "PR" for the root;
        // an empty string means nothing is selected.
        return items.isEmpty() ? QString() : items.first()->data(0, Qt::UserRole).toString();
    }

    std::unique_ptr<pr::core::STANDARDSHELLWINDOW> shell;
    QPointer<STARTWINDOW> start;
    QHash<QString, RecordingPage*> pages;
};

TEST_F(YearMonth, YearComboOffersTheStructureYearsAndAlwaysTheWorkingYear)
{
    struct Case {
        const char* name;
        QList<int> structureYears;
        int workingYear;
        QStringList expected;
    };
    // The combo lists the structure years and the working year once each, in ascending order; e.g.
    // {2023, 2025} with working year 2024 gives 2023, 2024, 2025.
    const Case cases[] = {
        {"empty structure", {}, 2024, {QStringLiteral("2024")}},
        {"working year among them", {2025, 2023, 2024}, 2024,
         {QStringLiteral("2023"), QStringLiteral("2024"), QStringLiteral("2025")}},
        {"working year missing", {2023, 2025}, 2024,
         {QStringLiteral("2023"), QStringLiteral("2024"), QStringLiteral("2025")}},
        {"working year after them", {2022}, 2026, {QStringLiteral("2022"), QStringLiteral("2026")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        shell.reset();
        exec(QStringLiteral("delete from PR_PROGRAM"));
        for (int year : c.structureYears)
            addNode(1, 0, year, QStringLiteral("Doprava"));
        aUserInfo().DEF_AKT_ROK = c.workingYear;
        // Month 7 is within 1..12, so it is kept and shown as "07" in a combo that is disabled.
        aUserInfo().DEF_CERPANIE_MES = 7;
        open();

        EXPECT_EQ(comboTexts(start->yearCombo()), c.expected);
        EXPECT_EQ(start->CMBROK(), c.workingYear);
        EXPECT_EQ(start->yearCombo()->currentText(), QString::number(c.workingYear));
        EXPECT_TRUE(start->yearCombo()->isEnabled());
        EXPECT_EQ(start->OC_PR_PROGRAM().ROK(), c.workingYear);

        EXPECT_EQ(comboTexts(start->monthCombo()),
                  (QStringList{"01", "02", "03", "04", "05", "06", "07", "08", "09", "10", "11", "12"}));
        EXPECT_EQ(start->CMBMESIAC(), 7);
        EXPECT_FALSE(start->monthCombo()->isEnabled());
        EXPECT_TRUE(prompts.shown().isEmpty()) << prompts.texts().join('\n').toStdString();
    }
}

TEST_F(YearMonth, AMonthOutsideTheYearFallsBackToTheDefault)
{
    // Month 0, 13 and -2 all lie outside 1..12.
    for (int month : {0, 13, -2}) {
        SCOPED_TRACE(month);
        shell.reset();
        aUserInfo().DEF_CERPANIE_MES = month;
        open();
        // The out-of-range month is replaced by 3, both in the user info and in the combo.
        EXPECT_EQ(aUserInfo().DEF_CERPANIE_MES, 3);
        EXPECT_EQ(start->CMBMESIAC(), 3);
        // After moving to 12, setting the invalid month again lands on "03", not on the previous
        // 12.
        start->CMBMESIAC(12);
        start->CMBMESIAC(month);
        EXPECT_EQ(start->monthCombo()->currentText(), QStringLiteral("03"));
    }
}

TEST_F(YearMonth, MonthChooserIsHiddenForTheConceptBudget)
{
    for (const char* table : {"ROZP3R", "rozp3r", "ROZP2004", "INY"}) {
        SCOPED_TRACE(table);
        shell.reset();
        aUserInfo().DEF_ROZP2004 = QLatin1String(table);
        open();
        // The table name is compared without regard to case, so "rozp3r" also counts as the
        // concept budget and hides the month combo and the TXTMONITORING label.
        const bool conceptBudget = QString::fromLatin1(table).toUpper() == QLatin1String("ROZP3R");
        EXPECT_EQ(start->monthCombo()->isVisibleTo(start), !conceptBudget);
        EXPECT_EQ(start->findChild<QLabel*>(QStringLiteral("TXTMONITORING"))->isVisibleTo(start), !conceptBudget);
    }
}

TEST_F(YearMonth, YearChangeReadsTheParametersOfTheNewYear)
{
    struct Case {
        const char* name;
        int year;
        QList<QPair<QString, QString>> parameters;
        int month;
        QDate budgetDate;
        QString table;
        bool monitorLocked, kompletLocked, structureLocked;
        QStringList boxes;   // "caption|text"
    };
    // Expected when the year's PR_ROZP_MENO value names no known budget table.
    const QString noTable = QStringLiteral("Upozornenie|V PARAMVEX neexistuje meno súboru rozpočtu pre rok 2025, meno "
                                           "súboru bude automaticky nastavené na koncept rozpočtu (ROZP3R)");
    // Case 1: month 6 gives 30 June 2025; " riadny " is trimmed and matched without case to
    // ROZP2004; " a " locks monitoring, "N" unlocks komplet and "áno" unlocks the tree. Case 2: no
    // month gives 3 and a Monitoring box, KONCEPT gives ROZP3R, and the locks equal their values
    // before the change. Case 3: 14 is refused with its own box and falls back to 3, and an
    // unknown name falls back to ROZP3R with a warning. Case 4: February 2024 ends on the 29th.
    const QList<Case> cases = {
        {"all parameters",
         2025,
         {{"PR_CERPANIE_MES_2025", "6"},
          {"PR_ROZP_MENO_2025", " riadny "},
          {"BLOKUJ_MONITOR_2025", " a "},
          {"BLOKUJ_KOMPLET_2025", "N"},
          {"BLOKUJ_STROM", "áno"}},
         6, QDate(2025, 6, 30), "ROZP2004", true, false, false, {}},
        {"no month, concept budget, no locks",
         2025,
         {{"PR_ROZP_MENO_2025", "KONCEPT"}},
         3, QDate(2025, 3, 31), "ROZP3R", false, true, true,
         {QStringLiteral("Monitoring|Pre rok 2025, nie je určený mesiac monitoringu.")}},
        {"month outside the year, unknown table",
         2025,
         {{"PR_CERPANIE_MES_2025", "14"}, {"PR_ROZP_MENO_2025", "Mimoriadny"}},
         3, QDate(2025, 3, 31), "ROZP3R", false, true, true,
         {QStringLiteral("Mesiac:14|Neexistujúci mesiac"), noTable}},
        {"February of a leap year",
         2024,
         {{"PR_CERPANIE_MES_2024", "2"}, {"PR_ROZP_MENO_2024", "RIADNY"}},
         2, QDate(2024, 2, 29), "ROZP2004", false, true, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        shell.reset();
        exec(QStringLiteral("delete from PR_PROGRAM"));
        exec(QStringLiteral("delete from PARAMVEX"));
        addStructure();
        for (const auto& [key, value] : c.parameters)
            parameter(key, value);
        auto& info = aUserInfo();
        // Working year 2026 and month 9 match no case, so each expectation shows a value read for
        // the chosen year.
        info.DEF_AKT_ROK = 2026;
        info.DEF_CERPANIE_MES = 9;
        info.DEF_ROZP2004 = QStringLiteral("ROZP2004");
        info.DEF_BLOKUJ_MONITOR = false;
        info.DEF_BLOKUJ_KOMPLET = true;
        info.DEF_BLOKUJ_STROM = true;
        // The working-years table is reset to 2026 alone, to show that a year change does not
        // rewrite it.
        pr::core::WorkingYears& working = pr::core::workingYears();
        working = {};
        working.years[0] = 2026;
        working.texts[0] = QStringLiteral("2026");
        open();
        // Prompts raised while opening are dropped, so only those raised by the year change are
        // compared.
        prompts.clear();

        chooseYear(c.year);

        QStringList boxes;
        for (const auto& box : prompts.shown())
            boxes << box.caption + QLatin1Char('|') + box.text;
        EXPECT_EQ(boxes, c.boxes);
        EXPECT_EQ(info.DEF_AKT_ROK, c.year);
        EXPECT_EQ(info.DEF_CERPANIE_MES, c.month);
        EXPECT_EQ(start->CMBMESIAC(), c.month);
        EXPECT_EQ(info.DEF_DATUM_ROZPOCTU, c.budgetDate);
        EXPECT_EQ(info.DEF_ROZP2004, c.table);
        EXPECT_EQ(info.DEF_BLOKUJ_MONITOR, c.monitorLocked);
        EXPECT_EQ(info.DEF_BLOKUJ_KOMPLET, c.kompletLocked);
        EXPECT_EQ(info.DEF_BLOKUJ_STROM, c.structureLocked);
        // The month combo is visible only when the chosen year's table is ROZP2004.
        EXPECT_EQ(start->monthCombo()->isVisibleTo(start), c.table == QLatin1String("ROZP2004"));
        EXPECT_EQ(shell->windowTitle(), pr::core::shellCaption(info));
        EXPECT_EQ(start->OC_PR_PROGRAM().ROK(), c.year);
        // The working years stay as fixed at start-up.
        EXPECT_EQ(working.years[0], 2026);
        EXPECT_EQ(working.texts[0], QStringLiteral("2026"));
    }
}

TEST_F(YearMonth, YearChangeRebuildsTheTreeAndKeepsTheNodeOnlyWhereItExists)
{
    // Without the privilege flag, the PR_PRISTUP rows decide which programs the user sees.
    aUserInfo().DEF_PRIVILEG = false;
    aUserInfo().DEF_AKT_ROK = 2024;
    addStructure();
    parameter(QStringLiteral("PR_CERPANIE_MES_2024"), QStringLiteral("5"));
    parameter(QStringLiteral("PR_CERPANIE_MES_2025"), QStringLiteral("5"));
    parameter(QStringLiteral("PR_ROZP_MENO_2024"), QStringLiteral("RIADNY"));
    parameter(QStringLiteral("PR_ROZP_MENO_2025"), QStringLiteral("RIADNY"));
    // Program 1 and 5 in 2024; in 2025 only subprogram 1 of program 1.
    exec(QStringLiteral("INSERT INTO PR_PRISTUP VALUES(1,0,0,2024,'a1','mšťastná','','T')"));
    exec(QStringLiteral("INSERT INTO PR_PRISTUP VALUES(5,0,0,2024,'a2','mšťastná','','T')"));
    exec(QStringLiteral("INSERT INTO PR_PRISTUP VALUES(1,1,0,2025,'a3','mšťastná','','C')"));
    open();
    // The INFOZNAM window is created here so the check after the year change can see that it is
    // still hidden.
    pr::core::oInfOznam() = new pr::core::INFOZNAM(shell.get());
    // In 2024 both granted programs contribute their subprogram codes, in the addNode format.
    EXPECT_EQ(pr::core::cUserProgramList(), (QStringList{QStringLiteral("  1 1  "), QStringLiteral("  5 3  ")}));
    QStringList rights;
    // Each rights string the window pushes is recorded; the last one is what the screen ends with.
    start->setRightsPush([&rights](const QString& what) { rights << what; });

    // The goals tab is current before the year change, to show that it stays current when the node
    // survives.
    start->tabControl()->setCurrentWidget(pages[QStringLiteral("W_CIEL")]);
    auto select = [&](const QString& code) {
        for (QTreeWidgetItemIterator it(start->treeView()); *it; ++it)
            if ((*it)->data(0, Qt::UserRole).toString() == code)
                start->treeView()->setCurrentItem(*it);
    };
    // Node codes in the tree use three places for each of the three levels; "  1  1  0" is
    // subprogram 1 of program 1.
    select(QStringLiteral("  1  1  0"));
    ASSERT_EQ(aUserInfo().DEF_KOD2, 1);
    RecordingPage* goals = pages[QStringLiteral("W_CIEL")];
    RecordingPage* budget = pages[QStringLiteral("W_ROZPOCET")];
    // Logs from opening and selecting are dropped, so only the calls caused by the year change are
    // compared.
    goals->calls.clear();
    budget->calls.clear();

    chooseYear(2025);
    EXPECT_EQ(selectedCode(), QStringLiteral("  1  1  0"));
    EXPECT_EQ(aUserInfo().DEF_KOD1, 1);
    EXPECT_EQ(aUserInfo().DEF_KOD2, 1);
    EXPECT_EQ(aUserInfo().DEF_KOD3, 0);
    // The access text comes from the 2025 row, which grants "C".
    EXPECT_EQ(aUserInfo().DEF_PRISTUP_TEXT_CISLO, QStringLiteral("C"));
    // The node text is taken from the 2025 description, so the tree was refilled for the new year.
    EXPECT_EQ(start->treeView()->topLevelItem(0)->child(0)->child(0)->text(0), QStringLiteral("1- Údržba a opravy ciest"));
    // The stored path runs from the program node to the subprogram node.
    EXPECT_EQ(aUserInfo().DEF_KODY_STROMU, (QStringList{QStringLiteral("  1  0  0"), QStringLiteral("  1  1  0")}));
    EXPECT_EQ(pr::core::cUserProgramList(), QStringList{QStringLiteral("  1 1  ")});
    // The reselection after the tree refill, then the year's page fill.
    EXPECT_EQ(goals->methods(), (QStringList{QStringLiteral("REFRESOKNA"), QStringLiteral("REFRESOKNA")}));
    ASSERT_EQ(budget->methods(), (QStringList{QStringLiteral("NAPLNCISSTREDISK"), QStringLiteral("NAPLNCISEK"),
                                              QStringLiteral("NAPLNCISFK"), QStringLiteral("NAPLNCISZDROJ")}));
    // The budget page fill gets the new year.
    EXPECT_EQ(budget->calls.first().year, 2025);
    EXPECT_EQ(start->SELECTEDTAB(), QStringLiteral("W_CIEL"));
    EXPECT_FALSE(pr::core::oInfOznam()->isVisible());
    // The rights the screen ends with are the node's.
    ASSERT_FALSE(rights.isEmpty());
    EXPECT_EQ(rights.last(), QString());

    // Back in 2024 a node that 2025 does not have: the root and no codes.
    chooseYear(2024);
    // Subprogram 3 of program 5 exists only in 2024, so choosing 2025 cannot keep it.
    select(QStringLiteral("  5  3  0"));
    ASSERT_EQ(aUserInfo().DEF_KOD1, 5);
    chooseYear(2025);
    // The selection falls back to the root, the codes go to zero and the complete page becomes
    // current.
    EXPECT_EQ(selectedCode(), QStringLiteral("PR"));
    EXPECT_EQ(aUserInfo().DEF_KOD1, 0);
    EXPECT_EQ(aUserInfo().DEF_KOD2, 0);
    EXPECT_EQ(aUserInfo().DEF_KOD3, 0);
    EXPECT_EQ(start->SELECTEDTAB(), QStringLiteral("W_KOMPLET"));
    // mid(size - 2) takes the last two logged calls on the complete page, the ones made after the
    // fallback.
    EXPECT_EQ(pages[QStringLiteral("W_KOMPLET")]->methods().mid(pages[QStringLiteral("W_KOMPLET")]->calls.size() - 2),
              (QStringList{QStringLiteral("NAPLN_RICHEDIT_KOMPLET_PROGRAM"), QStringLiteral("EXISTUJESUBOR")}));
    EXPECT_EQ(start->OC_PR_PROGRAM().ROK(), 2025);
    // At the root the node commands are off.
    EXPECT_EQ(rights.last(), QStringLiteral("PR"));
    EXPECT_TRUE(prompts.shown().isEmpty()) << prompts.texts().join('\n').toStdString();
}

TEST_F(YearMonth, AYearWhoseStructureCannotBeReadLeavesNoNodeOfTheYearBefore)
{
    aUserInfo().DEF_AKT_ROK = 2024;
    // Setup: 2025 parameters exist, so only the tree read can fail after the rename.
    addStructure();
    parameter(QStringLiteral("PR_CERPANIE_MES_2025"), QStringLiteral("5"));
    parameter(QStringLiteral("PR_ROZP_MENO_2025"), QStringLiteral("RIADNY"));
    open();
    // The 2024 node 5/3 is selected first, so there is a node from the year before for the failing
    // change to clear.
    for (QTreeWidgetItemIterator it(start->treeView()); *it; ++it)
        if ((*it)->data(0, Qt::UserRole).toString() == QStringLiteral("  5  3  0"))
            start->treeView()->setCurrentItem(*it);
    ASSERT_EQ(aUserInfo().DEF_KOD1, 5);
    // After the rename the next structure read fails; the commit makes the rename visible to the
    // window.
    exec(QStringLiteral("alter table PR_PROGRAM rename to PR_PROGRAM_STARY"));
    commit();
    prompts.clear();

    chooseYear(2025);
    // Exactly one prompt is raised, the tree-fill error, and no other message.
    ASSERT_EQ(prompts.shown().size(), 1) << prompts.texts().join('\n').toStdString();
    EXPECT_TRUE(prompts.shown()[0].text.startsWith(QStringLiteral("Naplnenie TREEVIEW ")));
    // Only the root remains, with no children, and DEF_KODY_STROMU is emptied.
    EXPECT_EQ(start->treeView()->topLevelItemCount(), 1);
    EXPECT_EQ(start->treeView()->topLevelItem(0)->childCount(), 0);
    EXPECT_EQ(selectedCode(), QStringLiteral("PR"));
    EXPECT_EQ(aUserInfo().DEF_KOD1, 0);
    EXPECT_TRUE(aUserInfo().DEF_KODY_STROMU.isEmpty());
    EXPECT_EQ(start->SELECTEDTAB(), QStringLiteral("W_KOMPLET"));
}

TEST_F(YearMonth, TheMonthComboChangesNothing)
{
    aUserInfo().DEF_AKT_ROK = 2024;
    aUserInfo().DEF_CERPANIE_MES = 4;
    addStructure();
    open();
    QComboBox* month = start->monthCombo();
    // Index 10 is November; neither the activated() signal nor LISTBOXSELECT on the month combo
    // may change the year, the month or raise a prompt.
    month->setCurrentIndex(10);
    emit month->activated(10);
    start->LISTBOXSELECT(month);
    EXPECT_EQ(aUserInfo().DEF_AKT_ROK, 2024);
    EXPECT_EQ(aUserInfo().DEF_CERPANIE_MES, 4);
    EXPECT_TRUE(prompts.shown().isEmpty());
}

} // namespace
