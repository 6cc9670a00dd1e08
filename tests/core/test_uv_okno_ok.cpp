/*
 * Drives the login dialog UV_OKNO_OK through its child widgets, looked up by object name. It is
 * built in two ways. Without arguments it asks only for a code word. With an owner and a
 * connection factory it is the login form, and Potvrď calls the factory. The user settings and
 * installation secrets are global, so the fixture resets or saves them around each test. Messages
 * are read back from the scripted prompt service by caption, text and owner. In login mode a
 * failed connection keeps the dialog open with what was typed. Only a returned connection accepts
 * it and stores the trimmed name and password.
 */
#include "core/config/installation.h"
#include "core/config/userinfo.h"
#include "core/startup/uv_okno_ok.h"
#include "platform/sql/connection.h"
#include "platform/ui/scriptedpromptservice.h"
#include "support/dialogdriver.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

using namespace pr::core;

namespace {

// Each test starts with cleared user settings and a known user name, which the login form shows in
// its name field.
class LoginDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        aUserInfo() = UserInfo{};
        aUserInfo().DEF_UZIVATEL = QStringLiteral("Jozef Ďurčo");
        // The code-word test writes codeWord into the global secrets, so a copy is taken here and
        // put back in TearDown.
        savedSecrets = installationSecrets();
    }
    void TearDown() override
    {
        installationSecrets() = savedSecrets;
        aUserInfo() = UserInfo{};
    }

    InstallationSecrets savedSecrets;
    pr::ui::ScriptedPromptService prompts;
};

TEST_F(LoginDialog, ControlsKeepTheirNamesTextsFontsAndTabOrder)
{
    // A factory that always returns null puts the dialog in login mode but can never open a
    // connection.
    UV_OKNO_OK dialog(nullptr, [] { return std::unique_ptr<pr::sql::Connection>(); });
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Prihlásenie"));
    EXPECT_TRUE(dialog.isModal());
    // In login mode E_EXTRA already holds the title before anything is confirmed. In code-word
    // mode it starts empty (see the next test).
    EXPECT_EQ(dialog.E_EXTRA(), QStringLiteral("Prihlásenie"));

    const struct {
        const char* name;
        QString text;
    } texts[] = {
        {"BTNOK", QStringLiteral("&Potvrď")},
        {"BTNOPUSTI", QStringLiteral("&Opusti")},
        {"TXTMENO", QStringLiteral("Meno ")},
        {"TXTHESLO", QStringLiteral("Heslo")},
        {"TXTPRIVILEG", QString()},
    };
    for (const auto& t : texts) {
        QWidget* w = control<QWidget>(dialog, t.name);
        ASSERT_NE(w, nullptr);
        // qobject_cast gives null for anything that is not a push button, so labels fall through
        // to the QLabel branch.
        const QString shown = qobject_cast<QPushButton*>(w) ? qobject_cast<QPushButton*>(w)->text()
                                                            : qobject_cast<QLabel*>(w)->text();
        EXPECT_EQ(shown, t.text) << t.name;
    }

    auto* name = control<QLineEdit>(dialog, "MENO");
    auto* password = control<QLineEdit>(dialog, "HESLO");
    ASSERT_TRUE(name && password);
    // The name comes prefilled from DEF_UZIVATEL as set in SetUp, and the password starts empty
    // and masked.
    EXPECT_EQ(name->text(), QStringLiteral("Jozef Ďurčo"));
    EXPECT_TRUE(password->text().isEmpty());
    EXPECT_EQ(password->echoMode(), QLineEdit::Password);
    for (QLineEdit* edit : {name, password}) {
        EXPECT_EQ(edit->font().family(), QStringLiteral("MS Sans Serif"));
        EXPECT_EQ(edit->font().pointSize(), 10);
        EXPECT_EQ(edit->palette().color(QPalette::Base), QColor(Qt::white));
    }

    auto* headline = control<QLabel>(dialog, "TXTPRIVILEG");
    ASSERT_NE(headline, nullptr);
    EXPECT_EQ(headline->font().family(), QStringLiteral("Microsoft Sans Serif"));
    EXPECT_EQ(headline->font().pointSize(), 9);
    EXPECT_TRUE(headline->font().bold());
    EXPECT_EQ(headline->palette().color(QPalette::WindowText), QColor(0, 0, 160));
    // Only the horizontal bits are compared, so a vertical alignment flag on the label does not
    // change the result.
    EXPECT_EQ(headline->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);

    auto* rule = control<QGroupBox>(dialog, "GROUPBOX1");
    ASSERT_NE(rule, nullptr);
    EXPECT_TRUE(rule->isFlat());
    EXPECT_TRUE(rule->title().isEmpty());

    // Tab order follows the controls' ids: name, password, Potvrď, Opusti.
    QStringList order;
    const QStringList focusable = {QStringLiteral("MENO"), QStringLiteral("HESLO"), QStringLiteral("BTNOK"),
                                   QStringLiteral("BTNOPUSTI")};
    // Walks the focus chain from the name field until it comes round again. The cap of 10 ends the
    // walk if the chain never returns. Widgets outside the four names are skipped, so the expected
    // order is HESLO, BTNOK, BTNOPUSTI.
    for (QWidget* w = name->nextInFocusChain(); w != name && order.size() < 10; w = w->nextInFocusChain()) {
        if (focusable.contains(w->objectName()))
            order << w->objectName();
    }
    EXPECT_EQ(order, focusable.mid(1));
    // In login mode the name field is shown, unlike the code-word mode checked next.
    EXPECT_TRUE(name->isVisibleTo(&dialog));
}

