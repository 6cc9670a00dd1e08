#pragma once
// One budget or drawing document of one node, from the template to the
// file: the template chosen by level, variant and kind, a question before
// an existing document is made again, the content read and filled, the
// file written through a temporary name into the program's document folder
// of the working year. Every document starts from the template file anew.
// Problems are told in boxes; a document that fails is not saved.

#include "word/documentnames.h"

#include <QString>

class QWidget;

namespace pr::structure { class C_PR_PROGRAM; }

namespace pr::word {

struct DocumentRequest {
    DocumentKind kind = DocumentKind::Budget;
    QString variant = QStringLiteral("1");   // "1" stand-alone, "2" to be joined
    NodeCodes node;
    int year = 0;
};

struct DocumentOutcome {
    enum class State {
        Made,     // written to `path`
        Kept,     // the document existed and the user kept it
        Failed,   // told: no template, a .DOC template, a template fault, a write that failed
    };
    State state = State::Failed;
    QString path;
};

// The document as the settings say: DEF_START_ADRESAR, DEF_NAZOV_ORGANIZACIE,
// DEF_TRI_ROKY and DEF_CERPANIE_MES; the node and year of the request. The
// budget figures read the node in DEF_KOD1..3, which must name it.
DocumentOutcome makeDocument(const DocumentRequest& request, pr::structure::C_PR_PROGRAM& model);

} // namespace pr::word
