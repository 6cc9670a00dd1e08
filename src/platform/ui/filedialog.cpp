/*
 * Gives every file dialog Qt's non-native dialog and an icon provider that answers from QFileInfo
 * flags and suffixes. The provider builds its icon table from the application style when it is
 * constructed. Afterwards icon and type only read that table and the entry's root, folder and
 * suffix. prepareFileDialog sets the options and installs one shared provider.
 */
#include "platform/ui/filedialog.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QStyle>

#include <utility>

namespace pr::ui {

NameOnlyIconProvider::NameOnlyIconProvider()
{
    // A folder's own picture would be read from a file inside it.
    setOptions(DontUseCustomDirectoryIcons);
    // m_icons has File + 1 slots, so each IconType listed here indexes its own icon.
    const std::pair<IconType, QStyle::StandardPixmap> pictures[] = {
        {Computer, QStyle::SP_ComputerIcon}, {Desktop, QStyle::SP_DesktopIcon}, {Trashcan, QStyle::SP_TrashIcon},
        {Network, QStyle::SP_DriveNetIcon},  {Drive, QStyle::SP_DriveHDIcon},   {Folder, QStyle::SP_DirIcon},
        {File, QStyle::SP_FileIcon}};
    for (const auto& [type, picture] : pictures)
        m_icons[type] = QApplication::style()->standardIcon(picture);
}

QIcon NameOnlyIconProvider::icon(IconType type) const
{
    return m_icons[type];
}

QIcon NameOnlyIconProvider::icon(const QFileInfo& info) const
{
    if (info.isRoot())
        return icon(Drive);
    if (info.isDir())
        return icon(Folder);
    return icon(File);
}

QString NameOnlyIconProvider::type(const QFileInfo& info) const
{
    if (info.isRoot())
        return QStringLiteral("Jednotka");
    if (info.isDir())
        return QStringLiteral("Priečinok");
    const QString suffix = info.suffix();
    // "report.pdf" is shown as "Súbor PDF"; a name without a suffix is shown as "Súbor".
    return suffix.isEmpty() ? QStringLiteral("Súbor") : QStringLiteral("Súbor %1").arg(suffix.toUpper());
}

void prepareFileDialog(QFileDialog& dialog)
{
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::DontUseCustomDirectoryIcons);
    // One static provider serves every dialog and outlives each of them. It is built on the first
    // call, so it takes its icons on the thread that calls first.
    static NameOnlyIconProvider provider;
    dialog.setIconProvider(&provider);
}

} // namespace pr::ui
