// The print library: which rows each mode lists, where a row's template
// lies, what "Výber" prepares and hands back, and the maintenance of rows.

#include "budget/reports/d_tlaclibrary.h"
#include "budget/reports/w_tlaclibrary.h"
#include "support/boxwritecheck.h"
#include "support/dialogdriver.h"

#include "reportsfixture.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

namespace pr::budget {
namespace {

using pr::core::aUserInfo;

// Paths with or without a leading backslash land under base\pr\VzoryZostav, and an empty one gives
// the folder itself with its trailing backslash. Drive, UNC and slash-rooted paths are returned
// unchanged.
TEST(TemplatePaths, RelativeRowsLieInTheTemplateFolder)
{
    const QString base = QStringLiteral("C:\\BELVAN");
    const struct {
        const char* stored;
        const char* full;
    } cases[] = {
        {"\\rozp3r\\tab_progr1.rpt", "C:\\BELVAN\\pr\\VzoryZostav\\rozp3r\\tab_progr1.rpt"},
        {"rozp3r\\tab_progr1.rpt", "C:\\BELVAN\\pr\\VzoryZostav\\rozp3r\\tab_progr1.rpt"},
        {"", "C:\\BELVAN\\pr\\VzoryZostav\\"},
        {"D:\\zostavy\\x.rpt", "D:\\zostavy\\x.rpt"},
        {"\\\\server\\vzory\\x.rpt", "\\\\server\\vzory\\x.rpt"},
        {"/srv/vzory/x.rpt", "/srv/vzory/x.rpt"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fullTemplatePath(base, QString::fromUtf8(c.stored)), QString::fromUtf8(c.full)) << c.stored;
}

// The file name decides the kind regardless of case. The ropr_rek prefix takes precedence even
// when the name also contains tab_progr.
TEST(TemplatePaths, KindComesFromTheFileName)
{
    EXPECT_EQ(reportKindOf(QStringLiteral("x\\ROPR_REKPRT.rpt")), ReportKind::Recapitulation);
    EXPECT_EQ(reportKindOf(QStringLiteral("x\\ropr_rek_tab_progr.rpt")), ReportKind::Recapitulation);
    EXPECT_EQ(reportKindOf(QStringLiteral("x\\Tab_Progr2.RPT")), ReportKind::ExpenditureTable);
    EXPECT_EQ(reportKindOf(QStringLiteral("x\\RP2ZOST2.RPT")), ReportKind::ReportLines);
    EXPECT_EQ(reportKindOf(QStringLiteral("x\\rozpocet_FK.rpt")), ReportKind::ListCondition);
}

// Five library rows and an owner whose callbacks only record their calls. The tests can then check
// what "Výber" hands back without a real caller.
class PrintLibrary : public ReportsDb {
protected:
    void SetUp() override
    {
        ReportsDb::SetUp();
        // The ids follow insert order: Tabuľka výdavkov is id-1, Bežný zoznam id-2, Chýbajúci vzor
        // id-3, Variant id-4 and the recapitulation id-5.
        for (const auto& [popis, path, program] :
             {std::tuple{"Tabuľka výdavkov", "\\rozp3r\\tab_progr1.rpt", "ROZP3R"},
              std::tuple{"Bežný zoznam", "\\rozp3r\\rozpocet_FK.rpt", "ROZP3R"},
              std::tuple{"Chýbajúci vzor", "\\rozp3r\\nie.rpt", "ROZP3R"},
              std::tuple{"Variant", "\\rozp3r\\rozpocet_EK.rpt", "ROZP3R_B"},
              std::tuple{"Rekapitulácia s čerpaním", "\\rozpocet\\ropr_rekc.rpt", "Rozpočet"}})
            exec(QStringLiteral("insert into TlacLibrary values(?,?,?,'',?)"),
                 {QStringLiteral("id-%1").arg(++ids), QString::fromUtf8(popis), QString::fromUtf8(path),
                  QString::fromUtf8(program)});
        commit();
        // location starts as "predtým", so a test can tell a call with an empty path from no call
        // at all.
        owner.setLocation = [this](const QString& p) { location = p; };
        // Records the flag of each call and returns fillResult, so a test can make the fill fail.
        owner.fillWorkTable = [this](bool expenditure) {
            fills << expenditure;
            return fillResult;
        };
    }
    // Reads the descriptions in the order the window holds its rows.
    QStringList listed(W_TLACLIBRARY& w)
    {
        QStringList out;
        for (const TlacLibraryRow& r : w.rows())
            out << r.popis;
        return out;
    }
    // When no row has this description, the current item is left unchanged.
    void select(W_TLACLIBRARY& w, const QString& popis)
    {
        for (int i = 0; i < w.listView()->topLevelItemCount(); ++i)
            if (w.listView()->topLevelItem(i)->text(0) == popis)
                w.listView()->setCurrentItem(w.listView()->topLevelItem(i));
    }

    int ids = 0;
    PrintLibraryOwner owner;
    QString location = QStringLiteral("predtým");
    QList<bool> fills;
    bool fillResult = true;
};

// ROZP3R and ROZP3R_B list their own rows, while ROZP2004 lists the row stored under "Rozpočet".
// The rows come sorted by description, not in insert order.
TEST_F(PrintLibrary, ChooserListsTheRowsOfTheBudgetTableMaintenanceAll)
{
    const struct {
        const char* table;
        QStringList rows;
    } cases[] = {
        {"ROZP3R", {QStringLiteral("Bežný zoznam"), QStringLiteral("Chýbajúci vzor"), QStringLiteral("Tabuľka výdavkov")}},
        {"ROZP3R_B", {QStringLiteral("Variant")}},
        {"ROZP2004", {QStringLiteral("Rekapitulácia s čerpaním")}},
    };
    for (const auto& c : cases) {
        aUserInfo().DEF_ROZP2004 = QString::fromLatin1(c.table);
        W_TLACLIBRARY w(nullptr, owner);
        EXPECT_EQ(listed(w), c.rows) << c.table;
        EXPECT_TRUE(w.findChild<QPushButton*>(QStringLiteral("BTN_VYBER"))->isVisibleTo(&w));
        EXPECT_FALSE(w.findChild<QPushButton*>(QStringLiteral("BTN_NOVY"))->isVisibleTo(&w));
        EXPECT_TRUE(w.listView()->isColumnHidden(1));
    }
    // The "Servis" mode lists all five rows, hides BTN_VYBER and shows column 1.
    W_TLACLIBRARY servis(nullptr, owner, QStringLiteral("Servis"));
    EXPECT_EQ(servis.rows().size(), 5);
    EXPECT_FALSE(servis.findChild<QPushButton*>(QStringLiteral("BTN_VYBER"))->isVisibleTo(&servis));
    EXPECT_FALSE(servis.listView()->isColumnHidden(1));
}

TEST_F(PrintLibrary, ChoiceHandsBackThePathAndPreparesTheWorkTable)
{
    W_TLACLIBRARY w(nullptr, owner);
    // With no row selected, "Výber" gives one box and leaves location untouched.
    w.BTN_VYBER();
    EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("Neoznačená položka")});
    EXPECT_EQ(location, QStringLiteral("predtým"));

