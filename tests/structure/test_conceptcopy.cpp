/*
 * Tests KOPIAROZPOCTUROZPOCET, which copies concept budget lines of the working year 2024 into
 * 2025 after checking rights, the budget table, a code word and a chain of yes/no questions. The
 * fixture seeds five ROZP3R lines and sets the global user info and rights. Each test queues box
 * answers and calls run(), where a WhenDialogShows driver fills or cancels the code-word dialog.
 * It then reads rows back with committedLines() over a second connection, so only committed data
 * counts. boxes() flattens the shown boxes to "caption / text", and conn->inTransaction() confirms
 * that no run leaves a transaction open.
 */
#include "structure/conceptcopy.h"

#include "structure/budgetcondition.h"
#include "core/config/installation.h"
#include "core/startup/signon.h"
#include "core/schema/upgradestatements.h"
#include "core/config/userinfo.h"
#include "core/startup/uv_okno_ok.h"
#include "core/corefixture.h"
#include "support/boxwritecheck.h"
#include "support/dialogdriver.h"

#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

using pr::core::aUserInfo;
using pr::core::ConceptCopyOutcome;
using pr::core::KOPIAROZPOCTUROZPOCET;
using pr::core::UV_OKNO_OK;
using pr::ui::IDNO;
using pr::ui::IDYES;

namespace {

// SetUp installs this as the expected code word. The first case of
// WithoutTheCodeWordNothingHappens shows that a word differing only in letter case is refused.
const QString kCodeWord = QStringLiteral("prenosy");

// Holds only the columns that differ between seeded lines; insertLine fills every other column
// with constants. Any column the copy drops or alters then shows up in the column-by-column
// comparison.
struct Line {
    const char* popis;
    const char* kodeu;
    const char* pol;
    const char* uziv;
    const char* tried;
    // Bound to both RS and RU.
    const char* ru;
};

// The concept budget of 2024: two subprograms of program 5 (one of them with
// a revenue line and an owner's line) and a program of its own.
const Line k2024[] = {
    {"Údržba ciest", "  5 1  ", "635006", "", "T-údržba", "1500.50"},
    {"Čistenie ulíc", "  5 2  ", "637004", "", "T-čistenie", "200.00"},
    {"Príjem z nájmu", "  5 1  ", "212003", "", "T-nájom", "80.00"},
    {"Vlastná položka", "  5 1  ", "635006", "MÁRIA", "T-vlastná", "5.00"},
    {"Školské potreby", "  7    ", "633009", "", "T-škola", "42.10"},
};

class ConceptCopy : public CoreDb {
protected:
    void SetUp() override
    {
        CoreDb::SetUp();
        // Kept so TearDown can put the installation's secrets back; otherwise the test code word
        // would stay set for later tests.
        savedSecrets = pr::core::installationSecrets();
        pr::core::installationSecrets().codeWord = kCodeWord;
        // In RefusalsComeBeforeTheCodeWord, clearing these rights gives NotPermitted even with
        // DEF_PRIVILEG set, and SPRAVCA alone is enough for the other refusal cases.
        pr::core::aUserRights() = QStringList{QStringLiteral("ROZPRO"), QStringLiteral("SPRAVCA")};
        auto& info = aUserInfo();
        info.DEF_PRIVILEG = true;
        info.DEF_AKT_ROK = 2024;
        // ROZP3R is treated as the concept table. Setting this to "ROZP2004" makes the copy end
        // with RegularBudget.
        info.DEF_ROZP2004 = QStringLiteral("ROZP3R");
        info.DEF_UZIVATEL = QStringLiteral("JANKO");
        exec(pr::core::createUnikStatement(pr::sql::Engine::Sqlite));
        for (const Line& l : k2024)
            insertLine(l, QStringLiteral("2024"), QStringLiteral("01/01/2024"));
        // Needed because committedLines reads through another connection and sees nothing
        // uncommitted.
        commit();
    }
    void TearDown() override
    {
        // The rights and program lists are process-wide, so they are emptied here rather than left
        // for the next test.
        pr::core::installationSecrets() = savedSecrets;
        pr::core::aUserRights().clear();
        pr::core::cUserProgramList().clear();
        CoreDb::TearDown();
    }

