#pragma once
// What every file dialog of the program shares: Qt's own dialog (never the
// desktop's, which reads files to tell their kind), and kinds and pictures
// of the listed files told by their names alone. Reading a file to find its
// kind opens and closes it; on Linux closing any descriptor of a file drops
// every lock the process holds on it, and the embedded database's locks with
// it when the dialog lists its folder.

#include <QAbstractFileIconProvider>

class QFileDialog;

namespace pr::ui {

// Pictures and kinds of the listed entries by their names: a folder, a
// drive, or a file of its suffix. Nothing is opened.
class NameOnlyIconProvider final : public QAbstractFileIconProvider {
public:
    NameOnlyIconProvider();
    QIcon icon(IconType type) const override;
    QIcon icon(const QFileInfo& info) const override;
    QString type(const QFileInfo& info) const override;

private:
    // Taken from the style once, on the GUI thread: the dialog's listing
    // asks from a thread of its own.
    QIcon m_icons[File + 1];
};

// Makes a file dialog list by names only. Call before the dialog is shown.
void prepareFileDialog(QFileDialog& dialog);

} // namespace pr::ui
