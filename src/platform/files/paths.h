#pragma once
// Windows paths of the old installations (C:\BELVAN, c:\tlac, …) on a Linux
// disk. A drive letter becomes a folder under the drive root; names are
// matched ignoring case because the settings and the tables spell the same
// folder in several ways and Windows never cared.

#include <QString>
#include <QStringView>

namespace pr::files {

// Folder that holds one sub-folder per drive letter ("c", "d", …):
// PR_DRIVE_ROOT when set, else <generic data location>/progrozpocet/drives.
QString driveRoot();

// "X:\a\b" or "X:/a/b" -> <driveRoot>/x/a/b, each existing component taken
// with the spelling found on disk. "\\server\share\a" -> <driveRoot>/unc/server/share/a.
// A POSIX path stays as it is when it exists, otherwise it is resolved the
// same way. A path without drive ("\rozp3r\x.rpt", "rozp3r\x.rpt") comes back
// relative with "/" separators ("rozp3r/x.rpt") for joinPath.
QString toLocalPath(QStringView path);

// base + relative, both Windows or POSIX, mapped with toLocalPath. A leading
// separator of the relative part only separates; a relative part with a drive
// letter stands on its own.
QString joinPath(QStringView base, QStringView relative);

// True for "X:…", "\\…" and "/…".
bool isAbsoluteWindowsOrPosix(QStringView path);

// Maps the path and creates the folder with its parents; true when the folder exists afterwards.
bool ensureFolder(QStringView path);

} // namespace pr::files
