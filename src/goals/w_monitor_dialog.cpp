/*
 * Edits one monitoring row of an indicator: the value, its text, the verbal assessment and a
 * month. The constructor paints and wires the form and then runs prepare, which fixes `node_`,
 * `year_` and `month_` and fills the form either from defaults or from the row that was read. Any
 * failure in prepare only clears `prepared_`. ZAPIS runs the rights checks and the number check
 * before anything is written. It then copies the form into `record_`, inserts, updates or deletes,
 * commits, announces the save to `owner_` and closes. prepare, refusal and ZAPIS all use the same
 * `node_` and `year_`, so a save lands where the dialog opened, whatever the user selects
 * meanwhile.
 */
#include "goals/w_monitor_dialog.h"
#include "ui_w_monitor_dialog.h"

#include "core/messages/picturespecs.h"
#include "core/config/userinfo.h"
#include "goals/w_ukazovatel_dialog.h"
#include "platform/ui/fieldedit.h"
#include "platform/ui/palette.h"
#include "platform/ui/promptservice.h"
#include "structure/nodewriteaccess.h"
#include "structure/w_pr_program.h"

using pr::core::aUserInfo;
using pr::goals::dialogs::kChange;
using pr::goals::dialogs::kDelete;
using pr::goals::dialogs::kNew;
using pr::text::Money;

