#pragma once
// What the layout pass makes of a report: pages of positioned items, in
// tenths of a millimetre from the page's top left corner. A test compares
// them as text; the painter draws them.

#include "platform/report/reporttemplate.h"

#include <QList>
#include <QRect>
#include <QString>

namespace pr::report {

struct LayoutItem {
    enum class Kind { Text, Line, Rect };
    // Where the item's band stands in the flow of a page: page furniture
    // (page header and footer, title, the column header atop a page), a row
    // of the body, or a row that the layout keeps on one page with the row
    // after it (a group header, a column header opening a section, a
    // detail row marked to keep with the next).
    enum class Flow { Page, Row, KeptWithNext };
    Kind kind = Kind::Text;
    QRect box;         // a line runs from box.topLeft() by (width, height)
    int font = 0;      // index into ReportDocument::fonts
    Align align = Align::Left;
    QString text;      // a text wrapped to its box has a line feed between its lines
    int pen = 2;       // line width in tenths of a millimetre
    Flow flow = Flow::Row;
};

struct LayoutPage {
    QList<LayoutItem> items;
};

struct ReportDocument {
    PageSetup page;
    QList<FontDef> fonts;
    QList<LayoutPage> pages;

    int pageCount() const { return int(pages.size()); }
    // One line per page and per item:
    //   page 1
    //     text 150,120 900x50 normal L "Mesto Horná Lúka"
    //     line 150,170 1800x0 2
    QString toText() const;
    // Every text of the report, page by page, item by item.
    QStringList texts() const;
};

} // namespace pr::report
