// The user window: the privileged login and the state it must give back,
// the creation of a user with its rows, refusals, a failure at each step of
// the creation leaving nothing behind, and the function lists.

#include "adminfixture.h"

#include "admin/serverprincipals.h"
#include "admin/w_users.h"
#include "core/config/userinfo.h"
#include "core/db/sqltrace.h"
#include "core/startup/signon.h"
#include "platform/grid/grid.h"
#include "platform/sql/connection.h"
#include "support/dialogdriver.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QListWidget>

#include <set>

using pr::admin::ServerPrincipals;
using pr::admin::W_USERS;
using pr::core::aUserInfo;

namespace {

// The server's principals as a set; the step named in `failAt` fails.
class FakeServer final : public ServerPrincipals {
public:
    // Keys of what exists on the server, either "login:<name>" or "user:<database>:<name>". Its
    // size counts the steps that succeeded and were not undone.
    std::set<QString> made;
    // Prefix of the step key that fails; an empty value fails nothing. "user::" fails only the
    // user in the current (empty-named) database, and "user:main:" only the one in main.
    QString failAt;
    // Every password handed to createLogin, in call order, including the password of a failing
    // call.
    QStringList passwords;

    // Ignores the database and reports only whether the login exists; it never returns an empty
    // optional.
    std::optional<bool> exists(const QString& login, const QString&) override
    {
        return made.count(QStringLiteral("login:") + login) > 0;
    }
    bool createLogin(const QString& login, const QString& password) override
    {
        passwords << password;
        return step(QStringLiteral("login:") + login);
    }
    // A drop succeeds only when the key was present, so dropping something never made, or dropping
    // it twice, returns false.
    bool dropLogin(const QString& login) override { return made.erase(QStringLiteral("login:") + login) == 1; }
    bool createDatabaseUser(const QString& database, const QString& login) override
    {
        return step(QStringLiteral("user:") + database + QLatin1Char(':') + login);
    }
    bool dropDatabaseUser(const QString& database, const QString& login) override
    {
        return made.erase(QStringLiteral("user:") + database + QLatin1Char(':') + login) == 1;
    }

private:
    // A failed step records nothing, so the window's later drop of that principal would return
    // false.
    bool step(const QString& what)
    {
        // The emptiness test is needed because every string starts with the empty prefix.
        if (what.startsWith(failAt) && !failAt.isEmpty())
            return false;
        made.insert(what);
        return true;
    }
};

// Each test starts with two extra users. referent holds ROZPRO, and nikto has an empty stored
// password and holds SPRAVCA. The user info's password is then set to the one expectOwnStateBack
// looks for.
class UserWindow : public AdminDb {
protected:
    void SetUp() override
    {
        AdminDb::SetUp();
        addUser(QStringLiteral("referent"), QStringLiteral("r"), {QStringLiteral("ROZPRO")}, QStringLiteral("R"));
        addUser(QStringLiteral("nikto"), QStringLiteral(""), {QStringLiteral("SPRAVCA")});
        commit();
        aUserInfo().DEF_HESLO = QStringLiteral("vlastne");
    }

    // The login dialog as the sign-on leaves it: a new shared connection on
    // the same database and the typed name and password (those of `typed`).
    W_USERS::Services services()
    {
        W_USERS::Services s;
        // Stands in for the login dialog. It counts every call and refuses when typed.confirmed is
        // false. Otherwise it installs a new shared connection on the fixture's database file and
        // writes the typed name and password into the user info. It then remembers whatever
        // connection the user info holds as privileged.
        s.login = [this](QWidget*, const QString&) {
            ++logins;
            if (!typed.confirmed)
                return false;
            pr::core::installSharedConnection(pr::sql::Connection::openEmbedded(
                dir.filePath(QStringLiteral("SQL_PR.sqlite")), pr::sql::Connection::OpenMode::MustExist));
            aUserInfo().DEF_UZIVATEL = typed.name;
            aUserInfo().DEF_HESLO = typed.password;
            privileged = aUserInfo().SPOJENIE;
            return true;
        };
        // With no fake set, this returns null and the window works on the embedded database alone.
        // Otherwise the window gets a forwarder it may own and delete, while the fake keeps the
        // record.
        s.server = [this]() -> std::unique_ptr<ServerPrincipals> {
            if (!server)
                return nullptr;
            // The window owns what it is given; the fake's record stays here.
            struct Forward final : ServerPrincipals {
                FakeServer& f;
                explicit Forward(FakeServer& fake) : f(fake) {}
                std::optional<bool> exists(const QString& l, const QString& d) override { return f.exists(l, d); }
                bool createLogin(const QString& l, const QString& p) override { return f.createLogin(l, p); }
                bool dropLogin(const QString& l) override { return f.dropLogin(l); }
                bool createDatabaseUser(const QString& d, const QString& l) override { return f.createDatabaseUser(d, l); }
                bool dropDatabaseUser(const QString& d, const QString& l) override { return f.dropDatabaseUser(d, l); }
            };
            return std::make_unique<Forward>(*server);
        };
        return s;
    }

