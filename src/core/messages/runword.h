#pragma once
// Handing a document over to the word processor: the launcher of the
// combined-text page and the document page, and the pause before it.
// The word processor is whatever the desktop opens the file with.

#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace pr::core {

// What the page keeps of the word processor it started (its Word reference,
// OWORD). While a page holds one, the launcher opens nothing more there; the
// page empties it when it is done with the document.
struct WordClient {
    QString document;     // the file handed to the desktop
    bool FINIT = false;   // the desktop accepted the file
};
using WordReference = std::optional<WordClient>;

// Whether the launcher waits first: only the combined-text page does.
enum class RunWordWait { None, BySettings };

// Opens `path` in the desktop's default word processor. With
// RunWordWait::BySettings it first waits as DEF_SECONDS says: > 0 that many
// seconds, < 0 until the user has closed a box showing the path, 0 two
// seconds. A reference that already holds a client stops it there. A file
// that does not exist is reported and leaves the reference empty. Otherwise
// the reference gets the new client; when no program opened the file the
// warning "Start MS-Word" names the file's full path. True when the file
// was handed over.
bool RUNWORD(WordReference& oword, const QString& path, QWidget* owner,
             RunWordWait wait = RunWordWait::BySettings);

// The same for a caller that keeps no reference.
bool RUNWORD(const QString& path, QWidget* owner, RunWordWait wait = RunWordWait::BySettings);

// Waits more than `seconds` seconds (one hundredth more, as the old timer
// counted). The windows keep painting, but clicks and keys wait until it is
// over, so a command cannot start again in the middle of its own pause.
// Measured on a monotonic clock, so midnight or a changed system time makes
// no difference.
void MYWAIT(double seconds);

// The waiting itself, in milliseconds; tests install a recorder so that no
// test sleeps real seconds. An empty function restores the event-loop wait.
using WaitFunction = std::function<void(qint64 msecs)>;
void setWaitFunction(WaitFunction wait);

// The event-loop wait MYWAIT uses unless replaced.
void waitResponsively(qint64 msecs);

} // namespace pr::core
