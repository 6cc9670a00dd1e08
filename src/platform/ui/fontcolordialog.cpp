/*
 * A modal font and colour chooser that embeds Qt's font dialog as a plain widget above a colour
 * list of sixteen named colours plus custom ones. setChoice stores the preset and the font as the
 * font list resolved it. choice() starts from the preset and copies over only the attributes the
 * user changed from that resolved font, so an untouched dialog returns the preset. getFontAndColor
 * builds the dialog, runs it, reads the choice and deletes it.
 */
#include "platform/ui/fontcolordialog.h"

#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace pr::ui {

namespace {

// The sixteen colours of the Windows font dialog, in its order.
struct NamedColor {
    const char* name;
    QRgb rgb;
};
// Each entry's QColor is stored as its combo item data, which colorIndex and color() read back.
const NamedColor kColors[] = {
    {"Čierna", qRgb(0, 0, 0)},          {"Gaštanová", qRgb(128, 0, 0)},
    {"Zelená", qRgb(0, 128, 0)},        {"Olivová", qRgb(128, 128, 0)},
    {"Námornícka modrá", qRgb(0, 0, 128)}, {"Purpurová", qRgb(128, 0, 128)},
    {"Modrozelená", qRgb(0, 128, 128)}, {"Sivá", qRgb(128, 128, 128)},
    {"Strieborná", qRgb(192, 192, 192)}, {"Červená", qRgb(255, 0, 0)},
    {"Svetlozelená", qRgb(0, 255, 0)},  {"Žltá", qRgb(255, 255, 0)},
    {"Modrá", qRgb(0, 0, 255)},         {"Fuchsiová", qRgb(255, 0, 255)},
    {"Azúrová", qRgb(0, 255, 255)},     {"Biela", qRgb(255, 255, 255)},
};

QIcon swatch(const QColor& color)
{
    QPixmap pixmap(16, 12);
    pixmap.fill(color);
    QPainter painter(&pixmap);
    painter.setPen(Qt::darkGray);
    // The rectangle is shrunk by one pixel so the dark grey frame falls inside the 16x12 pixmap.
    painter.drawRect(pixmap.rect().adjusted(0, 0, -1, -1));
    return QIcon(pixmap);
}

} // namespace

FontColorDialog::FontColorDialog(QWidget* owner)
    : QDialog(owner)
{
    setObjectName(QStringLiteral("FontColorDialog"));
    setWindowTitle(QStringLiteral("Písmo"));
    setModal(true);

    // Qt's font dialog as a plain child widget: its lists and effects, our buttons.
    m_fonts = new QFontDialog(this);
    m_fonts->setObjectName(QStringLiteral("FONT"));
    m_fonts->setOptions(QFontDialog::NoButtons | QFontDialog::DontUseNativeDialog);
    // Without the Qt::Widget flag the font dialog would open as a window of its own instead of
    // sitting in the layout.
    m_fonts->setWindowFlags(Qt::Widget);
    m_fonts->setSizeGripEnabled(false);

    m_colors = new QComboBox(this);
    m_colors->setObjectName(QStringLiteral("FONTCOLOR"));
    for (const NamedColor& c : kColors)
        m_colors->addItem(swatch(QColor(c.rgb)), QString::fromUtf8(c.name), QColor(c.rgb));
    m_otherColor = new QPushButton(QStringLiteral("Iná farba..."), this);
    m_otherColor->setObjectName(QStringLiteral("OTHERCOLOR"));
    // Enter is OK's, whichever button has the focus.
    m_otherColor->setAutoDefault(false);
    connect(m_otherColor, &QPushButton::clicked, this, &FontColorDialog::chooseOtherColor);

    auto* label = new QLabel(QStringLiteral("&Farba:"), this);
    label->setBuddy(m_colors);
    auto* colorRow = new QHBoxLayout;
    colorRow->addWidget(label);
    colorRow->addWidget(m_colors, 1);
    colorRow->addWidget(m_otherColor);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("&Zrušiť"));
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("BTNOK"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("BTNCANCEL"));
    buttons->button(QDialogButtonBox::Cancel)->setAutoDefault(false);
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_fonts, 1);
    layout->addLayout(colorRow);
    layout->addWidget(buttons);

    // A new dialog starts at its own font in black.
    setChoice({font(), QColor(Qt::black)});
}

FontColorDialog::~FontColorDialog() = default;

void FontColorDialog::setChoice(const FontChoice& choice)
{
    m_preset = choice;
    m_fonts->setCurrentFont(choice.font);
    // m_shown may differ from choice.font; choice() compares against it, not against the preset.
    m_shown = m_fonts->currentFont();
    // An invalid colour falls back to black.
    setColor(choice.color.isValid() ? choice.color : QColor(Qt::black));
}

FontChoice FontColorDialog::choice() const
{
    // Only what the user changed replaces the preset: the font list may not
    // know the preset face (a Windows name resolved by substitution) or its
    // fractional size, and an untouched dialog must give the preset back.
    const QFont now = m_fonts->currentFont();
    FontChoice result = m_preset;
    QFont& f = result.font;
    if (now.family() != m_shown.family())
        f.setFamilies({now.family()});
    // A font sized in pixels reports a point size of -1, which must not replace the preset's size.
    if (now.pointSizeF() != m_shown.pointSizeF() && now.pointSizeF() > 0)
        f.setPointSizeF(now.pointSizeF());
    if (now.weight() != m_shown.weight())
        f.setWeight(now.weight());
    if (now.italic() != m_shown.italic())
        f.setItalic(now.italic());
    if (now.underline() != m_shown.underline())
        f.setUnderline(now.underline());
    if (now.strikeOut() != m_shown.strikeOut())
        f.setStrikeOut(now.strikeOut());
    result.color = color();
    return result;
}

int FontColorDialog::colorIndex(const QColor& color) const
{
    // Only the RGB values are compared, so alpha is ignored. The result is -1 when no item
    // matches.
    for (int i = 0; i < m_colors->count(); ++i)
        if (m_colors->itemData(i).value<QColor>().rgb() == color.rgb())
            return i;
    return -1;
}

void FontColorDialog::setColor(const QColor& color)
{
    int index = colorIndex(color);
    if (index < 0) {
        // A colour not yet listed is added as a custom entry. Asking again for the same colour
        // finds that entry, so no duplicate is added.
        m_colors->addItem(swatch(color), QStringLiteral("Vlastná"), color);
        index = m_colors->count() - 1;
    }
    m_colors->setCurrentIndex(index);
}

QColor FontColorDialog::color() const
{
    return m_colors->currentData().value<QColor>();
}

void FontColorDialog::chooseOtherColor()
{
    const QColor chosen = QColorDialog::getColor(color(), this, QStringLiteral("Farba"));
    // The colour dialog returns an invalid colour when cancelled, and the current colour then
    // stays.
    if (chosen.isValid())
        setColor(chosen);
}

std::optional<FontChoice> FontColorDialog::getFontAndColor(const FontChoice& preset, QWidget* owner)
{
    // The owner may close while the dialog is up and take the dialog with it.
    QPointer<FontColorDialog> dialog = new FontColorDialog(owner);
    dialog->setChoice(preset);
    const int result = dialog->exec();
    std::optional<FontChoice> chosen;
    // If the owner was deleted during exec, the QPointer is null and no choice is read. Deleting a
    // null data pointer does nothing.
    if (dialog && result == QDialog::Accepted)
        chosen = dialog->choice();
    delete dialog.data();
    return chosen;
}

} // namespace pr::ui