    // Sets the name through the window's EDITUSER and fills both password fields directly, found
    // by their object names.
    void typeNew(W_USERS& window, const QString& name, const QString& password, const QString& again)
    {
        window.EDITUSER(name);
        window.findChild<QLineEdit*>(QStringLiteral("EDITHESLO"))->setText(password);
        window.findChild<QLineEdit*>(QStringLiteral("EDITHESLO2"))->setText(again);
    }

    // The state every way out of the window must restore: the fixture's own connection in the user
    // info, the user spravca, the password vlastne and no shared connection still installed.
    void expectOwnStateBack()
    {
        EXPECT_EQ(aUserInfo().SPOJENIE, conn.get());
        EXPECT_EQ(aUserInfo().DEF_UZIVATEL, QStringLiteral("spravca"));
        EXPECT_EQ(aUserInfo().DEF_HESLO, QStringLiteral("vlastne"));
        EXPECT_EQ(pr::core::sharedConnection().get(), nullptr);
    }

    // The defaults make a successful administrator login; tests change the fields before calling
    // BTN_NOVY.
    struct Typed {
        QString name = QStringLiteral("spravca");
        QString password = QStringLiteral("tajne");
        bool confirmed = true;
    } typed;
    int logins = 0;
    // The connection the fake login left in the user info, kept so tests can check it is in use
    // during a session.
    pr::sql::Connection* privileged = nullptr;
    // Not owned. It points at a FakeServer on a test's stack, so that test must set it back to
    // null before the fake goes away.
    FakeServer* server = nullptr;
};

} // namespace

TEST_F(UserWindow, PrivilegedLoginNeedsAnAdministratorWithAPassword)
{
    // Each case pairs what is typed in the login dialog with whether BTN_NOVY should enter the
    // new-user state.
    const struct {
        const char* name;
        const char* password;
        bool confirmed;
        bool accepted;
    } cases[] = {
        {"spravca", "tajne", true, true},
        {"spravca", "zle", true, false},
        {"nikto", "", true, false},        // an empty stored password lets nobody in
        {"nikto", "cokolvek", true, false},
        {"referent", "r", true, false},     // no SPRAVCA
        {"neznamy", "x", true, false},
        {"spravca", "tajne", false, false}, // the dialog left
    };
    for (const auto& c : cases) {
        // Cleared so that each refused case can be checked to show exactly one message.
        prompts.clear();
        {
            typed = {QString::fromLatin1(c.name), QString::fromLatin1(c.password), c.confirmed};
            // The window lives in an inner scope so its destructor runs before the second check.
            // That check shows the destructor alone gives the state back, even after an accepted
            // login.
            W_USERS window(nullptr, services());
            window.BTN_NOVY();
            EXPECT_EQ(window.isEntryState(), c.accepted) << c.name << " " << c.password;
            EXPECT_EQ(window.session().active(), c.accepted) << c.name;
            if (c.accepted) {
                EXPECT_EQ(aUserInfo().SPOJENIE, privileged);
                EXPECT_EQ(aUserInfo().DEF_UZIVATEL, QStringLiteral("spravca"));
                // The typed password is gone once it was checked.
                EXPECT_TRUE(aUserInfo().DEF_HESLO.isEmpty());
            } else {
                expectOwnStateBack();
                EXPECT_EQ(prompts.shown().size(), 1) << c.name;
            }
        }
        expectOwnStateBack();
    }
}

