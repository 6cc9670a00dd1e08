/*
 * Holds the helpers shared by the goal dialogs and implements the modal indicator dialog. The
 * constructor builds the form, binds `files_` to the POPIS editor and runs prepare. prepare fixes
 * `node_` and `year_`, labels the three year columns, clears the form and, for change or delete,
 * reads the indicator into it. It then points the file commands at an export target built from the
 * codes and the record's PORCIS, and disables fields by the three-year and read-only settings.
 * ZAPIS gates the save on rightsAllow and valuesReadable, copies the form into `record_` and runs
 * the insert, update or delete. Only then does it commit, announce the save to `owner_` and close.
 * The text commands hand off to `files_` or to the editor itself.
 */
#include "goals/w_ukazovatel_dialog.h"
#include "ui_w_ukazovatel_dialog.h"

#include "core/db/dbfunctions.h"
#include "core/messages/picturespecs.h"
#include "core/db/spojenie.h"
#include "core/db/sql_micro.h"
#include "core/shell/standardpadmenu.h"
#include "core/config/userinfo.h"
#include "mainwindow/startwindow.h"
#include "platform/ui/commandrouter.h"
#include "platform/ui/fieldedit.h"
#include "platform/ui/palette.h"
#include "platform/ui/promptservice.h"
#include "platform/ui/richeditor.h"
#include "structure/nodewriteaccess.h"
#include "structure/w_pr_program.h"


using pr::core::aUserInfo;
using pr::goals::dialogs::kChange;
using pr::goals::dialogs::kDelete;
using pr::goals::dialogs::kNew;
using pr::text::Money;

