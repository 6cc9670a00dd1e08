/*
 * Lays out a template over its fetched section data into a ReportDocument, measuring everything in
 * tenths of a millimetre. run() walks the sections in order. For each one, runSection places group
 * footers where a group key changes, then the opening group headers, then the detail row, and
 * finally the remaining footers and the summary. place() starts a new page when a band would pass
 * bottomLimit_. newPage() first closes the previous page with its footer, then puts the page
 * header, the title on the first page, and the current section's column header. Expressions read
 * cells, variables, lookups and the page number through RowScope, which calls back into Layout.
 * Page-count placeholders are filled in after the last page exists.
 */
#include "platform/report/reportlayout.h"

#include "platform/text/picture.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QHash>
#include <QPdfWriter>

#include <cmath>

namespace pr::report {

namespace {

int tenths(double mm)
{
    // Rounds half away from zero: 12.34 mm gives 123.
    return int(std::lround(mm * 10));
}

class Layout;

// An expression's view of one row of a section (or of none) and of the
// rows its aggregates cover.
class RowScope final : public ExpressionScope {
public:
    // row_ is the row a column reads, or -1 for no row. [from_, to_) is the range of rows that
    // aggregates cover.
    RowScope(const Layout& layout, int row, int from, int to) : layout_(layout), row_(row), from_(from), to_(to) {}
    ReportValue column(const QString& name) const override;
    ReportValue variable(const QString& name) const override;
    ReportValue lookup(const QString& table, const ReportValue& key) const override;
    int page() const override;
    void forEachRow(const std::function<void(const ExpressionScope&)>& each) const override
    {
        // Each row scope keeps the same range, so the aggregates of a nested expression still
        // cover the same group.
        for (int r = from_; r < to_; ++r)
            each(RowScope(layout_, r, from_, to_));
    }

private:
    const Layout& layout_;
    int row_;
    int from_;
    int to_;
};

class Layout {
public:
    Layout(const ReportTemplate& report, const QList<SectionData>& data, const VariableValues& variables)
        : report_(report), data_(data), variables_(variables)
    {
        doc_.page = report.page;
        doc_.fonts = report.fonts;
        // Without template fonts, a single font named "normal" is added so that index 0, the
        // fallback of fontIndex, always exists.
        if (doc_.fonts.isEmpty())
            doc_.fonts << FontDef{QStringLiteral("normal")};
        // The lowest point body bands may reach. For example, a page 297 mm high with a 15 mm
        // bottom margin and a 10 mm footer gives 2720.
        bottomLimit_ = tenths(report.page.height - report.page.bottom
                              - (report.pageFooter.present ? report.pageFooter.height : 0));
        // Texts are measured as the PDF draws them: one dot a tenth of a millimetre.
        QBuffer nowhere;
        nowhere.open(QIODevice::WriteOnly);
        QPdfWriter device(&nowhere);
        // At 254 dots per inch one dot is 0.1 mm, so measured widths come out in the same units as
        // the boxes.
        device.setResolution(254);
        for (const FontDef& f : doc_.fonts)
            metrics_ << QFontMetricsF(reportFont(f), &device);
    }

    ReportDocument run()
    {
        for (qsizetype s = 0; s < report_.sections.size(); ++s) {
            section_ = int(s);
            // Each section has its own columns, so the name-to-index cache from the previous
            // section must not be reused.
            columnIndex_.clear();
            // The very first page is opened here, after section_ is set, so newPage already puts
            // this section's column header at its top.
            if (doc_.pages.isEmpty()) {
                newPage();
            } else if (section().columnHeader.present) {
                // A later section's column header opens it mid-page: never
                // alone at the foot of a page.
                const int first = rowCount() > 0 ? 0 : -1;
                keepTogether(height(section().columnHeader, noRow())
                             + (first < 0 ? 0 : openingHeight(first, 0)));
                place(section().columnHeader, noRow(), LayoutItem::Flow::KeptWithNext);
            }
            runSection();
        }
        // A template without sections still yields one page.
        if (doc_.pages.isEmpty())
            newPage();
        // Only the last page's footer is placed here; newPage() places the footers of all earlier
        // pages.
        finishPage();
        fillPageCount();
        return doc_;
    }

