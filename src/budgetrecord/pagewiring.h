#pragma once
// The budget page's windows of this folder: the record dialog and the
// limits window, opened through the hooks the page holds (set by the
// application), and the page as the record dialog reads it.

#include "budget/page/w_rozpocet.h"
#include "budgetrecord/recordowner.h"

namespace pr::budgetrecord {

// The budget page as the record dialog's owner.
class PageRecordOwner : public CodeListsOwner {
public:
    explicit PageRecordOwner(const pr::budget::W_ROZPOCET& page) : CodeListsOwner(page.codeLists()), page_(page) {}

    QString E_DRUHOPERACIE() const override { return page_.E_DRUHOPERACIE(); }
    bool CHKTRIROKY() const override { return page_.CHKTRIROKY(); }
    bool hasSearch() const override { return !page_.E_FILTER().isEmpty(); }
    pr::core::SqlCondition listCondition() const override { return page_.NAPLNDATALISTWIEWPODMIENKA(); }

private:
    const pr::budget::W_ROZPOCET& page_;
};

// The page's record opener: W_ZAZNAM modally over the page for `lineId`;
// its answer (E_ID_PROGROZPOCET).
qint64 openRecordDialog(pr::budget::W_ROZPOCET& page, qint64 lineId);

// The page's limits opener: W_LIMIT modally over the page.
void openLimitsWindow(pr::budget::W_ROZPOCET& page);

} // namespace pr::budgetrecord