namespace pr::goals {

namespace dialogs {

// Every dialog here judges rights against the screen name "W_CIEL"; the monitoring dialog uses
// this helper too.
pr::mainwindow::RightsInput rightsFor(const pr::structure::NodeKey& node, int year)
{
    return pr::mainwindow::editors::rightsFor(node, year, QStringLiteral("W_CIEL"));
}

// There are three outcomes: nullopt when the text fails the field's spec, a zero Money when the
// text passes but the field holds no valid value, and otherwise the amount parsed from the value's
// decimal text.
std::optional<Money> moneyIn(const pr::ui::FieldEdit* edit)
{
    if (!edit->hasValidInput())
        return std::nullopt;
    const QVariant v = edit->value();
    if (!v.isValid())
        return Money();
    return Money::fromDecimalText(v.toString());
}

void showMoney(pr::ui::FieldEdit* edit, Money value)
{
    // The field is given the amount as plain text, the form that moneyIn parses back.
    edit->setValue(value.toPlain());
}

} // namespace dialogs

// `files_` uses `ui->POPIS` in its initializer, which works only because `ui` is declared before
// `files_` and so is built first.
W_UKAZOVATEL_DIALOG::W_UKAZOVATEL_DIALOG(QWidget* owner, const QString& id, const QString& mode)
    : QDialog(owner), ui(dialogs::setUpForm<Ui::W_UKAZOVATEL_DIALOG>(this)), header_(this), files_(ui->POPIS, this),
      owner_(owner)
{
    setWindowTitle(QStringLiteral("Ukazovateľ - podrobnosti"));
    setModal(true);
    ui->headerBox->addLayout(header_.makeLayout());

    pr::ui::paintRole(this, QPalette::Window, QColor(216, 233, 245));
    pr::ui::paintRole(ui->FIXEDTEXT8, QPalette::Window, QColor(110, 178, 223));
    pr::ui::paintRole(ui->FIXEDTEXT8, QPalette::WindowText, QColor(0, 0, 64));
    // The year labels share the panel colour with the two captions.
    for (QLabel* l : {ui->FIXEDTEXT17, ui->FIXEDTEXT18, ui->TXT_ROK, ui->TXT_ROK1, ui->TXT_ROK2, ui->TXT_ROK3})
        pr::ui::paintRole(l, QPalette::Window, QColor(200, 227, 241));
    // All four value fields take the numeric spec that moneyIn checks against.
    for (pr::ui::FieldEdit* e : {ui->PLAN_HODNOTA, ui->PLAN_HODNOTA1, ui->PLAN_HODNOTA2, ui->SKUT_HODNOTA})
        e->setFieldSpec(pr::core::pictureSpec(u"PICTURE_NUM12_2"));
    // The actual value is kept with the row but not shown here.
    for (QWidget* w : std::initializer_list<QWidget*>{ui->SKUT_HODNOTA, ui->SKUT_TEXT, ui->FIXEDTEXT18, ui->TXT_ROK3})
        w->hide();

    // The font menu acts on the description editor and is parented to the dialog.
    fontMenu_ = new pr::core::MENUFONT(this, ui->POPIS);

    connect(ui->ZAPIS, &QPushButton::clicked, this, &W_UKAZOVATEL_DIALOG::ZAPIS);
    connect(ui->FILEEXIT, &QPushButton::clicked, this, &W_UKAZOVATEL_DIALOG::FILEEXIT);
    connect(ui->RTFSAVE, &QPushButton::clicked, this, &W_UKAZOVATEL_DIALOG::RTFSAVE);
    connect(ui->FILEOPEN, &QPushButton::clicked, this, &W_UKAZOVATEL_DIALOG::FILEOPEN);

    // prepare runs last, once every widget is styled and connected.
    prepare(id, mode);
}

W_UKAZOVATEL_DIALOG::~W_UKAZOVATEL_DIALOG() = default;

pr::ui::RichEditor* W_UKAZOVATEL_DIALOG::editor() const
{
    return ui->POPIS;
}

// ---------------------------------------------------------------------------
// Form

QString W_UKAZOVATEL_DIALOG::POPIS() const
{
    return ui->POPIS->rtf();
}

void W_UKAZOVATEL_DIALOG::POPIS(const QString& rtf)
{
    ui->POPIS->setRtf(rtf);
}

Money W_UKAZOVATEL_DIALOG::PLAN_HODNOTA() const { return dialogs::moneyIn(ui->PLAN_HODNOTA).value_or(Money()); }
void W_UKAZOVATEL_DIALOG::PLAN_HODNOTA(Money value) { dialogs::showMoney(ui->PLAN_HODNOTA, value); }
QString W_UKAZOVATEL_DIALOG::PLAN_TEXT() const { return ui->PLAN_TEXT->text(); }
void W_UKAZOVATEL_DIALOG::PLAN_TEXT(const QString& value) { ui->PLAN_TEXT->setText(value); }
Money W_UKAZOVATEL_DIALOG::PLAN_HODNOTA1() const { return dialogs::moneyIn(ui->PLAN_HODNOTA1).value_or(Money()); }
void W_UKAZOVATEL_DIALOG::PLAN_HODNOTA1(Money value) { dialogs::showMoney(ui->PLAN_HODNOTA1, value); }
QString W_UKAZOVATEL_DIALOG::PLAN_TEXT1() const { return ui->PLAN_TEXT1->text(); }
void W_UKAZOVATEL_DIALOG::PLAN_TEXT1(const QString& value) { ui->PLAN_TEXT1->setText(value); }
Money W_UKAZOVATEL_DIALOG::PLAN_HODNOTA2() const { return dialogs::moneyIn(ui->PLAN_HODNOTA2).value_or(Money()); }
void W_UKAZOVATEL_DIALOG::PLAN_HODNOTA2(Money value) { dialogs::showMoney(ui->PLAN_HODNOTA2, value); }
QString W_UKAZOVATEL_DIALOG::PLAN_TEXT2() const { return ui->PLAN_TEXT2->text(); }
void W_UKAZOVATEL_DIALOG::PLAN_TEXT2(const QString& value) { ui->PLAN_TEXT2->setText(value); }
Money W_UKAZOVATEL_DIALOG::SKUT_HODNOTA() const { return dialogs::moneyIn(ui->SKUT_HODNOTA).value_or(Money()); }
void W_UKAZOVATEL_DIALOG::SKUT_HODNOTA(Money value) { dialogs::showMoney(ui->SKUT_HODNOTA, value); }
QString W_UKAZOVATEL_DIALOG::SKUT_TEXT() const { return ui->SKUT_TEXT->text(); }
void W_UKAZOVATEL_DIALOG::SKUT_TEXT(const QString& value) { ui->SKUT_TEXT->setText(value); }

void W_UKAZOVATEL_DIALOG::NULUJ_PR_UKAZOVATEL()
{
    ui->POPIS->clear();
    for (auto* text : {ui->PLAN_TEXT, ui->PLAN_TEXT1, ui->PLAN_TEXT2, ui->SKUT_TEXT})
        text->clear();
    for (auto* value : {ui->PLAN_HODNOTA, ui->PLAN_HODNOTA1, ui->PLAN_HODNOTA2, ui->SKUT_HODNOTA})
        dialogs::showMoney(value, Money());
}

void W_UKAZOVATEL_DIALOG::UPDATE_PR_UKAZOVATEL()
{
    record_.place(header_.codes(), year_);
    record_.POPIS(POPIS());
    record_.POPIS_TXT(ui->POPIS->plainTextCrLf());
    record_.PLAN_HODNOTA(PLAN_HODNOTA());
    record_.PLAN_TEXT(PLAN_TEXT());
    record_.PLAN_HODNOTA1(PLAN_HODNOTA1());
    record_.PLAN_TEXT1(PLAN_TEXT1());
    record_.PLAN_HODNOTA2(PLAN_HODNOTA2());
    record_.PLAN_TEXT2(PLAN_TEXT2());
    record_.SKUT_HODNOTA(SKUT_HODNOTA());
    record_.SKUT_TEXT(SKUT_TEXT());
}

void W_UKAZOVATEL_DIALOG::SELECT_PR_UKAZOVATEL()
{
    header_.setCodes(record_.node(), record_.ROK());
    POPIS(record_.POPIS());
    PLAN_HODNOTA(record_.PLAN_HODNOTA());
    PLAN_TEXT(record_.PLAN_TEXT());
    PLAN_HODNOTA1(record_.PLAN_HODNOTA1());
    PLAN_TEXT1(record_.PLAN_TEXT1());
    PLAN_HODNOTA2(record_.PLAN_HODNOTA2());
    PLAN_TEXT2(record_.PLAN_TEXT2());
    SKUT_HODNOTA(record_.SKUT_HODNOTA());
    SKUT_TEXT(record_.SKUT_TEXT());
}

// ---------------------------------------------------------------------------
// Opening

void W_UKAZOVATEL_DIALOG::prepare(const QString& id, const QString& mode)
{
    dialogs::showDeleteMode(this, mode);
    const auto& u = aUserInfo();
    record_.AKCIA(mode);
    // An empty id, as for a new indicator, leaves the record's ID unset.
    if (!id.isEmpty())
        record_.ID(id);

    year_ = u.DEF_AKT_ROK;
    // A new indicator takes its node and year from newRowPlace; for change or delete `node_` is
    // set only after the row is read.
    if (mode == kNew) {
        const dialogs::NewRowPlace place = dialogs::newRowPlace();
        node_ = place.node;
        year_ = place.year;
    }
    // With `year_` Y the plan columns read Y, Y+1 and Y+2, and the hidden actual column reads Y.
    ui->TXT_ROK->setText(QString::number(year_));
    ui->TXT_ROK3->setText(QString::number(year_));
    ui->TXT_ROK1->setText(QString::number(year_ + 1));
    ui->TXT_ROK2->setText(QString::number(year_ + 2));
    // Margins and font are set before the form is cleared and filled, so the text that is loaded
    // takes them.
    SETMARGINS();
    NULUJ_PR_UKAZOVATEL();

    if (mode == kNew) {
        header_.setCodes(node_, year_);
    } else if (mode == kChange || mode == kDelete) {
        // A failed read leaves the dialog unprepared, without the export target or the field
        // enabling below.
        if (!record_.SELECT_PR_UKAZOVATEL(year_)) {
            prepared_ = false;
            return;
        }
        SELECT_PR_UKAZOVATEL();
        node_ = header_.codes();
    }
    header_.NAPNPOPISPROGRAMU({u.DEF_KOD1, u.DEF_KOD2, u.DEF_KOD3}, year_);
    // The export name uses the header's codes and the record's PORCIS; for a new indicator that is
    // whatever the record holds before the save.
    files_.setTarget(pr::core::textExportFolder(KOD1(), year_),
                     pr::core::textExportName(QStringLiteral("UKAZOVATEL"), KOD1(), KOD2(), KOD3(), record_.PORCIS()));
    // Without three-year work the two following years are only disabled; UPDATE_PR_UKAZOVATEL
    // still writes whatever they hold.
    if (!u.DEF_TRI_ROKY)
        for (QWidget* w : std::initializer_list<QWidget*>{ui->PLAN_HODNOTA1, ui->PLAN_TEXT1, ui->PLAN_HODNOTA2,
                                                          ui->PLAN_TEXT2})
            w->setEnabled(false);
    // This is only the button; rightsAllow judges again at ZAPIS.
    if (u.DEF_READ_ONLY)
        ui->ZAPIS->setEnabled(false);
}

// ---------------------------------------------------------------------------
// Saving

bool W_UKAZOVATEL_DIALOG::rightsAllow()
{
    // The rights are for `node_` and `year_` fixed at opening.
    pr::mainwindow::RightsInput in = dialogs::rightsFor(node_, year_);
    // A lock set for the year while the dialog was open counts.
    in.blokujKomplet = dialogs::parameterFlag(QStringLiteral("BLOKUJ_KOMPLET_%1").arg(year_), in.blokujKomplet);
    const QString refusal = pr::mainwindow::editors::editRefusal(in, year_, QStringLiteral("ukazovateľ"),
                                                                 QStringLiteral("Ukazovatele"));
    // The node write check runs only when editRefusal found nothing.
    if (refusal.isEmpty())
        return pr::structure::mayWriteNode(node_, year_, this);
    pr::ui::informationBox(pr::structure::kRightsCaption, refusal, this);
    return false;
}

bool W_UKAZOVATEL_DIALOG::valuesReadable()
{
    // Only the three plan fields are checked; the hidden actual value reads as 0 when unreadable.
    for (const pr::ui::FieldEdit* e : {ui->PLAN_HODNOTA, ui->PLAN_HODNOTA1, ui->PLAN_HODNOTA2}) {
        if (!dialogs::moneyIn(e)) {
            pr::ui::informationBox(QStringLiteral("Ukazovateľ"),
                                   QStringLiteral("Plánovaná hodnota \"%1\" nie je číslo.").arg(e->text()), this);
            return false;
        }
    }
    return true;
}

bool W_UKAZOVATEL_DIALOG::ZAPIS()
{
    // Modes other than new, change and delete write nothing.
    const QString mode = record_.AKCIA();
    if (mode != kNew && mode != kChange && mode != kDelete)
        return false;
    if (!rightsAllow() || !valuesReadable())
        return false;
    UPDATE_PR_UKAZOVATEL();

    // A failed write has shown why and rolled back; the input stays.
    if (mode == kNew) {
        // The insert runs for `year_`; a false result means the record has already reported the
        // failure.
        if (!record_.INSERT_PR_UKAZOVATEL_TRI_ROKY(year_))
            return false;
        // On this path neither commitSave nor announceSave runs.
        if (record_.ID().isEmpty()) {
            // Without a program the record only said so: nothing was saved.
            done(QDialog::Rejected);
            return false;
        }
    } else if (mode == kChange) {
        if (!record_.UPDATE_PR_UKAZOVATEL(year_))
            return false;
    } else {
        // deletable yields nullopt when the check itself fails, and false when monitoring rows
        // exist for the indicator.
        const auto deletable = record_.deletable(year_);
        if (!deletable)
            return false;
        if (!*deletable) {
            pr::ui::informationBox(QStringLiteral("Vymazanie ukazovateľa"),
                                   QStringLiteral("Ukazovateľ nie je možné vymazať pokiaľ existuje monitoring pre "
                                                  "tento ukazovateľ."),
                                   this);
            return false;
        }
        if (!record_.DELETE_PR_UKAZOVATEL(year_))
            return false;
    }
    // A failed commit returns false with the dialog still open and the input kept.
    if (!dialogs::commitSave())
        return false;
    dialogs::announceSave(owner_);
    done(QDialog::Accepted);
    return true;
}

void W_UKAZOVATEL_DIALOG::FILEEXIT()
{
    done(QDialog::Rejected);
}

// ---------------------------------------------------------------------------
// Text commands

bool W_UKAZOVATEL_DIALOG::RTFSAVE()
{
    // Uses the folder and name that prepare set on `files_`.
    return files_.RTFSAVE();
}

bool W_UKAZOVATEL_DIALOG::ZOBRAZ_WORD_RTF()
{
    return files_.ZOBRAZ_WORD_RTF();
}

bool W_UKAZOVATEL_DIALOG::FILEOPEN()
{
    return files_.FILEOPEN();
}

bool W_UKAZOVATEL_DIALOG::DOOPENFILE(const QString& name)
{
    return files_.DOOPENFILE(name);
}

void W_UKAZOVATEL_DIALOG::SETFONT()
{
    // Changes the font in the description editor.
    ui->POPIS->RTFCHANGEFONT();
}

void W_UKAZOVATEL_DIALOG::SETMARGINS()
{
    // Zero margins and Tahoma 10 are used both at prepare and whenever this command is run.
    ui->POPIS->setMargins(0, 0);
    ui->POPIS->setFont(QFont(QStringLiteral("Tahoma"), 10));
}

void W_UKAZOVATEL_DIALOG::ODSTRANENTER()
{
    // Acts on the description editor's text.
    ui->POPIS->ODSTRANENTER();
}

} // namespace pr::goals
