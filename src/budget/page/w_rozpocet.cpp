/*
 * Sets up the budget page's look, its check boxes and its context menu. It keeps the boxes that
 * shape the list in step with the working year and the parameter dialog. Box clicks reach
 * BUTTONCLICK by object name, which refills the detailed list or the summary. listOptions gathers
 * the boxes and filter_ into the options the list condition is built from. The four amount fields
 * are read and written as optional Money, where an invalid value stands for none.
 */
#include "budget/page/w_rozpocet.h"
#include "ui_w_rozpocet.h"

#include "budget/data/budgetsql.h"
#include "budget/data/cutoffdate.h"
#include "budget/data/hiddenversions.h"
#include "core/config/userinfo.h"
#include "core/messages/picturespecs.h"
#include "core/startup/settings.h"
#include "platform/grid/grid.h"
#include "platform/ui/dialogunits.h"
#include "platform/ui/fieldedit.h"
#include "platform/ui/palette.h"

#include <QCheckBox>
#include <QContextMenuEvent>
#include <QMenu>

namespace pr::budget {

using pr::core::aUserInfo;
using pr::text::Money;

namespace {

// The one background shared by the page, its texts, its boxes and the grid.
const QColor kBackground(202, 223, 254);

} // namespace

W_ROZPOCET::W_ROZPOCET(QWidget* owner) : QWidget(owner), ui(std::make_unique<Ui::W_ROZPOCET>())
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("W_ROZPOCET"));

    // The page, the grid, the group box, the texts and the check boxes share
    // one background; buttons and edits keep the system colours.
    pr::ui::paintRole(this, QPalette::Window, kBackground);
    for (QWidget* w : std::initializer_list<QWidget*>{ui->GROUPPROGRAM, ui->TXTLIMIT, ui->TXTCERPANIE,
                                                      ui->TXTROZPOCET, ui->TXTZOSTATOK})
        pr::ui::paintRole(w, QPalette::Window, kBackground);
    // The group box's text in the library's colour number 1, blue.
    pr::ui::paintRole(ui->GROUPPROGRAM, QPalette::WindowText, Qt::darkBlue);
    // Only boxes returned by checkBoxes() get the background and the click routing; a box missing
    // from that list is neither painted nor handled.
    for (QCheckBox* box : checkBoxes()) {
        pr::ui::paintRole(box, QPalette::Window, kBackground);
        connect(box, &QCheckBox::clicked, this, [this, box] { BUTTONCLICK(box->objectName()); });
    }
    for (pr::ui::FieldEdit* edit : {ui->LIMIT, ui->ROZPOCET, ui->ZOSTATOK, ui->CERPANIE}) {
        // All four amount fields share one picture spec from the message library.
        edit->setFieldSpec(pr::core::pictureSpec(u"PICTURE_NUM17_2"));
        // Each amount keeps its width; a hidden neighbour leaves room, not a
        // wider field.
        pr::ui::setWidthInDialogUnits(edit, 66);
    }
    // Column 4 of the amount layout takes the spare width, so the amount fields keep their set
    // width.
    ui->amounts->setColumnStretch(4, 1);
    pr::ui::paintRole(ui->TXTFILTER, QPalette::WindowText, QColor(192, 0, 0));
    ui->BBROWSER1->setOwner(this);
    ui->BBROWSER1->setBackground(kBackground);
    ui->BBROWSER1->setAlphaBlendRatio(25);
    ui->BBROWSER1->setWordBreakInMemo(true);
    connect(ui->BTNPARAMETRE, &QPushButton::clicked, this, &W_ROZPOCET::BTNPARAMETRE);
    connect(ui->BTNCERPANIE, &QPushButton::clicked, this, &W_ROZPOCET::BTNCERPANIE);

    // The menu is owned by the page and opened by contextMenuEvent.
    contextMenu_ = new QMenu(QStringLiteral("Rozne"), this);
    contextMenu_->setObjectName(QStringLiteral("CONTEXTMENU"));
    connect(contextMenu_->addAction(QStringLiteral("Kópia prístupových práv")), &QAction::triggered, this,
            [this] { KOPIAPRISTUPROZPOCET(); });
    connect(contextMenu_->addAction(QStringLiteral("Monitor")), &QAction::triggered, this, &W_ROZPOCET::MONITOR);
    connect(contextMenu_->addAction(QStringLiteral("Info")), &QAction::triggered, this, &W_ROZPOCET::CONTEXTINFO);
    connect(contextMenu_->addAction(QStringLiteral("Kontrola integrity")), &QAction::triggered, this,
            [this] { CONTEXT_KONTROLAINTEGRITY(); });

    POSTINIT();
}

