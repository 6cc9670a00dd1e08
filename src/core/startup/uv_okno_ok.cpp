/*
 * Builds the sign-on dialog in one of two modes, chosen by whether a ConnectionOpener is given.
 * With one, Potvrď opens the connection and stores the trimmed name and password in aUserInfo. It
 * also keeps the connection for takeConnection. Without one, only the password field shows, and
 * its trimmed text becomes E_EXTRA. askCodeWord runs that second mode modally and compares the
 * typed word with the installation's code word. setUp runs first in the constructor because the ui
 * widgets exist only after setupUi.
 */
#include "core/startup/uv_okno_ok.h"
#include "ui_uv_okno_ok.h"

#include "core/config/installation.h"
#include "core/startup/signon.h"
#include "core/config/userinfo.h"
#include "platform/sql/connection.h"
#include "platform/ui/promptservice.h"

#include <QPointer>

namespace pr::core {

// Delegates with an empty opener; an empty opener is what selects code-word mode everywhere below.
UV_OKNO_OK::UV_OKNO_OK(QWidget* owner) : UV_OKNO_OK(owner, ConnectionOpener{}) {}

UV_OKNO_OK::UV_OKNO_OK(QWidget* owner, ConnectionOpener opener)
    : QDialog(owner), ui(std::make_unique<Ui::UV_OKNO_OK>()), opener_(std::move(opener))
{
    setUp();
    if (!opener_) {
        ui->MENO->hide();
        ui->TXTMENO->hide();
        ui->HESLO->setFocus();
        return;
    }
    // In login mode extra_ holds only this fixed caption, so E_EXTRA never carries a typed word
    // there.
    extra_ = QStringLiteral("Prihlásenie");
    ui->MENO->setText(aUserInfo().DEF_UZIVATEL);
    ui->MENO->setFocus();
}

UV_OKNO_OK::~UV_OKNO_OK() = default;

void UV_OKNO_OK::setUp()
{
    ui->setupUi(this);
    setWindowTitle(QStringLiteral("Prihlásenie"));
    setModal(true);

    QPalette headline = ui->TXTPRIVILEG->palette();
    headline.setColor(QPalette::WindowText, QColor(0, 0, 160));
    ui->TXTPRIVILEG->setPalette(headline);
    for (QWidget* edit : {static_cast<QWidget*>(ui->MENO), static_cast<QWidget*>(ui->HESLO)}) {
        QPalette p = edit->palette();
        p.setColor(QPalette::Base, Qt::white);
        edit->setPalette(p);
    }
    ui->HESLO->clear();

    connect(ui->BTNOK, &QPushButton::clicked, this, &UV_OKNO_OK::BTNOK);
    connect(ui->BTNOPUSTI, &QPushButton::clicked, this, &UV_OKNO_OK::BTNOPUSTI);
}

UV_OKNO_OK& UV_OKNO_OK::SETTEXT(const QString& text)
{
    ui->TXTPRIVILEG->setText(text);
    if (!text.isEmpty())
        ui->MENO->clear();
    return *this;
}

std::unique_ptr<pr::sql::Connection> UV_OKNO_OK::takeConnection()
{
    return std::move(connection_);
}

void UV_OKNO_OK::BTNOK()
{
    // Code-word mode neither opens a connection nor touches aUserInfo; the password field is
    // emptied before the dialog closes.
    if (!isLoginMode()) {
        extra_ = trimBlanks(ui->HESLO->text());
        ui->HESLO->clear();
        done(QDialog::Accepted);
        return;
    }
    const QString caption = QStringLiteral("Prihlásenie ");
    if (aUserInfo().DEF_ODBC.trimmed().isEmpty()) {
        pr::ui::informationBox(caption, QStringLiteral("Nie je určený zdroj ODBC."), this);
        return;
    }
    // The opener gets nothing typed; name and password are stored only after it succeeds. On
    // failure the dialog stays open with connection_ null, so the user can try again.
    connection_ = opener_();
    if (!connection_) {
        pr::ui::informationBox(caption, QStringLiteral(" Chybné meno alebo heslo, opakujte prihlásenie ..."), this);
        return;
    }
    UserInfo& info = aUserInfo();
    info.DEF_UZIVATEL = trimBlanks(ui->MENO->text());
    info.DEF_HESLO = trimBlanks(ui->HESLO->text());
    ui->HESLO->clear();
    done(QDialog::Accepted);
}

void UV_OKNO_OK::BTNOPUSTI()
{
    done(QDialog::Rejected);
}

bool askCodeWord(QWidget* owner)
{
    // The owner may go away while the prompt is open; the guard tells.
    QPointer<UV_OKNO_OK> prompt = new UV_OKNO_OK(owner);
    const int result = prompt->exec();
    // exec runs a nested event loop. If the owner is destroyed meanwhile, its child dialog goes
    // with it and the guard turns null, so nothing is read or deleted.
    if (!prompt)
        return false;
    QString typed = prompt->E_EXTRA();
    // Deleted explicitly: without an owner nothing else would free it, and with one it would live
    // as long as the owner.
    delete prompt.data();
    const QString& codeWord = installationSecrets().codeWord;
    // BTNOPUSTI never sets extra_, so a cancelled prompt also leaves typed empty, and an empty
    // entry never matches.
    const bool accepted = result == QDialog::Accepted && !codeWord.isEmpty() && !typed.isEmpty()
        && secretsEqual(typed, codeWord);
    // Blanks the local copy once the comparison is done.
    typed.fill(QChar(u' '));
    return accepted;
}

} // namespace pr::core