    void insertLine(const Line& l, const QString& year, const QString& date)
    {
        // The nine placeholders are, in order: POL, POPIS, RS, RU, ROK, TRIED, KODEU, UZIV and
        // DAT_UCIN. The fractional constants make a lost or rounded numeric column visible in the
        // comparison.
        exec(QStringLiteral("insert into ROZP3R (UCET,OD,SK,TR,PT,POL,HS,POPIS,CERP_RS,PERC_RS,PERC_RU,RS,RU,ROK,"
                            "TRIED,DRUH,KODEU,PV,ZDROJ,ROK2,ROK1,UZIV,DAT_UCIN,ROKplus1,ROKplus2,ORG) "
                            "values('221001','04','5','1','0',?,'0100',?,3.5,1.5,2.5,?,?,?,?,'B',?,'V','0001',"
                            "11.25,12.75,?,?,13.5,14.5,'0012')"),
             {QString::fromUtf8(l.pol), QString::fromUtf8(l.popis), QString::fromUtf8(l.ru), QString::fromUtf8(l.ru),
              year, QString::fromUtf8(l.tried), QString::fromUtf8(l.kodeu), QString::fromUtf8(l.uziv), date});
    }

    // Runs the copy, typing `word` into the code-word prompt (nullptr:
    // cancel it), answering the questions from `answers`.
    ConceptCopyOutcome run(const QString* word, std::initializer_list<int> answers, bool* prompted = nullptr)
    {
        // Answers are queued before the run and consumed in the order the boxes appear. The check
        // after the run fails a test that queued more answers than the copy asked for.
        for (int a : answers)
            prompts.answer(a);
        // Acts only if the UV_OKNO_OK dialog actually opens. With a null word it presses BTNOPUSTI
        // instead of typing into HESLO.
        WhenDialogShows<UV_OKNO_OK> driver([&](UV_OKNO_OK& prompt) {
            if (word) {
                typeInto(control<QLineEdit>(prompt, "HESLO"), *word);
                QTest::mouseClick(control<QPushButton>(prompt, "BTNOK"), Qt::LeftButton);
            } else {
                QTest::mouseClick(control<QPushButton>(prompt, "BTNOPUSTI"), Qt::LeftButton);
            }
        });
        const ConceptCopyOutcome outcome = KOPIAROZPOCTUROZPOCET(&owner);
        // Tests that expect a refusal before the prompt start this at true, so a false result
        // proves the dialog never opened.
        if (prompted)
            *prompted = driver.acted();
        EXPECT_EQ(prompts.pendingAnswers(), 0);
        return outcome;
    }

    // The committed lines of a year, read over a connection of their own:
    // text (and owner, when there is one) → every copied column, the owner,
    // the date and the id.
    struct Row {
        QString columns;
        QString uziv;
        QString datUcin;
        qint64 id = 0;
    };
    // MustExist makes opening fail instead of creating an empty file, which would silently read as
    // "no lines". Columns 1 to 22 (UCET through ORG, without ROK) are joined with '|' as the
    // copied columns; 23 is UZIV, 24 DAT_UCIN and 25 ID. The key is POPIS plus " (UZIV)" when
    // there is an owner, for example "Vlastná položka (MÁRIA)".
    QMap<QString, Row> committedLines(const QString& year)
    {
        auto other = pr::sql::Connection::openEmbedded(dir.filePath(QStringLiteral("SQL_PR.sqlite")),
                                                       pr::sql::Connection::OpenMode::MustExist);
        EXPECT_TRUE(other);
        QMap<QString, Row> out;
        if (!other)
            return out;
        pr::sql::RowCache rows;
        QStringList columns;
        pr::sql::SqlError error;
        EXPECT_TRUE(other->query(
            QStringLiteral("select POPIS,UCET,OD,SK,TR,PT,POL,HS,CERP_RS,PERC_RS,PERC_RU,RS,RU,TRIED,DRUH,KODEU,PV,"
                           "ZDROJ,ROK2,ROK1,ROKplus1,ROKplus2,ORG,UZIV,DAT_UCIN,ID from ROZP3R where ROK=?"),
            {year}, rows, columns, error))
            << error.message.toStdString();
        for (int r = 0; r < rows.rowCount(); ++r) {
            QStringList copied;
            for (int c = 1; c <= 22; ++c)
                copied << rows.variant(r, c).toString().trimmed();
            const QString uziv = rows.variant(r, 23).toString().trimmed();
            QString key = rows.variant(r, 0).toString().trimmed();
            if (!uziv.isEmpty())
                key += QStringLiteral(" (") + uziv + QLatin1Char(')');
            // Catches a line inserted twice, because two rows with one text and owner would
            // collapse into one map entry.
            EXPECT_FALSE(out.contains(key)) << "twice in " << year.toStdString() << ": " << key.toStdString();
            out.insert(key, {copied.join(QLatin1Char('|')), uziv, rows.variant(r, 24).toString().trimmed(),
                             rows.variant(r, 25).toLongLong()});
        }
        return out;
    }

