/*
 * Loads one PR_LIMIT row into the dialog when the dialog is built and writes its edited limit on
 * OK. SELECT_D_LIMIT runs once, from the constructor. It sets loaded_ only after a row is shown or
 * the year total row is created. BTN_OK writes nothing while loaded_ is false, so a failed or
 * missing read never turns the field's content into a stored limit. BTN_OK then checks the rights
 * and the year-total rule before it writes through C_PR_LIMIT; saved_ and loadedLimit_ are exposed
 * to the opener.
 */
#include "budgetrecord/d_limit.h"
#include "ui_d_limit.h"

#include "budgetrecord/c_pr_limit.h"
#include "budgetrecord/dialogstyle.h"
#include "budgetrecord/infopanel.h"
#include "budgetrecord/writerights.h"
#include "core/config/userinfo.h"
#include "core/messages/messages.h"
#include "core/messages/picturespecs.h"
#include "core/shell/images.h"
#include "platform/text/justify.h"
#include "platform/ui/palette.h"
#include "platform/ui/promptservice.h"

using pr::core::aUserInfo;
using pr::structure::NodeKey;
using pr::text::Money;
using pr::text::RIGHTJUSTIFY;

namespace pr::budgetrecord {

// Example: node (12,3,0) gives " 12" + " 3" + " 0" = " 12 3 0", seven characters while each code
// fits its width.
QString limitRowCode(const NodeKey& node)
{
    return RIGHTJUSTIFY(QString::number(node.kod1), 3) + RIGHTJUSTIFY(QString::number(node.kod2), 2)
        + RIGHTJUSTIFY(QString::number(node.kod3), 2);
}

D_LIMIT::D_LIMIT(QWidget* owner, const QString& mode, const QString& rowCode)
    : QDialog(owner), ui(std::make_unique<Ui::D_LIMIT>()), mode_(mode), kodeu_(rowCode), node_(nodeOfCode(rowCode))
{
    ui->setupUi(this);
    setWindowTitle(QStringLiteral("Zmena limitu"));
    for (QLabel* caption : findChildren<QLabel*>())
        caption->setFont(style::boldSans(8));
    for (QLineEdit* e :
         std::initializer_list<QLineEdit*>{ui->SLE_PROGRAM, ui->SLE_PODPROGRAM, ui->SLE_PRVOK, ui->SLE_LIMIT})
        e->setFont(style::boldSans(12));
    for (QLineEdit* e : std::initializer_list<QLineEdit*>{ui->SLE_PROGRAM, ui->SLE_PODPROGRAM, ui->SLE_PRVOK,
                                                          ui->SLE_POPIS, ui->SLE_TYP, ui->SLE_ROK})
        pr::ui::paintRole(e, QPalette::Base, style::kReadOnlyField);
    pr::ui::paintRole(ui->SLE_LIMIT, QPalette::Base, style::kColour5);
    ui->SLE_LIMIT->setFieldSpec(pr::core::pictureSpec(u"PICTURE_NUM17_2"));
    ui->BTN_NAVRAT->setIcon(QIcon(pr::core::BMPNAVRAT()));
    ui->BTN_NAVRAT->setIconSize(pr::core::BMPNAVRAT().size());
    ui->BTN_NAVRAT->setToolTip(QStringLiteral("Návrat bez zmeny"));
    connect(ui->BTN_OK, &QPushButton::clicked, this, &D_LIMIT::BTN_OK);
    connect(ui->BTN_NAVRAT, &QPushButton::clicked, this, &D_LIMIT::BTN_NAVRAT);

    // Runs after setupUi and after mode_ and node_ are set, because it reads both and fills the
    // fields.
    SELECT_D_LIMIT();
    // Read back from the field after loading, so it holds the stored limit. Text that does not
    // parse gives zero.
    loadedLimit_ = Money::fromDecimalText(ui->SLE_LIMIT->value().toString()).value_or(Money());
}

D_LIMIT::~D_LIMIT() = default;

void D_LIMIT::SELECT_D_LIMIT()
{
    const int year = aUserInfo().DEF_AKT_ROK;
    C_PR_LIMIT limits;
    if (mode_ == kLimitTotal) {
        // The year total has no codes, description or type to show, so only the year and the limit
        // stay visible.
        for (QWidget* w :
             std::initializer_list<QWidget*>{ui->SLE_PROGRAM, ui->SLE_PODPROGRAM, ui->SLE_PRVOK, ui->SLE_POPIS,
                                             ui->SLE_TYP, ui->FIXEDTEXT112, ui->FIXEDTEXT111, ui->FIXEDTEXT110})
            w->hide();
        // A failed read returns with loaded_ still false, so OK refuses to write.
        const auto total = limits.row({0, 0, 0}, year);
        if (!total)
            return;
        if (!*total) {
            // Only the administrator is offered the year total; nobody else
            // creates its row.
            if (!mayWriteLimit({0, 0, 0}, this) || !limits.createYearTotal(year))
                return;
            ui->SLE_ROK->setText(QString::number(year));
            ui->SLE_LIMIT->setValue(Money().toPlain());
        } else {
            ui->SLE_ROK->setText(QString::number((*total)->rok));
            ui->SLE_LIMIT->setValue((*total)->limit.toPlain());
        }
        loaded_ = true;
        return;
    }
    const auto found = limits.row(node_, year);
    if (!found)
        return;
    // A missing row is reported, and loaded_ stays false.
    if (!*found) {
        pr::core::OZT(QStringLiteral("EOF"),
                      QStringLiteral("Limit programu, podprogramu alebo prvku %1.%2.%3 v roku "
                                     "%4 neexistuje.")
                          .arg(node_.kod1)
                          .arg(node_.kod2)
                          .arg(node_.kod3)
                          .arg(year));
        return;
    }
    const LimitRow& r = **found;
    ui->SLE_PROGRAM->setText(QString::number(r.node.kod1));
    ui->SLE_PODPROGRAM->setText(QString::number(r.node.kod2));
    ui->SLE_PRVOK->setText(QString::number(r.node.kod3));
    ui->SLE_POPIS->setText(r.popis);
    ui->SLE_TYP->setText(r.typ);
    ui->SLE_ROK->setText(QString::number(r.rok));
    ui->SLE_LIMIT->setValue(r.limit.toPlain());
    loaded_ = true;
}

bool D_LIMIT::sumWithinTotal(Money limit)
{
    // A program's limit with the other programs' must stay within the year
    // total, both as the database holds them now.
    if (mode_ != kLimitChange || node_.kod1 == 0 || node_.kod2 != 0 || node_.kod3 != 0)
        return true;
    const int year = aUserInfo().DEF_AKT_ROK;
    C_PR_LIMIT limits;
    const auto total = limits.yearTotal(year);
    const auto sum = limits.programLimitSum(year);
    const auto own = limits.row(node_, year);
    // If any of the three reads fails, the write is blocked.
    if (!total || !sum || !own)
        return false;
    // With a year total of zero or less, the check is skipped.
    if (*total <= Money())
        return true;
    const Money stored = *own ? (*own)->limit : Money();
    // Example: total 1000, program sum 900, this program's stored limit 200, new limit 250. Then s
    // = 900 - 200 + 250 = 950 and the limit passes. A new limit of 350 gives 1050, and the notice
    // shows a difference of -50.
    const Money s = *sum - stored + limit;
    if (*total - s >= Money())
        return true;
    // Its columns line up only in a fixed-pitch font: the limit panel's.
    showLimitPanel(this, QStringLiteral("Upozornenie - prekročená celková suma limitu"),
                   QStringLiteral("Celkový limit        :") + total->str(17, 2) + QStringLiteral("\r\n")
                       + QStringLiteral("Suma zadaných limitov:") + s.str(17, 2) + QStringLiteral("\r\n")
                       + QStringLiteral("Rozdiel              :") + (*total - s).str(17, 2) + QStringLiteral("\r\n"));
    return false;
}

void D_LIMIT::BTN_OK()
{
    if (!loaded_) {
        pr::ui::informationBox(QStringLiteral("Upozornenie"),
                               QStringLiteral("Limit sa nepodarilo načítať, nič sa nezapíše."), this);
        return;
    }
    if (!ui->SLE_LIMIT->hasValidInput()) {
        pr::ui::informationBox(QStringLiteral("Upozornenie"), QStringLiteral("Limit nie je platné číslo."), this);
        return;
    }
    // In total mode the row is always addressed as (0,0,0), whatever node_ was read from the row
    // code.
    const NodeKey node = mode_ == kLimitTotal ? NodeKey{0, 0, 0} : node_;
    if (!mayWriteLimit(node, this))
        return;
    const Money limit = Money::fromDecimalText(ui->SLE_LIMIT->value().toString()).value_or(Money());
    if (!sumWithinTotal(limit))
        return;
    C_PR_LIMIT limits;
    // A failed update keeps the dialog open with saved_ false.
    if (!limits.updateLimit(node, aUserInfo().DEF_AKT_ROK, limit))
        return;
    saved_ = true;
    accept();
}

void D_LIMIT::BTN_NAVRAT()
{
    reject();
}

} // namespace pr::budgetrecord
