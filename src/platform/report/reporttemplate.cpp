/*
 * Reads an XML report template into a ReportTemplate, refusing it with one Slovak message on the
 * first fault. The text is size-checked, then TreeReader copies it into a small tree of Element
 * values, refusing nesting past kMaxDepth. A Builder then walks that tree: page setup first, then
 * fonts, variables and sections (data source, bands, groups) in document order, and last the page
 * header, title and page footer bands. Builder keeps only its first error, each prefixed with the
 * line of the offending element. load opens the file through the file gate and checks its size
 * before reading.
 */
#include "platform/report/reporttemplate.h"

#include "platform/files/databasefiles.h"
#include "platform/files/filegate.h"
#include "platform/text/filebytes.h"

#include <QFile>
#include <QHash>
#include <QXmlStreamReader>

#include <memory>

namespace pr::report {

namespace {

// The XML read into a small tree first: the builders below then ask for
// what they need in any order.
struct Element {
    // Lower-cased by TreeReader, as are attribute keys; attribute values and text keep their case.
    QString name;
    qint64 line = 0;
    QHash<QString, QString> attrs;
    // All character data directly inside this element, whitespace included, joined in order; the
    // children's own text is not part of it.
    QString text;
    QList<Element> children;

    // A missing attribute gives the fallback; keys are looked up as given, so callers pass them in
    // lower case.
    QString attr(const char* key, const QString& fallback = QString()) const
    {
        return attrs.value(QLatin1String(key), fallback);
    }
    // Only the first child of that name is found; further ones are seen only by loops over
    // children.
    const Element* child(const char* key) const
    {
        for (const Element& c : children)
            if (c.name == QLatin1String(key))
                return &c;
        return nullptr;
    }
};

// Reads the element the reader stands on with everything inside it. A
// template nests a few levels; deeper input is refused before it can
// exhaust the stack (the tree is built and torn down recursively).
class TreeReader {
public:
    explicit TreeReader(QXmlStreamReader& xml) : xml_(xml) {}

    // Called with the reader on a start element; the root is depth 1. Name and line are taken
    // before the depth check so the refusal can name the element that went too deep.
    bool read(Element& e, int depth = 1)
    {
        e.name = xml_.name().toString().toLower();
        e.line = xml_.lineNumber();
        if (depth > ReportTemplate::kMaxDepth) {
            tooDeepAt_ = e.line;
            return false;
        }
        for (const QXmlStreamAttribute& a : xml_.attributes())
            e.attrs.insert(a.name().toString().toLower(), a.value().toString());
        // Nested start elements are read whole by the recursive call, so the end element met here
        // is this element's own; comments and processing instructions are skipped.
        while (!xml_.atEnd()) {
            xml_.readNext();
            if (xml_.isStartElement()) {
                Element child;
                if (!read(child, depth + 1))
                    return false;
                e.children << child;
            } else if (xml_.isCharacters()) {
                e.text += xml_.text();
            } else if (xml_.isEndElement()) {
                return true;
            }
        }
        // The input ended, or broke, before this element closed.
        return false;
    }
    // The line of the element that stood too deep; 0 when none did.
    qint64 tooDeepAt() const { return tooDeepAt_; }

private:
    QXmlStreamReader& xml_;
    qint64 tooDeepAt_ = 0;
};

// Sizes in millimetres that a template may give: anything outside is a
// typing error, and an absurd one would overflow the layout's arithmetic.
struct Range {
    double min;
    double max;
};
// Both ends of each range are allowed; positions may be negative, extents and pen widths may not.
constexpr Range kPosition{-1000, 1000};
constexpr Range kExtent{0, 1000};
constexpr Range kPen{0, 20};
constexpr Range kFontSize{1, 200};
constexpr Range kMargin{0, 100};

class Builder {
public:
    QString error;

    // Every fault names the line of the element it was found in.
    bool fail(const Element& e, const QString& text)
    {
        // Only the first fault is kept, so the failures passed back up on the way out leave it as
        // it was; returning false lets callers write return fail(...).
        if (error.isEmpty())
            error = QStringLiteral("Riadok %1: %2").arg(e.line).arg(text);
        return false;
    }

