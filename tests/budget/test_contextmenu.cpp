// The budget page's context menu: the copy of access rights into the next
// year behind the code word, the integrity report's guard and file, and the
// information that must show no secret.

#include "pagefixture.h"

#include "core/config/installation.h"
#include "core/config/userinfo.h"
#include "core/startup/uv_okno_ok.h"
#include "platform/files/paths.h"
#include "platform/ui/desktopservice.h"
#include "platform/ui/promptservice.h"
#include "support/dialogdriver.h"

#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

using pr::core::aUserInfo;
using pr::core::UV_OKNO_OK;

namespace {

// The installation's code word, which the copy dialog's HESLO field must match.
const QString kCodeWord = QStringLiteral("koncept");

// Sets the code word and PR_DRIVE_ROOT, both undone in TearDown. In year Y, jkovac holds r1 and r2
// and o'neill holds r3. Year Y+1 already has jkovac's r1 and o'neill's x9. The apostrophe in
// o'neill must survive each copy and delete.
class ContextMenu : public BudgetPage {
protected:
    void SetUp() override
    {
        BudgetPage::SetUp();
        if (HasFatalFailure())
            return;
        pr::core::installationSecrets().codeWord = kCodeWord;
        qputenv("PR_DRIVE_ROOT", dir.filePath(QStringLiteral("drives")).toUtf8());
        // Rights of two employees in the working year; the next year holds
        // one row already (same ID as a working-year row) and one of its own.
        addRight(5, 1, Y, QStringLiteral("r1"), QStringLiteral("jkovac"));
        addRight(5, 2, Y, QStringLiteral("r2"), QStringLiteral("jkovac"));
        addRight(5, 0, Y, QStringLiteral("r3"), QStringLiteral("o'neill"));
        addRight(5, 1, Y + 1, QStringLiteral("r1"), QStringLiteral("jkovac"));
        addRight(7, 0, Y + 1, QStringLiteral("x9"), QStringLiteral("o'neill"));
        commit();
    }
    void TearDown() override
    {
        pr::core::installationSecrets() = {};
        qunsetenv("PR_DRIVE_ROOT");
        BudgetPage::TearDown();
    }

    // Binds all values as parameters, with KOD3 0, an empty ORGSTR1 and par1 'P'.
    void addRight(int k1, int k2, int year, const QString& id, const QString& user)
    {
        exec(QStringLiteral("INSERT INTO PR_PRISTUP (KOD1,KOD2,KOD3,ROK,ID,ID_ZAM,ORGSTR1,par1) VALUES(?,?,0,?,?,?,'','P')"),
             {k1, k2, year, id, user});
    }

    // "user:kod1.kod2" of the next year's rows.
    QStringList nextYear()
    {
        pr::sql::SqlSelect s(conn.get(),
                             QStringLiteral("select id_zam,kod1,kod2,id from PR_PRISTUP where rok=? order by id"),
                             {Y + 1});
        EXPECT_TRUE(s.execute());
        QStringList rows;
        for (s.goTop(); !s.eof(); s.skip())
            rows << QStringLiteral("%1:%2.%3:%4").arg(s.text(u"id_zam")).arg(s.integer(u"kod1")).arg(
                s.integer(u"kod2")).arg(s.text(u"id").trimmed());
        return rows;
    }

    // Queues one answer per expected message box. When UV_OKNO_OK appears, it types the word into
    // HESLO and clicks OK. It then checks that every queued answer was used, so a missing or extra
    // question fails.
    bool copy(const QString& word, std::initializer_list<int> answers)
    {
        for (int a : answers)
            prompts.answer(a);
        WhenDialogShows<UV_OKNO_OK> driver([&](UV_OKNO_OK& prompt) {
            typeInto(control<QLineEdit>(prompt, "HESLO"), word);
            QTest::mouseClick(control<QPushButton>(prompt, "BTNOK"), Qt::LeftButton);
        });
        const bool ok = page->KOPIAPRISTUPROZPOCET();
        EXPECT_EQ(prompts.pendingAnswers(), 0);
        return ok;
    }
};

} // namespace

TEST_F(ContextMenu, HasTheFourCommands)
{
    QStringList items;
    for (QAction* a : page->contextMenu()->actions())
        items << a->text();
    EXPECT_EQ(items, (QStringList{"Kópia prístupových práv", "Monitor", "Info", "Kontrola integrity"}));
}

// The administrator answers Yes, Yes, No. r2 and r3 are added, while r1, already present, and x9,
// with no counterpart, stay, so two rows are transferred and none deleted. The captions show Y as
// 2024. A second run transfers nothing.
TEST_F(ContextMenu, AnAdministratorCopiesEveryEmployeesRowsNotYetInTheNextYear)
{
    EXPECT_TRUE(copy(kCodeWord, {pr::ui::IDYES, pr::ui::IDYES, pr::ui::IDNO}));
    EXPECT_EQ(nextYear(), (QStringList{"jkovac:5.1:r1", "jkovac:5.2:r2", "o'neill:5.0:r3", "o'neill:7.0:x9"}));
    EXPECT_EQ(prompts.captions(),
              (QStringList{"Aktuálne nastavený rok :2024", "PR_PRISTUP - rok 2025 obsahuje 2 položiek",
                           "PR_PRISTUP - rok 2025 obsahuje 2 rozpočtových položiek",
                           "Prenos prístupových práv z roku 2024 do roku 2025"}));
    EXPECT_EQ(prompts.texts().front(), QStringLiteral("Chceš preniesť  prístupové práva do roku 2025 ?"));
    EXPECT_EQ(prompts.texts().back(), QStringLiteral("Prenos bol úspešný\r\nVymazané riadky: 0\r\nPrenesené riadky: 2"));
    // Twice adds nothing.
    prompts.clear();
    EXPECT_TRUE(copy(kCodeWord, {pr::ui::IDYES, pr::ui::IDYES, pr::ui::IDNO}));
    EXPECT_EQ(prompts.texts().back(), QStringLiteral("Prenos bol úspešný\r\nVymazané riadky: 0\r\nPrenesené riadky: 0"));
}