    select(w, QStringLiteral("Tabuľka výdavkov"));
    fillResult = false;
    // The path is handed back before the fill runs, so location changes even when the fill fails.
    w.BTN_VYBER();
    EXPECT_EQ(location, start + QStringLiteral("\\pr\\VzoryZostav\\rozp3r\\tab_progr1.rpt"));
    // The expenditure table asks for the work table with true.
    EXPECT_EQ(fills, QList<bool>{true});
    EXPECT_EQ(w.result(), QDialog::Rejected) << "a failed fill keeps the library open";

    fillResult = true;
    w.BTN_VYBER();
    EXPECT_EQ(w.result(), QDialog::Accepted);

    W_TLACLIBRARY plain(nullptr, owner);
    select(plain, QStringLiteral("Bežný zoznam"));
    plain.BTN_VYBER();
    // Only one fill was recorded, so the list report did not call fillWorkTable.
    EXPECT_EQ(fills.size(), 2) << "a list report needs no work table";
    EXPECT_TRUE(location.endsWith(QStringLiteral("rozpocet_FK.rpt")));
}

TEST_F(PrintLibrary, MissingTemplateIsOneBoxAndClosingPrintsNothing)
{
    W_TLACLIBRARY w(nullptr, owner);
    select(w, QStringLiteral("Chýbajúci vzor"));
    w.BTN_VYBER();
    ASSERT_EQ(prompts.texts().size(), 1);
    EXPECT_TRUE(prompts.texts().first().contains(QStringLiteral("nie.rpt")));
    EXPECT_EQ(location, QStringLiteral("predtým"));
    // Closing the library sets location to an empty path, which is different from the untouched
    // "predtým".
    w.reject();
    EXPECT_EQ(location, QString()) << "the close box counts as Návrat";
}

TEST_F(PrintLibrary, ABrokenTemplateIsOneBoxNamingItsLineAndTheLibraryStaysOpen)
{
    // A title expression nested 30,000 deep: reading it once ended the program.
    aUserInfo().DEF_ROZP2004 = QStringLiteral("ROZP3R_B");
    // The title sits on the second line of the written file, which the box below reports as Riadok
    // 2.
    QFile broken(templateFolder() + QStringLiteral("/rozp3r/rozpocet_EK.rpt"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly | QIODevice::Truncate));
    broken.write("<report>\n<title height=\"12\"><field x=\"0\" w=\"90\" h=\"5\">" + QByteArray(30000, '(') + "'x'"
                 + QByteArray(30000, ')') + "</field></title>\n</report>");
    broken.close();
    W_TLACLIBRARY w(nullptr, owner);
    bool openAfterTheBox = false;
    // The handler runs once the library shows inside exec. The click on BTN_NAVRAT ends exec, so
    // visibility is read between the two clicks.
    WhenDialogShows<W_TLACLIBRARY> library([&](W_TLACLIBRARY& d) {
        select(d, QStringLiteral("Variant"));
        QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("BTN_VYBER")), Qt::LeftButton);
        openAfterTheBox = d.isVisible();
        QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("BTN_NAVRAT")), Qt::LeftButton);
    });
    w.exec();
    EXPECT_TRUE(openAfterTheBox);
    ASSERT_EQ(prompts.texts().size(), 1);
    EXPECT_TRUE(prompts.texts().first().startsWith(QStringLiteral("Vzor zostavy %1 sa nedá použiť.\nRiadok 2: ")
                                                       .arg(start + QStringLiteral("\\pr\\VzoryZostav\\rozp3r\\rozpocet_EK.rpt"))))
        << prompts.texts().first().left(200).toStdString();
    // Location is empty only because of BTN_NAVRAT; the failed choice did not change it.
    EXPECT_EQ(location, QString()) << "only Návrat cleared the choice";
}

