#pragma once
// The wait notice "Čakaj - pracujem": a small window on top that says a
// long operation is running and what it is doing. It is shown right before
// work that keeps the GUI thread busy, so it paints itself completely before
// INFO returns. Its one button only hides it. A modal box or dialog that
// opens meanwhile closes it, so the question is never hidden behind it.

#include <QDialog>
#include <QPointer>
#include <QString>

class QLabel;
class QPushButton;

namespace pr::core {

class INFOZNAM : public QDialog {
    Q_OBJECT
public:
    // Built hidden, placed at (200, 200) from the owner's corner.
    explicit INFOZNAM(QWidget* owner = nullptr);

    // Shows the notice with `first` in the middle (the time hh:mm:ss when
    // empty) and `second` in the top strip (today's date when empty).
    // Works as well on a notice closed before: it shows again.
    INFOZNAM* INFO(const QString& first = QString(), const QString& second = QString());
    // Closes the window; the object stays for a later INFO.
    void ENDDIALOG();

    QPushButton* btnExit() const { return m_btnExit; }
    QLabel* fixedText1() const { return m_fixedText1; }
    QLabel* fixedText2() const { return m_fixedText2; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

public Q_SLOTS:
    // "Koniec": hides the notice.
    void BTNEXIT();

private:
    QPushButton* m_btnExit = nullptr;
    QLabel* m_fixedText2 = nullptr;
    QLabel* m_fixedText1 = nullptr;
};

// The shared notice; empty until the start-up creates it.
QPointer<INFOZNAM>& oInfOznam();

// Shows the shared notice (when there is one) for the lifetime of the
// object, so every way out of a long operation hides it again.
class WaitNotice {
public:
    explicit WaitNotice(const QString& first, const QString& second = QString());
    ~WaitNotice();
    // Hides it before the operation ends (before its outcome is shown).
    void end();
    WaitNotice(const WaitNotice&) = delete;
    WaitNotice& operator=(const WaitNotice&) = delete;
};

} // namespace pr::core
