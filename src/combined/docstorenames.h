#pragma once
// Names on the document page: a document's name split at its extension,
// the checks a new name passes before a rename, and the merged document's
// name of a user.

#include <QString>
#include <QStringList>

namespace pr::combined {

// "PROGRAM_07_00_00.DOCX" -> stem "PROGRAM_07_00_00", extension ".DOCX";
// a name without a dot has no extension.
struct SplitName {
    QString stem;
    QString extension;
};
SplitName splitExtension(const QString& name);

// The new file name of a rename: the typed name without its trailing dots,
// then the old name's extension ("Rozpocet." and ".DOCX" give
// "Rozpocet.DOCX", not "Rozpocet..DOCX"). A typed name that already ends in
// that extension, in any case, keeps it as typed ("Test.docx" and ".DOCX"
// give "Test.docx", not "Test.docx.DOCX").
QString renamedFileName(const QString& typed, const QString& extension);

// Why `name` cannot be a new file name in a document folder, in Slovak;
// empty when it can. A plain name only: no path, no character a file
// system refuses, no control character, no name reserved by Windows (the
// folders are shared with Windows workstations), not hidden, not blank.
QString fileNameRefusal(const QString& name);

// The user name as it may stand in a file name: letters, digits, "-" and
// "_" kept, anything else "_"; "uzivatel" for a name with nothing left.
QString fileNameOfUser(const QString& user);

// "SpojenyDokument_<user>.DOCX".
QString mergedDocumentName(const QString& user);

// The name in `names` equal to `name` ignoring case, other than `except`;
// empty when none (a Windows workstation sees those as one file).
QString sameNameIgnoringCase(const QStringList& names, const QString& name, const QString& except = {});

} // namespace pr::combined