TEST_F(PrintLibrary, OnlyAnAdministratorChangesRows)
{
    // Without administrator rights, each of the three buttons gives the same box and opens no row
    // dialog.
    aUserInfo().DEF_PRIVILEG = false;
    W_TLACLIBRARY w(nullptr, owner, QStringLiteral("Servis"));
    select(w, QStringLiteral("Variant"));
    int dialogs = 0;
    WhenDialogShows<D_TLACLIBRARY> opened([&](D_TLACLIBRARY& d) {
        ++dialogs;
        d.reject();
    });
    for (const char* name : {"BTN_NOVY", "BTN_ZMENA", "BTN_VYMAZANIE"})
        QTest::mouseClick(w.findChild<QPushButton*>(QLatin1String(name)), Qt::LeftButton);
    EXPECT_EQ(dialogs, 0);
    // The row dialog itself refuses to save too.
    D_TLACLIBRARY d(&w, QStringLiteral("id-4"));
    d.findChild<QLineEdit*>(QStringLiteral("POPIS"))->setText(QStringLiteral("Prepísané"));
    d.BTNOK();
    EXPECT_NE(d.result(), QDialog::Accepted);
    EXPECT_EQ(prompts.texts(), QStringList(4, QStringLiteral("Tlačovú knižnicu môže meniť iba správca.")));
    EXPECT_EQ(rows(QStringLiteral("TlacLibrary")), 5);
    EXPECT_EQ(count(QStringLiteral("select count(*) from TlacLibrary where popis='Variant'")), 1);
    EXPECT_EQ(prompts.pendingAnswers(), 0);
}

