#include "platform/report/reportpainter.h"

#include "platform/report/reportlayout.h"

#include <QFile>
#include <QFont>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

#include <memory>

namespace pr::report {

namespace {

int flagsOf(Align align)
{
    const int horizontal = align == Align::Right ? Qt::AlignRight : align == Align::Center ? Qt::AlignHCenter
                                                                                           : Qt::AlignLeft;
    return horizontal | Qt::AlignVCenter | Qt::TextSingleLine;
}

bool paintAll(const ReportDocument& doc, QPagedPaintDevice& device, QPainter& painter, double dpi)
{
    for (int i = 0; i < doc.pageCount(); ++i) {
        if (i > 0 && !device.newPage())
            return false;
        paintPage(painter, doc, i, dpi);
    }
    return true;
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
    if (index < 0 || index >= doc.pageCount())
        return;
    const double scale = dpi / 254.0;   // device dots per tenth of a millimetre
    auto rect = [scale](const QRect& r) {
        return QRectF(r.x() * scale, r.y() * scale, r.width() * scale, r.height() * scale);
    };
    QList<QFont> fonts;
    for (const FontDef& f : doc.fonts)
        fonts << reportFont(f);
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
            pen.setWidthF(item.pen * scale);
            painter.setPen(pen);
            const QRectF r = rect(item.box);
            if (item.kind == LayoutItem::Kind::Line)
                painter.drawLine(r.topLeft(), r.topLeft() + QPointF(r.width(), r.height()));
            else
                painter.drawRect(r);
            painter.setPen(Qt::black);
            break;
        }
        }
    }
}

bool printReport(const ReportDocument& doc, QPrinter& printer)
{
    printer.setFullPage(true);
    preparePage(printer, doc);
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    const bool ok = paintAll(doc, printer, painter, printer.resolution());
    painter.end();
    return ok;
}

bool writePdf(const ReportDocument& doc, const QString& path, const QString& title, QString* error)
{
    auto writer = std::make_unique<QPdfWriter>(path);
    writer->setResolution(600);
    writer->setTitle(title);
    writer->setCreator(QStringLiteral("Programový rozpočet"));
    preparePage(*writer, doc);
    QPainter painter;
    if (!painter.begin(writer.get())) {
        if (error)
            *error = QStringLiteral("Súbor %1 sa nedá zapísať.").arg(path);
        return false;
    }
    const bool ok = paintAll(doc, *writer, painter, writer->resolution());
    painter.end();
    writer.reset();
    if (!ok || !QFile::exists(path)) {
        if (error)
            *error = QStringLiteral("Súbor %1 sa nedá zapísať.").arg(path);
        return false;
    }
    return true;
}

} // namespace pr::report
