/*
 * Turns a laid-out ReportDocument into drawing on a paged device. Callers first set the sheet with
 * preparePage (A4, the document's orientation, no margins). paintPage then draws one page's items,
 * scaling their boxes from tenths of a millimetre to the device's dots. printReport and writePdf
 * both run this over a run of pages, starting a new sheet before every page but the first. The PDF
 * is built in a memory buffer and only then written to disk.
 */
#include "platform/report/reportpainter.h"

#include "platform/report/reportlayout.h"

#include "platform/text/filebytes.h"

#include <QBuffer>
#include <QFont>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

#include <algorithm>
#include <memory>

namespace pr::report {

namespace {

// Text is always vertically centred in its box and drawn as one line; any alignment other than
// Right or Center falls back to left.
int flagsOf(Align align)
{
    const int horizontal = align == Align::Right ? Qt::AlignRight : align == Align::Center ? Qt::AlignHCenter
                                                                                           : Qt::AlignLeft;
    return horizontal | Qt::AlignVCenter | Qt::TextSingleLine;
}

// Pages `first` to `last` (from 0), each on a sheet of its own.
bool paintPages(const ReportDocument& doc, QPagedPaintDevice& device, QPainter& painter, double dpi, int first,
                int last)
{
    // If last is below first (a document with no pages gives last -1), nothing is drawn and true
    // comes back; a newPage that fails stops the run with false.
    for (int i = first; i <= last; ++i) {
        if (i > first && !device.newPage())
            return false;
        paintPage(painter, doc, i, dpi);
    }
    return true;
}

bool paintAll(const ReportDocument& doc, QPagedPaintDevice& device, QPainter& painter, double dpi)
{
    return paintPages(doc, device, painter, dpi, 0, doc.pageCount() - 1);
}

} // namespace

void preparePage(QPagedPaintDevice& device, const ReportDocument& doc)
{
    device.setPageLayout(QPageLayout(QPageSize(QPageSize::A4),
                                     doc.page.landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                                     QMarginsF(0, 0, 0, 0)));
}

void paintPage(QPainter& painter, const ReportDocument& doc, int index, double dpi)
{
    // An index outside the document draws nothing and reports nothing.
    if (index < 0 || index >= doc.pageCount())
        return;
    const double scale = dpi / 254.0;   // device dots per tenth of a millimetre
    // At 600 dpi the scale is about 2.36, so a box 100 units (10 mm) wide covers about 236 dots.
    auto rect = [scale](const QRect& r) {
        return QRectF(r.x() * scale, r.y() * scale, r.width() * scale, r.height() * scale);
    };
    // Fonts are built afresh from the document's list on every call; text items refer to them by
    // index.
    QList<QFont> fonts;
    for (const FontDef& f : doc.fonts)
        fonts << reportFont(f);
    // -1 matches no index, so the first text item with a listed font sets it; later ones switch
    // only when the index changes, and an index past the list keeps whatever font was last set.
    int currentFont = -1;
    painter.setPen(Qt::black);
    painter.setBrush(Qt::NoBrush);
    for (const LayoutItem& item : doc.pages.at(index).items) {
        switch (item.kind) {
        case LayoutItem::Kind::Text:
            if (item.font != currentFont && item.font < fonts.size()) {
                painter.setFont(fonts.at(item.font));
                currentFont = item.font;
            }
            if (!item.text.contains(QLatin1Char('\n'))) {
                painter.drawText(rect(item.box), flagsOf(item.align), item.text);
                break;
            }
            {
                // A wrapped text: each line in its own slot of the box, as a
                // single line of that height would stand.
                const QStringList lines = item.text.split(QLatin1Char('\n'));
                const int slot = item.box.height() / int(lines.size());
                for (qsizetype l = 0; l < lines.size(); ++l)
                    painter.drawText(rect(QRect(item.box.x(), item.box.y() + int(l) * slot, item.box.width(), slot)),
                                     flagsOf(item.align), lines.at(l));
            }
            break;
        case LayoutItem::Kind::Line:
        case LayoutItem::Kind::Rect: {
            QPen pen(Qt::black);
            // Pen widths are in the same tenths of a millimetre as the boxes.
            pen.setWidthF(item.pen * scale);
            painter.setPen(pen);
            const QRectF r = rect(item.box);
            // A line runs from the box's top-left corner by its width and height, so those two act
            // as the offset to the far end.
            if (item.kind == LayoutItem::Kind::Line)
                painter.drawLine(r.topLeft(), r.topLeft() + QPointF(r.width(), r.height()));
            else
                painter.drawRect(r);
            // The pen goes back to plain black so text drawn after a line or frame does not keep
            // its width.
            painter.setPen(Qt::black);
            break;
        }
        }
    }
}

bool printReport(const ReportDocument& doc, QPrinter& printer)
{
    // Full-page mode puts the painter's origin at the sheet's corner, which paintPage's
    // coordinates assume.
    printer.setFullPage(true);
    preparePage(printer, doc);
    int first = 0;
    int last = doc.pageCount() - 1;
    // The printer counts pages from 1; the range is shifted to count from 0 and cut at the
    // document's last page, so a start past the end prints nothing.
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        first = printer.fromPage() - 1;
        last = std::min(last, printer.toPage() - 1);
    }
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    const bool ok = paintPages(doc, printer, painter, printer.resolution(), first, last);
    painter.end();
    return ok;
}

bool writePdf(const ReportDocument& doc, const QString& path, const QString& title, QString* error)
{
    // Made in memory, then written beside the target and renamed over it
    // (every write checked): a failed save leaves the old file as it was.
    // QPdfWriter does not tell a write that failed on its device.
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    auto writer = std::make_unique<QPdfWriter>(&pdf);
    // The resolution set here is read back below as the dpi for the scale.
    writer->setResolution(600);
    writer->setTitle(title);
    writer->setCreator(QStringLiteral("Programový rozpočet"));
    preparePage(*writer, doc);
    QPainter painter;
    bool ok = painter.begin(writer.get());
    ok = ok && paintAll(doc, *writer, painter, writer->resolution());
    painter.end();
    writer.reset();
    // A painter that would not begin or a page that would not start ends here, before the target
    // file is touched.
    if (!ok) {
        if (error)
            *error = QStringLiteral("Súbor %1 sa nedá zapísať.").arg(path);
        return false;
    }
    return pr::text::writeFileAtomically(path, pdf.data(), error);
}

} // namespace pr::report