    // A missing or empty attribute leaves out untouched, so the caller's default stands, unless
    // required. For example x="1200" checked against kPosition fails, naming the range -1000 to
    // 1000.
    bool number(const Element& e, const char* key, double& out, Range range, bool required = false)
    {
        const QString text = e.attr(key);
        if (text.isEmpty()) {
            if (required)
                return fail(e, QStringLiteral("Prvok <%1> nemá atribút %2.").arg(shownText(e.name), QLatin1String(key)));
            return true;
        }
        bool ok = false;
        const double v = text.toDouble(&ok);
        if (!ok)
            return fail(e, QStringLiteral("Prvok <%1>: %2=\"%3\" nie je číslo.")
                               .arg(shownText(e.name), QLatin1String(key), shownText(text)));
        if (!(v >= range.min && v <= range.max))   // NaN too
            return fail(e, QStringLiteral("Prvok <%1>: %2=\"%3\" nie je od %4 do %5.")
                               .arg(shownText(e.name), QLatin1String(key), shownText(text))
                               .arg(range.min)
                               .arg(range.max));
        out = v;
        return true;
    }

    std::optional<Expression> expression(const Element& e, const QString& text)
    {
        QString message;
        auto expr = Expression::parse(text, &message);
        // A parse failure records the parser's own message; the empty result goes back for the
        // caller to test.
        if (!expr)
            fail(e, message);
        return expr;
    }

    bool item(const Element& e, ItemDef& item)
    {
        static const QHash<QString, ItemDef::Kind> kinds = {{QStringLiteral("text"), ItemDef::Kind::Text},
                                                            {QStringLiteral("field"), ItemDef::Kind::Field},
                                                            {QStringLiteral("line"), ItemDef::Kind::Line},
                                                            {QStringLiteral("rect"), ItemDef::Kind::Rect}};
        // Every child of a band must be one of these four kinds; anything else stops the template.
        if (!kinds.contains(e.name))
            return fail(e, QStringLiteral("Neznámy prvok <%1> v páse zostavy.").arg(shownText(e.name)));
        item.kind = kinds.value(e.name);
        item.font = e.attr("font");
        const QString align = e.attr("align").toLower();
        // Alignment is matched without regard to case; a missing or unknown value means left.
        item.align = align == u"right" ? Align::Right : align == u"center" ? Align::Center : Align::Left;
        item.picture = e.attr("picture");
        // Only the exact value 1 turns blankzero on.
        item.blankZero = e.attr("blankzero") == u"1";
        // A line needs all four endpoint coordinates and is kept as a start and an offset: x1=50,
        // x2=20 gives x 50 and w -30, so w and h may be negative.
        if (item.kind == ItemDef::Kind::Line) {
            double x2 = 0, y2 = 0;
            if (!number(e, "x1", item.x, kPosition, true) || !number(e, "y1", item.y, kPosition, true)
                || !number(e, "x2", x2, kPosition, true) || !number(e, "y2", y2, kPosition, true)
                || !number(e, "width", item.penWidth, kPen))
                return false;
            item.w = x2 - item.x;
            item.h = y2 - item.y;
            return true;
        }
        // Other items need x, w and h; y may be left out and then keeps the item's default.
        if (!number(e, "x", item.x, kPosition, true) || !number(e, "y", item.y, kPosition)
            || !number(e, "w", item.w, kExtent, true) || !number(e, "h", item.h, kExtent, true)
            || !number(e, "width", item.penWidth, kPen))
            return false;
        // Text is kept exactly as written, surrounding whitespace included, while a field's text
        // is trimmed and parsed as an expression; a bad expression fails the template.
        if (item.kind == ItemDef::Kind::Text)
            item.text = e.text;
        if (item.kind == ItemDef::Kind::Field) {
            item.expr = expression(e, e.text.trimmed());
            return item.expr.has_value();
        }
        return true;
    }

    bool band(const Element* e, BandDef& band)
    {
        // A band the template leaves out is not an error; it comes back untouched.
        if (!e)
            return true;
        band.present = true;
        if (!number(*e, "height", band.height, kExtent, true))
            return false;
        // visible and keepwithnext are parsed only when given; the assignment inside the test
        // stores the parsed expression, and an empty result fails the band.
        if (!e->attr("visible").isEmpty() && !(band.visible = expression(*e, e->attr("visible"))))
            return false;
        if (!e->attr("keepwithnext").isEmpty() && !(band.keepWithNext = expression(*e, e->attr("keepwithnext"))))
            return false;
        for (const Element& c : e->children) {
            ItemDef item;
            if (!this->item(c, item))
                return false;
            band.items << item;
        }
        return true;
    }

