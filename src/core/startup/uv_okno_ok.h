#pragma once
// The login dialog, and with no way to open a connection the code-word
// prompt: a password-only box whose typed word the caller reads afterwards.

#include <QDialog>
#include <QString>

#include <functional>
#include <memory>

namespace Ui { class UV_OKNO_OK; }
namespace pr::sql { class Connection; }

namespace pr::core {

class UV_OKNO_OK : public QDialog {
    Q_OBJECT

public:
    // Opens the connection of a sign-on; nullptr when it cannot be opened.
    using ConnectionOpener = std::function<std::unique_ptr<pr::sql::Connection>()>;

    // Code-word mode: only the password field.
    explicit UV_OKNO_OK(QWidget* owner = nullptr);
    // Login mode: the name field starts with DEF_UZIVATEL; Potvrď opens the
    // connection with `opener` and stays open until that succeeds.
    UV_OKNO_OK(QWidget* owner, ConnectionOpener opener);
    ~UV_OKNO_OK() override;

    // Headline of the dialog; a non-empty text also empties the name field.
    UV_OKNO_OK& SETTEXT(const QString& text);

    // Login mode: "Prihlásenie". Code-word mode: empty until Potvrď, then
    // the password field without surrounding blanks.
    QString E_EXTRA() const { return extra_; }
    bool isLoginMode() const { return static_cast<bool>(opener_); }

    // The connection Potvrď opened (login mode), handed over to the caller.
    std::unique_ptr<pr::sql::Connection> takeConnection();

public slots:
    void BTNOK();
    void BTNOPUSTI();

private:
    void setUp();

    std::unique_ptr<Ui::UV_OKNO_OK> ui;
    ConnectionOpener opener_;
    std::unique_ptr<pr::sql::Connection> connection_;
    QString extra_;
};

// Shows the code-word prompt modally over `owner`; true only when the typed
// word (blanks around it ignored) is the installation's code word. A
// cancelled or wrong entry gives false without a message, and so does an
// installation without a code word.
bool askCodeWord(QWidget* owner);

} // namespace pr::core
