#pragma once
// Which programs a freedesktop.org desktop has for a file: the desktop
// entries that name the file's MIME type (or a type it derives from) and the
// associations added or removed in the mimeapps.list files. For a kind of
// file without a program the desktop's opener (xdg-open) tries whatever it
// finds, a web browser or a terminal program, so the program asks here first.

#include <QString>
#include <QStringList>

namespace pr::ui {

class DesktopAssociations {
public:
    struct Folders {
        QStringList applications;   // where desktop entries live, most important first
        QStringList configs;        // where the user's and the system's mimeapps.list live
    };
    // The folders of this session (XDG_DATA_HOME, XDG_DATA_DIRS, XDG_CONFIG_HOME, XDG_CONFIG_DIRS).
    static Folders sessionFolders();

    explicit DesktopAssociations(Folders folders = sessionFolders());

    // The desktop entry ids ("libreoffice-writer.desktop") of the programs
    // that open `path`, sorted; empty when the desktop has none.
    QStringList programsFor(const QString& path) const;

private:
    Folders m_folders;
};

} // namespace pr::ui
