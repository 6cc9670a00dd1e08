#pragma once
// Opening a file in the program the desktop associates with it (the word
// processor for .RTF and .DOCX, the text editor for .TXT). Never through a
// shell: the file name goes to the desktop as a URL. Tests replace the
// service with a scripted one that records the files it was asked to open.

#include "platform/ui/desktopassociations.h"

#include <QList>
#include <QQueue>
#include <QString>
#include <QStringList>

class QWidget;

namespace pr::ui {

class DesktopService {
public:
    virtual ~DesktopService() = default;
    // True when the desktop accepted the file; false when nothing could open it.
    virtual bool openFile(const QString& path) = 0;
};

// The installed service; a QtDesktopService unless something else was installed.
DesktopService& desktop();
// nullptr restores the default service. The caller keeps ownership.
void setDesktopService(DesktopService* service);

// QDesktopServices::openUrl on the local file. On a freedesktop.org
// desktop a file of a kind no program is associated with is not handed
// over: the opener would start and fail where no one sees it.
class QtDesktopService final : public DesktopService {
public:
    explicit QtDesktopService(DesktopAssociations::Folders folders = DesktopAssociations::sessionFolders());
    bool openFile(const QString& path) override;

private:
    DesktopAssociations::Folders m_folders;
};

// The warning of a file that no program opened: its full path on this disk.
QString notOpenedText(const QString& path);

// Hands `path` to the installed service; when no program opened it, a
// warning box titled `caption` over `owner` tells the user the file's full
// path. True when the file was opened.
bool openFileOrWarn(const QString& path, const QString& caption, QWidget* owner = nullptr);

// Stand-in for tests: records every file and answers from a queue, or with
// the default answer once the queue is empty.
class ScriptedDesktopService final : public DesktopService {
public:
    ScriptedDesktopService();            // installs itself
    ~ScriptedDesktopService() override;  // puts back the service it replaced
    ScriptedDesktopService(const ScriptedDesktopService&) = delete;
    ScriptedDesktopService& operator=(const ScriptedDesktopService&) = delete;

    bool openFile(const QString& path) override;

    void answer(bool opened) { m_answers.enqueue(opened); }
    void setDefaultAnswer(bool opened) { m_defaultAnswer = opened; }
    const QStringList& opened() const { return m_opened; }
    void clear();

private:
    DesktopService* m_previous = nullptr;
    QStringList m_opened;
    QQueue<bool> m_answers;
    bool m_defaultAnswer = true;
};

} // namespace pr::ui
