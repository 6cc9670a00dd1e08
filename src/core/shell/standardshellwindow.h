#pragma once
// The program's main frame: an MDI window holding every other window, with
// the clock in the status bar, the main menu and toolbar, the application
// icon and a caption naming the user, the version and the three locks.

#include <QMainWindow>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class QLabel;
class QMdiArea;
class QPrinter;
class QTimer;

namespace pr::ui { class CommandRouter; }

namespace pr::core {

class EMPTYSHELLMENU;
struct UserInfo;

// The caption NAPLN_CAPTION sets, from the settings given.
QString shellCaption(const UserInfo& info);

class STANDARDSHELLWINDOW : public QMainWindow {
    Q_OBJECT
public:
    // Builds the frame (status-bar clock, menu, toolbar, icon, caption,
    // printer); the caller shows it.
    explicit STANDARDSHELLWINDOW(QWidget* parent = nullptr);
    ~STANDARDSHELLWINDOW() override;

    // Creates the start window for STARTWINDOW(); set by the application.
    using StartWindowFactory = std::function<QWidget*(STANDARDSHELLWINDOW*)>;
    void setStartWindowFactory(StartWindowFactory factory);

    // Opens the set-up dialog of the shell's printer. The default shows a
    // modal page set-up dialog; tests put a recorder in its place. The
    // printer passed is the shell's own, the same on every call.
    using PrinterSetup = std::function<void(QPrinter* printer, QWidget* owner)>;
    void setPrinterSetup(PrinterSetup setup);
    QPrinter* printer() const;

    QMdiArea* mdiArea() const { return m_mdi; }
    pr::ui::CommandRouter* commandRouter() const { return m_router; }
    EMPTYSHELLMENU* shellMenu() const { return m_menu; }
    QLabel* clock() const { return m_clock; }
    // The start window last opened; null until STARTWINDOW() and once it is gone.
    QWidget* startWindow() const { return m_startWindow; }

public Q_SLOTS:
    // Closes the shell; its child windows are closed first.
    void FILEEXIT();
    void FILEPRINTERSETUP();
    void WINDOWCASCADE();
    void WINDOWTILE();
    // Rebuilds the caption from aUserInfo().
    void NAPLN_CAPTION();
    // Opens the start window, or gives the focus to the one that is open.
    void STARTWINDOW();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void showTime();

    struct Printing;
    std::unique_ptr<Printing> m_printing;
    QMdiArea* m_mdi = nullptr;
    pr::ui::CommandRouter* m_router = nullptr;
    EMPTYSHELLMENU* m_menu = nullptr;
    QLabel* m_clock = nullptr;
    QTimer* m_clockTimer = nullptr;
    QPointer<QWidget> m_startWindow;
    StartWindowFactory m_startWindowFactory;
    PrinterSetup m_printerSetup;
};

} // namespace pr::core
