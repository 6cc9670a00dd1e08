#include "platform/report/reporttemplate.h"

#include <QFile>
#include <QHash>
#include <QXmlStreamReader>

#include <memory>

namespace pr::report {

namespace {

// The XML read into a small tree first: the builders below then ask for
// what they need in any order.
struct Element {
    QString name;
    QHash<QString, QString> attrs;
    QString text;
    QList<Element> children;

    QString attr(const char* key, const QString& fallback = QString()) const
    {
        return attrs.value(QLatin1String(key), fallback);
    }
    const Element* child(const char* key) const
    {
        for (const Element& c : children)
            if (c.name == QLatin1String(key))
                return &c;
        return nullptr;
    }
};

bool readElement(QXmlStreamReader& xml, Element& e)
{
    e.name = xml.name().toString().toLower();
    for (const QXmlStreamAttribute& a : xml.attributes())
        e.attrs.insert(a.name().toString().toLower(), a.value().toString());
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            Element child;
            if (!readElement(xml, child))
                return false;
            e.children << child;
        } else if (xml.isCharacters()) {
            e.text += xml.text();
        } else if (xml.isEndElement()) {
            return true;
        }
    }
    return false;
}

class Builder {
public:
    QString error;

    bool number(const Element& e, const char* key, double& out, bool required = false)
    {
        const QString text = e.attr(key);
        if (text.isEmpty()) {
            if (required)
                error = QStringLiteral("Prvok <%1> nemá atribút %2.").arg(e.name, QLatin1String(key));
            return !required;
        }
        bool ok = false;
        const double v = text.toDouble(&ok);
        if (!ok) {
            error = QStringLiteral("Prvok <%1>: %2=\"%3\" nie je číslo.").arg(e.name, QLatin1String(key), text);
            return false;
        }
        out = v;
        return true;
    }

    std::optional<Expression> expression(const QString& text)
    {
        QString message;
        auto expr = Expression::parse(text, &message);
        if (!expr && error.isEmpty())
            error = message;
        return expr;
    }

    bool item(const Element& e, ItemDef& item)
    {
        static const QHash<QString, ItemDef::Kind> kinds = {{QStringLiteral("text"), ItemDef::Kind::Text},
                                                            {QStringLiteral("field"), ItemDef::Kind::Field},
                                                            {QStringLiteral("line"), ItemDef::Kind::Line},
                                                            {QStringLiteral("rect"), ItemDef::Kind::Rect}};
        if (!kinds.contains(e.name)) {
            error = QStringLiteral("Neznámy prvok <%1> v páse zostavy.").arg(e.name);
            return false;
        }
        item.kind = kinds.value(e.name);
        item.font = e.attr("font");
        const QString align = e.attr("align").toLower();
        item.align = align == u"right" ? Align::Right : align == u"center" ? Align::Center : Align::Left;
        item.picture = e.attr("picture");
        item.blankZero = e.attr("blankzero") == u"1";
        if (item.kind == ItemDef::Kind::Line) {
            double x2 = 0, y2 = 0;
            if (!number(e, "x1", item.x, true) || !number(e, "y1", item.y, true) || !number(e, "x2", x2, true)
                || !number(e, "y2", y2, true) || !number(e, "width", item.penWidth))
                return false;
            item.w = x2 - item.x;
            item.h = y2 - item.y;
            return true;
        }
        if (!number(e, "x", item.x, true) || !number(e, "y", item.y) || !number(e, "w", item.w, true)
            || !number(e, "h", item.h, true) || !number(e, "width", item.penWidth))
            return false;
        if (item.kind == ItemDef::Kind::Text)
            item.text = e.text;
        if (item.kind == ItemDef::Kind::Field) {
            item.expr = expression(e.text.trimmed());
            return item.expr.has_value();
        }
        return true;
    }

    bool band(const Element* e, BandDef& band)
    {
        if (!e)
            return true;
        band.present = true;
        if (!number(*e, "height", band.height, true))
            return false;
        if (!e->attr("visible").isEmpty() && !(band.visible = expression(e->attr("visible"))))
            return false;
        if (!e->attr("keepwithnext").isEmpty() && !(band.keepWithNext = expression(e->attr("keepwithnext"))))
            return false;
        for (const Element& c : e->children) {
            ItemDef item;
            if (!this->item(c, item))
                return false;
            band.items << item;
        }
        return true;
    }