    // What RowScope reads.
    ReportValue cell(int row, const QString& name) const
    {
        // A row outside the data, such as the -1 of noRow() or of an empty section's summary,
        // reads as null.
        const ReportRows& rows = data_.at(section_).rows;
        if (row < 0 || row >= rows.rows.size())
            return {};
        // Column positions are cached by the name as written, misses (-1) included, so each
        // spelling is looked up only once per section.
        auto it = columnIndex_.find(name);
        if (it == columnIndex_.end())
            it = columnIndex_.insert(name, rows.columnIndex(name));
        return *it < 0 ? ReportValue() : rows.rows.at(row).at(*it);
    }
    ReportValue variable(const QString& name) const { return variables_.value(name.toLower()); }
    ReportValue lookup(const QString& table, const ReportValue& key) const
    {
        // A table name is matched in lower case and a key by its trimmed displayed text. Anything
        // missing gives a default value.
        return data_.at(section_).lookups.value(table.toLower()).value(key.display().trimmed());
    }
    // The pages built so far, which equals the 1-based number of the page being filled.
    int page() const { return int(doc_.pages.size()); }

private:
    // A band's items, placed from the band's top, and the height it takes.
    struct BandLayout {
        bool shown = false;
        int height = 0;
        QList<LayoutItem> items;
    };

    const SectionDef& section() const { return report_.sections.at(section_); }
    int rowCount() const { return int(data_.at(section_).rows.rows.size()); }
    // No current row; aggregates cover every row of the section.
    RowScope noRow() const { return RowScope(*this, -1, 0, rowCount()); }
    // Aggregates in a detail band cover only that row.
    RowScope detailScope(int r) const { return RowScope(*this, r, r, r + 1); }

    void runSection()
    {
        const QList<GroupDef>& groups = section().groups;
        const int n = rowCount();
        const int levels = int(groups.size());
        // Keys are evaluated once per row and level, so changedLevel and groupEnd compare stored
        // values instead of re-evaluating expressions.
        keys_ = QList<QList<ReportValue>>(levels);
        for (int l = 0; l < levels; ++l) {
            keys_[l].reserve(n);
            for (int r = 0; r < n; ++r)
                keys_[l] << groups.at(l).key.evaluate(detailScope(r));
        }
        QList<int> starts(levels, 0);
        for (int r = 0; r < n; ++r) {
            int changed = levels;
            if (r == 0) {
                changed = 0;
            } else {
                changed = changedLevel(r);
                // Footers close from the innermost level out to the changed one, each over its
                // rows starts[l]..r-1 with row r-1 as the current row. With two levels and a
                // level-0 change at row 5, level 1's footer comes first, then level 0's.
                for (int l = levels - 1; l >= changed; --l)
                    place(groups.at(l).footer, RowScope(*this, r - 1, starts[l], r), LayoutItem::Flow::Row);
            }
            // The group headers that open here and the row itself (with the
            // rows it keeps with) stay on one page.
            keepTogether(openingHeight(r, changed));
            // Headers open from the outermost level inward, each over its rows from r to
            // groupEnd(l, r).
            for (int l = changed; l < levels; ++l) {
                starts[l] = r;
                place(groups.at(l).header, RowScope(*this, r, r, groupEnd(l, r)), LayoutItem::Flow::KeptWithNext);
            }
            place(section().detail, detailScope(r),
                  keepsWithNext(r) ? LayoutItem::Flow::KeptWithNext : LayoutItem::Flow::Row);
        }
        // With no rows there are no groups to close, but the summary is still placed, over an
        // empty range and with row -1.
        for (int l = levels - 1; l >= 0 && n > 0; --l)
            place(groups.at(l).footer, RowScope(*this, n - 1, starts[l], n), LayoutItem::Flow::Row);
        place(section().summary, RowScope(*this, n - 1, 0, n), LayoutItem::Flow::Row);
    }

    // The outermost group level whose key changes at row r (r > 0); the
    // number of levels when none does.
    int changedLevel(int r) const
    {
        // The outermost changed level is returned, because every level inside it reopens as well.
        for (int l = 0; l < int(keys_.size()); ++l)
            if (!(keys_[l][r] == keys_[l][r - 1]))
                return l;
        return int(keys_.size());
    }

    // The row at which a group of level l that starts at `from` ends.
    int groupEnd(int l, int from) const
    {
        const int n = rowCount();
        int end = from + 1;
        for (; end < n; ++end) {
            bool same = true;
            // A later row belongs to the group only while its key matches at level l and at every
            // outer level. A level-1 group therefore also ends where level 0 changes.
            for (int k = 0; k <= l && same; ++k)
                same = keys_[k][end] == keys_[k][from];
            if (!same)
                break;
        }
        return end;
    }

    bool keepsWithNext(int r) const
    {
        const std::optional<Expression>& keep = section().detail.keepWithNext;
        return keep && keep->evaluate(detailScope(r)).truthy();
    }

