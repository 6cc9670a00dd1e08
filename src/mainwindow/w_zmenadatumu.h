#pragma once
// The budget date dialog: lets the user evaluate the budget lists at another
// date than the last day of the monitoring month. The date holds until the
// working year changes or the program ends; nothing is stored.

#include <QDialog>

#include <memory>

namespace Ui { class W_ZMENADATUMU; }

namespace pr::mainwindow {

class W_ZMENADATUMU : public QDialog {
    Q_OBJECT
public:
    explicit W_ZMENADATUMU(QWidget* owner = nullptr);
    ~W_ZMENADATUMU() override;

public Q_SLOTS:
    // Shows the budget date now in effect.
    void POSTINIT();
    // Takes the typed date as DEF_DATUM_ROZPOCTU and closes; an empty or
    // impossible date is refused with a message and the dialog stays open.
    void BTNOK();
    // Closes without a change.
    void BTNNAVRAT();

private:
    std::unique_ptr<Ui::W_ZMENADATUMU> ui;
};

// The menu command: shows the dialog modally over `owner`; true when a new
// date was taken.
bool ZMENADATUMUROZPOCTU(QWidget* owner);

} // namespace pr::mainwindow
