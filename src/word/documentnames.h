#pragma once
// Which template a document is filled from and where it is written: the
// template by the node's level, the variant and the kind of document; the
// output in the program's document folder of the working year under the
// node's zero-padded codes.

#include <QString>

namespace pr::word {

enum class DocumentKind { Budget, Drawing };
enum class Level { Program, Subprogram, Element };

struct NodeCodes {
    int kod1 = 0;
    int kod2 = 0;
    int kod3 = 0;

    // Program when both lower codes are 0, subprogram when only the element
    // code is, element otherwise.
    Level level() const;
    // "5", "5.1", "5.1.12": the number of the node's own level.
    QString number() const;
    // The codes of the node's ancestor (or itself) at `level`.
    NodeCodes at(Level level) const;
    bool operator==(const NodeCodes&) const = default;
};

// "PROGRAM1", "PODPROGRAMS1C", …: variant "2" takes the joined templates of
// the subprogram and the element; the program has one.
QString templateName(DocumentKind kind, Level level, const QString& variant);

// "PRVOK_05_01_12_C.DOCX": prefix of the level, codes in two digits or more,
// "_C" for the drawing document.
QString outputFileName(DocumentKind kind, const NodeCodes& node);

// The template found in the document root <DEF_START_ADRESAR>\PR\DOC\ in
// any letter case: the .docx before a .doc of the same name.
struct TemplateChoice {
    enum class State { Docx, OnlyDoc, Missing };
    State state = State::Missing;
    QString path;   // the file found, or the .DOCX path looked for
};
TemplateChoice findTemplate(const QString& startFolder, const QString& name);

// The local path of <DEF_START_ADRESAR>\PR\DOC\<kod1>\<year>\ ending in "/".
QString outputFolder(const QString& startFolder, int kod1, int year);

} // namespace pr::word
