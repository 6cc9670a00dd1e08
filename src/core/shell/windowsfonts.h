#pragma once

namespace pr::core {

// Makes the Windows font names the windows ask for resolve to installed
// look-alikes: the Tahoma and MS Sans Serif of the wine fonts package (not
// registered with fontconfig) and the metric-compatible Liberation fonts.
void installWindowsFonts();

} // namespace pr::core