TEST_F(UserWindow, EveryWayOutGivesTheOwnStateBack)
{
    {
        W_USERS window(nullptr, services());
        window.BTN_NOVY();
        window.BTN_NOVY();   // a second login replaces the first
        EXPECT_EQ(logins, 2);
        EXPECT_TRUE(window.session().active());
        // BTN_NULL only leaves the entry state; the privileged session outlives it.
        window.BTN_NULL();
        EXPECT_FALSE(window.isEntryState());
        EXPECT_EQ(aUserInfo().SPOJENIE, privileged);   // until the window is left
        window.reject();
        expectOwnStateBack();
    }
    // A refused second login gives back the own state, not the first login's.
    W_USERS window(nullptr, services());
    window.BTN_NOVY();
    typed.password = QStringLiteral("zle");
    // A second login with a wrong password ends the session the first one opened, instead of
    // keeping it.
    window.BTN_NOVY();
    EXPECT_FALSE(window.session().active());
    EXPECT_FALSE(window.isEntryState());
    expectOwnStateBack();
}

TEST_F(UserWindow, NewUserOnTheEmbeddedDatabase)
{
    W_USERS window(nullptr, services());
    window.BTN_NOVY();
    // The surrounding spaces are trimmed, the diacritics dropped and the name lowercased, so it is
    // stored as stastny. A warning prompt shows both forms before the confirmation.
    typeNew(window, QStringLiteral("  Šťastný "), QStringLiteral("Leto2024"), QStringLiteral("Leto2024"));
    window.BTN_OK();
    EXPECT_EQ(prompts.captions(), (QStringList{QStringLiteral("Upozornenie - užívateľ bude vytvorený bez diaktritiky"),
                                               QStringLiteral("Nový užívateľ")}));
    EXPECT_EQ(prompts.texts().first(), QStringLiteral("Nesprávne zadaný užívateľ - Šťastný    /    stastny"));
    // The password is stored as typed, and R_ONLY is a single space; || is SQLite's string
    // concatenation.
    EXPECT_EQ(text(QStringLiteral("select HESLO||'|'||R_ONLY from A_USER where UZIVATEL='stastny'")),
              QStringLiteral("Leto2024| "));
    // The new user gets one A_PRISTUP row for each of the three function codes, each with a blank
    // POV. All three then show in the forbidden list.
    EXPECT_EQ(column(QStringLiteral("select trim(KOD)||':'||POV from A_PRISTUP where UZIVATEL='stastny' order by KOD")),
              (QStringList{QStringLiteral("DOCSPOJ: "), QStringLiteral("ROZPRO: "), QStringLiteral("SPRAVCA: ")}));
    EXPECT_FALSE(window.isEntryState());
    EXPECT_EQ(window.UZIVATELM(), QStringLiteral("stastny"));
    // A new user starts with every function forbidden.
    EXPECT_EQ(window.forbiddenList()->rowCount(), 3);
    EXPECT_TRUE(window.allowedList()->isHidden());
}

TEST_F(UserWindow, TheTraceNeverShowsThePassword)
{
    W_USERS window(nullptr, services());
    window.BTN_NOVY();
    typeNew(window, QStringLiteral("novak"), QStringLiteral("Leto2024"), QStringLiteral("Leto2024"));
    prompts.clear();
    // With lSqlMonitor on, the statements reach the prompts, whose texts are checked below. Enough
    // yes answers are queued to get through every one of them.
    for (int i = 0; i < 40; ++i)
        prompts.answer(pr::ui::IDYES);
    pr::core::lSqlMonitor() = true;
    window.BTN_OK();
    pr::core::lSqlMonitor() = false;
    // The stored password is the real one; only the text the monitor shows is masked.
    EXPECT_EQ(text(QStringLiteral("select HESLO from A_USER where UZIVATEL='novak'")), QStringLiteral("Leto2024"));
    const QString shown = prompts.texts().join(u'\n');
    EXPECT_TRUE(shown.contains(QStringLiteral("SET HESLO = '********'"))) << shown.toStdString();
    EXPECT_FALSE(shown.contains(QStringLiteral("Leto2024")));
}

TEST_F(UserWindow, RefusedNamesAndPasswordsWriteNothing)
{
    W_USERS window(nullptr, services());
    const struct {
        const char* name;
        const char* password;
        const char* again;
        bool staysInEntry;
    } cases[] = {
        {"   ", "a", "a", false},
        {"Referent", "a", "a", false},   // exists, as the database compares names
        {"nov;ak", "a", "a", true},
        {"novak", "", "", true},
        {"novak", "a", "b", true},
    };
    for (const auto& c : cases) {
        // Each round re-enters the entry state through a login, which the default typed values
        // accept.
        window.BTN_NOVY();
        typeNew(window, QString::fromLatin1(c.name), QString::fromLatin1(c.password), QString::fromLatin1(c.again));
        window.BTN_OK();
        EXPECT_EQ(window.isEntryState(), c.staysInEntry) << c.name;
        // The passwords never stay in their fields.
        EXPECT_TRUE(window.findChild<QLineEdit*>(QStringLiteral("EDITHESLO"))->text().isEmpty());
    }
    // Only the two added users and the fixture's own remain, so no refused case wrote a row.
    EXPECT_EQ(rows(QStringLiteral("A_USER")), 3);
}

