#pragma once
// Copy of the concept budget's lines of the working year into the next year,
// started from the main window's command while the budget page is shown.

class QWidget;

namespace pr::core {

enum class ConceptCopyOutcome {
    NotPermitted,    // the user is no administrator; nothing shown
    RegularBudget,   // the working year uses the regular budget
    CountFailed,     // a count could not be read (the error was shown)
    NothingToCopy,   // the working year holds no selected line
    Declined,        // wrong or cancelled code word, or No to a question
    Failed,          // a statement or the commit was refused; rolled back
    Copied,          // committed
};

// Copies the lines the budget list condition selects for the working year
// (and the node selected in the tree) into the next year, dated 01/01 of that
// year, after the code word and the user's confirmation. Lines the next year
// already holds under the same selection may be deleted first; those it keeps
// are never copied again. One transaction on the shared connection; the
// success box comes only after its commit.
ConceptCopyOutcome KOPIAROZPOCTUROZPOCET(QWidget* owner);

} // namespace pr::core
