#pragma once
// A report template: our own XML format, kept at the print library's paths
// under the .rpt names. A template holds the page, the fonts, the variables
// it reads, the page and report bands, and one or more sections, each with
// its data source, groups, detail and summary bands. Sizes are millimetres.
//
//   <report paper="A4" orientation="portrait" margins="15 12 15 12">
//     <font name="normal" family="Liberation Sans" size="8"/>
//     <variable name="titul"/>
//     <pageheader height="10"><field x="0" y="0" w="90" h="5">@NF1</field></pageheader>
//     <title height="12">…</title>            first page only
//     <pagefooter height="6">…</pagefooter>
//     <section>
//       <data driver="SQL_PR">
//         <sql>select … from {TAB_PROGR1} where {filter}</sql>
//         <orderby>KOD</orderby>
//         <lookup name="program" key="KOD" value="POPIS">select KOD, POPIS from PR_PROGRAM where ROK=@rok_akt</lookup>
//       </data>
//       <columnheader height="8">…</columnheader>  top of every page of the section
//       <group by="KOD1"><header height="5">…</header><footer height="5">…</footer></group>
//       <detail height="4">…</detail>
//       <summary height="6">…</summary>
//     </section>
//   </report>
//
// Band items: <text> (a fixed text), <field> (an expression, optional
// picture="999 999.99" and blankzero="1"), <line x1 y1 x2 y2>, <rect>.
// Every band may carry visible="<expression>", and keepwithnext="<expression>":
// true, the band goes to a new page rather than end a page without the band
// after it (group headers always keep with what follows). A text wider than
// its box wraps at blanks and the band grows. A data source whose driver
// contains "DBF" reads the table named by table="genrpt.dbf" instead.

#include "platform/report/reportexpression.h"
#include "platform/report/reportvalue.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace pr::report {

struct FontDef {
    QString name;
    QString family = QStringLiteral("Liberation Sans");
    double size = 8;
    bool bold = false;
    bool italic = false;
};

enum class Align { Left, Center, Right };

struct ItemDef {
    enum class Kind { Text, Field, Line, Rect };
    Kind kind = Kind::Text;
    double x = 0, y = 0, w = 0, h = 0;   // a line runs from (x, y) to (x + w, y + h)
    QString font;
    Align align = Align::Left;
    QString text;                        // Text items
    std::optional<Expression> expr;      // Field items
    QString picture;
    bool blankZero = false;
    double penWidth = 0.2;
};

struct BandDef {
    bool present = false;
    double height = 0;
    std::optional<Expression> visible;
    std::optional<Expression> keepWithNext;
    QList<ItemDef> items;
};

struct GroupDef {
    Expression key;
    BandDef header;
    BandDef footer;
};

struct LookupDef {
    QString name;
    QString sql;
    QString keyColumn;   // several columns separated by commas make one key of their texts
    QString valueColumn;
};

struct DataSourceDef {
    QString driver;
    QString sql;
    QString orderBy;
    QString table;   // DBF sources: the file name of the table
    QList<LookupDef> lookups;

    bool readsDbf() const { return driver.contains(QLatin1String("DBF"), Qt::CaseInsensitive); }
};

struct SectionDef {
    DataSourceDef data;
    BandDef columnHeader;
    QList<GroupDef> groups;
    BandDef detail;
    BandDef summary;
};

struct VariableDef {
    QString name;
    QString defaultText;
};

struct PageSetup {
    double width = 210;
    double height = 297;
    double left = 15, top = 12, right = 15, bottom = 12;
    bool landscape = false;
};

struct ReportTemplate {
    PageSetup page;
    QList<FontDef> fonts;
    QList<VariableDef> variables;
    BandDef pageHeader;
    BandDef title;
    BandDef pageFooter;
    QList<SectionDef> sections;

    // Real templates have some tens of kilobytes and nest a few levels.
    static constexpr qint64 kMaxBytes = 4 * 1024 * 1024;
    static constexpr int kMaxDepth = 32;

    // nullopt with a Slovak message naming the fault and, for a fault in an
    // element, its line. Sizes, positions, margins and font sizes are
    // checked against sane ranges.
    static std::optional<ReportTemplate> parse(const QByteArray& xml, QString* error = nullptr);
    static std::optional<ReportTemplate> load(const QString& path, QString* error = nullptr);

    static QString tooLargeText(qint64 bytes);

    const FontDef& font(const QString& name) const;
    bool declares(const QString& variable) const;
};

} // namespace pr::report
