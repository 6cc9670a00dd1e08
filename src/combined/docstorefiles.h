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
    // Each refuses first a path to a file of the open database (see
    // refusal()), then does its operation.
    bool remove(const QString& path);
    // Copies `from` over `to` (replacing it).
    bool copyReplacing(const QString& from, const QString& to);
    // Renames within a folder; refuses when `to` exists.
    bool rename(const QString& from, const QString& to);
    // Creates the folder with its parents; true when it exists afterwards.
    virtual bool makeFolder(const QString& path);

    // Why the last remove, copy or rename was refused before it touched a
    // file (a file of the open database), naming the file; empty otherwise.
    const QString& refusal() const { return refusal_; }
    // What to tell of a failed operation: the refusal, or else `otherwise`.
    QString failureText(const QString& otherwise) const { return refusal_.isEmpty() ? otherwise : refusal_; }

    // The installed operations; the real ones unless a test installed others.
    static DocumentFiles& current();
    // nullptr puts the real ones back. The caller keeps ownership.
    static void install(DocumentFiles* files);

protected:
    // The operations themselves, once the paths were let through.
    virtual bool removeFile(const QString& path);
    virtual bool copyFile(const QString& from, const QString& to);
    virtual bool renameFile(const QString& from, const QString& to);

private:
    // Keeps `refusal` for refusal(); true when it is empty.
    bool allowed(const QString& refusal);

    QString refusal_;
};

} // namespace pr::combined