// For a non-administrator, the copy first deletes his own next-year rows (x9, one row) and then
// copies his working-year row r3. jkovac's rows are untouched, so r2 is not copied.
TEST_F(ContextMenu, AnotherUserReplacesOnlyHisOwnRows)
{
    admin(false);
    aUserInfo().DEF_UZIVATEL = QStringLiteral("o'neill");
    EXPECT_TRUE(copy(kCodeWord, {pr::ui::IDYES, pr::ui::IDYES, pr::ui::IDYES}));
    EXPECT_EQ(nextYear(), (QStringList{"jkovac:5.1:r1", "o'neill:5.0:r3"}));
    EXPECT_EQ(prompts.texts().front(), QStringLiteral("Chceš preniesť svoje prístupové práva do roku 2025 ?"));
    EXPECT_EQ(prompts.texts().back(), QStringLiteral("Prenos bol úspešný\r\nVymazané riadky: 1\r\nPrenesené riadky: 1"));
}

// Both calls return true without a message or a change. An empty code word never accepts an empty
// entry.
TEST_F(ContextMenu, AWrongCodeWordOrNoCodeWordChangesNothing)
{
    const QStringList before = nextYear();
    EXPECT_TRUE(copy(QStringLiteral("zle"), {}));
    pr::core::installationSecrets().codeWord.clear();
    EXPECT_TRUE(copy(QString(), {}));
    EXPECT_EQ(nextYear(), before);
    EXPECT_TRUE(prompts.shown().isEmpty());
}

// A read-only user gets one "Upozornenie" message, and the rights stay as they were.
TEST_F(ContextMenu, AReadOnlyUserIsRefused)
{
    admin(false);
    aUserInfo().DEF_READ_ONLY = true;
    const QStringList before = nextYear();
    page->KOPIAPRISTUPROZPOCET();
    EXPECT_EQ(prompts.captions(), QStringList{QStringLiteral("Upozornenie")});
    EXPECT_EQ(nextYear(), before);
}

// The report refuses a selected node (5.1) with a message, returns false and opens nothing. At the
// root it writes a file named after the user and hands it to the desktop service.
TEST_F(ContextMenu, TheIntegrityReportRunsAtTheRootIntoTheUsersFile)
{
    pr::ui::ScriptedDesktopService desktop;
    fill(5, 1);
    EXPECT_FALSE(page->CONTEXT_KONTROLAINTEGRITY());
    EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("Kód programu musí byť 0 0 0")});
    EXPECT_TRUE(desktop.opened().isEmpty());

    fill(0);
    EXPECT_TRUE(page->CONTEXT_KONTROLAINTEGRITY());
    const QString file = pr::files::toLocalPath(QStringLiteral("c:\\pr_kontrint_jkovac.txt"));
    EXPECT_EQ(desktop.opened(), QStringList{file});
    EXPECT_TRUE(QFile::exists(file));

    // Written, but no program opened it: the user is told where it lies.
    prompts.clear();
    desktop.answer(false);
    // The call still returns true when the file cannot be opened; a warning then gives the path.
    EXPECT_TRUE(page->CONTEXT_KONTROLAINTEGRITY());
    ASSERT_EQ(prompts.shown().size(), 1);
    EXPECT_EQ(prompts.shown().constFirst().icon, pr::ui::BoxIcon::Warning);
    EXPECT_EQ(prompts.texts(), QStringList{pr::ui::notOpenedText(file)});
}

// Sets a service password, a database password and an account, then checks that neither Info nor
// the trace shows them or the code word. Each call shows one message, and the trace's text is "T".
TEST_F(ContextMenu, InfoAndTheTraceShowNoSecret)
{
    pr::core::installationSecrets().servicePwd = QStringLiteral("tajne-heslo");
    aUserInfo().DEF_ODBC_PWD = QStringLiteral("tajne-heslo");
    aUserInfo().DEF_ODBC_UID = QStringLiteral("sluzobny-ucet");
    page->CONTEXTINFO();
    page->MONITOR();
    ASSERT_EQ(prompts.shown().size(), 2);
    EXPECT_EQ(prompts.captions().front(), QStringLiteral("Rozpočet 2009.0422"));
    for (const QString& text : prompts.texts()) {
        EXPECT_FALSE(text.contains(QLatin1String("tajne-heslo")));
        EXPECT_FALSE(text.contains(QLatin1String("sluzobny-ucet")));
        EXPECT_FALSE(text.contains(kCodeWord));
    }
    EXPECT_EQ(prompts.texts().back(), QStringLiteral("T"));
    page->MONITOR();
}