TEST_F(UserWindow, FailureAtAnyStepLeavesNothingBehind)
{
    // With main as the accounting database, a full creation makes a login, a user in the current
    // database and a user in main.
    aUserInfo().DEF_UCT_DATABASE = QStringLiteral("main");
    // Each of the first four values fails one step, in order: the login, the current database's
    // user, main's user, then the A_PRISTUP rows through a trigger. The empty value fails nothing.
    for (const char* failAt : {"login:", "user::", "user:main:", "rows", ""}) {
        SCOPED_TRACE(failAt);
        FakeServer fake;
        fake.failAt = QString::fromLatin1(failAt);
        server = &fake;
        if (fake.failAt == u"rows")
            failInsertsInto(QStringLiteral("A_PRISTUP"));
        {
            // The window's scope ends before the checks, so its destructor has already run when
            // the state is compared.
            W_USERS window(nullptr, services());
            window.BTN_NOVY();
            typeNew(window, QStringLiteral("novak"), QStringLiteral("Leto2024"), QStringLiteral("Leto2024"));
            window.BTN_OK();
        }
        if (fake.failAt == u"rows") {
            // The trigger is dropped so the following rounds can insert rights rows again.
            exec(QStringLiteral("DROP TRIGGER fail_A_PRISTUP"));
            commit();
        }
        const bool created = fake.failAt.isEmpty();
        // A full creation leaves three server principals. Any failure must drop those made before
        // it, leaving none.
        EXPECT_EQ(fake.made.size(), created ? 3u : 0u);
        EXPECT_EQ(count(QStringLiteral("select count(*) from A_USER where UZIVATEL='novak'")), created ? 1 : 0);
        EXPECT_EQ(count(QStringLiteral("select count(*) from A_PRISTUP where UZIVATEL='novak'")), created ? 3 : 0);
        // createLogin is called exactly once in every round, with the typed password, even when a
        // later step fails.
        EXPECT_EQ(fake.passwords, QStringList{QStringLiteral("Leto2024")});
        expectOwnStateBack();
    }
    server = nullptr;
}

TEST_F(UserWindow, FunctionsMoveBetweenTheLists)
{
    W_USERS window(nullptr, services());
    // No user chosen: both lists hidden, the buttons do nothing.
    EXPECT_TRUE(window.forbiddenList()->isHidden());
    EXPECT_TRUE(window.allowedList()->isHidden());
    window.BTNALLPOV();
    // With no user chosen, BTNALLPOV must change no rows, so the count of allowed rows stays at
    // the fixture's three.
    EXPECT_EQ(count(QStringLiteral("select count(*) from A_PRISTUP where POV='A'")), 3);
    // The user list taking the focus marks nobody, so nobody's functions show.
    auto* users = window.findChild<QListWidget*>(QStringLiteral("UZIVATELM"));
    ASSERT_NE(users, nullptr);
    // The window must be shown and active for setFocus to deliver a real focus event to the list.
    window.show();
    QApplication::setActiveWindow(&window);
    users->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_TRUE(window.UZIVATELM().isEmpty());
    EXPECT_TRUE(window.allowedList()->isHidden());

    window.UZIVATELM(QStringLiteral("referent"));
    // Of referent's three rows, ROZPRO's shows as allowed and the other two as forbidden.
    EXPECT_EQ(window.forbiddenList()->rowCount(), 2);
    EXPECT_EQ(window.allowedList()->rowCount(), 1);
    // "=>" turns read-only rows into allowed ones too.
    window.BTNALLPOV();
    EXPECT_EQ(column(QStringLiteral("select POV from A_PRISTUP where UZIVATEL='referent'")),
              (QStringList{QStringLiteral("A"), QStringLiteral("A"), QStringLiteral("A")}));
    // Once every row is allowed, the forbidden list is empty and hidden.
    EXPECT_TRUE(window.forbiddenList()->isHidden());

    // A double click on the allowed list's current row forbids it.
    window.allowedList()->GOTO(2);
    window.CELLDOUBLECLICK(QStringLiteral("W_AUTOR_POV"));
    // Forbidding a function writes a blank POV, the same value a new user's rows start with.
    EXPECT_EQ(text(QStringLiteral("select POV from A_PRISTUP where UZIVATEL='referent' and KOD='ROZPRO'")),
              QStringLiteral(" "));
    EXPECT_EQ(window.forbiddenList()->rowCount(), 1);
}

