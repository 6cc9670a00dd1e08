#pragma once
// Driving modal dialogs in GUI tests: type as a user types, and act on a
// dialog once its modal loop shows it.

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>

// Key clicks as the user types them; letters outside Latin-1 go as key
// events carrying their text, which keyClicks cannot send.
inline void typeInto(QWidget* widget, const QString& text)
{
    for (const QChar c : text) {
        if (c.unicode() < 128)
            QTest::keyClicks(widget, QString(c));
        else
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

template <class W>
W* control(QWidget& dialog, const char* name)
{
    W* w = dialog.findChild<W*>(QLatin1String(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
}

// Acts on the first dialog of type D that a modal loop shows. A dialog the
// action leaves open is closed as a failure, so a fault cannot hang the run.
template <class D>
class WhenDialogShows {
public:
    explicit WhenDialogShows(std::function<void(D&)> act) : act_(std::move(act))
    {
        QObject::connect(&timer_, &QTimer::timeout, [this] { poll(); });
        timer_.start(0);
    }
    bool acted() const { return acted_; }

private:
    void poll()
    {
        QPointer<D> dialog = qobject_cast<D*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        timer_.stop();
        acted_ = true;
        act_(*dialog);
        if (dialog && dialog->isVisible()) {
            ADD_FAILURE() << "the dialog stayed open";
            dialog->reject();
        }
    }

    std::function<void(D&)> act_;
    QTimer timer_;
    bool acted_ = false;
};