namespace pr::goals {

// prepare runs last, after the slots are connected and the field specs are set, because it fills
// these widgets and reads the month combo back.
W_MONITOR_DIALOG::W_MONITOR_DIALOG(QWidget* owner, const QString& id, const QString& mode)
    : QDialog(owner), ui(dialogs::setUpForm<Ui::W_MONITOR_DIALOG>(this)), header_(this), owner_(owner)
{
    setWindowTitle(QStringLiteral("Monitoring - podrobnosti"));
    setModal(true);
    ui->headerBox->addLayout(header_.makeLayout());

    const QColor panel(200, 227, 241);
    pr::ui::paintRole(this, QPalette::Window, QColor(216, 233, 245));
    pr::ui::paintRole(ui->FIXEDTEXT8, QPalette::Window, QColor(110, 178, 223));
    pr::ui::paintRole(ui->FIXEDTEXT8, QPalette::WindowText, QColor(128, 128, 128));
    for (QWidget* w : std::initializer_list<QWidget*>{ui->FIXEDTEXT19, ui->FIXEDTEXT20, ui->FIXEDTEXT21,
                                                      ui->FIXEDTEXT23, ui->GROUPBOX1})
        pr::ui::paintRole(w, QPalette::Window, panel);
    // The value and the two texts share one input background, and the month combo has its own.
    for (QWidget* w : std::initializer_list<QWidget*>{ui->HODNOTA, ui->HODNOTA_TEXT, ui->HOD_SLOVNE})
        pr::ui::paintRole(w, QPalette::Base, QColor(255, 255, 220));
    pr::ui::paintRole(ui->CMB_MESIAC, QPalette::Base, QColor(255, 251, 151));
    // HODNOTA takes the numeric picture spec that `dialogs::moneyIn` relies on to tell a readable
    // number from an unreadable one.
    ui->HODNOTA->setFieldSpec(pr::core::pictureSpec(u"PICTURE_NUM12_2"));
    ui->HOD_SLOVNE->setFieldSpec(pr::core::pictureSpec(u"PICTURE_CHAR250"));

    connect(ui->ZAPIS, &QPushButton::clicked, this, &W_MONITOR_DIALOG::ZAPIS);
    connect(ui->FILEEXIT, &QPushButton::clicked, this, &W_MONITOR_DIALOG::FILEEXIT);

    prepare(id, mode);
}

W_MONITOR_DIALOG::~W_MONITOR_DIALOG() = default;

// ---------------------------------------------------------------------------
// Form

Money W_MONITOR_DIALOG::HODNOTA() const { return dialogs::moneyIn(ui->HODNOTA).value_or(Money()); }
void W_MONITOR_DIALOG::HODNOTA(Money value) { dialogs::showMoney(ui->HODNOTA, value); }
QString W_MONITOR_DIALOG::HODNOTA_TEXT() const { return ui->HODNOTA_TEXT->toPlainText(); }
void W_MONITOR_DIALOG::HODNOTA_TEXT(const QString& value) { ui->HODNOTA_TEXT->setPlainText(value); }
QString W_MONITOR_DIALOG::HOD_SLOVNE() const { return ui->HOD_SLOVNE->toPlainText(); }
void W_MONITOR_DIALOG::HOD_SLOVNE(const QString& value) { ui->HOD_SLOVNE->setPlainText(value); }

int W_MONITOR_DIALOG::CMB_MESIAC() const
{
    // With no item selected, currentData is an invalid QVariant and this reads 0.
    return ui->CMB_MESIAC->currentData().toInt();
}

void W_MONITOR_DIALOG::CMB_MESIAC(int month)
{
    // A month missing from the list gives findData -1, which clears the selection, so a later read
    // returns 0 and not the month asked for.
    ui->CMB_MESIAC->setCurrentIndex(ui->CMB_MESIAC->findData(month));
}

void W_MONITOR_DIALOG::NAPLNCOMBOMESIAC()
{
    pr::mainwindow::editors::fillMonths(ui->CMB_MESIAC);
}

void W_MONITOR_DIALOG::NULUJ_PR_MONITOR()
{
    // Month 1 is only a placeholder: prepare sets `month_` right after this.
    HODNOTA(Money());
    HODNOTA_TEXT(QString());
    CMB_MESIAC(1);
    HOD_SLOVNE(QString());
}

void W_MONITOR_DIALOG::UPDATE_PR_MONITOR()
{
    // The year is `year_`, fixed at opening, and not the header's ROK, so the row is written for
    // the year the dialog checked.
    record_.place(header_.codes(), year_);
    record_.HODNOTA(HODNOTA());
    record_.HODNOTA_TEXT(HODNOTA_TEXT());
    record_.MESIAC(CMB_MESIAC());
    record_.HOD_SLOVNE(HOD_SLOVNE());
}

void W_MONITOR_DIALOG::SELECT_PR_MONITOR()
{
    // The header takes the node and year of the row read, and prepare then copies `node_` from it.
    header_.setCodes(record_.node(), record_.ROK());
    HODNOTA(record_.HODNOTA());
    HODNOTA_TEXT(record_.HODNOTA_TEXT());
    CMB_MESIAC(record_.MESIAC());
    HOD_SLOVNE(record_.HOD_SLOVNE());
}

// ---------------------------------------------------------------------------
// Opening

void W_MONITOR_DIALOG::tellMonthTaken()
{
    pr::ui::informationBox(QStringLiteral("Monitoring"),
                           QStringLiteral("Hodnotenie (monitoring) k mesiacu %1 už existuje. Použite voľbu Zmena.")
                               .arg(month_),
                           this);
}

void W_MONITOR_DIALOG::prepare(const QString& id, const QString& mode)
{
    // The delete look is applied before any data is read, so it holds even when prepare stops
    // early.
    dialogs::showDeleteMode(this, mode);
    const auto& u = aUserInfo();
    record_.AKCIA(mode);
    record_.ID(id);
    // Both come from the settings at opening; a new row replaces `year_` with the year from
    // newRowPlace.
    month_ = u.DEF_CERPANIE_MES;
    year_ = u.DEF_AKT_ROK;

    NAPLNCOMBOMESIAC();
    NULUJ_PR_MONITOR();
    // For a new row the combo stays on `month_`, so the month checked at ZAPIS is the same one
    // named by tellMonthTaken; change and delete overwrite it with the row's month.
    CMB_MESIAC(month_);
    // The month of a new row is the monitoring month; a row keeps its own.
    ui->CMB_MESIAC->setEnabled(false);

    if (mode == kNew) {
        // The row is of the indicator; the opener sets it again before showing.
        record_.ID_UKAZOVATEL(id);
        const dialogs::NewRowPlace place = dialogs::newRowPlace();
        node_ = place.node;
        year_ = place.year;
        header_.setCodes(node_, year_);
        record_.place(node_, year_);
        // Taken shows the message; any result other than Free, or a failed read of the row below,
        // leaves the dialog unprepared.
        const C_PR_MONITOR::MonthCheck check = record_.KONTROLA_NOVY_PR_MONITOR(year_, month_);
        if (check == C_PR_MONITOR::MonthCheck::Taken)
            tellMonthTaken();
        // A failed check has shown its error: it is not taken for a month that exists.
        if (check != C_PR_MONITOR::MonthCheck::Free || !record_.SELECT_PR_MONITOR_POSLEDNY_MESIAC(year_)) {
            prepared_ = false;
            return;
        }
        // Only the value and texts are taken from the row read; the month stays `month_`.
        HODNOTA(record_.HODNOTA());
        HODNOTA_TEXT(record_.HODNOTA_TEXT());
        HOD_SLOVNE(record_.HOD_SLOVNE());
    } else if (mode == kChange || mode == kDelete) {
        // A row that cannot be read for `year_` leaves the dialog unprepared, before the header is
        // described or Zápis is judged.
        if (!record_.SELECT_PR_MONITOR(year_)) {
            prepared_ = false;
            return;
        }
        SELECT_PR_MONITOR();
        // `node_` becomes the row's own codes.
        node_ = header_.codes();
    }
    header_.NAPNPOPISPROGRAMU({u.DEF_KOD1, u.DEF_KOD2, u.DEF_KOD3}, year_);
    // Zápis is offered only where the save would be allowed; it asks again.
    if (!refusal().isEmpty())
        ui->ZAPIS->setEnabled(false);
}

// ---------------------------------------------------------------------------
// Saving

QString W_MONITOR_DIALOG::refusal() const
{
    // The rights are for `node_` and `year_` fixed at opening, not for what the user has selected
    // since.
    pr::mainwindow::RightsInput in = dialogs::rightsFor(node_, year_);
    // A lock set for the year while the dialog was open counts.
    in.blokujMonitor = dialogs::parameterFlag(QStringLiteral("BLOKUJ_MONITOR_%1").arg(year_), in.blokujMonitor);
    // The current monitoring month is read again from the settings, so a month change made while
    // the dialog was open counts against the combo's month.
    return pr::mainwindow::editors::monthlyRefusal(in, CMB_MESIAC(), aUserInfo().DEF_CERPANIE_MES,
                                                   QStringLiteral("hodnotenie"));
}

bool W_MONITOR_DIALOG::ZAPIS()
{
    // Any other mode, POHLAD for one, writes nothing and returns false.
    const QString mode = record_.AKCIA();
    if (mode != kNew && mode != kChange && mode != kDelete)
        return false;
    // All refusals come before UPDATE_PR_MONITOR, so a refused save leaves both `record_` and the
    // database untouched.
    if (const QString why = refusal(); !why.isEmpty()) {
        pr::ui::informationBox(pr::structure::kRightsCaption, why, this);
        return false;
    }
    if (!pr::structure::mayWriteNode(node_, year_, this))
        return false;
    // Without this check an unreadable value would reach the record as 0 through HODNOTA().
    if (!dialogs::moneyIn(ui->HODNOTA)) {
        pr::ui::informationBox(QStringLiteral("Monitoring"),
                               QStringLiteral("Skutočná hodnota \"%1\" nie je číslo.").arg(ui->HODNOTA->text()), this);
        return false;
    }
    UPDATE_PR_MONITOR();

    // A failed write has shown why and rolled back; the input stays.
    if (mode == kNew) {
        // Another workstation may have written the month since the dialog opened.
        const C_PR_MONITOR::MonthCheck check = record_.KONTROLA_NOVY_PR_MONITOR(year_, record_.MESIAC());
        if (check == C_PR_MONITOR::MonthCheck::Taken)
            tellMonthTaken();
        // The insert runs only when the month is still Free.
        if (check != C_PR_MONITOR::MonthCheck::Free || !record_.INSERT_PR_MONITOR())
            return false;
    } else if (mode == kChange) {
        if (!record_.UPDATE_PR_MONITOR(year_))
            return false;
    } else if (!record_.DELETE_PR_MONITOR(year_)) {
        return false;
    }
    // A failed commit returns false with the dialog still open and the input kept.
    if (!dialogs::commitSave())
        return false;
    // `owner_` is a QPointer, so it reads null if the goals page has been destroyed.
    dialogs::announceSave(owner_);
    done(QDialog::Accepted);
    return true;
}

void W_MONITOR_DIALOG::FILEEXIT()
{
    // Closes with nothing written and no announcement.
    done(QDialog::Rejected);
}

} // namespace pr::goals