    bool data(const Element* e, DataSourceDef& data)
    {
        if (!e) {
            error = QStringLiteral("Sekcia zostavy nemá zdroj údajov <data>.");
            return false;
        }
        data.driver = e->attr("driver");
        data.table = e->attr("table");
        if (const Element* sql = e->child("sql"))
            data.sql = sql->text.trimmed();
        if (const Element* order = e->child("orderby"))
            data.orderBy = order->text.trimmed();
        for (const Element& c : e->children) {
            if (c.name != u"lookup")
                continue;
            data.lookups << LookupDef{c.attr("name"), c.text.trimmed(), c.attr("key"), c.attr("value")};
        }
        if (data.readsDbf() ? data.table.isEmpty() : data.sql.isEmpty()) {
            error = QStringLiteral("Zdroj údajov nemá %1.").arg(data.readsDbf() ? QStringLiteral("tabuľku")
                                                                                  : QStringLiteral("príkaz SQL"));
            return false;
        }
        return true;
    }

    bool section(const Element& e, SectionDef& section)
    {
        if (!data(e.child("data"), section.data) || !band(e.child("columnheader"), section.columnHeader)
            || !band(e.child("detail"), section.detail) || !band(e.child("summary"), section.summary))
            return false;
        for (const Element& c : e.children) {
            if (c.name != u"group")
                continue;
            auto key = expression(c.attr("by"));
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
        page.landscape = root.attr("orientation").compare(QLatin1String("landscape"), Qt::CaseInsensitive) == 0;
        if (root.attr("paper", QStringLiteral("A4")).compare(QLatin1String("A4"), Qt::CaseInsensitive) != 0) {
            error = QStringLiteral("Podporovaný je iba formát papiera A4.");
            return false;
        }
        if (page.landscape)
            std::swap(page.width, page.height);
        const QString margins = root.attr("margins");
        if (!margins.isEmpty()) {
            const QStringList parts = margins.split(QLatin1Char(' '), Qt::SkipEmptyParts);
            bool ok = parts.size() == 4;
            double v[4] = {};
            for (int i = 0; ok && i < 4; ++i)
                v[i] = parts.at(i).toDouble(&ok);
            if (!ok) {
                error = QStringLiteral("Okraje zostavy majú byť štyri čísla (vľavo hore vpravo dole).");
                return false;
            }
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
    QXmlStreamReader xml(xmlText);
    Element root;
    while (!xml.atEnd() && !xml.isStartElement())
        xml.readNext();
    const bool read = xml.isStartElement() && readElement(xml, root);
    auto fail = [&](const QString& text) -> std::optional<ReportTemplate> {
        if (error)
            *error = text;
        return std::nullopt;
    };
    if (!read || xml.hasError())
        return fail(QStringLiteral("Vzor zostavy nie je platný XML (riadok %1, stĺpec %2).")
                        .arg(xml.lineNumber())
                        .arg(xml.columnNumber()));
    if (root.name != u"report")
        return fail(QStringLiteral("Vzor zostavy nemá koreňový prvok <report>."));

    Builder b;
    ReportTemplate t;
    if (!b.page(root, t.page))
        return fail(b.error);
    for (const Element& c : root.children) {
        if (c.name == u"font") {
            FontDef f;
            f.name = c.attr("name");
            f.family = c.attr("family", f.family);
            if (!b.number(c, "size", f.size))
                return fail(b.error);
            f.bold = c.attr("bold") == u"1";
            f.italic = c.attr("italic") == u"1";
            t.fonts << f;
        } else if (c.name == u"variable") {
            t.variables << VariableDef{c.attr("name"), c.text};
        } else if (c.name == u"section") {
            SectionDef s;
            if (!b.section(c, s))
                return fail(b.error);
            t.sections << s;
        }
    }
    if (!b.band(root.child("pageheader"), t.pageHeader) || !b.band(root.child("title"), t.title)
        || !b.band(root.child("pagefooter"), t.pageFooter))
        return fail(b.error);
    if (t.sections.isEmpty())
        return fail(QStringLiteral("Vzor zostavy nemá sekciu."));
    return t;
}

std::optional<ReportTemplate> ReportTemplate::load(const QString& path, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("Vzor zostavy %1 sa nedá čítať.").arg(path);
        return std::nullopt;
    }
    return parse(file.readAll(), error);
}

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
    for (const VariableDef& v : variables)
        if (v.name.compare(variable, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

} // namespace pr::report
