#pragma once
// Draws laid-out report pages on any paint device: the preview's printer,
// a real printer or a PDF file.

#include "platform/report/reportdocument.h"

#include <QString>

class QPainter;
class QPagedPaintDevice;
class QPrinter;

namespace pr::report {

// Sets the device to the report's paper and orientation, the whole sheet
// addressable (no margins of its own).
void preparePage(QPagedPaintDevice& device, const ReportDocument& doc);

// Draws page `index` (from 0) with the painter standing at the sheet's
// corner of a device of `dpi` dots per inch.
void paintPage(QPainter& painter, const ReportDocument& doc, int index, double dpi);

// Every page on the printer, one sheet each; only those of the printer's
// page range when it has one.
bool printReport(const ReportDocument& doc, QPrinter& printer);

// The report as a PDF file; false with a Slovak message when it cannot be written.
bool writePdf(const ReportDocument& doc, const QString& path, const QString& title, QString* error = nullptr);

} // namespace pr::report
