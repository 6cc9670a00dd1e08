#pragma once
// The wait notice "Zostava " / "Čakaj - pracujem" while report data is
// prepared or a report laid out; hidden again on every way out.

#include "core/shell/infoznam.h"

namespace pr::budget {

class ReportNotice {
public:
    ReportNotice()
    {
        if (auto& notice = pr::core::oInfOznam())
            notice->INFO(QStringLiteral("Zostava "), QStringLiteral("Čakaj - pracujem"));
    }
    ~ReportNotice() { hide(); }
    ReportNotice(const ReportNotice&) = delete;
    ReportNotice& operator=(const ReportNotice&) = delete;

    // Before a box or the preview opens.
    void hide()
    {
        if (auto& notice = pr::core::oInfOznam())
            notice->hide();
    }
};

} // namespace pr::budget
