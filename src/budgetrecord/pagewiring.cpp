/*
 * Opens the record dialog and the limits window modally over the budget page; the record dialog
 * reads the page through PageRecordOwner, and its E_ID_PROGROZPOCET is returned.
 */
#include "budgetrecord/pagewiring.h"

#include "budgetrecord/w_limit.h"
#include "budgetrecord/w_zaznam.h"

namespace pr::budgetrecord {

qint64 openRecordDialog(pr::budget::W_ROZPOCET& page, qint64 lineId)
{
    const PageRecordOwner owner(page);
    W_ZAZNAM dialog(&page, owner, lineId);
    dialog.exec();
    return dialog.E_ID_PROGROZPOCET();
}

void openLimitsWindow(pr::budget::W_ROZPOCET& page)
{
    W_LIMIT window(&page);
    window.exec();
}

} // namespace pr::budgetrecord