TEST_F(UserWindow, TheCaptionsAndArrowsStayPutWhenAListEmpties)
{
    W_USERS window(nullptr, services());
    // A fixed size gives both lists, their captions and the arrow buttons real geometry to
    // compare.
    window.resize(1100, 520);
    window.show();
    window.UZIVATELM(QStringLiteral("referent"));
    QApplication::processEvents();
    ASSERT_FALSE(window.forbiddenList()->isHidden());
    ASSERT_FALSE(window.allowedList()->isHidden());
    // Window-relative rectangles of the two captions and the two arrow buttons. A missing widget
    // gives a null rectangle, so a lost widget fails the comparison.
    const auto places = [&] {
        QList<QRect> out;
        for (const char* name : {"FIXEDTEXT_ZAKAZANE", "BTNALLPOV", "BTNALLZAK", "FIXEDTEXT_POVOLENE"}) {
            auto* w = window.findChild<QWidget*>(QString::fromLatin1(name));
            out << (w ? QRect(w->mapTo(&window, QPoint(0, 0)), w->size()) : QRect());
        }
        return out;
    };
    const QList<QRect> full = places();
    // "=>" and "<=" stand side by side at the top.
    EXPECT_EQ(full[1].top(), full[2].top());
    // The gap between the right edge of "=>" and the left edge of "<=" stays under 40 pixels.
    EXPECT_LT(full[2].left() - full[1].right(), 40);

    window.BTNALLPOV();   // the forbidden list empties and hides
    QApplication::processEvents();
    ASSERT_TRUE(window.forbiddenList()->isHidden());
    // Hiding an emptied list must not move the captions or the arrows.
    EXPECT_EQ(places(), full);
    window.BTNALLZAK();   // now the allowed one
    QApplication::processEvents();
    ASSERT_TRUE(window.allowedList()->isHidden());
    EXPECT_EQ(places(), full);
}

TEST_F(UserWindow, TheLastAdministratorKeepsTheRight)
{
    // A rights row of somebody who is no user does not count.
    exec(QStringLiteral("DELETE FROM A_USER WHERE UZIVATEL='nikto'"));
    commit();
    W_USERS window(nullptr, services());
    window.UZIVATELM(QStringLiteral("spravca"));
    // Forbidding everything for the only remaining administrator shows a prompt with that caption.
    // SPRAVCA stays allowed, as the next checks confirm.
    window.BTNALLZAK();
    EXPECT_EQ(prompts.captions().last(), QStringLiteral("Posledný správca"));
    EXPECT_EQ(text(QStringLiteral("select POV from A_PRISTUP where UZIVATEL='spravca' and KOD='SPRAVCA'")),
              QStringLiteral("A"));
    EXPECT_EQ(count(QStringLiteral("select count(*) from A_PRISTUP where UZIVATEL='spravca' and POV='A'")), 2);

    // With a second administrator the first may lose it.
    exec(QStringLiteral("UPDATE A_PRISTUP SET POV='A' WHERE UZIVATEL='referent' AND KOD='SPRAVCA'"));
    commit();
    window.BTNALLZAK();
    EXPECT_EQ(count(QStringLiteral("select count(*) from A_PRISTUP where UZIVATEL='spravca' and POV='A'")), 0);
}

TEST_F(UserWindow, ANonAdministratorMovesNothing)
{
    W_USERS window(nullptr, services());
    window.UZIVATELM(QStringLiteral("referent"));
    // The window was opened as an administrator. Signing on as referent only afterwards checks
    // that the handlers test the right at each call, not just when the window opens.
    signOnAs(QStringLiteral("referent"), false);
    window.BTNALLPOV();
    window.CELLDOUBLECLICK(QStringLiteral("W_AUTOR_ZAK"));
    EXPECT_EQ(count(QStringLiteral("select count(*) from A_PRISTUP where UZIVATEL='referent' and POV='A'")), 0);
    // If run did open the window for a non-administrator, this handler would close it and record
    // that it acted.
    WhenDialogShows<W_USERS> opened([](W_USERS& w) { w.reject(); });
    W_USERS::run(nullptr);
    EXPECT_FALSE(opened.acted());
}
