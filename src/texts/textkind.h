#pragma once
// The text kinds: free rich texts a node keeps per year (comment, intent,
// vision, mission, responsible persons, budget comment) or per year and
// month (monitoring comment, fulfilment comment). Every kind is the same
// three roles - the list page W_TEXT, the editor W_TEXT_DIALOG and the
// record C_PR_TEXT - driven by one descriptor: its table, words, grid look
// and the three points where kinds really behave differently:
//
//  - the write: one row in one year, or the vision's three-year family (a
//    new text copied into the next two years where the node has none; a
//    change or delete reaching the later years too);
//  - the month: none, or one text per node, year and month with the month
//    column, the month chooser, the refusal of a second text of a month,
//    the copy of the latest month for a new one and the month's save rules;
//  - the save permission: the page's rights and the year's locks, or the
//    monthly rules (administrator, current monitoring month, monitoring lock).

#include <QColor>
#include <QList>
#include <QString>
#include <QStringView>

namespace pr::texts {

enum class WritePolicy { OneYear, ThreeYearFamily };
enum class MonthPolicy { None, Monthly };
enum class SavePolicy { PageRights, MonthlyRules };

// The list's look: stripes over a coloured grid, or the plain grid of the
// pages whose tabs the start window removes.
enum class ListLook { Striped, Plain };

struct TextKind {
    // --- names
    const char* pageClass;     // tab page and its tab symbol: "W_KOMENTAR"
    const char* editorClass;   // "W_KOMENTAR_DIALOG"
    const char* recordClass;   // "C_PR_KOMENTAR"
    const char* table;         // "PR_Komentar"

    // --- words
    QString tabCaption;         // "Komentár"
    QString heading;            // the page's TXT_NADPIS; empty: the page has none
    QString editorCaption;      // "Komentár - podrobnosti"
    QString editorLabel;        // FIXEDTEXT8 above the text
    int editorLabelWidth;       // its width in dialog units
    QString exportPrefix;       // file name of the export: <prefix><KOD1>_<KOD2>_<KOD3>_<PORCIS>.RTF
    QString readErrorPrefix;    // "SELECT_PR_Komentar - "
    QString fillErrorPrefix;    // "Naplnenie pr_Komentar browser  "
    QString textColumnCaption;  // the list's text column
    int textColumnWidth;

    // --- commands answered
    bool answersView;   // POHLAD (vision and mission have none)
    bool hasPadMenu;    // the editor's window menu with toolbar and accelerators

    // --- look
    ListLook listLook;
    QColor pageBackground;          // invalid: the window's own
    QColor numberColumnBackground;  // invalid: the grid's
    QColor editorBackground;        // invalid: the window's own
    QColor elementRowColour;        // invalid: the header's own
    bool hidesMissingLevelNames;    // a missing level hides its name line too

    // --- behaviour
    WritePolicy write;
    MonthPolicy month;
    SavePolicy save;

    bool isMonthly() const { return month == MonthPolicy::Monthly; }
    QString pageName() const { return QString::fromLatin1(pageClass); }
    QString tableName() const { return QString::fromLatin1(table); }
};

// The eight kinds.
namespace kinds {
const TextKind& KOMENTAR();
const TextKind& ZAMER();
const TextKind& VIZIA();
const TextKind& POSLANIE();
const TextKind& ZODPOVEDNY();
const TextKind& KOMENTAR_ROZ();
const TextKind& KOMENTAR_MONITOR();
const TextKind& KOMENTAR_PLNENIE();
} // namespace kinds

// All kinds, in the order of their tabs.
const QList<const TextKind*>& allKinds();
// The kind of a page class ("W_ZAMER"); nullptr for a page that is no text page.
const TextKind* kindOfPage(QStringView pageClass);

// The refusal of a new monthly text whose month is taken, and its caption.
QString monthTakenCaption();
QString monthTakenText(int month);

} // namespace pr::texts
