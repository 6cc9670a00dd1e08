#pragma once
// Which buttons of the document page a user may press. Administrators, and
// users holding the right DOCSPOJ, work with the final and archive
// documents; the rest see only the working documents. Changing files needs
// a user who is not read-only and, for one who is not an administrator,
// sight of every node of the program (the folder holds the documents of
// all of them) and a program that is not only the path to his grants; the working documents also need a year that is not locked
// for the user. A user who may change nothing may still open.

#include <QHash>
#include <QString>

namespace pr::combined {

struct DocStoreRightsInput {
    bool administrator = false;    // DEF_PRIVILEG
    bool docspoj = false;          // DEF_DOCSPOJ
    bool readOnly = false;         // DEF_READ_ONLY
    bool yearLocked = false;       // DEF_BLOKUJ_KOMPLET
    bool seesWholeProgram = false; // every node of the program is visible, the program writable
};

// Enabled state of each button by its control name.
using DocStoreButtons = QHash<QString, bool>;
DocStoreButtons docStoreRights(const DocStoreRightsInput& input);

} // namespace pr::combined
