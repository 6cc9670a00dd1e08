#pragma once
// The picture shown at the very start of the program: borderless, centred,
// above all other windows, gone by itself after three seconds whatever the
// start-up is doing meanwhile (its timer fires inside dialogs and boxes too),
// and at once when a message box opens, which it would cover.

#include <QDialog>
#include <QPixmap>
#include <QPointer>
#include <QString>

class QLabel;

namespace pr::core {

class SPLASHSCREEN : public QDialog {
    Q_OBJECT
public:
    static constexpr int LifetimeMs = 3000;

    // Builds the splash without showing it. An empty version takes the
    // application's version.
    explicit SPLASHSCREEN(QWidget* owner = nullptr, const QString& version = QString());

    // Shows it centred and on top, starts its timer and lets it paint
    // before returning.
    void SHOW();

    // The picture: the program's name and the version.
    static QPixmap picture(const QSize& size, const QString& version);

public Q_SLOTS:
    // Called once by the timer: the splash goes away and is deleted.
    void TIMER();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* m_picture = nullptr;
};

// Creates the splash and shows it; the start-up's first step.
QPointer<SPLASHSCREEN> showSplash(const QString& version = QString());

} // namespace pr::core
