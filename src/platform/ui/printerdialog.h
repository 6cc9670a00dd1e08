#pragma once
// The program's own print dialog: which printer, how many copies, which
// pages. Qt's print dialog on Linux lists the home folder for its
// print-to-file chooser as soon as it is made, reading each file there to
// tell its kind; on Linux that drops the process's locks on any database
// file among them. A PDF is made by "Uložiť ako PDF" instead, through the
// program's own file dialog.

#include <QDialog>

class QComboBox;
class QLabel;
class QPrinter;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace pr::ui {

class PrinterDialog : public QDialog {
    Q_OBJECT
public:
    // `pageCount` bounds the page range; 0 when it is not known in advance.
    PrinterDialog(QPrinter* printer, int pageCount, QWidget* owner = nullptr);
    ~PrinterDialog() override;

    // Sets the printer's name, copies and page range from the dialog.
    void applyTo(QPrinter* printer) const;

    // The modal dialog over `owner`: true when the user chose to print,
    // and the printer is then set up.
    static bool choose(QPrinter* printer, int pageCount, QWidget* owner);

private:
    void updateRange();

    QComboBox* m_printers = nullptr;
    QLabel* m_noPrinter = nullptr;
    QSpinBox* m_copies = nullptr;
    QRadioButton* m_all = nullptr;
    QRadioButton* m_range = nullptr;
    QSpinBox* m_from = nullptr;
    QSpinBox* m_to = nullptr;
    QPushButton* m_print = nullptr;
};

} // namespace pr::ui
