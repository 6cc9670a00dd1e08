/*
 * Builds .docx templates as WordprocessingML strings. documentXml lays out headings, fixed-width
 * tables and empty bookmarks through a Body, which appends XML in call order and numbers the
 * bookmarks it hands out. package wraps that document with styles, settings, core properties,
 * relationships and content types and zips them through DocxPackage. documentTemplates lists the
 * template definitions; buildTemplate gives the standalone ones a page header carrying an
 * organisation bookmark. buildMergeTemplate packages a page with one empty paragraph and the same
 * page setup.
 */
#include "templatebuilder.h"

#include "platform/office/docxpackage.h"

#include <QStringList>

namespace pr::doctemplates {

namespace {

// The w and r prefixes shared by every WordprocessingML part; r is needed for the r:id of the
// header reference.
const QString kNamespaces = QStringLiteral(
    "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\" "
    "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"");
// Prefixed to every XML part the package holds.
const QString kDeclaration = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n");

// A4 with margins of 2.5 cm left and 2 cm elsewhere: 9354 twips of text width.
const int kTextWidth = 9354;
// An amount cell holds the widest amount text, "9 999 999 999,99 Eur", on one
// line in the default Arial of 10 points (about 1925 twips) beside the cell's
// margins of 85 twips a side.
const int kAmountWidth = 2200;

// toHtmlEscaped turns &, <, > and " into entities, so text can sit both in element content and in
// attribute values such as the core title.
QString esc(const QString& text)
{
    return text.toHtmlEscaped();
}

// The document's XML as it is written, one block after another.
class Body {
public:
    // The document body so far; documentXml reads it directly once every block has been appended.
    QString xml;

    // Returns an empty start/end pair rather than appending it, so the caller can place it inside
    // a paragraph or run sequence; ids count from 0 in each Body, which is why each part builds
    // its own.
    QString bookmark(const QString& name)
    {
        const QString id = QString::number(nextId_++);
        return QStringLiteral("<w:bookmarkStart w:id=\"%1\" w:name=\"%2\"/><w:bookmarkEnd w:id=\"%1\"/>").arg(id, name);
    }
    // Empty text yields no run at all, so para({}) gives an empty paragraph; xml:space="preserve"
    // keeps edge spaces such as those in "Rok " and ", stav k ".
    static QString run(const QString& text)
    {
        return text.isEmpty() ? QString()
                              : QStringLiteral("<w:r><w:t xml:space=\"preserve\">%1</w:t></w:r>").arg(esc(text));
    }
    // pPr is emitted only when a style or alignment is given, and pStyle is written before jc, the
    // order the pPr schema sequence requires.
    static QString para(const QString& content, const QString& style = {}, const QString& jc = {})
    {
        QString pPr;
        if (!style.isEmpty())
            pPr += QStringLiteral("<w:pStyle w:val=\"%1\"/>").arg(style);
        if (!jc.isEmpty())
            pPr += QStringLiteral("<w:jc w:val=\"%1\"/>").arg(jc);
        return QStringLiteral("<w:p>%1%2</w:p>")
            .arg(pPr.isEmpty() ? QString() : QStringLiteral("<w:pPr>") + pPr + QStringLiteral("</w:pPr>"), content);
    }
    void paragraph(const QString& content, const QString& style = {}, const QString& jc = {})
    {
        xml += para(content, style, jc);
    }
    // The empty paragraph written after each table keeps consecutive tables apart.
    void spacer() { xml += QStringLiteral("<w:p/>"); }

    // content is ready paragraph XML; shaded cells get the DBE4F2 fill. Cells left empty receive a
    // bare paragraph in table(), since a table cell must end with a paragraph.
    struct Cell {
        QString content;   // paragraphs
        bool shaded = false;
    };
    // The table is always declared kTextWidth wide with fixed layout, so the widths given should
    // add up to 9354 or the grid and the declared width disagree.
    void table(const QList<int>& widths, const QList<QList<Cell>>& rows, int headerRows = 0)
    {
        xml += QStringLiteral("<w:tbl><w:tblPr><w:tblStyle w:val=\"Mriezka\"/><w:tblW w:w=\"%1\" w:type=\"dxa\"/>"
                              "<w:tblLayout w:type=\"fixed\"/><w:tblLook w:val=\"04A0\"/></w:tblPr><w:tblGrid>")
                   .arg(kTextWidth);
        for (int w : widths)
            xml += QStringLiteral("<w:gridCol w:w=\"%1\"/>").arg(w);
        xml += QStringLiteral("</w:tblGrid>");
        for (qsizetype r = 0; r < rows.size(); ++r) {
            xml += QStringLiteral("<w:tr>");
            // The first headerRows rows are marked tblHeader, so they repeat at the top of each
            // page the table spans.
            if (r < headerRows)
                xml += QStringLiteral("<w:trPr><w:tblHeader/></w:trPr>");
            for (qsizetype c = 0; c < rows[r].size(); ++c) {
                const Cell& cell = rows[r][c];
                // Each cell takes the width of its grid column; widths.value(c) gives 0 for a cell
                // beyond the widths list.
                xml += QStringLiteral("<w:tc><w:tcPr><w:tcW w:w=\"%1\" w:type=\"dxa\"/>%2</w:tcPr>%3</w:tc>")
                           .arg(QString::number(widths.value(c)),
                                cell.shaded ? QStringLiteral("<w:shd w:val=\"clear\" w:color=\"auto\" w:fill=\"DBE4F2\"/>")
                                            : QString(),
                                cell.content.isEmpty() ? QStringLiteral("<w:p/>") : cell.content);
            }
            xml += QStringLiteral("</w:tr>");
        }
        xml += QStringLiteral("</w:tbl>");
    }

private:
    int nextId_ = 0;
};

// The lowercase word prefixes bookmark names, e.g. Level::Subprogram gives "podprogram_nazov"; the
// return after the switch covers a value outside the three enumerators.
QString levelWord(Level level)
{
    switch (level) {
    case Level::Program:
        return QStringLiteral("program");
    case Level::Subprogram:
        return QStringLiteral("podprogram");
    case Level::Element:
        return QStringLiteral("prvok");
    }
    return {};
}

// The identification rows of one level: number, name, intent.
void identificationRows(Body& b, Level level, QList<QList<Body::Cell>>& rows)
{
    // Indexed by int(level), so the rows must stay in the order and number of Level's values:
    // program, subprogram, element.
    static const struct {
        const char* number;
        const char* name;
        const char* intent;
    } labels[] = {{"Program:", "Názov programu:", "Zámer programu:"},
                  {"Podprogram:", "Názov podprogramu:", "Zámer podprogramu:"},
                  {"Prvok:", "Názov prvku:", "Zámer prvku:"}};
    const auto& l = labels[int(level)];
    const QString word = levelWord(level);
    // Label cells are shaded and use the bold Popis style.
    const auto label = [](const char* text) { return Body::Cell{Body::para(Body::run(QString::fromUtf8(text)), QStringLiteral("Popis")), true}; };
    // Number and name values use Hodnota; the intent cell has no style and so falls back to
    // Normal.
    rows.append({label(l.number), {Body::para(b.bookmark(word + QStringLiteral("_cislo")), QStringLiteral("Hodnota"))}});
    rows.append({label(l.name), {Body::para(b.bookmark(word + QStringLiteral("_nazov")), QStringLiteral("Hodnota"))}});
    rows.append({label(l.intent), {Body::para(b.bookmark(word + QStringLiteral("_zamer")))}});
}

// One text section: its own table of a label cell and the bookmark's cell,
// the empty paragraph after it; a removable caption stands right before.
void textSection(Body& b, const QString& caption, const QString& label, const QString& bookmark)
{
    // An empty caption writes no heading, so the section is only the table and its spacer.
    if (!caption.isEmpty())
        b.paragraph(Body::run(caption), QStringLiteral("Nadpis2"));
    // 2800 twips of label plus 6554 of text make up the 9354 of the text width.
    b.table({2800, kTextWidth - 2800},
            {{{Body::para(Body::run(label), QStringLiteral("Popis")), true}, {Body::para(b.bookmark(bookmark))}}});
    b.spacer();
}

// withHeader only adds the header reference to the section; the header part itself is added by
// package.
QString documentXml(const TemplateDef& def, bool withHeader)
{
    Body b;
    // Standalone templates list every level from Program down to their own, through mid(0,
    // int(level) + 1): an element gives all three, a subprogram two; the others show only their
    // own level.
    const QList<Level> levels = def.standalone
                                    ? QList<Level>{Level::Program, Level::Subprogram, Level::Element}.mid(0, int(def.level) + 1)
                                    : QList<Level>{def.level};
    // PODPROGRAMS1 and PRVOKS1 get no main title; the drawing variants title the fulfilment rather
    // than the budget.
    if (def.standalone || def.level == Level::Program)
        b.paragraph(Body::run(def.drawing ? QStringLiteral("Plnenie programového rozpočtu")
                                           : QStringLiteral("Programový rozpočet")),
                    QStringLiteral("Nadpis1"));
    // Only drawing templates carry the year and month bookmarks, in one line of text and
    // bookmarks.
    if (def.drawing)
        b.paragraph(Body::run(QStringLiteral("Rok ")) + b.bookmark(QStringLiteral("SV_Rok"))
                    + Body::run(QStringLiteral(", stav k ")) + b.bookmark(QStringLiteral("SV_Mesiac"))
                    + Body::run(QStringLiteral(". mesiacu")));

    QList<QList<Body::Cell>> ident;
    for (Level level : levels)
        identificationRows(b, level, ident);
    // Responsibility belongs to the template's own level only, e.g. "prvok_zodpovedny" for an
    // element.
    const QString own = levelWord(def.level);
    ident.append({{Body::para(Body::run(QStringLiteral("Zodpovednosť:")), QStringLiteral("Popis")), true},
                  {Body::para(b.bookmark(own + QStringLiteral("_zodpovedny")))}});
    b.table({2800, kTextWidth - 2800}, ident);
    b.spacer();

    // Budget by expenditure kind: four lines a cell.
    b.paragraph(Body::run(def.drawing ? QStringLiteral("Rozpočet a jeho čerpanie v Eur") : QStringLiteral("Rozpočet v Eur")),
                QStringLiteral("Nadpis2"));
    // The four expenditure kinds stack as paragraphs in one cell, the total in bold.
    const QString kinds = Body::para(Body::run(QStringLiteral("Bežné výdavky")))
                          + Body::para(Body::run(QStringLiteral("Kapitálové výdavky")))
                          + Body::para(Body::run(QStringLiteral("Finančné výdavky")))
                          + Body::para(Body::run(QStringLiteral("Spolu")), QStringLiteral("Popis"));
    // Both lambdas capture b by reference because bookmark() advances the id counter.
    const auto head = [&](const QString& bookmark) {
        return Body::Cell{Body::para(b.bookmark(bookmark), QStringLiteral("Popis"), QStringLiteral("center")), true};
    };
    const auto amount = [&](const QString& bookmark) {
        return Body::Cell{Body::para(b.bookmark(bookmark), QStringLiteral("Hodnota"), QStringLiteral("right"))};
    };
    // 9354 − 3 × 2200 = 2754 twips for the kinds column, beside three amount columns; the heading
    // row repeats.
    b.table({kTextWidth - 3 * kAmountWidth, kAmountWidth, kAmountWidth, kAmountWidth},
            {{{Body::para(Body::run(QStringLiteral("Výdavky")), QStringLiteral("Popis")), true}, head(QStringLiteral("rok1")),
              head(QStringLiteral("rok2")), head(QStringLiteral("rok3"))},
             {{kinds}, amount(QStringLiteral("hodnotarok1")), amount(QStringLiteral("hodnotarok2")),
              amount(QStringLiteral("hodnotarok3"))}},
            1);
    b.spacer();

    // Goals and indicators: five cells a row.
    b.paragraph(Body::run(QStringLiteral("Ciele a výstupy:")), QStringLiteral("Nadpis2"));
    const auto label = [](const QString& text) {
        return Body::Cell{Body::para(Body::run(text), QStringLiteral("Popis")), true};
    };
    // The "ciel" bookmark sits in the first heading cell right after the word "Cieľ".
    QList<Body::Cell> goalHead{{Body::para(Body::run(QStringLiteral("Cieľ")) + b.bookmark(QStringLiteral("ciel")),
                                           QStringLiteral("Popis")),
                                true},
                               label(QStringLiteral("Merateľný ukazovateľ")),
                               head(QStringLiteral("cielrok1")),
                               head(QStringLiteral("cielrok2"))};
    // Drawing templates trade the third year's column for a note column.
    goalHead << (def.drawing ? label(QStringLiteral("Poznámka")) : head(QStringLiteral("cielrok3")));
    // 2400 + 2954 + 1333 + 1333 + 1334 = 9354.
    b.table({2400, 2954, 1333, 1333, 1334},
            {goalHead,
             {{Body::para(b.bookmark(QStringLiteral("ciel1")))}, {}, {Body::para({}, {}, QStringLiteral("right"))},
              {Body::para({}, {}, QStringLiteral("right"))}, {Body::para({}, {}, QStringLiteral("right"))}}},
            1);
    b.spacer();

    // The monitoring comment is captioned and appears only in drawing templates.
    if (def.drawing)
        textSection(b, QStringLiteral("Monitoring"), QStringLiteral("Komentár k monitoringu:"),
                    QStringLiteral("komentar_Monitor"));
    textSection(b, {}, QStringLiteral("Komentár:"), QStringLiteral("komentar1"));

    // Structure of expenditure: code, name, budget and, in the drawing
    // templates, the drawing.
    b.paragraph(Body::run(QStringLiteral("Štruktúra výdavkov:")), QStringLiteral("Nadpis2"));
    // 1200 + 5954 + 2200 = 9354; the drawing variant below takes a second 2200 from the name
    // column, leaving 3754.
    QList<int> widths{1200, kTextWidth - 1200 - kAmountWidth, kAmountWidth};
    QList<Body::Cell> captions{label(QStringLiteral("Kód")), label(QStringLiteral("Názov")),
                               label(QStringLiteral("Rozpočet v Eur"))};
    QList<Body::Cell> firstRow{{Body::para(b.bookmark(QStringLiteral("StrukturaVydavkov")))}, {},
                               {Body::para({}, {}, QStringLiteral("right"))}};
    if (def.drawing) {
        widths = {1200, kTextWidth - 1200 - 2 * kAmountWidth, kAmountWidth, kAmountWidth};
        captions << label(QStringLiteral("Čerpanie v Eur"));
        firstRow << Body::Cell{Body::para({}, {}, QStringLiteral("right"))};
    }
    b.table(widths, {captions, firstRow}, 1);
    b.spacer();

    // The budget comment has no caption in either variant.
    textSection(b, {}, QStringLiteral("Komentár k rozpočtu:"), QStringLiteral("komentar_Roz"));
    // Only drawing templates add the fulfilment comment, with its caption.
    if (def.drawing)
        textSection(b, QStringLiteral("Komentár k plneniu rozpočtu:"), QStringLiteral("Komentár:"),
                    QStringLiteral("komentar_Plnenie"));

    // rIdHeader must match the relationship id package writes for header1.xml when withHeader is
    // set.
    const QString header = withHeader ? QStringLiteral("<w:headerReference w:type=\"default\" r:id=\"rIdHeader\"/>")
                                      : QString();
    // 11906 × 16838 twips is A4; margins of 1134 (2 cm) and 1418 on the left (2.5 cm) leave 11906
    // − 1134 − 1418 = 9354, the kTextWidth all tables assume.
    return kDeclaration + QStringLiteral("<w:document ") + kNamespaces + QStringLiteral("><w:body>") + b.xml
           + QStringLiteral("<w:sectPr>") + header
           + QStringLiteral("<w:pgSz w:w=\"11906\" w:h=\"16838\"/><w:pgMar w:top=\"1134\" w:right=\"1134\" "
                            "w:bottom=\"1134\" w:left=\"1418\" w:header=\"567\" w:footer=\"567\" w:gutter=\"0\"/>"
                            "</w:sectPr></w:body></w:document>");
}

// The header is one right-aligned Hlavicka paragraph holding the organisation bookmark; its own
// Body numbers the bookmark from 0.
QString headerXml()
{
    Body b;
    return kDeclaration + QStringLiteral("<w:hdr ") + kNamespaces + u'>'
           + Body::para(b.bookmark(QStringLiteral("nazov_organizacie")), QStringLiteral("Hlavicka"))
           + QStringLiteral("</w:hdr>");
}

// An empty basedOn writes no basedOn element; elements go out as name, basedOn, qFormat, then the
// style's own pPr/rPr body.
QString style(const QString& type, const QString& id, const QString& name, const QString& body,
              const QString& basedOn = QStringLiteral("Normal"))
{
    return QStringLiteral("<w:style w:type=\"%1\" w:styleId=\"%2\"><w:name w:val=\"%3\"/>%4<w:qFormat/>%5</w:style>")
        .arg(type, id, name, basedOn.isEmpty() ? QString() : QStringLiteral("<w:basedOn w:val=\"%1\"/>").arg(basedOn),
             body);
}

// The defaults are Arial at 10 pt (sz counts half-points, so 20) in Slovak; the style ids here are
// those para() and table() refer to.
QString stylesXml()
{
    // A single grey line of sz 4, border sizes counting eighths of a point, so half a point wide.
    const QString border = QStringLiteral("w:val=\"single\" w:sz=\"4\" w:space=\"0\" w:color=\"7F7F7F\"");
    // Mriezka keeps 85-twip side cell margins, the figure kAmountWidth's sizing assumes.
    return kDeclaration + QStringLiteral("<w:styles ") + kNamespaces + u'>'
           + QStringLiteral("<w:docDefaults><w:rPrDefault><w:rPr><w:rFonts w:ascii=\"Arial\" w:hAnsi=\"Arial\" "
                            "w:eastAsia=\"Arial\" w:cs=\"Arial\"/><w:sz w:val=\"20\"/><w:szCs w:val=\"20\"/>"
                            "<w:lang w:val=\"sk-SK\"/></w:rPr></w:rPrDefault><w:pPrDefault><w:pPr>"
                            "<w:spacing w:after=\"60\" w:line=\"240\" w:lineRule=\"auto\"/></w:pPr></w:pPrDefault>"
                            "</w:docDefaults>")
           + QStringLiteral("<w:style w:type=\"paragraph\" w:default=\"1\" w:styleId=\"Normal\"><w:name w:val=\"Normal\"/>"
                            "<w:qFormat/></w:style>")
           + style(QStringLiteral("paragraph"), QStringLiteral("Nadpis1"), QStringLiteral("heading 1"),
                   QStringLiteral("<w:pPr><w:keepNext/><w:spacing w:before=\"240\" w:after=\"240\"/><w:jc w:val=\"center\"/>"
                                  "<w:outlineLvl w:val=\"0\"/></w:pPr><w:rPr><w:b/><w:color w:val=\"1F3864\"/>"
                                  "<w:sz w:val=\"32\"/><w:szCs w:val=\"32\"/></w:rPr>"))
           + style(QStringLiteral("paragraph"), QStringLiteral("Nadpis2"), QStringLiteral("heading 2"),
                   QStringLiteral("<w:pPr><w:keepNext/><w:spacing w:before=\"120\" w:after=\"60\"/><w:outlineLvl w:val=\"1\"/>"
                                  "</w:pPr><w:rPr><w:b/><w:color w:val=\"1F3864\"/><w:sz w:val=\"24\"/>"
                                  "<w:szCs w:val=\"24\"/></w:rPr>"))
           + style(QStringLiteral("paragraph"), QStringLiteral("Popis"), QStringLiteral("Popis"),
                   QStringLiteral("<w:rPr><w:b/></w:rPr>"))
           + style(QStringLiteral("paragraph"), QStringLiteral("Hodnota"), QStringLiteral("Hodnota"), QString())
           + style(QStringLiteral("paragraph"), QStringLiteral("Hlavicka"), QStringLiteral("header"),
                   QStringLiteral("<w:pPr><w:pBdr><w:bottom ") + border
                       + QStringLiteral("/></w:pBdr><w:jc w:val=\"right\"/></w:pPr><w:rPr><w:i/><w:color w:val=\"404040\"/>"
                                        "</w:rPr>"))
           + QStringLiteral("<w:style w:type=\"table\" w:default=\"1\" w:styleId=\"NormalnaTabulka\"><w:name w:val=\"Normal Table\"/>"
                            "<w:tblPr><w:tblInd w:w=\"0\" w:type=\"dxa\"/><w:tblCellMar><w:top w:w=\"0\" w:type=\"dxa\"/>"
                            "<w:left w:w=\"108\" w:type=\"dxa\"/><w:bottom w:w=\"0\" w:type=\"dxa\"/>"
                            "<w:right w:w=\"108\" w:type=\"dxa\"/></w:tblCellMar></w:tblPr></w:style>")
           + QStringLiteral("<w:style w:type=\"table\" w:styleId=\"Mriezka\"><w:name w:val=\"Table Grid\"/>"
                            "<w:basedOn w:val=\"NormalnaTabulka\"/><w:tblPr><w:tblBorders><w:top ")
           + border + QStringLiteral("/><w:left ") + border + QStringLiteral("/><w:bottom ") + border
           + QStringLiteral("/><w:right ") + border + QStringLiteral("/><w:insideH ") + border
           + QStringLiteral("/><w:insideV ") + border
           + QStringLiteral("/></w:tblBorders><w:tblCellMar><w:top w:w=\"28\" w:type=\"dxa\"/><w:left w:w=\"85\" "
                            "w:type=\"dxa\"/><w:bottom w:w=\"28\" w:type=\"dxa\"/><w:right w:w=\"85\" w:type=\"dxa\"/>"
                            "</w:tblCellMar></w:tblPr></w:style></w:styles>");
}

// compatibilityMode 15 sets the layout rules the document is rendered with.
QString settingsXml()
{
    return kDeclaration + QStringLiteral("<w:settings ") + kNamespaces
           + QStringLiteral("><w:defaultTabStop w:val=\"708\"/><w:characterSpacingControl w:val=\"doNotCompress\"/>"
                            "<w:compat><w:compatSetting w:name=\"compatibilityMode\" "
                            "w:uri=\"http://schemas.microsoft.com/office/word\" w:val=\"15\"/></w:compat></w:settings>");
}

// Content types and document relationships stay open strings until the optional header entries
// have been appended, then get their closing tags.
QByteArray package(const QString& title, const QString& document, bool withHeader)
{
    const QString wml = QStringLiteral("application/vnd.openxmlformats-officedocument.wordprocessingml.");
    const QString rel = QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships/");
    QString types = kDeclaration
                    + QStringLiteral("<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
                                     "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package."
                                     "relationships+xml\"/><Default Extension=\"xml\" ContentType=\"application/xml\"/>")
                    + QStringLiteral("<Override PartName=\"/word/document.xml\" ContentType=\"%1document.main+xml\"/>"
                                     "<Override PartName=\"/word/styles.xml\" ContentType=\"%1styles+xml\"/>"
                                     "<Override PartName=\"/word/settings.xml\" ContentType=\"%1settings+xml\"/>"
                                     "<Override PartName=\"/docProps/core.xml\" ContentType=\"application/vnd."
                                     "openxmlformats-package.core-properties+xml\"/>")
                          .arg(wml);
    QString documentRels = kDeclaration
                           + QStringLiteral("<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/"
                                            "relationships\"><Relationship Id=\"rIdStyles\" Type=\"%1styles\" "
                                            "Target=\"styles.xml\"/><Relationship Id=\"rIdSettings\" Type=\"%1settings\" "
                                            "Target=\"settings.xml\"/>")
                                 .arg(rel);
    pr::office::DocxPackage p;
    // Written empty here and replaced at the end, once it is known whether the header override
    // belongs in it.
    p.setBytes(QStringLiteral("[Content_Types].xml"), {});
    p.setBytes(QStringLiteral("_rels/.rels"),
               (kDeclaration
                + QStringLiteral("<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                                 "<Relationship Id=\"rId1\" Type=\"%1officeDocument\" Target=\"word/document.xml\"/>"
                                 "<Relationship Id=\"rId2\" Type=\"http://schemas.openxmlformats.org/package/2006/"
                                 "relationships/metadata/core-properties\" Target=\"docProps/core.xml\"/>"
                                 "</Relationships>")
                      .arg(rel))
                   .toUtf8());
    p.setBytes(QStringLiteral("docProps/core.xml"),
               (kDeclaration
                + QStringLiteral("<cp:coreProperties xmlns:cp=\"http://schemas.openxmlformats.org/package/2006/metadata/"
                                 "core-properties\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\"><dc:title>%1</dc:title>"
                                 "<dc:creator>Programový rozpočet</dc:creator></cp:coreProperties>")
                      .arg(esc(title)))
                   .toUtf8());
    p.setBytes(QStringLiteral("word/document.xml"), document.toUtf8());
    p.setBytes(QStringLiteral("word/styles.xml"), stylesXml().toUtf8());
    p.setBytes(QStringLiteral("word/settings.xml"), settingsXml().toUtf8());
    // The header needs all three together: its content-type override, the rIdHeader relationship
    // the document references, and the part.
    if (withHeader) {
        types += QStringLiteral("<Override PartName=\"/word/header1.xml\" ContentType=\"%1header+xml\"/>").arg(wml);
        documentRels += QStringLiteral("<Relationship Id=\"rIdHeader\" Type=\"%1header\" Target=\"header1.xml\"/>").arg(rel);
        p.setBytes(QStringLiteral("word/header1.xml"), headerXml().toUtf8());
    }
    p.setBytes(QStringLiteral("[Content_Types].xml"), (types + QStringLiteral("</Types>")).toUtf8());
    p.setBytes(QStringLiteral("word/_rels/document.xml.rels"), (documentRels + QStringLiteral("</Relationships>")).toUtf8());
    return p.toZip(nullptr);
}

} // namespace

// Ten definitions: five names, each also with a "C" suffix for the drawing variant; the names with
// S are the non-standalone subprogram and element templates, and a program template is standalone
// only.
QList<TemplateDef> documentTemplates()
{
    QList<TemplateDef> out;
    for (bool drawing : {false, true}) {
        const QString c = drawing ? QStringLiteral("C") : QString();
        out.append({QStringLiteral("PROGRAM1") + c, Level::Program, true, drawing});
        out.append({QStringLiteral("PODPROGRAM1") + c, Level::Subprogram, true, drawing});
        out.append({QStringLiteral("PODPROGRAMS1") + c, Level::Subprogram, false, drawing});
        out.append({QStringLiteral("PRVOK1") + c, Level::Element, true, drawing});
        out.append({QStringLiteral("PRVOKS1") + c, Level::Element, false, drawing});
    }
    return out;
}

// standalone decides both the stacked identification levels and whether the page header is
// included.
QByteArray buildTemplate(const TemplateDef& def)
{
    return package(def.name, documentXml(def, def.standalone), def.standalone);
}

// The page size and margins repeat those of documentXml's section, so the two strings must change
// together.
QByteArray buildMergeTemplate()
{
    const QString document = kDeclaration + QStringLiteral("<w:document ") + kNamespaces
                             + QStringLiteral("><w:body><w:p/><w:sectPr><w:pgSz w:w=\"11906\" w:h=\"16838\"/>"
                                              "<w:pgMar w:top=\"1134\" w:right=\"1134\" w:bottom=\"1134\" w:left=\"1418\" "
                                              "w:header=\"567\" w:footer=\"567\" w:gutter=\"0\"/></w:sectPr></w:body>"
                                              "</w:document>");
    return package(QStringLiteral("SpojenyDokument"), document, false);
}

} // namespace pr::doctemplates
