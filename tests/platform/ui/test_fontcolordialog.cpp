/*
 * Checks FontColorDialog from outside: setChoice presets it, choice() and color() read it back,
 * the embedded font list and colour combo show the preset, and getFontAndColor runs it modally.
 * The helpers build a FontChoice from face, size and flags, compare two choices field by field,
 * and reach the embedded QFontDialog through its FONT child. In the modal test, the callback given
 * to WhenDialogShows is what presses the dialog's buttons, and acted() reports that it ran, so
 * each WhenDialogShows is made before the call that opens the dialog.
 */
#include "platform/ui/fontcolordialog.h"
#include "support/dialogdriver.h"
#include "support/qtprinters.h"

#include <QComboBox>
#include <QFontDialog>
#include <QPushButton>

#include <gtest/gtest.h>

using pr::ui::FontChoice;
using pr::ui::FontColorDialog;

namespace {

// Italic is never set here and stays at QFont's default, so expectSame's italic check compares two
// unset values.
FontChoice choice(const QString& face, qreal size, bool bold, bool underline, QColor color)
{
    QFont font(face);
    // The fractional setter keeps sizes such as 10.5 intact, which an integer point size would
    // round.
    font.setPointSizeF(size);
    font.setBold(bold);
    font.setUnderline(underline);
    return {font, color};
}

// Only these six properties are compared, not whole QFont equality; colour goes through rgb(),
// which is always opaque, so alpha differences are ignored.
void expectSame(const FontChoice& actual, const FontChoice& expected)
{
    EXPECT_EQ(actual.font.family(), expected.font.family());
    EXPECT_EQ(actual.font.pointSizeF(), expected.font.pointSizeF());
    EXPECT_EQ(actual.font.bold(), expected.font.bold());
    EXPECT_EQ(actual.font.italic(), expected.font.italic());
    EXPECT_EQ(actual.font.underline(), expected.font.underline());
    EXPECT_EQ(actual.color.rgb(), expected.color.rgb());
}

// Every test reaches the font list through the child named FONT, so that object name must stay.
QFontDialog* fontsOf(FontColorDialog& dialog)
{
    return control<QFontDialog>(dialog, "FONT");
}

TEST(FontColorDialog, UntouchedDialogGivesThePresetBack)
{
    // Faces the font list does not know and sizes it does not list must
    // survive an OK without a change just as they survive Cancel.
    const FontChoice presets[] = {
        choice(QStringLiteral("Liberation Sans"), 12, true, false, QColor(128, 0, 0)),
        choice(QStringLiteral("Tahoma"), 10.5, false, true, QColor(33, 65, 154)),
        choice(QStringLiteral("Microsoft Sans Serif"), 8, true, true, QColor(0, 0, 0)),
    };
    // A fresh dialog per preset keeps one preset from carrying into the next; the trace names the
    // face in any failure.
    for (const FontChoice& preset : presets) {
        FontColorDialog dialog;
        dialog.setChoice(preset);
        SCOPED_TRACE(preset.font.family().toStdString());
        expectSame(dialog.choice(), preset);
        // color() read on its own must agree with the colour inside choice().
        EXPECT_EQ(dialog.color().rgb(), preset.color.rgb());
    }
}

TEST(FontColorDialog, ShowsThePresetInTheFontListAndColourChoice)
{
    FontColorDialog dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Písmo"));
    dialog.setChoice(choice(QStringLiteral("Liberation Serif"), 14, true, true, QColor(255, 0, 0)));
    const QFont shown = fontsOf(dialog)->currentFont();
    EXPECT_EQ(shown.family(), QStringLiteral("Liberation Serif"));
    EXPECT_EQ(shown.pointSize(), 14);
    EXPECT_TRUE(shown.bold());
    EXPECT_TRUE(shown.underline());
    auto* colors = control<QComboBox>(dialog, "FONTCOLOR");
    // A colour among the named entries must select that entry, not the custom one.
    EXPECT_EQ(colors->currentText(), QStringLiteral("Červená"));

    // A colour outside the sixteen is offered as the dialog's own entry.
    dialog.setColor(QColor(219, 228, 242));
    EXPECT_EQ(colors->currentText(), QStringLiteral("Vlastná"));
    // Shown as the custom entry, color() still returns the exact value set.
    EXPECT_EQ(dialog.color(), QColor(219, 228, 242));
}

TEST(FontColorDialog, ChangesReplaceOnlyWhatTheUserChanged)
{
    FontColorDialog dialog;
    const FontChoice preset = choice(QStringLiteral("Tahoma"), 10, true, true, QColor(0, 0, 0));
    dialog.setChoice(preset);
    // The user picks a size and drops the underline; the face stays the
    // Tahoma the list does not show, and so does its weight.
    QFont picked = fontsOf(dialog)->currentFont();
    picked.setPointSize(16);
    picked.setUnderline(false);
    fontsOf(dialog)->setCurrentFont(picked);
    auto* colors = control<QComboBox>(dialog, "FONTCOLOR");
    // The entry is picked by its label, and its colour must come back as exactly 0,0,255.
    colors->setCurrentIndex(colors->findText(QStringLiteral("Modrá")));

    const FontChoice result = dialog.choice();
    // Size and underline changed, so the face must still come from the preset.
    EXPECT_EQ(result.font.family(), QStringLiteral("Tahoma"));
    EXPECT_EQ(result.font.pointSize(), 16);
    EXPECT_TRUE(result.font.bold());
    EXPECT_FALSE(result.font.underline());
    EXPECT_EQ(result.color, QColor(0, 0, 255));

    dialog.setChoice(choice(QStringLiteral("Liberation Sans"), 10, false, false, QColor(0, 0, 0)));
    // Here a different face is picked, so face, weight and size all come from the font list.
    fontsOf(dialog)->setCurrentFont(QFont(QStringLiteral("Liberation Mono"), 12, QFont::Bold));
    EXPECT_EQ(dialog.choice().font.family(), QStringLiteral("Liberation Mono"));
    EXPECT_TRUE(dialog.choice().font.bold());
    EXPECT_EQ(dialog.choice().font.pointSize(), 12);
}

TEST(FontColorDialog, ModalDialogAnswersNothingOnCancelAndTheChoiceOnOk)
{
    const FontChoice preset = choice(QStringLiteral("Liberation Sans"), 10, false, false, QColor(0, 128, 0));
    {
        WhenDialogShows<FontColorDialog> cancel([](FontColorDialog& dialog) {
            dialog.setColor(QColor(255, 255, 0));
            control<QPushButton>(dialog, "BTNCANCEL")->click();
        });
        // Cancel gives std::nullopt even though the colour was changed inside the dialog first.
        EXPECT_EQ(FontColorDialog::getFontAndColor(preset, nullptr), std::nullopt);
        EXPECT_TRUE(cancel.acted());
    }
    {
        WhenDialogShows<FontColorDialog> ok([](FontColorDialog& dialog) {
            // Checked inside the callback: the preset colour has reached the dialog before it is
            // shown.
            EXPECT_EQ(dialog.color(), QColor(0, 128, 0));
            dialog.setColor(QColor(255, 255, 0));
            control<QPushButton>(dialog, "BTNOK")->click();
        });
        const auto chosen = FontColorDialog::getFontAndColor(preset, nullptr);
        ASSERT_TRUE(chosen.has_value());
        EXPECT_EQ(chosen->color, QColor(255, 255, 0));
        EXPECT_EQ(chosen->font.family(), QStringLiteral("Liberation Sans"));
    }
}

} // namespace
