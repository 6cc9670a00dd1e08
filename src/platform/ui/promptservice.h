#pragma once
// Every message box of the application goes through one service, so tests
// can replace it with a scripted one and never block on a modal box.

#include <QPointer>
#include <QString>
#include <QWidget>

namespace pr::ui {

enum class BoxIcon { None, Information, Question, Warning, Error };
enum class BoxButtons { Ok, YesNo, OkCancel, YesNoCancel };

// The callers compare with the Windows button codes, so those stay the results.
enum ButtonCode : int { IDOK = 1, IDCANCEL = 2, IDYES = 6, IDNO = 7 };

struct PromptRequest {
    QString caption;
    QString text;
    BoxIcon icon = BoxIcon::Information;
    BoxButtons buttons = BoxButtons::Ok;
    QPointer<QWidget> owner;
};

class PromptService {
public:
    virtual ~PromptService() = default;
    // Returns a ButtonCode. A box closed without one of its buttons counts as
    // IDNO for a Yes/No box and IDCANCEL for every other kind.
    virtual int showBox(const PromptRequest& request) = 0;
};

// The code a box answers when it is closed without pressing a button.
int closedBoxCode(BoxButtons buttons);

// The installed service; a QtPromptService unless something else was installed.
PromptService& prompts();
// nullptr restores the default service. The caller keeps ownership.
void setPromptService(PromptService* service);

// A modal QMessageBox over the owner (or application-modal without one).
class QtPromptService final : public PromptService {
public:
    int showBox(const PromptRequest& request) override;
};

int informationBox(const QString& caption, const QString& text, QWidget* owner = nullptr);
int errorBox(const QString& caption, const QString& text, QWidget* owner = nullptr);
int warningBox(const QString& caption, const QString& text, QWidget* owner = nullptr);
// A plain box: the text and OK, no icon.
int plainBox(const QString& caption, const QString& text, QWidget* owner = nullptr);

} // namespace pr::ui
