#pragma once
// What a text editor holds. The time Qt needs to build and lay out a
// document grows with its lines, characters and changes of format, with the
// square of the longest stretch in which it cannot break a line, and with
// every face, size and style in use beyond the few font engines it keeps;
// a file past these limits would hold the window for long. A loaded file is
// measured before the editor's document is touched and refused with a
// message naming the limit it passes.

#include <QString>
#include <QStringView>

namespace pr::richtext {

class RichContent;

// Paragraphs and line breaks inside them (the lines of the plain text).
inline constexpr qsizetype kMaxLines = 100000;
inline constexpr qsizetype kMaxCharacters = 500000;
// Places where the next character has another format than the one before.
inline constexpr qsizetype kMaxFormatChanges = 100000;
// Fonts that differ in face, size, weight or slant.
inline constexpr qsizetype kMaxFonts = 200;
// Characters without a place to break the line (a "word").
inline constexpr qsizetype kMaxUnbroken = 1000;

struct TextShape {
    qsizetype lines = 1;
    qsizetype characters = 0;
    qsizetype formatChanges = 0;
    qsizetype fonts = 1;
    qsizetype longestUnbroken = 0;
};

// A plain text whose lines end in CR LF, LF or CR.
TextShape measurePlainText(QStringView text);
TextShape measureRichContent(const RichContent& content);

// True when the text of the file `path` is within every limit; otherwise
// *error (when given) names the file and the first limit passed: "Súbor
// <path> má 100001 riadkov, najviac môže mať 100000."
bool withinLimits(const TextShape& shape, const QString& path, QString* error);

} // namespace pr::richtext