    bool data(const Element& section, const Element* e, DataSourceDef& data)
    {
        // A section without <data> is reported at the section's own line.
        if (!e)
            return fail(section, QStringLiteral("Sekcia zostavy nemá zdroj údajov <data>."));
        data.driver = e->attr("driver");
        data.table = e->attr("table");
        // Only the first <sql> and <orderby> count, each trimmed; every <lookup> child is taken,
        // in document order.
        if (const Element* sql = e->child("sql"))
            data.sql = sql->text.trimmed();
        if (const Element* order = e->child("orderby"))
            data.orderBy = order->text.trimmed();
        for (const Element& c : e->children) {
            if (c.name != u"lookup")
                continue;
            data.lookups << LookupDef{c.attr("name"), c.text.trimmed(), c.attr("key"), c.attr("value")};
        }
        // readsDbf() decides which of the two the source must have: a table when it holds, an SQL
        // command otherwise.
        if (data.readsDbf() ? data.table.isEmpty() : data.sql.isEmpty())
            return fail(*e, QStringLiteral("Zdroj údajov nemá %1.")
                                .arg(data.readsDbf() ? QStringLiteral("tabuľku") : QStringLiteral("príkaz SQL")));
        return true;
    }

    bool section(const Element& e, SectionDef& section)
    {
        // The data source is checked before the bands, so a section with several faults reports
        // its data source first.
        if (!data(e, e.child("data"), section.data) || !band(e.child("columnheader"), section.columnHeader)
            || !band(e.child("detail"), section.detail) || !band(e.child("summary"), section.summary))
            return false;
        // Groups keep their document order; each needs a key expression from its by attribute and
        // may have a header and a footer.
        for (const Element& c : e.children) {
            if (c.name != u"group")
                continue;
            auto key = expression(c, c.attr("by"));
            if (!key)
                return false;
            GroupDef group{*key, {}, {}};
            if (!band(c.child("header"), group.header) || !band(c.child("footer"), group.footer))
                return false;
            section.groups << group;
        }
        return true;
    }

