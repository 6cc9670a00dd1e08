#pragma once
// The two text forms of a node key (program, subprogram, element) and the
// level rule. Pure functions: no boxes, no database.
//
//  - tree code, nine characters: each number right-justified in three
//    places, a zero written as "0" ("  5 12  0"); names tree items and keys
//    the in-memory access lists;
//  - node code, seven characters: the program in three places, subprogram
//    and element in two, a zero subprogram or element written as two blanks
//    ("  512  "); stored in PR_PROGRAM.KOD and the budget lines' KODEU.

#include <QString>
#include <QStringView>

#include <optional>

namespace pr::structure {

struct NodeKey {
    int kod1 = 0;
    int kod2 = 0;
    int kod3 = 0;

    friend bool operator==(const NodeKey&, const NodeKey&) = default;
};

// One number right-justified in `width` places; a zero as two blanks when
// `zeroAsBlanks`. nullopt when its decimal text (minus sign included) is
// longer than the width.
std::optional<QString> codePart(int value, int width, bool zeroAsBlanks = false);

// The whole code, or nullopt when any number does not fit its place.
std::optional<QString> treeCodeOf(int kod1, int kod2, int kod3);
std::optional<QString> nodeCodeOf(int kod1, int kod2, int kod3);

// Numbers of a tree code: characters 1-3, 4-6 and 7-9, blanks ignored; a
// part that is no number reads as 0.
NodeKey keyOfTreeCode(QStringView treeCode);

// "1" program, "2" subprogram, "3" element; empty for codes that fit no
// level (no program, or an element without a subprogram).
QString levelOf(int kod1, int kod2, int kod3);

// Highest numbers a node may carry: the node code leaves three places to
// the program and two to the subprogram and the element.
inline constexpr int kMaxProgram = 999;
inline constexpr int kMaxSubprogram = 99;
inline constexpr int kMaxElement = 99;

// Why the numbers cannot make a node (Slovak, for the user), or empty when
// they can.
QString nodeNumbersProblem(int kod1, int kod2, int kod3);

} // namespace pr::structure
