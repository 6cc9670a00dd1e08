#pragma once
// The tab page "Rozpočet": the budget lines of the node selected in the tree
// for the working year, with header rows per program, subprogram and
// element, in one grid (or the summary of the node's programs, subprograms
// and elements), a band of check boxes that filter or extend the list,
// read-only amount fields and two buttons.
//
// The page owns the state its dialogs and the budget record dialog read:
// the operation of the last command (E_DRUHOPERACIE), the search criteria
// (E_FILTER), the code lists of the working year, the limit state with the
// two per-program lists, the report file chosen for printing
// (E_UMIESTNENIE) and its check boxes. The row array is aBudgetRows()
// (budget/data/budgetrow.h).
//
// The start window knows the page by name and calls its slots by name:
// NAPLNDATALISTWIEW(QVariant, "StartWindow") for every fill, the record
// and navigation commands, HLADAJ, TLAC, BTNZMENALIMITU and the code list
// reloads of a year change.

#include "budget/data/budgetlistcondition.h"
#include "budget/data/codelists.h"
#include "budget/data/drawing.h"
#include "budget/data/limitmarks.h"
#include "budget/page/budgetpagehooks.h"
#include "platform/text/money.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <array>
#include <memory>
#include <optional>

class QCheckBox;
class QMenu;

namespace Ui { class W_ROZPOCET; }
namespace pr::grid { class Grid; }
namespace pr::ui { class FieldEdit; }

namespace pr::budget {

class W_ROZPOCET : public QWidget {
    Q_OBJECT
public:
    explicit W_ROZPOCET(QWidget* owner = nullptr);
    ~W_ROZPOCET() override;

    // --- Windows of other subsystems (set by the application) ---------------
    void setRecordOpener(RecordOpener open) { recordOpener_ = std::move(open); }
    void setPrintHook(PrintHook print) { printHook_ = std::move(print); }
    void setDrawingItemsHook(DrawingItemsHook hook) { drawingItemsHook_ = std::move(hook); }
    void setLimitsOpener(LimitsOpener open) { limitsOpener_ = std::move(open); }

    // --- Owner state ---------------------------------------------------------
    // "NOVY", "ZMENA", "VYMAZ", "POHLAD" or "HLADAJ": set by a command once
    // its checks have passed, kept afterwards.
    const QString& E_DRUHOPERACIE() const { return operation_; }
    void E_DRUHOPERACIE(const QString& operation) { operation_ = operation; }
    // The search criteria of the list (empty: no search).
    const SearchCriteria& E_FILTER() const { return filter_; }
    void E_FILTER(const SearchCriteria& criteria);
    // The code lists of the working year.
    const CodeLists& codeLists() const { return codeLists_; }
    CodeLists& codeLists() { return codeLists_; }
    // Limit control and the per-program sums and limits.
    const LimitMarks& limitMarks() const { return limits_; }
    bool E_KONTROLALIMITU() const { return limits_.E_KONTROLALIMITU; }
    // Read from the database when first asked after a fill: only the record
    // dialog needs it, and only when it opens.
    const ProgramAmounts& E_APROGRAMROZPOCTOVANE() const;
    const ProgramAmounts& E_APROGRAMLIMIT() const { return limits_.E_APROGRAMLIMIT; }
    // The report file the print library chose.
    const QString& E_UMIESTNENIE() const { return umiestnenie_; }
    void E_UMIESTNENIE(const QString& file) { umiestnenie_ = file; }
    // The drawing cut-off date in force (budget/data/cutoffdate.h).
    QDate E_ZADAJDATUMCERPANIA() const;
    // The user's last choice in "Tri roky".
    bool E_TRIROKY() const { return triRoky_; }
    // A loaded line (or summary node) belongs to an element.
    bool lElementLines() const { return elementLines_; }

    // --- Check boxes and amounts, by the control's name ----------------------
    bool CHKSTROM() const;
    bool CHKSUMAR() const;
    bool CHKCERPANIE() const;
    bool CHKTRIROKY() const;
    bool CHKEURO() const;
    bool CHKBEZNE() const;
    bool CHKKAP() const;
    bool CHKFIN() const;
    bool CHKBEZPROGRAMU() const;
    bool CHKBEZEK() const;
    bool CHKBEZORG() const;
    bool CHKIBAORG() const;
    bool CHKFKU() const;
    // A check box of the page by its name; nullptr for another name.
    QCheckBox* checkBox(const QString& name) const;
    // The amount fields; nullopt while a field is empty.
    std::optional<pr::text::Money> LIMIT() const;
    std::optional<pr::text::Money> ROZPOCET() const;
    std::optional<pr::text::Money> ZOSTATOK() const;
    std::optional<pr::text::Money> CERPANIE() const;