    QStringList boxes() const
    {
        QStringList out;
        for (const auto& b : prompts.shown())
            out << b.caption + QStringLiteral(" / ") + b.text;
        return out;
    }

    pr::core::InstallationSecrets savedSecrets;
    QWidget owner;
};

} // namespace

// DEF_KOD1 = 5 selects program 5, which is why the question names "5 0 0".
TEST_F(ConceptCopy, CopiesTheSelectedProgramIntoAnEmptyNextYear)
{
    aUserInfo().DEF_KOD1 = 5;
    // The snapshot comes from the other connection, so the later comparison is between committed
    // states.
    const auto before = committedLines(QStringLiteral("2024"));

    bool prompted = false;
    EXPECT_EQ(run(&kCodeWord, {IDYES}, &prompted), ConceptCopyOutcome::Copied);
    EXPECT_TRUE(prompted);
    EXPECT_EQ(boxes(),
              (QStringList{QStringLiteral("Aktuálne nastavený rok :2024 / Chceš preniesť  rozpočet programu   "
                                          "5 0 0 aktuálne nastaveného roku 2024 do roku 2025 ?"),
                           QStringLiteral("Prenos rozpočtu z roku 2024 do roku 2025 / Prenos bol úspešný")}));

    // Committed: another connection sees the copies, and the source is as it was.
    EXPECT_EQ(committedLines(QStringLiteral("2024")).keys(), before.keys());
    const auto copies = committedLines(QStringLiteral("2025"));
    // Only the three unowned lines of program 5 are copied: MÁRIA's line and program 7's line stay
    // behind. QMap orders keys by UTF-16 code unit, so 'P' (0x50) sorts before 'Ú' (0xDA), and 'Ú'
    // sorts before 'Č' (0x10C).
    EXPECT_EQ(copies.keys(), (QStringList{QStringLiteral("Príjem z nájmu"), QStringLiteral("Údržba ciest"),
                                          QStringLiteral("Čistenie ulíc")}));
    for (auto it = copies.begin(); it != copies.end(); ++it) {
        const Row& source = before.value(it.key());
        EXPECT_EQ(it->columns, source.columns) << it.key().toStdString();
        // Each copy gets DAT_UCIN set to the first day of the target year and a new, larger id,
        // while every copied column matches its source.
        EXPECT_EQ(it->datUcin, QStringLiteral("01/01/2025"));
        EXPECT_EQ(it->uziv, QString());
        EXPECT_GT(it->id, source.id);
    }
    EXPECT_FALSE(conn->inTransaction());
}