TEST_F(LoginDialog, CodeWordModeShowsOnlyThePassword)
{
    // Built without a factory, the dialog asks only for the code word: the name field and its
    // label are hidden.
    UV_OKNO_OK prompt;
    EXPECT_FALSE(prompt.isLoginMode());
    EXPECT_TRUE(prompt.E_EXTRA().isEmpty());
    EXPECT_FALSE(control<QLineEdit>(prompt, "MENO")->isVisibleTo(&prompt));
    EXPECT_FALSE(control<QLabel>(prompt, "TXTMENO")->isVisibleTo(&prompt));
    EXPECT_TRUE(control<QLineEdit>(prompt, "HESLO")->isVisibleTo(&prompt));
    EXPECT_EQ(prompt.windowTitle(), QStringLiteral("Prihlásenie"));
}

TEST_F(LoginDialog, HeadlineTextEmptiesTheNameOnlyWhenGiven)
{
    UV_OKNO_OK dialog(nullptr, [] { return std::unique_ptr<pr::sql::Connection>(); });
    auto* name = control<QLineEdit>(dialog, "MENO");
    auto* headline = control<QLabel>(dialog, "TXTPRIVILEG");
    // An empty headline leaves the prefilled name. A non-empty one is shown and clears the name
    // field.
    dialog.SETTEXT(QString());
    EXPECT_EQ(name->text(), QStringLiteral("Jozef Ďurčo"));
    dialog.SETTEXT(QStringLiteral("Prihlásenie pod privilegovaným menom"));
    EXPECT_EQ(headline->text(), QStringLiteral("Prihlásenie pod privilegovaným menom"));
    EXPECT_TRUE(name->text().isEmpty());
}