W_ROZPOCET::~W_ROZPOCET() = default;

void W_ROZPOCET::E_FILTER(const SearchCriteria& criteria)
{
    // Stores the criteria and refreshes the filter indicator; the list is not refilled here.
    filter_ = criteria;
    showFilterState();
}

void W_ROZPOCET::POSTINIT()
{
    // The limit, remainder and drawing amounts, the tree box and the option boxes start hidden;
    // NASTAVPREPOSTINIT, NASTAVPRENAPLNDATALISTWIEW and NASTAVPARAMETRE show those that apply.
    for (QWidget* hidden : std::initializer_list<QWidget*>{
             ui->TXTLIMIT, ui->LIMIT, ui->ZOSTATOK, ui->TXTZOSTATOK, ui->CERPANIE, ui->TXTCERPANIE, ui->CHKSTROM,
             ui->CHKTRIROKY, ui->CHKBEZPROGRAMU, ui->CHKBEZEK, ui->CHKBEZORG, ui->CHKIBAORG})
        hidden->setVisible(false);
    filter_.clear();
    resetHiddenVersions();
    codeLists_.reloadClassifications();
    // These four start checked, CHKSTROM included even though it is hidden.
    for (QCheckBox* on : {ui->CHKSTROM, ui->CHKBEZNE, ui->CHKKAP, ui->CHKFIN})
        on->setChecked(true);
    ui->CHKFKU->setChecked(false);
    ui->CHKBEZPROGRAMU->setChecked(false);
    ui->CHKEURO->setText(QStringLiteral("Sk"));
    NASTAVPREPOSTINIT();
}

void W_ROZPOCET::NASTAVPREPOSTINIT()
{
    ui->CHKTRIROKY->setChecked(false);
    // In a regular working year EK lines are listed and drawing is on, with its box and button
    // left visible.
    if (workingYearIsRegular()) {
        ui->CHKBEZEK->setChecked(false);
        ui->CHKCERPANIE->setChecked(true);
        return;
    }
    // Otherwise lines without EK are listed and drawing is off and hidden. The three-year box
    // appears when DEF_TRI_ROKY is set.
    ui->CHKBEZEK->setChecked(true);
    ui->CHKCERPANIE->setChecked(false);
    ui->CHKCERPANIE->setVisible(false);
    ui->BTNCERPANIE->setVisible(false);
    if (aUserInfo().DEF_TRI_ROKY)
        ui->CHKTRIROKY->setVisible(true);
}

void W_ROZPOCET::NASTAVPRENAPLNDATALISTWIEW(const QString& caller)
{
    // Only the start window re-applies the year-dependent boxes; any other caller leaves them as
    // they are.
    if (caller != QLatin1String("StartWindow"))
        return;
    const bool regular = workingYearIsRegular();
    ui->CHKBEZEK->setChecked(!regular);
    ui->CHKCERPANIE->setChecked(regular);
    ui->CHKCERPANIE->setVisible(regular);
    ui->BTNCERPANIE->setVisible(regular);
    const auto& info = aUserInfo();
    // The three-year box is offered only outside a regular year, with DEF_TRI_ROKY set and the
    // working year equal to the first of workingYears(). It is rechecked when triRoky_ holds the
    // user's last click.
    if (!regular && info.DEF_TRI_ROKY && info.DEF_AKT_ROK == pr::core::workingYears().years[0]) {
        ui->CHKTRIROKY->setVisible(true);
        if (triRoky_)
            ui->CHKTRIROKY->setChecked(true);
        return;
    }
    // Hidden and unchecked otherwise; triRoky_ itself is kept for a later start.
    ui->CHKTRIROKY->setVisible(false);
    ui->CHKTRIROKY->setChecked(false);
}

