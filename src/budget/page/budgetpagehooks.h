#pragma once
// The windows of other subsystems that the budget page opens: the budget
// record dialog, the print library with its reports, the drawing items
// report and the limits window. They live above the page, so the page
// only holds what to call; the application sets it. A hook that is not
// set makes its command do nothing.

#include <QtGlobal>

#include <functional>

namespace pr::budget {

class W_ROZPOCET;

// What the record dialog answers when it has closed (its E_ID_PROGROZPOCET).
namespace RecordAnswer {
inline constexpr qint64 NothingToReload = -1;
inline constexpr qint64 ReloadWithoutPosition = -2;
} // namespace RecordAnswer

// Opens the budget record dialog modally over `page` for the budget line
// `lineId` (-1: none, start from the node selected in the tree). The dialog
// reads the operation from page.E_DRUHOPERACIE() ("NOVY", "ZMENA",
// "VYMAZ", "POHLAD"), the search criteria, the code lists, the two
// per-program lists and CHKTRIROKY from the page, and never writes the
// page. Returns its answer: RecordAnswer::NothingToReload,
// RecordAnswer::ReloadWithoutPosition, or the ID of a budget line to
// reload at (after New the inserted line).
using RecordOpener = std::function<qint64(W_ROZPOCET& page, qint64 lineId)>;

// Print (the shell's "Tlačové zostavy"): the print library, the report data
// and the preview. The page's list condition, its rows, its check boxes and
// E_UMIESTNENIE are the implementation's to read and write.
using PrintHook = std::function<void(W_ROZPOCET& page)>;

// "Položky RO": the postings behind the drawing of the selected row.
using DrawingItemsHook = std::function<void(W_ROZPOCET& page)>;

// The limits window, opened modally; the page reloads after it has closed.
using LimitsOpener = std::function<void(W_ROZPOCET& page)>;

} // namespace pr::budget