    // The options that enter the list condition, as the check boxes stand.
    BudgetListOptions listOptions() const;
    // The list condition of the page (the caller puts " where " before it).
    pr::core::SqlCondition NAPLNDATALISTWIEWPODMIENKA(const ListConditionArgs& args = {}) const;

    // The four list parameters: without program, without EK, without
    // organisation lines, only organisation lines.
    std::array<bool, 4> ZISTIPARAMETRE() const;
    void NASTAVPARAMETRE(bool bezProgramu, bool bezEk, bool bezOrg, bool ibaOrg);

    pr::grid::Grid* BBROWSER1() const;
    QMenu* contextMenu() const { return contextMenu_; }
    // The index (1-based) of the grid's selected row in aBudgetRows(); 0 when none.
    int selectedRow() const;

public Q_SLOTS:
    // The page fill: rows of the selected node (or the summary), the
    // amounts, the grid; stands on the line `lineId` when one is given.
    // "StartWindow" as caller resets the check boxes by the kind of budget.
    // False when the lines could not be read (the page is then empty).
    bool NAPLNDATALISTWIEW(const QVariant& lineId = QVariant(), const QString& caller = QString());
    // The summary; false when it was refused or could not be read.
    bool NAPLNDATALISTWIEWSUMAR();
    void NASTAVPREPOSTINIT();
    void NASTAVPRENAPLNDATALISTWIEW(const QString& caller);

    // The year's classification lists (the start window's year change).
    void NAPLNCISSTREDISK();
    void NAPLNCISEK();
    void NAPLNCISFK();
    void NAPLNCISZDROJ();

    // Record commands: the selected line to the budget record dialog.
    void NOVY();
    void ZMENA();
    void VYMAZ();
    void POHLAD();
    void CELLDOUBLECLICK();
    // Moving in the grid.
    void BGOTOP();
    void BGOBOTTOM();
    void BSKIPNEXT();
    void BSKIPPREVIOUS();
    // Find, list parameters, print, the drawing items, the limits window.
    void HLADAJ();
    void BTNPARAMETRE();
    void TLAC();
    void BTNCERPANIE();
    void BTNZMENALIMITU();
    // A click on one of the page's check boxes.
    void BUTTONCLICK(const QString& controlName);

    // The context menu.
    bool KOPIAPRISTUPROZPOCET();
    void MONITOR();
    void CONTEXTINFO();
    bool CONTEXT_KONTROLAINTEGRITY();

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    struct Notice;

    void POSTINIT();
    QList<QCheckBox*> checkBoxes() const;
    void showAmountFields();
    void fillSums(const QString& table, const LimitTable& limitTable, const pr::core::SqlCondition& condition);
    void showLimit(const LimitTable& limitTable);
    void showDifference();
    void clearPage();
    void setAmount(pr::ui::FieldEdit* edit, std::optional<pr::text::Money> value);
    std::optional<pr::text::Money> amount(const pr::ui::FieldEdit* edit) const;
    void rebuildHiddenVersions();
    void showDrawing(DrawingOutcome outcome);
    void defineGrid(std::optional<qint64> lineId);
    void showFilterNotice(Notice& notice) const;
    // The page's own line that tells a search narrows the list.
    void showFilterState();
    // The selected row when it is a budget line; the refusal otherwise.
    enum class Command { New, Change, Delete, View };
    std::optional<qint64> selectedLine(Command command);
    bool refusedInRegularBudget();
    // Opens the record dialog; nullopt while none is wired in.
    std::optional<qint64> openRecord(const QString& operation, qint64 lineId);

    std::unique_ptr<Ui::W_ROZPOCET> ui;
    QMenu* contextMenu_ = nullptr;
    QString operation_;
    SearchCriteria filter_;
    CodeLists codeLists_;
    LimitMarks limits_;
    mutable std::optional<ProgramAmounts> programBudgets_;
    QString umiestnenie_;
    bool triRoky_ = false;
    bool elementLines_ = false;

    RecordOpener recordOpener_;
    PrintHook printHook_;
    DrawingItemsHook drawingItemsHook_;
    LimitsOpener limitsOpener_;
};

} // namespace pr::budget
