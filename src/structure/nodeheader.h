#pragma once
// The head of the goal, indicator and text editors: the codes and the year
// of the node as display-only fields, the captions of the three levels and
// the names of the node the editor was opened for.
//
// The controls keep their own names (KOD1, KOD2, KOD3, ROK, FIXEDTEXT4,
// FIXEDTEXT6, FIXEDTEXT7, TXT_PROGRAM, TXT_PODPROGRAM, TXT_PRVOK). A form
// whose .ui holds them hands them over by name; those it lacks are made
// here as its children, for the form to put in its own layout (or in the
// one makeLayout() gives). Either way they get the header's fonts, colours
// and field formats.

#include "structure/nodecodes.h"

class QGridLayout;
class QLabel;
class QWidget;

namespace pr::ui { class FieldEdit; }

namespace pr::structure {

class NodeHeader {
public:
    explicit NodeHeader(QWidget* form);

    pr::ui::FieldEdit* KOD1() const { return kod1_; }
    pr::ui::FieldEdit* KOD2() const { return kod2_; }
    pr::ui::FieldEdit* KOD3() const { return kod3_; }
    pr::ui::FieldEdit* ROK() const { return rok_; }
    QLabel* FIXEDTEXT4() const { return program_; }
    QLabel* FIXEDTEXT6() const { return subprogram_; }
    QLabel* FIXEDTEXT7() const { return element_; }
    QLabel* TXT_PROGRAM() const { return txtProgram_; }
    QLabel* TXT_PODPROGRAM() const { return txtSubprogram_; }
    QLabel* TXT_PRVOK() const { return txtElement_; }

    // A new layout with the three level rows (caption, code, name) and the
    // year at the right of the first row; the caller installs it.
    QGridLayout* makeLayout() const;

    // The codes and the year shown in the fields.
    void setCodes(const NodeKey& node, int year);
    NodeKey codes() const;
    int year() const;

    // The names of `node` in `year`: the program always; the subprogram when
    // the node has one, else its code and caption are hidden and its empty
    // name shows no coloured bar; likewise the element. Read from the
    // structure of that year, not of the working year of the moment.
    void NAPNPOPISPROGRAMU(const NodeKey& node, int year);

private:
    pr::ui::FieldEdit* kod1_;
    pr::ui::FieldEdit* kod2_;
    pr::ui::FieldEdit* kod3_;
    pr::ui::FieldEdit* rok_;
    QLabel* program_;
    QLabel* subprogram_;
    QLabel* element_;
    QLabel* txtProgram_;
    QLabel* txtSubprogram_;
    QLabel* txtElement_;
};

} // namespace pr::structure