TEST_F(PrintLibrary, AWriteThatTouchesNoRowOrFailsIsToldOnceAndKeepsTheInput)
{
    W_TLACLIBRARY w(nullptr, owner, QStringLiteral("Servis"));
    {
        // The row is deleted after the dialog has loaded it, so the update that follows touches no
        // row.
        D_TLACLIBRARY d(&w, QStringLiteral("id-2"));
        exec(QStringLiteral("delete from TlacLibrary where id='id-2'"));
        commit();
        d.findChild<QLineEdit*>(QStringLiteral("POPIS"))->setText(QStringLiteral("Zmenený"));
        d.BTNOK();
        EXPECT_NE(d.result(), QDialog::Accepted);
        EXPECT_EQ(d.findChild<QLineEdit*>(QStringLiteral("POPIS"))->text(), QStringLiteral("Zmenený"));
        EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("Položka už v tlačovej knižnici nie je.")});
    }

    // A new row whose insert fails stays new: saving again inserts it once.
    prompts.clear();
    // The rename makes the insert fail with the database's own error.
    exec(QStringLiteral("alter table TlacLibrary rename to TlacLibraryX"));
    commit();
    D_TLACLIBRARY fresh(&w, QString());
    fresh.findChild<QLineEdit*>(QStringLiteral("POPIS"))->setText(QStringLiteral("Nová zostava"));
    fresh.BTNOK();
    EXPECT_NE(fresh.result(), QDialog::Accepted);
    EXPECT_EQ(prompts.texts().size(), 1) << "the database's error, once";
    exec(QStringLiteral("alter table TlacLibraryX rename to TlacLibrary"));
    commit();
    fresh.BTNOK();
    // The count of one shows the failed attempt left no row behind and the dialog still inserted a
    // new row.
    EXPECT_EQ(fresh.result(), QDialog::Accepted);
    EXPECT_EQ(count(QStringLiteral("select count(*) from TlacLibrary where popis='Nová zostava'")), 1);

    // Deleting a row that another workstation deleted meanwhile.
    prompts.clear();
    // The window is refreshed first, so the new row's list is current before Variant is selected
    // and deleted elsewhere.
    w.REFRESOKNA();
    select(w, QStringLiteral("Variant"));
    exec(QStringLiteral("delete from TlacLibrary where id='id-4'"));
    commit();
    // Answers the delete confirmation, which is the first of the two boxes expected.
    prompts.answer(pr::ui::IDYES);
    w.BTN_VYMAZANIE();
    EXPECT_EQ(prompts.texts(), (QStringList{QStringLiteral("Chceš naozaj vymazať ?"),
                                            QStringLiteral("Položka už v tlačovej knižnici nie je.")}));
    EXPECT_FALSE(listed(w).contains(QStringLiteral("Variant"))) << "the list is refilled";
}

TEST_F(PrintLibrary, AnUnreadableLibraryIsOneBoxAndAnEmptyList)
{
    // With the library table missing, the window and the row dialog each give one box from the
    // failed select.
    exec(QStringLiteral("alter table TlacLibrary rename to TlacLibraryX"));
    commit();
    W_TLACLIBRARY w(nullptr, owner);
    ASSERT_EQ(prompts.texts().size(), 1);
    EXPECT_TRUE(prompts.texts().first().startsWith(QStringLiteral("oSelect:Status:Description ")));
    EXPECT_TRUE(w.rows().isEmpty());
    EXPECT_EQ(w.listView()->topLevelItemCount(), 0);

    prompts.clear();
    D_TLACLIBRARY d(&w, QStringLiteral("id-2"));
    ASSERT_EQ(prompts.texts().size(), 1);
    EXPECT_TRUE(prompts.texts().first().startsWith(QStringLiteral("oSelect:Status:Description ")));
    EXPECT_TRUE(d.findChild<QLineEdit*>(QStringLiteral("POPIS"))->text().isEmpty());
}

