/*
 * Builds a modal dialog for choosing the printer, the number of copies and the page range, and
 * writes the choice into a QPrinter only when the user accepts. The constructor presets the
 * widgets from the printer. applyTo copies them back. choose wraps the two around exec and watches
 * for the owner closing the dialog.
 */
#include "platform/ui/printerdialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace pr::ui {

namespace {

// Upper page bound used when the caller gives no page count.
constexpr int kMaxPages = 99999;

} // namespace

PrinterDialog::PrinterDialog(QPrinter* printer, int pageCount, QWidget* owner) : QDialog(owner)
{
    setWindowTitle(QStringLiteral("Tlač"));
    // A pageCount of 0 or less lets the range run from 1 to 99999.
    const int lastPage = pageCount > 0 ? pageCount : kMaxPages;

    m_printers = new QComboBox(this);
    m_printers->setObjectName(QStringLiteral("TLACIAREN"));
    const QStringList names = QPrinterInfo::availablePrinterNames();
    m_printers->addItems(names);
    const QString preferred = printer->printerName().isEmpty() ? QPrinterInfo::defaultPrinterName()
                                                               : printer->printerName();
    // A name that is not among the installed printers leaves the first entry selected.
    if (const int at = int(names.indexOf(preferred)); at >= 0)
        m_printers->setCurrentIndex(at);
    m_noPrinter = new QLabel(QStringLiteral("Nie je nainštalovaná žiadna tlačiareň."), this);
    m_noPrinter->setObjectName(QStringLiteral("BEZTLACIARNE"));
    // With no printer installed the label shows and the Print button below is disabled, so an
    // empty printer name is never accepted through it.
    m_noPrinter->setVisible(names.isEmpty());

    m_copies = new QSpinBox(this);
    m_copies->setObjectName(QStringLiteral("KOPIE"));
    m_copies->setRange(1, 999);
    // A copy count below 1 in the printer is shown as 1.
    m_copies->setValue(std::max(1, printer->copyCount()));

    auto* pages = new QGroupBox(QStringLiteral("Strany"), this);
    m_all = new QRadioButton(QStringLiteral("Všetky"), pages);
    m_all->setObjectName(QStringLiteral("VSETKY"));
    m_range = new QRadioButton(QStringLiteral("Od"), pages);
    m_range->setObjectName(QStringLiteral("ROZSAH"));
    m_from = new QSpinBox(pages);
    m_from->setObjectName(QStringLiteral("OD"));
    m_to = new QSpinBox(pages);
    m_to->setObjectName(QStringLiteral("DO"));
    for (QSpinBox* box : {m_from, m_to})
        box->setRange(1, lastPage);
    m_from->setValue(1);
    m_to->setValue(lastPage);
    m_all->setChecked(true);
    auto* rangeRow = new QHBoxLayout;
    rangeRow->addWidget(m_range);
    rangeRow->addWidget(m_from);
    rangeRow->addWidget(new QLabel(QStringLiteral("do"), pages));
    rangeRow->addWidget(m_to);
    rangeRow->addStretch();
    auto* pagesLayout = new QVBoxLayout(pages);
    pagesLayout->addWidget(m_all);
    pagesLayout->addLayout(rangeRow);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Tlačiareň:"), m_printers);
    form->addRow(QString(), m_noPrinter);
    form->addRow(QStringLiteral("Počet kópií:"), m_copies);

    auto* buttons = new QDialogButtonBox(this);
    m_print = buttons->addButton(QStringLiteral("Tlačiť"), QDialogButtonBox::AcceptRole);
    m_print->setObjectName(QStringLiteral("BTNOK"));
    m_print->setEnabled(!names.isEmpty());
    QPushButton* cancel = buttons->addButton(QStringLiteral("Zrušiť"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("BTNCANCEL"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(pages);
    layout->addWidget(buttons);

    connect(m_range, &QRadioButton::toggled, this, &PrinterDialog::updateRange);
    // The range never runs backwards.
    connect(m_from, &QSpinBox::valueChanged, this, [this](int from) { m_to->setMinimum(from); });
    // Sets the enabled state of the spin boxes for the preset "all pages" choice, since the
    // toggled connection only sees later changes.
    updateRange();
}

PrinterDialog::~PrinterDialog() = default;

void PrinterDialog::updateRange()
{
    m_from->setEnabled(m_range->isChecked());
    m_to->setEnabled(m_range->isChecked());
}

void PrinterDialog::applyTo(QPrinter* printer) const
{
    // Native format and an empty output file name send the job to the printer and not to a file an
    // earlier setting may have chosen.
    printer->setOutputFormat(QPrinter::NativeFormat);
    printer->setOutputFileName(QString());
    printer->setPrinterName(m_printers->currentText());
    printer->setCopyCount(m_copies->value());
    if (m_range->isChecked()) {
        printer->setPrintRange(QPrinter::PageRange);
        printer->setFromTo(m_from->value(), m_to->value());
    } else {
        printer->setPrintRange(QPrinter::AllPages);
        // From and to of 0 clear an earlier range; Qt reads 0, 0 as every page.
        printer->setFromTo(0, 0);
    }
}

bool PrinterDialog::choose(QPrinter* printer, int pageCount, QWidget* owner)
{
    // Parented to the owner, which may close while the dialog runs.
    QPointer<PrinterDialog> dialog = new PrinterDialog(printer, pageCount, owner);
    // If the owner closes during exec, it deletes the dialog as its child. The guarded pointer
    // then turns null, and the result counts as cancelled.
    const bool accepted = dialog->exec() == QDialog::Accepted && dialog;
    if (accepted)
        dialog->applyTo(printer);
    // Deleting a null pointer does nothing, so this line serves both outcomes.
    delete dialog.data();
    return accepted;
}

} // namespace pr::ui