TEST_F(ConceptCopy, ASecondCopyDuplicatesNothing)
{
    // Year 2025 also holds an owner's line with the same sort key and text.
    insertLine(k2024[0], QStringLiteral("2025"), QStringLiteral("01/01/2025"));
    exec(QStringLiteral("update ROZP3R set UZIV='PETER' where ROK='2025'"));
    commit();
    ASSERT_EQ(run(&kCodeWord, {IDYES}), ConceptCopyOutcome::Copied);
    const auto first = committedLines(QStringLiteral("2025"));
    // At the root an administrator copies expenditure lines only.
    EXPECT_EQ(first.size(), 4);
    EXPECT_TRUE(first.contains(QStringLiteral("Údržba ciest (PETER)")));
    EXPECT_TRUE(first.contains(QStringLiteral("Školské potreby")));

    const struct {
        const char* name;
        int deleteAnswer;
        bool sameIds;
    } cases[] = {{"kept lines are not copied again", IDNO, true},
                 {"deleted lines are copied anew", IDYES, false}};
    for (const auto& c : cases) {
        prompts.clear();
        const auto before = committedLines(QStringLiteral("2025"));
        // The answers are, in order: copy, continue although 2025 holds lines, and whether to
        // delete them first.
        EXPECT_EQ(run(&kCodeWord, {IDYES, IDYES, c.deleteAnswer}), ConceptCopyOutcome::Copied) << c.name;
        // The count is 3, not 4, because PETER's owned line is not counted.
        const QString title = QStringLiteral("Rok 2025 obsahuje 3 rozpočtových položiek");
        // mid(1, 2) skips the first question, whose wording other tests already check.
        EXPECT_EQ(boxes().mid(1, 2), (QStringList{title + QStringLiteral(" / Chceš pokračovať?"),
                                                  title + QStringLiteral(" / Chceš tieto položky pred prenosom "
                                                                         "vymazať?")}))
            << c.name;
        const auto after = committedLines(QStringLiteral("2025"));
        ASSERT_EQ(after.keys(), before.keys()) << c.name;
        // With IDNO nothing is copied again, so all ids stay. With IDYES the three unowned lines
        // are deleted and inserted anew with new ids, while PETER's line keeps its id in both
        // cases.
        for (auto it = after.begin(); it != after.end(); ++it)
            EXPECT_EQ(it->id == before.value(it.key()).id, c.sameIds || !it->uziv.isEmpty())
                << c.name << ": " << it.key().toStdString();
    }
}

TEST_F(ConceptCopy, WithoutTheCodeWordNothingHappens)
{
    const QString wrong = QStringLiteral("Prenosy");
    const QString empty;
    const struct {
        const char* name;
        const QString* word;
    } cases[] = {{"wrong letter case", &wrong}, {"empty", &empty}, {"cancelled", nullptr}};
    for (const auto& c : cases) {
        prompts.clear();
        bool prompted = false;
        // Each refusal still opens the prompt but asks no question, writes nothing and leaves no
        // transaction open.
        EXPECT_EQ(run(c.word, {}, &prompted), ConceptCopyOutcome::Declined) << c.name;
        EXPECT_TRUE(prompted) << c.name;
        EXPECT_TRUE(boxes().isEmpty()) << c.name;
        EXPECT_TRUE(committedLines(QStringLiteral("2025")).isEmpty()) << c.name;
        EXPECT_FALSE(conn->inTransaction()) << c.name;
    }
}

TEST_F(ConceptCopy, AFailedInsertLeavesTheNextYearAsItWas)
{
    insertLine(k2024[1], QStringLiteral("2025"), QStringLiteral("01/01/2025"));
    // Created after the 2025 line is inserted, so the trigger refuses only the copy's inserts.
    exec(QStringLiteral("create trigger odmietni before insert on ROZP3R when new.ROK='2025' "
                        "begin select raise(abort,'Zápis do roku 2025 odmietnutý'); end"));
    commit();
    const auto before = committedLines(QStringLiteral("2025"));
    ASSERT_EQ(before.size(), 1);

    // The user deletes the lines of 2025 first; the insert is refused after
    // it, and the deletion is let go before the refusal is shown.
    BoxWriteCheck boxes(dir.filePath(QStringLiteral("SQL_PR.sqlite")));
    // Answers: copy, continue, delete first. The deletion succeeds and the first insert is then
    // aborted by the trigger.
    EXPECT_EQ(run(&kCodeWord, {IDYES, IDYES, IDYES}), ConceptCopyOutcome::Failed);
    EXPECT_EQ(boxes.whileLocked(), QStringList());
    // Four boxes: the three questions and the error, whose text carries the trigger's message.
    ASSERT_EQ(prompts.shown().size(), 4);
    EXPECT_TRUE(prompts.shown().last().text.contains(QStringLiteral("odmietnutý")));
    const auto after = committedLines(QStringLiteral("2025"));
    ASSERT_EQ(after.keys(), before.keys());
    // The unchanged id shows the deletion was rolled back rather than the line being re-inserted.
    EXPECT_EQ(after.first().id, before.first().id);
    EXPECT_FALSE(conn->inTransaction());
}

