#include "platform/report/reportlayout.h"

#include "platform/text/picture.h"

#include <QHash>

#include <cmath>

namespace pr::report {

namespace {

int tenths(double mm)
{
    return int(std::lround(mm * 10));
}

class Layout;

// An expression's view of one row of a section (or of none) and of the
// rows its aggregates cover.
class RowScope final : public ExpressionScope {
public:
    RowScope(const Layout& layout, int row, int from, int to) : layout_(layout), row_(row), from_(from), to_(to) {}
    ReportValue column(const QString& name) const override;
    ReportValue variable(const QString& name) const override;
    ReportValue lookup(const QString& table, const ReportValue& key) const override;
    int page() const override;
    void forEachRow(const std::function<void(const ExpressionScope&)>& each) const override
    {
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
        if (doc_.fonts.isEmpty())
            doc_.fonts << FontDef{QStringLiteral("normal")};
        bottomLimit_ = tenths(report.page.height - report.page.bottom
                              - (report.pageFooter.present ? report.pageFooter.height : 0));
    }

    ReportDocument run()
    {
        for (qsizetype s = 0; s < report_.sections.size(); ++s) {
            section_ = int(s);
            columnIndex_.clear();
            if (doc_.pages.isEmpty())
                newPage();
            else if (report_.sections.at(s).columnHeader.present)
                place(report_.sections.at(s).columnHeader, noRow());
            runSection();
        }
        if (doc_.pages.isEmpty())
            newPage();
        finishPage();
        fillPageCount();
        return doc_;
    }

    // What RowScope reads.
    ReportValue cell(int row, const QString& name) const
    {
        const ReportRows& rows = data_.at(section_).rows;
        if (row < 0 || row >= rows.rows.size())
            return {};
        auto it = columnIndex_.find(name);
        if (it == columnIndex_.end())
            it = columnIndex_.insert(name, rows.columnIndex(name));
        return *it < 0 ? ReportValue() : rows.rows.at(row).at(*it);
    }
    ReportValue variable(const QString& name) const { return variables_.value(name.toLower()); }
    ReportValue lookup(const QString& table, const ReportValue& key) const
    {
        return data_.at(section_).lookups.value(table.toLower()).value(key.display().trimmed());
    }
    int page() const { return int(doc_.pages.size()); }

private:
    const SectionDef& section() const { return report_.sections.at(section_); }
    int rowCount() const { return int(data_.at(section_).rows.rows.size()); }
    RowScope noRow() const { return RowScope(*this, -1, 0, rowCount()); }

    void runSection()
    {
        const QList<GroupDef>& groups = section().groups;
        const int n = rowCount();
        const int levels = int(groups.size());
        QList<QList<ReportValue>> keys(levels);
        for (int l = 0; l < levels; ++l) {
            keys[l].reserve(n);
            for (int r = 0; r < n; ++r)
                keys[l] << groups.at(l).key.evaluate(RowScope(*this, r, r, r + 1));
        }
        // The row at which a group of level l that starts at `from` ends.
        auto groupEnd = [&](int l, int from) {
            int end = from + 1;
            for (; end < n; ++end) {
                bool same = true;
                for (int k = 0; k <= l && same; ++k)
                    same = keys[k][end] == keys[k][from];
                if (!same)
                    break;
            }
            return end;
        };
        QList<int> starts(levels, 0);
        for (int r = 0; r < n; ++r) {
            int changed = levels;
            if (r == 0) {
                changed = 0;
            } else {
                for (int l = 0; l < levels; ++l) {
                    if (!(keys[l][r] == keys[l][r - 1])) {
                        changed = l;
                        break;
                    }
                }
                for (int l = levels - 1; l >= changed; --l)
                    place(groups.at(l).footer, RowScope(*this, r - 1, starts[l], r));
            }
            for (int l = changed; l < levels; ++l) {
                starts[l] = r;
                place(groups.at(l).header, RowScope(*this, r, r, groupEnd(l, r)));
            }
            place(section().detail, RowScope(*this, r, r, r + 1));
        }
        for (int l = levels - 1; l >= 0 && n > 0; --l)
            place(groups.at(l).footer, RowScope(*this, n - 1, starts[l], n));
        place(section().summary, RowScope(*this, n - 1, 0, n));
    }

    void newPage()
    {
        if (!doc_.pages.isEmpty())
            finishPage();
        doc_.pages << LayoutPage{};
        y_ = tenths(report_.page.top);
        put(report_.pageHeader, noRow());
        if (doc_.pages.size() == 1)
            put(report_.title, noRow());
        if (section_ >= 0 && section_ < report_.sections.size())
            put(section().columnHeader, noRow());
    }

    void finishPage()
    {
        if (!report_.pageFooter.present)
            return;
        y_ = bottomLimit_;
        put(report_.pageFooter, noRow());
    }

    // A band at the cursor, on a new page when it does not fit.
    void place(const BandDef& band, const RowScope& scope)
    {
        if (!shows(band, scope))
            return;
        if (y_ + tenths(band.height) > bottomLimit_)
            newPage();
        put(band, scope);
    }

    bool shows(const BandDef& band, const RowScope& scope) const
    {
        return band.present && (!band.visible || band.visible->evaluate(scope).truthy());
    }

    void put(const BandDef& band, const RowScope& scope)
    {
        if (!shows(band, scope))
            return;
        const int left = tenths(report_.page.left);
        LayoutPage& page = doc_.pages.last();
        for (const ItemDef& def : band.items) {
            LayoutItem item;
            item.box = QRect(left + tenths(def.x), y_ + tenths(def.y), tenths(def.w), tenths(def.h));
            item.align = def.align;
            item.pen = std::max(1, tenths(def.penWidth));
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
            item.font = fontIndex(def.font);
            page.items << item;
        }
        y_ += tenths(band.height);
    }

    QString fieldText(const ItemDef& def, const RowScope& scope)
    {
        const ReportValue value = def.expr->evaluate(scope);
        if (def.blankZero && value.amount().isZero() && value.kind() != ReportValue::Kind::Text)
            return {};
        if (def.picture.isEmpty() || value.isNull())
            return value.display();
        auto it = pictures_.find(def.picture);
        if (it == pictures_.end())
            it = pictures_.insert(def.picture, pr::text::Picture(def.picture));
        return it->format(value.amount());
    }

    int fontIndex(const QString& name)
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
    int bottomLimit_ = 0;
    mutable QHash<QString, int> columnIndex_;
    QHash<QString, pr::text::Picture> pictures_;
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

ReportDocument layoutReport(const ReportTemplate& report, const QList<SectionData>& data,
                            const VariableValues& variables)
{
    return Layout(report, data, variables).run();
}

} // namespace pr::report
