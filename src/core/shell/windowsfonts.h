#pragma once

namespace pr::core {

// Makes the Windows font names the windows and texts ask for resolve to
// installed look-alikes with a bold that shows: the MS Sans Serif of the
// wine fonts package (not registered with fontconfig; the login dialog's
// plain text) and the metric-compatible Liberation fonts, also for Tahoma.
void installWindowsFonts();

} // namespace pr::core
