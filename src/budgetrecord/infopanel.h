#pragma once
// The limit-exceeded notice: a caption and a block of fixed-pitch text
// (a small aligned table of limit, budgeted total and difference) in a
// read-only edit, with one "OK". Modal; a new panel for every notice.

#include <QDialog>
#include <QString>

#include <memory>

namespace Ui {
class INFOPANEL;
}

namespace pr::budgetrecord {

class INFOPANEL : public QDialog {
    Q_OBJECT
public:
    explicit INFOPANEL(QWidget* owner);
    ~INFOPANEL() override;

    // Caption and text (lines separated by CR LF).
    void NAPLN(const QString& caption, const QString& text);
    // Shows the panel modally; returns when it is closed.
    void SHOW();
    QString text() const;

public Q_SLOTS:
    void BTNOK();

private:
    std::unique_ptr<Ui::INFOPANEL> ui;
};

// A new panel over `owner` with that caption and text, shown modally.
void showLimitPanel(QWidget* owner, const QString& caption, const QString& text);

} // namespace pr::budgetrecord
