/*
 * Lists the PR_LIMIT rows of the working year under the tree's node in a grid, with each limit in
 * the column of its level and the per-level sums in read-only fields below. Each refresh,
 * NAPLNDATABROWSERLIMIT, first runs the program roll-up when "Súčet limitov" is ticked. It then
 * reads the rows, builds a new ArrayServer and redefines the grid on it. The buttons open D_LIMIT
 * on the chosen row or on the year total, and the grid is refreshed after that dialog closes.
 * Read-only users get every write control disabled.
 */
#include "budgetrecord/w_limit.h"
#include "ui_w_limit.h"

#include "budgetrecord/d_limit.h"
#include "budgetrecord/writerights.h"
#include "core/config/userinfo.h"
#include "core/messages/messages.h"
#include "core/messages/picturespecs.h"
#include "core/shell/images.h"
#include "platform/grid/arrayserver.h"
#include "platform/grid/grid.h"
#include "platform/text/justify.h"
#include "platform/ui/palette.h"

#include <QTableView>

using pr::core::aUserInfo;
using pr::grid::ArrayServer;
using pr::grid::DataColumn;
using pr::structure::NodeKey;
using pr::text::Money;

namespace pr::budgetrecord {

namespace {

// The column order of fieldList.
enum Field { KOD1, KOD2, KOD3, POPIS, TYP, ROK, PROGRAM_LIMIT, PODPROGRAM_LIMIT, PRVOK_LIMIT };

// A code as the grid shows it: the number, nothing for 0.
QString codeCell(qint64 value)
{
    return value == 0 ? QString() : QString::number(value);
}

// A limit in 16 places with 2 decimals; nothing for 0.
QString limitCell(qint64 cents)
{
    return cents == 0 ? QString() : Money::fromCents(cents).str(16, 2);
}

DataColumn codeColumn(const QString& field, const QString& caption, const QColor& background)
{
    auto c = DataColumn::ofValue(
        [field](const pr::grid::RowView& row) { return QVariant(codeCell(row.integer(field))); }, caption, u'C', 60);
    c.name = field;
    c.background = background;
    c.alignment = Qt::AlignRight | Qt::AlignVCenter;
    return c;
}

DataColumn limitColumn(const QString& field, const QString& caption, const QColor& background)
{
    auto c = DataColumn::ofValue(
        [field](const pr::grid::RowView& row) { return QVariant(limitCell(row.cents(field))); }, caption, u'C', 100);
    c.name = field;
    c.background = background;
    c.alignment = Qt::AlignRight | Qt::AlignVCenter;
    return c;
}

// Text that does not parse as a decimal amount gives a zero Money rather than an error.
Money moneyIn(const pr::ui::FieldEdit* e)
{
    return Money::fromDecimalText(e->value().toString()).value_or(Money());
}

} // namespace

// The four sum fields share the money picture and are read-only, because they are computed from
// the listed rows. Each has its own background shade.
W_LIMIT::W_LIMIT(QWidget* owner)
    : QDialog(owner), ui(std::make_unique<Ui::W_LIMIT>()), rows_(std::make_shared<ArrayServer>(fieldList()))
{
    ui->setupUi(this);
    setWindowTitle(QStringLiteral("Zmena limitu"));
    const struct {
        pr::ui::FieldEdit* edit;
        QColor background;
    } sums[] = {{ui->LIMITPROGRAMSUCET, QColor(145, 145, 255)},
                {ui->LIMITPODPROGRAMSUCET, QColor(170, 170, 255)},
                {ui->LIMITPRVOKSUCET, QColor(217, 217, 255)},
                {ui->LIMITCELKOMPREROK, QColor(74, 74, 255)}};
    for (const auto& s : sums) {
        s.edit->setFieldSpec(pr::core::pictureSpec(u"PICTURE_NUM17_2"));
        s.edit->setReadOnly(true);
        pr::ui::paintRole(s.edit, QPalette::Base, s.background);
    }
    // The library's standard colour 7.
    pr::ui::paintRole(ui->LIMITCELKOMPREROK, QPalette::Text, QColor(255, 255, 255));
    ui->BTN_NAVRAT->setIcon(QIcon(pr::core::BMPNAVRAT()));
    ui->BTN_NAVRAT->setIconSize(pr::core::BMPNAVRAT().size());
    ui->BTN_NAVRAT->setToolTip(QStringLiteral("Návrat bez zmeny"));
    ui->BBROWSERLIMIT->setOwner(this);
    connect(ui->BTN_ZMENA, &QPushButton::clicked, this, &W_LIMIT::BTN_ZMENA);
    connect(ui->BTN_LIMIT_CELKOM, &QPushButton::clicked, this, &W_LIMIT::BTN_LIMIT_CELKOM);
    connect(ui->BTN_NAVRAT, &QPushButton::clicked, this, &W_LIMIT::BTN_NAVRAT);
    connect(ui->CHKSUCETLIMITOV, &QCheckBox::clicked, this, [this] { BUTTONCLICK(ui->CHKSUCETLIMITOV); });
    POSTINIT();
}

W_LIMIT::~W_LIMIT() = default;

QStringList W_LIMIT::fieldList()
{
    return {QStringLiteral("KOD1"),          QStringLiteral("KOD2"),
            QStringLiteral("KOD3"),          QStringLiteral("Popis"),
            QStringLiteral("TYP"),           QStringLiteral("ROK"),
            QStringLiteral("PROGRAM_LIMIT"), QStringLiteral("PODPROGRAM_LIMIT"),
            QStringLiteral("PRVOK_LIMIT")};
}

Money W_LIMIT::LIMITPROGRAMSUCET() const
{
    return moneyIn(ui->LIMITPROGRAMSUCET);
}

Money W_LIMIT::LIMITPODPROGRAMSUCET() const
{
    return moneyIn(ui->LIMITPODPROGRAMSUCET);
}

Money W_LIMIT::LIMITPRVOKSUCET() const
{
    return moneyIn(ui->LIMITPRVOKSUCET);
}

Money W_LIMIT::LIMITCELKOMPREROK() const
{
    return moneyIn(ui->LIMITCELKOMPREROK);
}

// Read-only users lose the three controls that write or roll up. The year total and its button are
// shown only to privileged users. The roll-up box always starts unticked, so the first fill never
// rolls up.
void W_LIMIT::POSTINIT()
{
    const auto& u = aUserInfo();
    if (u.DEF_READ_ONLY) {
        ui->BTN_LIMIT_CELKOM->setEnabled(false);
        ui->BTN_ZMENA->setEnabled(false);
        ui->CHKSUCETLIMITOV->setEnabled(false);
    }
    ui->LIMITCELKOMPREROK->setVisible(u.DEF_PRIVILEG);
    ui->BTN_LIMIT_CELKOM->setVisible(u.DEF_PRIVILEG);
    ui->CHKSUCETLIMITOV->setChecked(false);
    // Without a program selected there is nothing to sum.
    if (u.DEF_KOD1 == 0)
        ui->CHKSUCETLIMITOV->setEnabled(false);
    NAPLNDATABROWSERLIMIT();
}

void W_LIMIT::rollUp()
{
    const auto& u = aUserInfo();
    // The roll-up rewrites the whole program: it needs the program's
    // rights. A roll-up refused or failed leaves the box clear, so that
    // what it shows is what the limits are.
    C_PR_LIMIT limits;
    // The conditions are checked left to right: with no program selected, neither the rights nor
    // the roll-up are tried, and a refusal of rights skips the roll-up.
    if (u.DEF_KOD1 == 0 || !mayWriteLimit({u.DEF_KOD1, 0, 0}, this) || !limits.rollUp(u.DEF_KOD1, u.DEF_AKT_ROK))
        ui->CHKSUCETLIMITOV->setChecked(false);
}

bool W_LIMIT::NAPLNDATABROWSERLIMIT()
{
    const auto& u = aUserInfo();
    // The roll-up runs before the read, so the grid lists the limits it has just written.
    if (ui->CHKSUCETLIMITOV->isChecked())
        rollUp();
    C_PR_LIMIT limits;
    const auto listed = limits.rowsUnder({u.DEF_KOD1, u.DEF_KOD2, u.DEF_KOD3}, u.DEF_AKT_ROK);
    // A failed read returns before rows_ and the sums are touched.
    if (!listed)
        return false;
    auto rows = std::make_shared<ArrayServer>(fieldList());
    rows->reserve(int(listed->size()));
    Money sums[3];
    for (const LimitRow& r : *listed) {
        // TYP "1", "2" and "3" map to columns 0, 1 and 2. Example: a TYP "2" row with a limit of
        // 1500.00 fills only "Podprogram Limit" and adds 1500.00 to the subprogram sum.
        const int level = r.typ == u"1" ? 0 : r.typ == u"2" ? 1 : r.typ == u"3" ? 2 : -1;
        // A row of another type is neither listed nor summed.
        if (level < 0)
            continue;
        QVariant levels[3] = {0, 0, 0};
        levels[level] = r.limit.toPlain();
        sums[level] += r.limit;
        rows->appendRow(
            {r.node.kod1, r.node.kod2, r.node.kod3, r.popis, r.typ, r.rok, levels[0], levels[1], levels[2]});
    }
    rows_ = rows;
    if (u.DEF_PRIVILEG)
        ui->LIMITCELKOMPREROK->setValue(limits.yearTotal(u.DEF_AKT_ROK).value_or(Money()).toPlain());
    ui->LIMITPROGRAMSUCET->setValue(sums[0].toPlain());
    ui->LIMITPODPROGRAMSUCET->setValue(sums[1].toPlain());
    ui->LIMITPRVOKSUCET->setValue(sums[2].toPlain());
    ZADEFINUJBBROWSER();
    return true;
}

// Binds the grid to the rows_ just built, adds the nine columns in fieldList order and clears the
// selection. currentRowCode relies on this order when it reads columns 0 to 2 as the three codes.
void W_LIMIT::ZADEFINUJBBROWSER()
{
    pr::grid::Grid* grid = ui->BBROWSERLIMIT;
    grid->use(rows_);
    grid->addColumn(codeColumn(QStringLiteral("KOD1"), QStringLiteral("Program"), QColor(20, 20, 255)));
    grid->addColumn(codeColumn(QStringLiteral("KOD2"), QStringLiteral("Poprogram"), QColor(80, 80, 255)));
    grid->addColumn(codeColumn(QStringLiteral("KOD3"), QStringLiteral("Prvok"), QColor(120, 120, 255)));
    auto popis = DataColumn::ofField(QStringLiteral("Popis"), QStringLiteral("Popis"), u'C', 250);
    popis.background = QColor(30, 255, 255);
    grid->addColumn(popis);
    auto typ = DataColumn::ofField(QStringLiteral("TYP"), QStringLiteral("Typ"), u'C', 40);
    typ.background = QColor(30, 255, 60);
    grid->addColumn(typ);
    // Wide enough for the four digits of a year in the grid's font.
    auto rok = DataColumn::ofField(QStringLiteral("ROK"), QStringLiteral("Rok"), u'N', 40);
    rok.background = QColor(20, 20, 255);
    rok.fieldSpec = pr::core::pictureSpec(u"PICTURE_NUM4");
    grid->addColumn(rok);
    grid->addColumn(limitColumn(QStringLiteral("PROGRAM_LIMIT"), QStringLiteral("Program Limit"), QColor(20, 20, 255)));
    grid->addColumn(
        limitColumn(QStringLiteral("PODPROGRAM_LIMIT"), QStringLiteral("Podprogram Limit"), QColor(80, 80, 255)));
    grid->addColumn(limitColumn(QStringLiteral("PRVOK_LIMIT"), QStringLiteral("Prvok Limit"), QColor(120, 120, 255)));
    grid->setRowHeight(28);
    grid->setRowResize(true);
    grid->setSelector(true);
    grid->setCaptionHeight(40);
    grid->recalculate();
    grid->refresh();
    // A fresh list has no chosen row: the change asks for one.
    grid->view()->clearSelection();
}

// Rebuilds the row's node code from the shown cells, not from rows_. RECNO is 1-based. A blank
// cell counts as 0, and the parts are right-justified to 3, 2 and 2 places. Example: program 5,
// subprogram 12 and no element give "  5" + "12" + " 0" = "  512 0".
QString W_LIMIT::currentRowCode() const
{
    const int row = ui->BBROWSERLIMIT->RECNO() - 1;
    const pr::grid::GridModel* model = ui->BBROWSERLIMIT->model();
    const auto part = [&](int column, int width) {
        const QString shown = model->text(row, column).trimmed();
        return pr::text::RIGHTJUSTIFY(shown.isEmpty() ? QStringLiteral("0") : shown, width);
    };
    return part(0, 3) + part(1, 2) + part(2, 2);
}

// The dialog lives in its own block, so it is destroyed before the refresh re-reads the limits it
// may have written.
void W_LIMIT::openLimit(const QString& mode, const QString& rowCode)
{
    {
        D_LIMIT dialog(this, mode, rowCode);
        dialog.exec();
    }
    NAPLNDATABROWSERLIMIT();
}

void W_LIMIT::BTN_ZMENA()
{
    // A fresh list has no selection until the user clicks a row.
    if (ui->BBROWSERLIMIT->SELECTIONFIRSTROW() == 0) {
        pr::core::OZT(QStringLiteral("Upozornenie"), QStringLiteral("Žiadny riadok nebol označený"));
        return;
    }
    const QString code = currentRowCode();
    // The code rebuilt from the cells is turned back into the three node numbers for the checks
    // below.
    const NodeKey node = nodeOfCode(code);
    // While the roll-up is on, the roll-up overwrites program limits and the limits of subprograms
    // that have elements, so editing them by hand is refused. A subprogram with no elements and
    // every element row can still be changed.
    if (ui->CHKSUCETLIMITOV->isChecked()) {
        if (node.kod2 == 0) {
            pr::core::OZT(QStringLiteral("Upozornenie"),
                          QStringLiteral("Je zapnutý checkbox Súčet limitov, limit programu sa vytvorí automaticky "
                                         "ako súčet limitov podprogramov"));
            return;
        }
        if (node.kod3 == 0 && C_PR_LIMIT().elementCount(node.kod1, node.kod2, aUserInfo().DEF_AKT_ROK) > 0) {
            pr::core::OZT(QStringLiteral("Upozornenie"),
                          QStringLiteral("Je zapnutý checkbox Súčet limitov, limit podprogramu sa vytvorí automaticky "
                                         "ako súčet limitov prvkov"));
            return;
        }
    }
    openLimit(kLimitChange, code);
}

void W_LIMIT::BTN_LIMIT_CELKOM()
{
    // "  0 0 0" is the row-code form of program 0, subprogram 0 and element 0, the same 3+2+2
    // layout that currentRowCode builds.
    openLimit(kLimitTotal, QStringLiteral("  0 0 0"));
}

void W_LIMIT::BTN_NAVRAT()
{
    accept();
}

// Only the roll-up box is handled. Ticking it asks for confirmation first; a refusal unticks it
// and skips the refresh. Unticking, or a confirmed tick, refreshes the list.
void W_LIMIT::BUTTONCLICK(QWidget* control)
{
    if (control != ui->CHKSUCETLIMITOV)
        return;
    if (ui->CHKSUCETLIMITOV->isChecked()
        && !pr::core::OZNAMOTAZKA(QStringLiteral("Upozornenie  - Súčasné limity programov a prvkov môžu byť prepísané"),
                                  QStringLiteral("Limit podprogramu sa vytvorí ako súčet limitov prvkov\r\nLimit "
                                                 "programu sa vytvorí ako súčet limitov podprogramov\r\n\r\n Chceš "
                                                 "naozaj ?"))) {
        ui->CHKSUCETLIMITOV->setChecked(false);
        return;
    }
    NAPLNDATABROWSERLIMIT();
}

} // namespace pr::budgetrecord