    // The headers of the groups opening at row r from level `changed`, the
    // row, and the rows of the same groups it keeps with.
    int openingHeight(int r, int changed) const
    {
        const QList<GroupDef>& groups = section().groups;
        int needed = 0;
        for (int l = changed; l < int(groups.size()); ++l)
            needed += height(groups.at(l).header, RowScope(*this, r, r, groupEnd(l, r)));
        needed += height(section().detail, detailScope(r));
        // Following rows are counted only while each one keeps with the next and no group key
        // changes at that next row.
        for (int k = r; k + 1 < rowCount() && keepsWithNext(k) && changedLevel(k + 1) == int(groups.size()); ++k)
            needed += height(section().detail, detailScope(k + 1));
        return needed;
    }

    // A new page first when `needed` does not fit below the cursor but fits
    // on a new page; what a whole page cannot hold goes as it can.
    void keepTogether(int needed)
    {
        // Nothing moves when the block fits, or when the cursor is already at the top of the body,
        // where a new page would gain nothing.
        if (y_ + needed <= bottomLimit_ || y_ <= bodyTop_)
            return;
        // The top of the next page's body is estimated from the top margin, page header and column
        // header. The title is not counted because it appears on the first page only.
        int nextTop = tenths(report_.page.top) + height(report_.pageHeader, noRow());
        if (section_ >= 0)
            nextTop += height(section().columnHeader, noRow());
        // A block too tall even for a fresh page stays where it is, and place() then breaks it
        // band by band.
        if (nextTop + needed <= bottomLimit_)
            newPage();
    }

    void newPage()
    {
        if (!doc_.pages.isEmpty())
            finishPage();
        doc_.pages << LayoutPage{};
        y_ = tenths(report_.page.top);
        put(report_.pageHeader, noRow(), LayoutItem::Flow::Page, false);
        if (doc_.pages.size() == 1)
            put(report_.title, noRow(), LayoutItem::Flow::Page, true);
        // Before the first section there is no column header to put.
        if (section_ >= 0 && section_ < report_.sections.size())
            put(section().columnHeader, noRow(), LayoutItem::Flow::Page, true);
        // Records where rows begin on this page, so keepTogether can tell that the cursor has not
        // moved yet.
        bodyTop_ = y_;
    }

    void finishPage()
    {
        if (!report_.pageFooter.present)
            return;
        // The footer always goes at the bottom limit, however much of the page is filled.
        y_ = bottomLimit_;
        put(report_.pageFooter, noRow(), LayoutItem::Flow::Page, false);
    }

    // A band at the cursor, on a new page when it does not fit.
    void place(const BandDef& band, const RowScope& scope, LayoutItem::Flow flow)
    {
        BandLayout laid = build(band, scope, true);
        if (!laid.shown)
            return;
        if (y_ + laid.height > bottomLimit_) {
            newPage();
            // After the break, page() fields evaluate to the new page's number. The band is
            // appended even if it is still taller than the free space.
            laid = build(band, scope, true);   // its page number may show
        }
        append(laid, flow);
    }

    // Puts a band with no fit check; this is used for page furniture. Without wrapping, a text
    // keeps its box height.
    void put(const BandDef& band, const RowScope& scope, LayoutItem::Flow flow, bool wraps)
    {
        const BandLayout laid = build(band, scope, wraps);
        if (laid.shown)
            append(laid, flow);
    }

    void append(const BandLayout& laid, LayoutItem::Flow flow)
    {
        LayoutPage& page = doc_.pages.last();
        for (LayoutItem item : laid.items) {
            // Item boxes are relative to the band's top, so they are moved down to the cursor.
            item.box.translate(0, y_);
            item.flow = flow;
            page.items << item;
        }
        y_ += laid.height;
    }

    // The height a band takes for that row; 0 when it does not show.
    int height(const BandDef& band, const RowScope& scope) const
    {
        // Builds the whole band, wrapping included, so the height equals what place() would add;
        // it is 0 when the band is hidden.
        return build(band, scope, true).height;
    }

    bool shows(const BandDef& band, const RowScope& scope) const
    {
        // A band without a visibility expression shows whenever it is present.
        return band.present && (!band.visible || band.visible->evaluate(scope).truthy());
    }

