#pragma once
// The font dialog of the rich-text controls: face, style, size, underline
// and strike-out from Qt's font dialog, and the text colour beside them, in
// one window, as the Windows font dialog showed them.

#include <QColor>
#include <QDialog>
#include <QFont>

#include <optional>

class QComboBox;
class QFontDialog;
class QPushButton;

namespace pr::ui {

struct FontChoice {
    QFont font;
    QColor color;
};

class FontColorDialog : public QDialog {
    Q_OBJECT
public:
    explicit FontColorDialog(QWidget* owner = nullptr);
    ~FontColorDialog() override;

    // Shows `choice` in the dialog; what the user leaves untouched comes
    // back exactly as preset, also a face the font list does not know.
    void setChoice(const FontChoice& choice);
    // The preset with the user's changes.
    FontChoice choice() const;

    // Selects `color`, adding it to the list when it is not a standard one.
    void setColor(const QColor& color);
    QColor color() const;

    // The modal dialog over `owner`; nothing on Cancel.
    static std::optional<FontChoice> getFontAndColor(const FontChoice& preset, QWidget* owner);

private:
    void chooseOtherColor();
    int colorIndex(const QColor& color) const;

    QFontDialog* m_fonts = nullptr;
    QComboBox* m_colors = nullptr;
    QPushButton* m_otherColor = nullptr;
    FontChoice m_preset;
    QFont m_shown;   // what the font list made of the preset
};

} // namespace pr::ui
