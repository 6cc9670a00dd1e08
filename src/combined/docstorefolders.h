#pragma once
// The folders of the document page and what it lists in them: the working,
// final and archive documents of one program and working year, which the
// program and all its subprograms and elements share.

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace pr::combined {

enum class DocumentList { Working, Final, Archive };

// One listed document.
struct DocumentEntry {
    QString name;        // file name without folder
    qint64 size = 0;     // bytes
    QDate date;          // last change
    QString time;        // hh:mm:ss of the last change
    QString attributes;  // "A", and "R" for a read-only file
};

struct DocumentFolders {
    QString base;       // DEF_START_ADRESAR as the settings write it
    int program = 0;
    int year = 0;

    // From the settings: DEF_START_ADRESAR, DEF_KOD1, DEF_AKT_ROK.
    static DocumentFolders current();

    // Local paths, each ending in "/": <base>/PR/DOC/<program>/<year>/ and
    // its FIN/ and ARCH/ folders; the template folder <base>/PR/DOC/.
    QString folder(DocumentList list) const;
    QString templates() const;
};

// The Word documents of a folder: files (not folders) whose extension is
// .doc or .docx in any letter case, hidden files left out, in documentOrder.
// A folder that does not exist gives nothing.
QList<DocumentEntry> listDocuments(const QString& folder);

// The three lists of a program's folders. The working folder is read once:
// its documents, and where its final and archive folders are in any letter
// case, so a large working folder is not read again for them.
struct ProgramDocuments {
    QList<DocumentEntry> working;
    QList<DocumentEntry> finals;
    QList<DocumentEntry> archive;
};
ProgramDocuments listProgramDocuments(const DocumentFolders& folders);
bool isWordDocumentName(const QString& name);

// A node document's name: PROGRAM_, PODPROGRAM_ or PRVOK_ with the three
// codes, "_C" for the drawing document, and .doc or .docx.
struct NodeDocument {
    int kod1 = 0;
    int kod2 = 0;
    int kod3 = 0;
    bool drawing = false;
};
std::optional<NodeDocument> parseNodeDocument(const QString& name);

// The order of the lists and of the merge: node documents by their codes,
// each budget document before its drawing document, then every other file
// by name.
bool documentLess(const QString& a, const QString& b);

} // namespace pr::combined
