/*
 * Turns a laid-out report into forms a test can compare. toText writes a numbered heading for each
 * page, then one indented line per item: its kind and box as "x,y widthxheight", followed by the
 * font name, alignment letter and quoted text for a text, or by the pen width for a line or rect.
 * texts gathers only the strings of text items, in page and item order.
 */
#include "platform/report/reportdocument.h"

namespace pr::report {

namespace {

QChar alignLetter(Align a)
{
    // Any alignment other than Right or Center prints as L.
    return a == Align::Right ? QLatin1Char('R') : a == Align::Center ? QLatin1Char('C') : QLatin1Char('L');
}

QString geometry(const QRect& r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

} // namespace

QString ReportDocument::toText() const
{
    QString out;
    for (qsizetype p = 0; p < pages.size(); ++p) {
        // Pages are numbered from 1 here, although the list is indexed from 0.
        out += QStringLiteral("page %1\n").arg(p + 1);
        for (const LayoutItem& item : pages.at(p).items) {
            switch (item.kind) {
            case LayoutItem::Kind::Text:
                // fonts.value gives a default-constructed FontDef when the item's font index falls
                // outside the list, so the line is still written.
                out += QStringLiteral("  text %1 %2 %3 \"%4\"\n")
                           .arg(geometry(item.box), fonts.value(item.font).name, QString(alignLetter(item.align)),
                                item.text);
                break;
            case LayoutItem::Kind::Line:
                out += QStringLiteral("  line %1 %2\n").arg(geometry(item.box)).arg(item.pen);
                break;
            case LayoutItem::Kind::Rect:
                out += QStringLiteral("  rect %1 %2\n").arg(geometry(item.box)).arg(item.pen);
                break;
            }
        }
    }
    return out;
}

QStringList ReportDocument::texts() const
{
    QStringList out;
    for (const LayoutPage& page : pages)
        for (const LayoutItem& item : page.items)
            if (item.kind == LayoutItem::Kind::Text)
                out << item.text;
    return out;
}

} // namespace pr::report
