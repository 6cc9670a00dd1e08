/*
 * Shows reports through a replaceable global viewer: reportViewer returns the installed one or
 * else a static PrintPreviewViewer. RecordingReportViewer installs itself for its lifetime and
 * restores the viewer it replaced. PrintPreviewViewer gives QPrintPreviewDialog a high-resolution
 * printer and paints the pages with printReport. It sends the dialog's Print action to
 * PrinterDialog and adds a PDF-save action to the toolbar.
 */
#include "platform/report/reportviewer.h"

#include "platform/report/reportpainter.h"
#include "platform/ui/filedialog.h"
#include "platform/ui/printerdialog.h"
#include "platform/ui/promptservice.h"

#include <QAction>
#include <QFileDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QToolBar>

namespace pr::report {

namespace {

// Null selects the default preview viewer; it is not owned here.
ReportViewer* g_viewer = nullptr;

void savePdf(const ReportDocument& doc, const QString& caption, QWidget* owner)
{
    QFileDialog dialog(owner, QStringLiteral("Uložiť ako PDF"));
    pr::ui::prepareFileDialog(dialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter(QStringLiteral("PDF (*.pdf)"));
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    // Cancelling or choosing no file returns without writing anything.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    QString error;
    if (!writePdf(doc, dialog.selectedFiles().first(), caption, &error))
        pr::ui::errorBox(QStringLiteral("Zostava"), error, owner);
}

} // namespace

ReportViewer& reportViewer()
{
    // Function-local static, created on the first call even when another viewer is installed.
    static PrintPreviewViewer preview;
    return g_viewer ? *g_viewer : preview;
}

void setReportViewer(ReportViewer* viewer)
{
    g_viewer = viewer;
}

void PrintPreviewViewer::show(const ReportDocument& doc, const QString& caption, QWidget* owner)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(caption);
    // Full-page mode puts the painting origin at the paper corner instead of inside the printer's
    // own margins.
    printer.setFullPage(true);
    preparePage(printer, doc);
    QPrintPreviewDialog dialog(&printer, owner);
    dialog.setWindowTitle(caption);
    // doc is captured by reference; the dialog only paints while exec() runs inside this call.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&doc](QPrinter* target) { printReport(doc, *target); });
    // Printing asks the program's own dialog: Qt's would list the home
    // folder for its print-to-file chooser (see PrinterDialog).
    for (QAction* action : dialog.findChildren<QAction*>()) {
        // The action is matched by the translated text "Print"; any action with another text keeps
        // its handlers.
        if (action->text() != QPrintPreviewDialog::tr("Print"))
            continue;
        // Removes the dialog's own handler for this action, so only the lambda below prints.
        QObject::disconnect(action, nullptr, &dialog, nullptr);
        QObject::connect(action, &QAction::triggered, &dialog, [&] {
            if (!pr::ui::PrinterDialog::choose(&printer, doc.pageCount(), &dialog))
                return;
            if (!printReport(doc, printer))
                pr::ui::errorBox(QStringLiteral("Zostava"), QStringLiteral("Zostavu sa nepodarilo vytlačiť."), &dialog);
            // The preview closes once PrinterDialog was accepted, also after a failed print (its
            // error box comes first).
            dialog.accept();
        });
    }
    // Without a toolbar no PDF action is added.
    if (auto* toolbar = dialog.findChild<QToolBar*>()) {
        QAction* pdf = toolbar->addAction(QStringLiteral("Uložiť ako PDF"));
        pdf->setObjectName(QStringLiteral("ULOZPDF"));
        QObject::connect(pdf, &QAction::triggered, &dialog, [&] { savePdf(doc, caption, &dialog); });
    }
    dialog.resize(1000, 760);
    dialog.exec();
}

// Remembers the viewer installed before (null for the default), so nested recorders must be
// destroyed in reverse order.
RecordingReportViewer::RecordingReportViewer() : m_previous(g_viewer)
{
    setReportViewer(this);
}

RecordingReportViewer::~RecordingReportViewer()
{
    setReportViewer(m_previous);
}

void RecordingReportViewer::show(const ReportDocument& doc, const QString& caption, QWidget* owner)
{
    // Copies the document into the list and returns at once; nothing is displayed.
    m_shown << Shown{doc, caption, owner};
}

} // namespace pr::report