void W_ROZPOCET::NASTAVPARAMETRE(bool bezProgramu, bool bezEk, bool bezOrg, bool ibaOrg)
{
    ui->CHKBEZPROGRAMU->setChecked(bezProgramu);
    // Unchecked, CHKBEZPROGRAMU is hidden; checked, its visibility stays as it was. The other
    // three boxes are shown exactly when they are checked.
    if (!bezProgramu)
        ui->CHKBEZPROGRAMU->setVisible(false);
    const struct {
        QCheckBox* box;
        bool on;
    } shown[] = {{ui->CHKBEZEK, bezEk}, {ui->CHKBEZORG, bezOrg}, {ui->CHKIBAORG, ibaOrg}};
    for (const auto& s : shown) {
        s.box->setChecked(s.on);
        s.box->setVisible(s.on);
    }
}

std::array<bool, 4> W_ROZPOCET::ZISTIPARAMETRE() const
{
    // Same order NASTAVPARAMETRE takes and W_PARAMETRE reads.
    return {CHKBEZPROGRAMU(), CHKBEZEK(), CHKBEZORG(), CHKIBAORG()};
}

void W_ROZPOCET::NAPLNCISSTREDISK()
{
    codeLists_.NAPLNCISSTREDISK();
}

void W_ROZPOCET::NAPLNCISEK()
{
    codeLists_.NAPLNCISEK();
}

void W_ROZPOCET::NAPLNCISFK()
{
    codeLists_.NAPLNCISFK();
}

void W_ROZPOCET::NAPLNCISZDROJ()
{
    codeLists_.NAPLNCISZDROJ();
}

void W_ROZPOCET::BUTTONCLICK(const QString& controlName)
{
    // A box in this list refills the detailed list. CHKSUMAR chooses the summary or the detailed
    // list by its new state. CHKTRIROKY only records its state in triRoky_. Any other box, such as
    // CHKFKU or CHKBEZORG, refills nothing.
    static const QStringList reloading = {QStringLiteral("CHKSTROM"),  QStringLiteral("CHKEURO"),
                                          QStringLiteral("CHKBEZNE"),  QStringLiteral("CHKKAP"),
                                          QStringLiteral("CHKFIN"),    QStringLiteral("CHKBEZEK"),
                                          QStringLiteral("CHKBEZPROGRAMU"), QStringLiteral("CHKCERPANIE")};
    if (reloading.contains(controlName)) {
        NAPLNDATALISTWIEW();
    } else if (controlName == QLatin1String("CHKSUMAR")) {
        if (CHKSUMAR())
            NAPLNDATALISTWIEWSUMAR();
        else
            NAPLNDATALISTWIEW();
    } else if (controlName == QLatin1String("CHKTRIROKY")) {
        triRoky_ = CHKTRIROKY();
    }
}

void W_ROZPOCET::contextMenuEvent(QContextMenuEvent* event)
{
    // Opens the menu at the pointer's screen position.
    contextMenu_->exec(event->globalPos());
}

// ---------------------------------------------------------------------------
// Accessors

QList<QCheckBox*> W_ROZPOCET::checkBoxes() const
{
    return {ui->CHKSTROM, ui->CHKSUMAR,       ui->CHKCERPANIE, ui->CHKTRIROKY, ui->CHKEURO,
            ui->CHKBEZNE, ui->CHKKAP,         ui->CHKFIN,      ui->CHKBEZPROGRAMU, ui->CHKBEZEK,
            ui->CHKBEZORG, ui->CHKIBAORG,     ui->CHKFKU};
}

QCheckBox* W_ROZPOCET::checkBox(const QString& name) const
{
    // Linear search by object name; nullptr for a name not in checkBoxes().
    for (QCheckBox* box : checkBoxes())
        if (box->objectName() == name)
            return box;
    return nullptr;
}