TEST_F(PrintLibrary, RowDialogSavesQuotesAndKeepsTheHiddenKind)
{
    // The dialog does not edit druhposty; the saved row must still carry X1.
    exec(QStringLiteral("update TlacLibrary set druhposty='X1' where id='id-2'"));
    commit();
    W_TLACLIBRARY w(nullptr, owner, QStringLiteral("Servis"));
    {
        D_TLACLIBRARY d(&w, QStringLiteral("id-2"));
        auto* popis = d.findChild<QLineEdit*>(QStringLiteral("POPIS"));
        EXPECT_EQ(popis->text(), QStringLiteral("Bežný zoznam"));
        // The apostrophes must be stored as typed, which the bound count below checks.
        popis->setText(QStringLiteral("Zoznam 'FK'"));
        d.BTNOK();
        EXPECT_EQ(d.result(), QDialog::Accepted);
    }
    EXPECT_EQ(count(QStringLiteral("select count(*) from TlacLibrary where popis=? and druhposty='X1'"),
                    {QStringLiteral("Zoznam 'FK'")}),
              1);
    EXPECT_TRUE(listed(w).contains(QStringLiteral("Zoznam 'FK'"))) << "the list is refilled";

    D_TLACLIBRARY fresh(&w, QString());
    fresh.BTNOK();
    // An empty new row is accepted, and the sixth row is stored.
    EXPECT_EQ(rows(QStringLiteral("TlacLibrary")), 6) << "an empty new row is stored";

    select(w, QStringLiteral("Variant"));
    prompts.answer(pr::ui::IDYES);
    w.BTN_VYMAZANIE();
    EXPECT_EQ(rows(QStringLiteral("TlacLibrary")), 5);
    EXPECT_FALSE(listed(w).contains(QStringLiteral("Variant")));
}

// A change of a row that fails lets the database go before its box waits
// for the user: while the box shows, another connection writes and commits.
class PrintLibraryWriteBoxes : public PrintLibrary, public ::testing::WithParamInterface<int> {
public:
    // Each entry names a case, arranges a refused or a rowless write, performs the change and
    // gives the text its box must contain.
    static const QList<FailedWrite<PrintLibraryWriteBoxes>>& cases();
};

// The list is a function-local static, built on the first call and kept for every parameter that
// reads it.
const QList<FailedWrite<PrintLibraryWriteBoxes>>& PrintLibraryWriteBoxes::cases()
{
    static const QList<FailedWrite<PrintLibraryWriteBoxes>> list{
        {"NewRowRefused",
         [](PrintLibraryWriteBoxes& t) { t.refuseWrites(QStringLiteral("TlacLibrary"), QStringLiteral("INSERT")); },
         [](PrintLibraryWriteBoxes& t, BoxWriteCheck&) {
             // Each action builds its own "Servis" window from the fixture's owner, so nothing is
             // shared between the cases.
             W_TLACLIBRARY w(nullptr, t.owner, QStringLiteral("Servis"));
             D_TLACLIBRARY d(&w, QString());
             d.BTNOK();
         },
         "Zápis odmietnutý"},
        {"ChangedRowGoneMeanwhile",
         [](PrintLibraryWriteBoxes& t) { t.skipWrites(QStringLiteral("TlacLibrary"), QStringLiteral("UPDATE")); },
         [](PrintLibraryWriteBoxes& t, BoxWriteCheck&) {
             W_TLACLIBRARY w(nullptr, t.owner, QStringLiteral("Servis"));
             D_TLACLIBRARY d(&w, QStringLiteral("id-2"));
             d.BTNOK();
         },
         "Položka už v tlačovej knižnici nie je."},
        {"DeletedRowGoneMeanwhile",
         [](PrintLibraryWriteBoxes& t) { t.skipWrites(QStringLiteral("TlacLibrary"), QStringLiteral("DELETE")); },
         [](PrintLibraryWriteBoxes& t, BoxWriteCheck&) {
             W_TLACLIBRARY w(nullptr, t.owner, QStringLiteral("Servis"));
             t.select(w, QStringLiteral("Variant"));
             // Answers the delete confirmation, so the delete itself is tried.
             t.prompts.answer(pr::ui::IDYES);
             w.BTN_VYMAZANIE();
         },
         "Položka už v tlačovej knižnici nie je."},
    };
    return list;
}

FAILED_WRITE_TESTS(PrintLibraryWriteBoxes);

} // namespace
} // namespace pr::budget
