#pragma once
// Files the program ships (templates kept in its resources) written into an
// installation's folders where they are missing.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>

namespace pr::files {

// Writes below `folder` (a Windows or POSIX path, mapped as joinPath maps
// it) every file of `names` (relative, "/" separators) that is not there in
// any letter case; a customer's own file of that name stays. Each file is
// written whole or not at all. The written names go to `installed`; the
// first local path that could not be written goes to `failed`, and the
// others are still tried. False when one could not be written.
bool installMissingFiles(QStringView folder, const QStringList& names, QByteArray (*contentOf)(const QString&),
                         QStringList* installed = nullptr, QString* failed = nullptr);

} // namespace pr::files
