#pragma once
// Opening a file in the program the desktop associates with it (the word
// processor for .RTF and .DOCX, the text editor for .TXT). Never through a
// shell: the file name goes to the desktop's opener as one argument. Tests
// replace the service with a scripted one that records the files it was
// asked to open.

#include "platform/ui/desktopassociations.h"

#include <QList>
#include <QObject>
#include <QQueue>
#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

namespace pr::ui {

class DesktopService {
public:
    // Run once, later, when the program the file was handed to failed.
    using OpenFailed = std::function<void()>;

    virtual ~DesktopService() = default;
    // Hands the file to the desktop without waiting for its program. False
    // when nothing could open it; otherwise `failed` (may be empty) runs
    // once, from the event loop, should the desktop's opener fail after all.
    virtual bool openFile(const QString& path, OpenFailed failed) = 0;
};

// The installed service; a QtDesktopService unless something else was installed.
DesktopService& desktop();
// nullptr restores the default service. The caller keeps ownership.
void setDesktopService(DesktopService* service);

// On a freedesktop.org desktop the file goes to the desktop's opener
// (xdg-open), a process of this service's own that it watches without
// waiting for it: an opener that cannot start, crashes or ends with another
// status than 0 has failed. A file of a kind no program is associated with
// is not handed over at all. Elsewhere QDesktopServices::openUrl, unwatched.
class QtDesktopService final : public QObject, public DesktopService {
    Q_OBJECT
public:
    explicit QtDesktopService(DesktopAssociations::Folders folders = DesktopAssociations::sessionFolders());
    bool openFile(const QString& path, OpenFailed failed) override;

Q_SIGNALS:
    // The opener of `path` has ended; `opened` false when it failed.
    void openerEnded(const QString& path, bool opened);

private:
    void watchOpener(const QString& path, OpenFailed failed);
    void letOpenersGo();

    DesktopAssociations::Folders m_folders;
};

// The warning of a file that no program opened: its full path on this disk.
QString notOpenedText(const QString& path);

// Hands `path` to the installed service; when no program opened it, now or
// when the desktop's opener fails later, one warning box titled `caption`
// over `owner` tells the user the file's full path. True when the file was
// handed over.
bool openFileOrWarn(const QString& path, const QString& caption, QWidget* owner = nullptr);

// Stand-in for tests: records every file and answers from a queue, or with
// the default answer once the queue is empty.
class ScriptedDesktopService final : public DesktopService {
public:
    ScriptedDesktopService();            // installs itself
    ~ScriptedDesktopService() override;  // puts back the service it replaced
    ScriptedDesktopService(const ScriptedDesktopService&) = delete;
    ScriptedDesktopService& operator=(const ScriptedDesktopService&) = delete;

    bool openFile(const QString& path, OpenFailed failed) override;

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
