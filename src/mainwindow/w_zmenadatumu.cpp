/*
 * A modal dialog for the session's budget date. The constructor shows the current
 * DEF_DATUM_ROZPOCTU from the shared user info in the DATUM field. BTNOK checks the typed date and
 * writes it back before accepting, while BTNNAVRAT closes without touching it. ZMENADATUMUROZPOCTU
 * creates, runs and deletes the dialog, and reports whether a date was taken.
 */
#include "mainwindow/w_zmenadatumu.h"
#include "ui_w_zmenadatumu.h"

#include "core/messages/picturespecs.h"
#include "core/config/userinfo.h"
#include "platform/ui/promptservice.h"

#include <QDate>
#include <QPointer>

namespace pr::mainwindow {

W_ZMENADATUMU::W_ZMENADATUMU(QWidget* owner)
    : QDialog(owner), ui(std::make_unique<Ui::W_ZMENADATUMU>())
{
    ui->setupUi(this);
    setWindowTitle(QStringLiteral("Zmena dátumu rozpočtu"));
    setModal(true);
    ui->DATUM->setFieldSpec(pr::core::pictureSpec(u"PICTURE_DATUM"));
    connect(ui->BTNOK, &QPushButton::clicked, this, &W_ZMENADATUMU::BTNOK);
    connect(ui->BTNNAVRAT, &QPushButton::clicked, this, &W_ZMENADATUMU::BTNNAVRAT);
    // Runs after the field spec is set, so the stored date is shown in that format.
    POSTINIT();
    ui->DATUM->setFocus();
}

W_ZMENADATUMU::~W_ZMENADATUMU() = default;

void W_ZMENADATUMU::POSTINIT()
{
    ui->DATUM->setValue(pr::core::aUserInfo().DEF_DATUM_ROZPOCTU);
}

void W_ZMENADATUMU::BTNOK()
{
    // The lists would evaluate no budget line at an empty date, so one is required.
    const QDate date = ui->DATUM->value().toDate();
    // Both the field's own input check and the converted QDate must pass before the shared value
    // is touched.
    if (!ui->DATUM->hasValidInput() || !date.isValid()) {
        pr::ui::warningBox(QStringLiteral("Zmena dátumu rozpočtu"),
                           QStringLiteral("Zadaný dátum nie je platný. Zadajte dátum v tvare dd/mm/rrrr, "
                                          "napríklad 31/03/2024."),
                           this);
        ui->DATUM->setFocus();
        ui->DATUM->selectAll();
        return;
    }
    // Only reached with a valid date, so this dialog never stores an invalid one.
    pr::core::aUserInfo().DEF_DATUM_ROZPOCTU = date;
    done(QDialog::Accepted);
}

void W_ZMENADATUMU::BTNNAVRAT()
{
    done(QDialog::Rejected);
}

bool ZMENADATUMUROZPOCTU(QWidget* owner)
{
    // The owner may close while the dialog is open; the guard tells.
    QPointer<W_ZMENADATUMU> dialog = new W_ZMENADATUMU(owner);
    const int result = dialog->exec();
    // The QPointer is null when the dialog was already destroyed along with its owner, so delete
    // only runs on a live object.
    if (dialog)
        delete dialog.data();
    return result == QDialog::Accepted;
}

} // namespace pr::mainwindow