TEST_F(LoginDialog, CodeWordIsReadTrimmedAfterPotvrdOnly)
{
    const struct {
        QString typed;
        bool confirm;
        int result;
        QString extra;
    } cases[] = {
        {QStringLiteral("  kôň ťahá "), true, QDialog::Accepted, QStringLiteral("kôň ťahá")},
        {QStringLiteral("slovo"), true, QDialog::Accepted, QStringLiteral("slovo")},
        {QStringLiteral("   "), true, QDialog::Accepted, QString()},
        {QString(), true, QDialog::Accepted, QString()},
        {QStringLiteral("slovo"), false, QDialog::Rejected, QString()},
    };
    for (const auto& c : cases) {
        // A fresh dialog for each case, so nothing typed or stored carries over.
        UV_OKNO_OK prompt;
        prompt.show();
        typeInto(control<QLineEdit>(prompt, "HESLO"), c.typed);
        // Nothing is read before a button is pressed.
        EXPECT_TRUE(prompt.E_EXTRA().isEmpty());
        QTest::mouseClick(control<QPushButton>(prompt, c.confirm ? "BTNOK" : "BTNOPUSTI"), Qt::LeftButton);
        EXPECT_FALSE(prompt.isVisible()) << c.typed.toStdString();
        EXPECT_EQ(prompt.result(), c.result) << c.typed.toStdString();
        EXPECT_EQ(prompt.E_EXTRA(), c.extra) << c.typed.toStdString();
    }
    EXPECT_TRUE(prompts.shown().isEmpty());
}

TEST_F(LoginDialog, CodeWordQuestionAcceptsOnlyTheConfiguredWord)
{
    const struct {
        QString configured;
        QString typed;
        bool confirm;
        bool accepted;
    } cases[] = {
        {QStringLiteral("tajomne"), QStringLiteral(" tajomne "), true, true},
        {QStringLiteral("tajomne"), QStringLiteral("tajomne"), true, true},
        {QStringLiteral("tajomne"), QStringLiteral("Tajomne"), true, false},
        {QStringLiteral("tajomne"), QStringLiteral("tajomn"), true, false},
        {QStringLiteral("tajomne"), QStringLiteral("tajomne"), false, false},
        // An installation without a code word opens nothing.
        {QString(), QString(), true, false},
    };
    QWidget owner;
    for (const auto& c : cases) {
        // Set before the dialog opens, so each case compares against its own configured word.
        installationSecrets().codeWord = c.configured;
        // The driver acts once the dialog shows. It also checks that the dialog is parented to the
        // owner passed to askCodeWord.
        WhenDialogShows<UV_OKNO_OK> driver([&](UV_OKNO_OK& prompt) {
            EXPECT_EQ(prompt.parentWidget(), &owner);
            typeInto(control<QLineEdit>(prompt, "HESLO"), c.typed);
            QTest::mouseClick(control<QPushButton>(prompt, c.confirm ? "BTNOK" : "BTNOPUSTI"), Qt::LeftButton);
        });
        EXPECT_EQ(askCodeWord(&owner), c.accepted) << c.typed.toStdString();
        // Proves the dialog really appeared, so the result did not come from some other path.
        EXPECT_TRUE(driver.acted());
    }
    EXPECT_TRUE(prompts.shown().isEmpty());
}