    bool page(const Element& root, PageSetup& page)
    {
        // Any orientation other than landscape, in any case, or none at all, means portrait.
        page.landscape = root.attr("orientation").compare(QLatin1String("landscape"), Qt::CaseInsensitive) == 0;
        // A missing paper attribute counts as A4; any other paper is refused.
        if (root.attr("paper", QStringLiteral("A4")).compare(QLatin1String("A4"), Qt::CaseInsensitive) != 0)
            return fail(root, QStringLiteral("Podporovaný je iba formát papiera A4."));
        // Landscape swaps the default width and height.
        if (page.landscape)
            std::swap(page.width, page.height);
        const QString margins = root.attr("margins");
        if (!margins.isEmpty()) {
            // Split on spaces only, runs of them allowed: exactly four numbers, left top right
            // bottom, each 0 to 100. "10 15 10 15" gives left 10 and top 15, while "10 15 10"
            // fails. Without the attribute the default margins stay.
            const QStringList parts = margins.split(QLatin1Char(' '), Qt::SkipEmptyParts);
            bool ok = parts.size() == 4;
            double v[4] = {};
            for (int i = 0; ok && i < 4; ++i) {
                v[i] = parts.at(i).toDouble(&ok);
                ok = ok && v[i] >= kMargin.min && v[i] <= kMargin.max;
            }
            if (!ok)
                return fail(root, QStringLiteral("Okraje zostavy majú byť štyri čísla od %1 do %2 "
                                                 "(vľavo hore vpravo dole).")
                                      .arg(kMargin.min)
                                      .arg(kMargin.max));
            page.left = v[0];
            page.top = v[1];
            page.right = v[2];
            page.bottom = v[3];
        }
        return true;
    }
};

} // namespace

std::optional<ReportTemplate> ReportTemplate::parse(const QByteArray& xmlText, QString* error)
{
    auto fail = [&](const QString& text) -> std::optional<ReportTemplate> {
        if (error)
            *error = text;
        return std::nullopt;
    };
    // The size is checked before any parsing is done.
    if (xmlText.size() > kMaxBytes)
        return fail(tooLargeText(xmlText.size()));
    QXmlStreamReader xml(xmlText);
    Element root;
    // The prolog and anything else before the first start element are skipped; input with no start
    // element fails as invalid XML.
    while (!xml.atEnd() && !xml.isStartElement())
        xml.readNext();
    TreeReader reader(xml);
    const bool read = xml.isStartElement() && reader.read(root);
    // Too-deep nesting is checked before the general XML error: the reader returned false then
    // too, and this case has its own message.
    if (reader.tooDeepAt() > 0)
        return fail(QStringLiteral("Riadok %1: prvky vzoru zostavy sú vnorené hlbšie ako %2 úrovní.")
                        .arg(reader.tooDeepAt())
                        .arg(kMaxDepth));
    if (!read || xml.hasError())
        return fail(QStringLiteral("Vzor zostavy nie je platný XML (riadok %1, stĺpec %2).")
                        .arg(xml.lineNumber())
                        .arg(xml.columnNumber()));
    // Element names are lower-cased, so <REPORT> is accepted as well.
    if (root.name != u"report")
        return fail(QStringLiteral("Vzor zostavy nemá koreňový prvok <report>."));

    // One builder serves the whole template, so its error is the first fault found anywhere.
    Builder b;
    ReportTemplate t;
    if (!b.page(root, t.page))
        return fail(b.error);
    // Root children are taken in document order; names not handled here are skipped by this loop,
    // and the page bands are fetched after it.
    for (const Element& c : root.children) {
        if (c.name == u"font") {
            FontDef f;
            f.name = c.attr("name");
            // Without a family or size the FontDef defaults stand; bold and italic need the value
            // 1.
            f.family = c.attr("family", f.family);
            if (!b.number(c, "size", f.size, kFontSize))
                return fail(b.error);
            f.bold = c.attr("bold") == u"1";
            f.italic = c.attr("italic") == u"1";
            t.fonts << f;
        } else if (c.name == u"variable") {
            // A variable's value is its text exactly as written, not trimmed.
            t.variables << VariableDef{c.attr("name"), c.text};
        } else if (c.name == u"section") {
            SectionDef s;
            if (!b.section(c, s))
                return fail(b.error);
            t.sections << s;
        }
    }
    // Only the first of each page band counts. The missing-section check comes last, so faults in
    // these bands are reported before it.
    if (!b.band(root.child("pageheader"), t.pageHeader) || !b.band(root.child("title"), t.title)
        || !b.band(root.child("pagefooter"), t.pageFooter))
        return fail(b.error);
    if (t.sections.isEmpty())
        return fail(QStringLiteral("Vzor zostavy nemá sekciu."));
    return t;
}

QString ReportTemplate::tooLargeText(qint64 bytes)
{
    return QStringLiteral("Vzor zostavy %1.").arg(pr::text::sizeLimitText(bytes, kMaxBytes));
}

std::optional<ReportTemplate> ReportTemplate::load(const QString& path, QString* error)
{
    QFile file;
    QString refusal;
    // A database file gets the file gate's own refusal; any other path gets a plain cannot-read
    // message.
    if (!pr::files::openInputFile(&file, path, &refusal)) {
        if (error)
            *error = pr::files::isDatabaseFile(path) ? refusal
                                                     : QStringLiteral("Vzor zostavy %1 sa nedá čítať.").arg(path);
        return std::nullopt;
    }
    // Refused before reading: a huge file would hold the window for long.
    if (file.size() > kMaxBytes) {
        if (error)
            *error = tooLargeText(file.size());
        return std::nullopt;
    }
    // At most one byte past the limit is read, so a file that grew after the size check is still
    // refused by parse.
    return parse(file.read(kMaxBytes + 1), error);
}

// Names match exactly, case included; an unknown name gives the first font, and a template with no
// fonts a default FontDef. The reference stays valid while fonts is unchanged.
const FontDef& ReportTemplate::font(const QString& name) const
{
    static const FontDef fallback;
    for (const FontDef& f : fonts)
        if (f.name == name)
            return f;
    return fonts.isEmpty() ? fallback : fonts.first();
}

bool ReportTemplate::declares(const QString& variable) const
{
    // Variable names match without regard to case.
    for (const VariableDef& v : variables)
        if (v.name.compare(variable, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

} // namespace pr::report
