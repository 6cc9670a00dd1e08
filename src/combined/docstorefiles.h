#pragma once
// The file operations of the document page, each reporting its result. A
// copy goes to a temporary file in the target folder and is renamed over the
// target, so a failed copy never leaves half a document under the target's
// name. Tests install a stand-in that fails where they want.

#include <QString>

namespace pr::combined {

class DocumentFiles {
public:
    virtual ~DocumentFiles() = default;

    virtual bool exists(const QString& path);
    virtual bool remove(const QString& path);
    // Copies `from` over `to` (replacing it).
    virtual bool copyReplacing(const QString& from, const QString& to);
    // Renames within a folder; refuses when `to` exists.
    virtual bool rename(const QString& from, const QString& to);
    // Creates the folder with its parents; true when it exists afterwards.
    virtual bool makeFolder(const QString& path);

    // The installed operations; the real ones unless a test installed others.
    static DocumentFiles& current();
    // nullptr puts the real ones back. The caller keeps ownership.
    static void install(DocumentFiles* files);
};

} // namespace pr::combined