TEST_F(LoginDialog, PotvrdStaysOpenUntilTheConnectionOpens)
{
    QTemporaryDir dir;
    int attempts = 0;
    bool serverAnswers = false;
    // Counts every call. The factory returns null until serverAnswers is set, then an embedded
    // SQLite connection in the temporary folder.
    UV_OKNO_OK dialog(nullptr, [&]() -> std::unique_ptr<pr::sql::Connection> {
        ++attempts;
        if (!serverAnswers)
            return nullptr;
        return pr::sql::Connection::openEmbedded(dir.filePath(QStringLiteral("t.sqlite")),
                                                 pr::sql::Connection::OpenMode::CreateIfMissing);
    });
    dialog.show();
    auto* name = control<QLineEdit>(dialog, "MENO");
    auto* password = control<QLineEdit>(dialog, "HESLO");
    // Clears the prefilled name so that only the typed text with its spaces remains.
    name->clear();
    typeInto(name, QStringLiteral(" Ľubica Šťastná "));
    typeInto(password, QStringLiteral(" heslo ô "));
    auto* ok = control<QPushButton>(dialog, "BTNOK");

    // With no ODBC source the click stops before the factory: no attempt is made, and the first
    // message is shown.
    aUserInfo().DEF_ODBC.clear();
    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_EQ(attempts, 0);
    aUserInfo().DEF_ODBC = QStringLiteral("SQL_PR");
    // With a source set, the factory runs once and returns null, which gives the wrong name or
    // password message.
    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_EQ(attempts, 1);

    ASSERT_EQ(prompts.shown().size(), 2);
    EXPECT_EQ(prompts.captions(), QStringList(2, QStringLiteral("Prihlásenie ")));
    EXPECT_EQ(prompts.texts(), (QStringList{QStringLiteral("Nie je určený zdroj ODBC."),
                                            QStringLiteral(" Chybné meno alebo heslo, opakujte prihlásenie ...")}));
    // Both messages are owned by the dialog, so they stay over it.
    for (const auto& box : prompts.shown())
        EXPECT_EQ(box.owner.data(), &dialog);
    EXPECT_TRUE(dialog.isVisible());
    // After the failures the fields keep their untrimmed text, the stored user is unchanged and
    // there is no connection to take.
    EXPECT_EQ(name->text(), QStringLiteral(" Ľubica Šťastná "));
    EXPECT_EQ(password->text(), QStringLiteral(" heslo ô "));
    EXPECT_EQ(aUserInfo().DEF_UZIVATEL, QStringLiteral("Jozef Ďurčo"));
    EXPECT_FALSE(dialog.takeConnection());

    serverAnswers = true;
    // Once a connection comes back the dialog accepts. It stores " Ľubica Šťastná " as "Ľubica
    // Šťastná" and hands the connection over through takeConnection.
    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(aUserInfo().DEF_UZIVATEL, QStringLiteral("Ľubica Šťastná"));
    EXPECT_EQ(aUserInfo().DEF_HESLO, QStringLiteral("heslo ô"));
    auto connection = dialog.takeConnection();
    ASSERT_TRUE(connection);
    EXPECT_TRUE(connection->isConnected());
    // The successful attempt adds no message to the two earlier ones.
    EXPECT_EQ(prompts.shown().size(), 2);
}

TEST_F(LoginDialog, LeavingChangesNothing)
{
    const struct {
        const char* how;
        // std::function lets both leaving lambdas sit in one array.
        std::function<void(UV_OKNO_OK&)> leave;
    } ways[] = {
        {"Opusti", [](UV_OKNO_OK& d) { QTest::mouseClick(control<QPushButton>(d, "BTNOPUSTI"), Qt::LeftButton); }},
        {"Escape", [](UV_OKNO_OK& d) { QTest::keyClick(&d, Qt::Key_Escape); }},
    };
    for (const auto& way : ways) {
        int attempts = 0;
        // A fresh dialog and counter for each way of leaving.
        UV_OKNO_OK dialog(nullptr, [&] {
            ++attempts;
            return std::unique_ptr<pr::sql::Connection>();
        });
        dialog.show();
        typeInto(control<QLineEdit>(dialog, "HESLO"), QStringLiteral("žirafa"));
        way.leave(dialog);
        EXPECT_FALSE(dialog.isVisible()) << way.how;
        EXPECT_EQ(dialog.result(), QDialog::Rejected) << way.how;
        // Leaving never calls the factory. The stored user and password keep their state from
        // SetUp.
        EXPECT_EQ(attempts, 0) << way.how;
        EXPECT_EQ(aUserInfo().DEF_UZIVATEL, QStringLiteral("Jozef Ďurčo"));
        EXPECT_TRUE(aUserInfo().DEF_HESLO.isEmpty());
    }
    // Neither way of leaving shows a message.
    EXPECT_TRUE(prompts.shown().isEmpty());
}

} // namespace