bool W_ROZPOCET::CHKSTROM() const { return ui->CHKSTROM->isChecked(); }
bool W_ROZPOCET::CHKSUMAR() const { return ui->CHKSUMAR->isChecked(); }
bool W_ROZPOCET::CHKCERPANIE() const { return ui->CHKCERPANIE->isChecked(); }
bool W_ROZPOCET::CHKTRIROKY() const { return ui->CHKTRIROKY->isChecked(); }
bool W_ROZPOCET::CHKEURO() const { return ui->CHKEURO->isChecked(); }
bool W_ROZPOCET::CHKBEZNE() const { return ui->CHKBEZNE->isChecked(); }
bool W_ROZPOCET::CHKKAP() const { return ui->CHKKAP->isChecked(); }
bool W_ROZPOCET::CHKFIN() const { return ui->CHKFIN->isChecked(); }
bool W_ROZPOCET::CHKBEZPROGRAMU() const { return ui->CHKBEZPROGRAMU->isChecked(); }
bool W_ROZPOCET::CHKBEZEK() const { return ui->CHKBEZEK->isChecked(); }
bool W_ROZPOCET::CHKBEZORG() const { return ui->CHKBEZORG->isChecked(); }
bool W_ROZPOCET::CHKIBAORG() const { return ui->CHKIBAORG->isChecked(); }
bool W_ROZPOCET::CHKFKU() const { return ui->CHKFKU->isChecked(); }

std::optional<Money> W_ROZPOCET::amount(const pr::ui::FieldEdit* edit) const
{
    const QVariant v = edit->value();
    // An invalid value gives nullopt; otherwise the value's text is parsed as a decimal amount.
    if (!v.isValid())
        return std::nullopt;
    return Money::fromDecimalText(v.toString());
}

void W_ROZPOCET::setAmount(pr::ui::FieldEdit* edit, std::optional<Money> value)
{
    // nullopt writes an invalid QVariant; an amount is written as toPlain() of the Money.
    edit->setValue(value ? QVariant(value->toPlain()) : QVariant());
}

std::optional<Money> W_ROZPOCET::LIMIT() const { return amount(ui->LIMIT); }
std::optional<Money> W_ROZPOCET::ROZPOCET() const { return amount(ui->ROZPOCET); }
std::optional<Money> W_ROZPOCET::ZOSTATOK() const { return amount(ui->ZOSTATOK); }
std::optional<Money> W_ROZPOCET::CERPANIE() const { return amount(ui->CERPANIE); }

QDate W_ROZPOCET::E_ZADAJDATUMCERPANIA() const
{
    // Forwards to the free function of the same name.
    return pr::budget::E_ZADAJDATUMCERPANIA();
}

BudgetListOptions W_ROZPOCET::listOptions() const
{
    // A snapshot of the boxes and filter_ at the time of the call; later clicks do not change a
    // returned value.
    BudgetListOptions o;
    o.bezne = CHKBEZNE();
    o.kapitalove = CHKKAP();
    o.financne = CHKFIN();
    o.fku = CHKFKU();
    o.bezEk = CHKBEZEK();
    o.bezProgramu = CHKBEZPROGRAMU();
    o.bezOrg = CHKBEZORG();
    o.ibaOrg = CHKIBAORG();
    o.filter = filter_;
    return o;
}

pr::core::SqlCondition W_ROZPOCET::NAPLNDATALISTWIEWPODMIENKA(const ListConditionArgs& args) const
{
    // The condition follows the boxes' current state and the active filter, in the dialect that
    // budgetDialect() gives.
    return budgetListCondition(listOptions(), args, budgetDialect());
}

pr::grid::Grid* W_ROZPOCET::BBROWSER1() const
{
    return ui->BBROWSER1;
}

int W_ROZPOCET::selectedRow() const
{
    const int row = ui->BBROWSER1->SELECTIONFIRSTROW();
    // The grid's first selected row is taken as 1-based against the row array. With 5 rows, 1..5
    // pass through, while 0 or 6 give 0.
    return row > 0 && row <= int(aBudgetRows().size()) ? row : 0;
}

} // namespace pr::budget
