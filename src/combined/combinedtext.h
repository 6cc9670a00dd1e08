#pragma once
// The combined text of the "Komplet" page: everything the system holds of
// one node (its texts, goals with indicators and monitored values, budget
// and drawing figures and comments, each kind under its caption), the same
// for every node of a branch one after the other, and the outline of all
// programs of the working year. Entries come from the plain-text copies of
// the texts. The composition records the fonts of headings, captions and
// outline lines as it writes them.

#include "combined/composedtext.h"

#include <functional>
#include <optional>

namespace pr::structure { class C_PR_PROGRAM; }

namespace pr::combined {

class CombinedTextComposer {
public:
    // Reads through the node model's text getters and access test.
    explicit CombinedTextComposer(pr::structure::C_PR_PROGRAM& model) : model_(model) {}

    // The text of one node of the working year, formatted, standing on its
    // heading. All three codes 0 give the sections of no node, without a
    // heading.
    ComposedText node(int kod1, int kod2, int kod3);

    // The texts of the selected node (DEF_KOD1..3) and of every node below
    // it that the user may see, in code order, with the headings and main
    // captions formatted; standing at the top. nullopt after a failure,
    // which has been shown.
    std::optional<ComposedText> branch();

    // One line a program, subprogram and element of the working year that
    // the user may see, formatted by level; standing at the top. An empty
    // text for a year without nodes; nullopt after a failure, which has
    // been shown.
    std::optional<ComposedText> outline();

private:
    enum class Mode { Single, Branch };
    void appendNode(ComposedText& out, int kod1, int kod2, int kod3, Mode mode);
    void appendHeading(ComposedText& out, int kod1, int kod2, int kod3, Mode mode);
    void appendGoals(ComposedText& out, int kod1, int kod2, int kod3, Mode mode);
    void appendIndicators(ComposedText& out, int kod1, int kod2, int kod3, const QString& goalId, Mode mode);
    void appendMonitoring(ComposedText& out, int kod1, int kod2, int kod3, const QString& indicatorId, Mode mode);
    void appendBudget(ComposedText& out, int kod1, int kod2, int kod3, Mode mode);
    // Whether the signed-on user may see a node, from the grants read once.
    std::function<bool(int, int, int)> visibility();

    pr::structure::C_PR_PROGRAM& model_;
};

} // namespace pr::combined