    BandLayout build(const BandDef& band, const RowScope& scope, bool wraps) const
    {
        BandLayout laid;
        if (!shows(band, scope))
            return laid;
        laid.shown = true;
        // The band keeps at least its declared height; wrapped texts can only make it taller.
        laid.height = tenths(band.height);
        const int left = tenths(report_.page.left);
        for (const ItemDef& def : band.items) {
            LayoutItem item;
            // x is shifted by the left margin, while y stays relative to the band.
            item.box = QRect(left + tenths(def.x), tenths(def.y), tenths(def.w), tenths(def.h));
            item.align = def.align;
            // Pens thinner than a tenth of a millimetre are drawn a tenth wide.
            item.pen = std::max(1, tenths(def.penWidth));
            // An unknown font name falls back to font 0.
            item.font = fontIndex(def.font);
            switch (def.kind) {
            case ItemDef::Kind::Line:
                item.kind = LayoutItem::Kind::Line;
                break;
            case ItemDef::Kind::Rect:
                item.kind = LayoutItem::Kind::Rect;
                break;
            case ItemDef::Kind::Text:
                item.text = def.text;
                break;
            case ItemDef::Kind::Field:
                item.text = fieldText(def, scope);
                if (item.text.isEmpty())
                    continue;
                break;
            }
            if (wraps && item.kind == LayoutItem::Kind::Text) {
                const int lines = wrapToWidth(item);
                if (lines > 1) {
                    // Each line takes the box's original height. For example, a box at y 10 and 50
                    // high holding 3 lines becomes 150 high with bottom 159, so the band grows to
                    // at least 160.
                    item.box.setHeight(item.box.height() * lines);
                    laid.height = std::max(laid.height, item.box.bottom() + 1);
                }
            }
            laid.items << item;
        }
        return laid;
    }

    // A text wider than its box broken at blanks into lines that fit (a
    // word longer than the box keeps a line of its own); the number of lines.
    int wrapToWidth(LayoutItem& item) const
    {
        const QFontMetricsF& m = metrics_.at(item.font);
        const double width = item.box.width();
        const QString text = item.text.trimmed();
        // When even characters of the widest advance would fit, the text is not measured at all.
        if (text.size() * m.maxWidth() <= width || m.horizontalAdvance(text) <= width)
            return 1;
        // Texts are broken at spaces only, and runs of spaces collapse into one.
        const QStringList words = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        QStringList lines;
        QString line;
        for (const QString& word : words) {
            const QString longer = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
            // The first word of each line is taken even if it alone is wider than the box.
            if (line.isEmpty() || m.horizontalAdvance(longer) <= width) {
                line = longer;
            } else {
                lines << line;
                line = word;
            }
        }
        lines << line;
        item.text = lines.join(QLatin1Char('\n'));
        return int(lines.size());
    }

    QString fieldText(const ItemDef& def, const RowScope& scope) const
    {
        const ReportValue value = def.expr->evaluate(scope);
        // A value that is not text and has a zero amount prints nothing when blankZero is set.
        if (def.blankZero && value.amount().isZero() && value.kind() != ReportValue::Kind::Text)
            return {};
        if (def.picture.isEmpty() || value.isNull())
            return value.display();
        // A Picture is built once per distinct picture text and reused for every later field that
        // uses it.
        auto it = pictures_.find(def.picture);
        if (it == pictures_.end())
            it = pictures_.insert(def.picture, pr::text::Picture(def.picture));
        return it->format(value.amount());
    }

    int fontIndex(const QString& name) const
    {
        for (qsizetype i = 0; i < doc_.fonts.size(); ++i)
            if (doc_.fonts.at(i).name == name)
                return int(i);
        return 0;
    }

    void fillPageCount()
    {
        const QString mark = pageCountMark();
        const QString count = QString::number(doc_.pages.size());
        for (LayoutPage& page : doc_.pages)
            for (LayoutItem& item : page.items)
                if (item.text.contains(mark))
                    item.text.replace(mark, count);
    }

    const ReportTemplate& report_;
    const QList<SectionData>& data_;
    const VariableValues& variables_;
    ReportDocument doc_;
    int section_ = -1;
    int y_ = 0;
    int bodyTop_ = 0;
    int bottomLimit_ = 0;
    QList<QList<ReportValue>> keys_;   // the group keys of the section's rows, by level
    // These caches are mutable because cell() and fieldText() are const and are called through
    // RowScope.
    mutable QHash<QString, int> columnIndex_;
    mutable QHash<QString, pr::text::Picture> pictures_;
    QList<QFontMetricsF> metrics_;
};

ReportValue RowScope::column(const QString& name) const
{
    return layout_.cell(row_, name);
}
ReportValue RowScope::variable(const QString& name) const
{
    return layout_.variable(name);
}
ReportValue RowScope::lookup(const QString& table, const ReportValue& key) const
{
    return layout_.lookup(table, key);
}
int RowScope::page() const
{
    return layout_.page();
}

} // namespace

QFont reportFont(const FontDef& def)
{
    QFont font(def.family);
    font.setPointSizeF(def.size);
    font.setBold(def.bold);
    font.setItalic(def.italic);
    // With kerning off, a text's measured width does not depend on pairs of adjacent letters.
    font.setKerning(false);
    return font;
}

ReportDocument layoutReport(const ReportTemplate& report, const QList<SectionData>& data,
                            const VariableValues& variables)
{
    // One Layout serves one run; run() returns a copy of the finished document.
    return Layout(report, data, variables).run();
}

} // namespace pr::report
