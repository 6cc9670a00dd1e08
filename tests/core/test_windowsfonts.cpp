// The Windows font names the windows ask for resolve to installed faces
// that have the bold the captions and amount fields use (the login dialog
// alone asks for "MS Sans Serif", never bold), and the dialog fonts leave
// room above the line for the accents of Slovak capitals.

#include "core/shell/windowsfonts.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <gtest/gtest.h>

namespace {

// How much ink a line of text in `font` lays down: a bold that only spaces
// the regular strokes wider lays down the same.
double inkOf(const QFont& font, const QString& text)
{
    const QFontMetrics metrics(font);
    QImage image(metrics.horizontalAdvance(text) + 8, metrics.height() + 8, QImage::Format_Grayscale8);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(4, 4 + metrics.ascent(), text);
    painter.end();
    double ink = 0;
    for (int y = 0; y < image.height(); ++y) {
        const uchar* line = image.constScanLine(y);
        for (int x = 0; x < image.width(); ++x)
            ink += 255 - line[x];
    }
    return ink;
}

} // namespace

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

TEST(WindowsFonts, BoldDrawsHeavierStrokesThanRegular)
{
    // Captions of the combined text (14 and 10 points bold) and the bold of
    // the editors must stand out of the plain text in the same face.
    pr::core::installWindowsFonts();
    const QString text = QStringLiteral("Zámer programu Školstvo");
    for (const char* name : {"Tahoma", "MS Shell Dlg", "Microsoft Sans Serif", "Arial", "Times New Roman CE"}) {
        for (const int points : {8, 10, 14}) {
            QFont regular(QString::fromLatin1(name), points);
            QFont bold = regular;
            bold.setBold(true);
            const double ratio = inkOf(bold, text) / inkOf(regular, text);
            EXPECT_GT(ratio, 1.2) << name << " " << points << " pt: bold has " << ratio << " times the ink";
        }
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
