// The Windows font names the windows ask for resolve to installed faces
// that have the bold the captions and amount fields use (the login dialog
// alone asks for "MS Sans Serif", never bold), and the dialog fonts leave
// room above the line for the accents of Slovak capitals.

#include "core/shell/windowsfonts.h"

#include <QFont>
#include <QFontMetrics>
#include <QRawFont>
#include <gtest/gtest.h>

TEST(WindowsFonts, EveryNameTheWindowsUseHasABoldFace)
{
    pr::core::installWindowsFonts();
    for (const char* name : {"Microsoft Sans Serif", "MS Shell Dlg", "Tahoma", "Arial",
                             "Times New Roman CE", "Courier New"}) {
        QFont font(QString::fromLatin1(name), 10);
        font.setBold(true);
        // The face found, not the weight asked for: a face without bold
        // would only be smeared wider.
        const QRawFont face = QRawFont::fromFont(font);
        EXPECT_TRUE(face.styleName().contains(QStringLiteral("Bold"))) << name << " -> "
                                                                        << face.familyName().toStdString() << " "
                                                                        << face.styleName().toStdString();
    }
}

TEST(WindowsFonts, DialogFontsHoldTheAccentsOfCapitalsWithinTheirHeight)
{
    pr::core::installWindowsFonts();
    for (const char* name : {"MS Shell Dlg", "MS Shell Dlg 2", "Microsoft Sans Serif", "MS Sans Serif"}) {
        for (const bool bold : {false, true}) {
            QFont font(QString::fromLatin1(name), 8);
            font.setBold(bold);
            const QFontMetrics metrics(font);
            // A label is as high as the font; what reaches above the ascent is cut.
            EXPECT_LE(-metrics.tightBoundingRect(QStringLiteral("ČŠŽŤĎĽŇÁÉÍÓÚÝ")).top(), metrics.ascent())
                << name << (bold ? " bold" : "");
        }
    }
}