TEST_F(ConceptCopy, ARefusedCommitLeavesNothingForTheNextCommit)
{
    insertLine(k2024[1], QStringLiteral("2025"), QStringLiteral("01/01/2025"));
    commit();
    const auto before = committedLines(QStringLiteral("2025"));
    refuseCommitsAfterChangesTo(QStringLiteral("ROZP3R"));

    // The lines of 2025 are deleted first, then the copy goes in; the commit is refused.
    EXPECT_EQ(run(&kCodeWord, {IDYES, IDYES, IDYES}), ConceptCopyOutcome::Failed);
    EXPECT_FALSE(conn->inTransaction());
    // If the refused copy's changes were still pending, this later commit would write them. An
    // unchanged 2025 afterwards proves they were discarded.
    commitUnrelatedWork();
    const auto after = committedLines(QStringLiteral("2025"));
    ASSERT_EQ(after.keys(), before.keys());
    EXPECT_EQ(after.first().id, before.first().id);
}

TEST_F(ConceptCopy, RefusalsComeBeforeTheCodeWord)
{
    const struct {
        const char* name;
        std::function<void()> arrange;
        ConceptCopyOutcome outcome;
        QStringList boxes;
    } cases[] = {
        {"not an administrator", [] { aUserInfo().DEF_PRIVILEG = false; }, ConceptCopyOutcome::NotPermitted, {}},
        {"administrator flag without the right", [] { pr::core::aUserRights().clear(); },
         ConceptCopyOutcome::NotPermitted, {}},
        {"regular budget", [] { aUserInfo().DEF_ROZP2004 = QStringLiteral("ROZP2004"); },
         ConceptCopyOutcome::RegularBudget,
         {QStringLiteral("Upozornenie / Kópia rozpočtu je možná iba pre koncept rozpočtu")}},
        {"nothing to copy", [] { aUserInfo().DEF_AKT_ROK = 2030; }, ConceptCopyOutcome::NothingToCopy,
         {QStringLiteral("Upozornenie / Nastavený rok 2030 neobsahuje rozpočtové položky")}},
        {"a node without lines", [] { aUserInfo().DEF_KOD1 = 9; }, ConceptCopyOutcome::NothingToCopy,
         {QStringLiteral("Upozornenie / Nastavený rok 2024 neobsahuje rozpočtové položky")}},
    };
    for (const auto& c : cases) {
        prompts.clear();
        // Every case resets the globals, because the previous case's arrange changed one of them.
        aUserInfo().DEF_PRIVILEG = true;
        aUserInfo().DEF_AKT_ROK = 2024;
        aUserInfo().DEF_KOD1 = 0;
        aUserInfo().DEF_ROZP2004 = QStringLiteral("ROZP3R");
        pr::core::aUserRights() = QStringList{QStringLiteral("SPRAVCA")};
        c.arrange();
        bool prompted = true;
        EXPECT_EQ(run(&kCodeWord, {}, &prompted), c.outcome) << c.name;
        EXPECT_FALSE(prompted) << c.name;
        EXPECT_EQ(boxes(), c.boxes) << c.name;
        EXPECT_TRUE(committedLines(QStringLiteral("2025")).isEmpty()) << c.name;
    }
}

TEST_F(ConceptCopy, AFailedCountStops)
{
    // The count of the working year cannot be read: no prompt, no copy.
    exec(QStringLiteral("alter table ROZP3R rename to ROZP3R_STARA"));
    commit();
    bool prompted = true;
    EXPECT_EQ(run(&kCodeWord, {}, &prompted), ConceptCopyOutcome::CountFailed);
    EXPECT_FALSE(prompted);
    // The single box is the one reporting the failed count.
    EXPECT_EQ(prompts.shown().size(), 1);
}

TEST_F(ConceptCopy, NoToTheQuestionEndsSilently)
{
    bool prompted = false;
    EXPECT_EQ(run(&kCodeWord, {IDNO}, &prompted), ConceptCopyOutcome::Declined);
    EXPECT_TRUE(prompted);
    // Without a program selected in this test, the question names the whole budget rather than a
    // program.
    EXPECT_EQ(boxes(), QStringList{QStringLiteral("Aktuálne nastavený rok :2024 / Chceš preniesť  celý tvoj "
                                                  "rozpočet  aktuálne nastaveného roku 2024 do roku 2025 ?")});
    EXPECT_TRUE(committedLines(QStringLiteral("2025")).isEmpty());
}
