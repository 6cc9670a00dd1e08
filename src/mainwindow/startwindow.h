#pragma once
// The start window, the hub of the program, opened by the shell as its MDI
// child. For now an empty window with its Close and Info commands and the
// run-log row written when it closes.

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

namespace pr::core { class STANDARDSHELLWINDOW; }

namespace pr::mainwindow {

class STARTWINDOW : public QWidget {
    Q_OBJECT
public:
    explicit STARTWINDOW(pr::core::STANDARDSHELLWINDOW* owner);
    ~STARTWINDOW() override;

    // The text the Info command shows (the settings of the run); set by the
    // application. Without one the box is empty.
    void setInfoText(std::function<QString()> source);

    // True once the closing run-log row has been written.
    bool closingLogged() const { return m_closingLogged; }

public Q_SLOTS:
    // Closes the start window, then the shell, which ends the program.
    void FILEEXIT();
    // Information box without owner, caption "Info".
    void INFO();
    // Writes the closing run-log row, once however often the window is
    // closed; never refuses to close.
    bool QUERYCLOSE();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QPointer<pr::core::STANDARDSHELLWINDOW> m_shell;
    std::function<QString()> m_infoText;
    bool m_closingLogged = false;
};

} // namespace pr::mainwindow
