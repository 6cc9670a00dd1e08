#include "core/shell/windowsfonts.h"

#include <QDir>
#include <QFont>
#include <QFontDatabase>

namespace pr::core {

void installWindowsFonts()
{
    // The wine Tahoma is left out: its bold face draws the regular strokes
    // only spaced wider, so captions and bold text looked like plain text.
    // "Tahoma" goes to a substitute with a real bold instead.
    const QDir wine(QStringLiteral("/usr/share/wine/fonts"));
    for (const QString& file : wine.entryList({QStringLiteral("ms_sans_serif*.ttf")}, QDir::Files))
        QFontDatabase::addApplicationFont(wine.filePath(file));

    const struct {
        const char* windows;
        QStringList local;
    } substitutes[] = {
        // The dialog fonts in a face as wide as the Windows ones that has a
        // bold (the wine "MS Sans Serif" has none) and room above the line
        // for the háček of a capital (the wine Tahoma reserves too little,
        // so a label as high as its text would lose it).
        {"MS Shell Dlg", {QStringLiteral("Liberation Sans"), QStringLiteral("Tahoma")}},
        {"MS Shell Dlg 2", {QStringLiteral("Liberation Sans"), QStringLiteral("Tahoma")}},
        {"MS Sans Serif", {QStringLiteral("Liberation Sans")}},
        {"Microsoft Sans Serif", {QStringLiteral("Liberation Sans"), QStringLiteral("Tahoma")}},
        {"Tahoma", {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")}},
        {"Arial", {QStringLiteral("Liberation Sans")}},
        {"Times New Roman", {QStringLiteral("Liberation Serif")}},
        {"Times New Roman CE", {QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif")}},
        {"Courier New", {QStringLiteral("Liberation Mono")}},
    };
    for (const auto& s : substitutes)
        QFont::insertSubstitutions(QLatin1String(s.windows), s.local);
}

} // namespace pr::core
