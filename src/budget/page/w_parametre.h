#pragma once
// The list parameters "Parametre": lines without a program, lines without
// an economic classification, no organisation lines, only organisation
// lines. The dialog starts from the page's options and keeps the two
// organisation options exclusive; OK writes the options into the page and
// the settings and reloads the list. The close box changes nothing.

#include <QDialog>

#include <memory>

namespace Ui { class W_PARAMETRE; }

namespace pr::budget {

class W_ROZPOCET;

class W_PARAMETRE : public QDialog {
    Q_OBJECT
public:
    explicit W_PARAMETRE(W_ROZPOCET& owner);
    ~W_PARAMETRE() override;

public Q_SLOTS:
    // A click on one of the check boxes.
    void BUTTONCLICK(const QString& controlName);
    void BTNOK();

private:
    void POSTINIT();

    std::unique_ptr<Ui::W_PARAMETRE> ui;
    W_ROZPOCET& owner_;
};

} // namespace pr::budget
