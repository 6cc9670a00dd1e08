#pragma once
// A composed text and the fonts of its parts: the composition records where
// each heading, caption and outline line stands while it writes it, so the
// formatting never has to look for the words again (a name that contains a
// caption's words stays as it is).

#include <QList>
#include <QString>
#include <QStringView>

class QTextDocument;

namespace pr::combined {

// The face of every formatted part and of the text itself.
inline constexpr const char* kTextFace = "Tahoma";
inline constexpr int kTextSize = 10;

struct TextStyle {
    int size = kTextSize;
    bool bold = false;
    bool underline = false;

    bool operator==(const TextStyle&) const = default;
};

struct StyledRange {
    int start = 0;
    int length = 0;
    TextStyle style;

    bool operator==(const StyledRange&) const = default;
};

struct ComposedText {
    QString text;              // lines end in '\n'
    QList<StyledRange> styles; // in the order written
    // Where the view stands afterwards: this range selected and in view.
    int anchorStart = 0;
    int anchorLength = 0;

    void append(const QString& part) { text += part; }
    // Appends `part` and records its style.
    void appendStyled(const QString& part, TextStyle style);
    // Appends `part` and records it as the place to stand at afterwards.
    void appendAnchor(const QString& part, TextStyle style);
};

// The font of a formatted part: sizes 16, 14, 12, 10 and 8 keep their
// weight and underline; any other size gives 10 points, plain.
TextStyle fontRule(int size, bool bold, bool underline);

// Replaces the document's content with the text in Tahoma 10 and gives
// each recorded part its font.
void renderInto(const ComposedText& composed, QTextDocument* document);

} // namespace pr::combined
