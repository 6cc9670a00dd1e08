#include "core/shell/windowsfonts.h"

#include <QDir>
#include <QFont>
#include <QFontDatabase>

namespace pr::core {

void installWindowsFonts()
{
    const QDir wine(QStringLiteral("/usr/share/wine/fonts"));
    for (const QString& file : wine.entryList({QStringLiteral("tahoma*.ttf"), QStringLiteral("ms_sans_serif*.ttf")}, QDir::Files))
        QFontDatabase::addApplicationFont(wine.filePath(file));

    const struct {
        const char* windows;
        QStringList local;
    } substitutes[] = {
        {"MS Shell Dlg", {QStringLiteral("Tahoma"), QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans")}},
        {"MS Shell Dlg 2", {QStringLiteral("Tahoma"), QStringLiteral("Liberation Sans")}},
        {"MS Sans Serif", {QStringLiteral("Liberation Sans")}},
        // The wine "MS Sans Serif" has no bold face, which the captions and
        // amount fields set in this font ask for.
        {"Microsoft Sans Serif", {QStringLiteral("Tahoma"), QStringLiteral("Liberation Sans")}},
        {"Tahoma", {QStringLiteral("Liberation Sans")}},
        {"Arial", {QStringLiteral("Liberation Sans")}},
        {"Times New Roman", {QStringLiteral("Liberation Serif")}},
        {"Times New Roman CE", {QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif")}},
        {"Courier New", {QStringLiteral("Liberation Mono")}},
    };
    for (const auto& s : substitutes)
        QFont::insertSubstitutions(QLatin1String(s.windows), s.local);
}

} // namespace pr::core
