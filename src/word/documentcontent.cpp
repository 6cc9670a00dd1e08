/*
 * Holds the write and read steps that the budget and drawing documents share. fillBookmark and
 * fillLines type at a bookmark, and fillSection either types a text section or removes it. The
 * read/fill pairs for identification and goals first collect values from the model and then place
 * them into the template. Each fill starts with goTo on a bookmark, and later typing depends on
 * where the cursor lands.
 */
#include "word/documentcontent.h"

using pr::office::DocxDocument;

namespace pr::word {

void fillBookmark(DocxDocument& doc, const QString& bookmark, const QString& value)
{
    doc.goTo(bookmark);
    doc.typeText(value);
}

void fillLines(DocxDocument& doc, const QString& bookmark, const QStringList& lines)
{
    doc.goTo(bookmark);
    // A CR LF follows every line but the last: [a, b, c] types a CR LF, b CR LF, then c; an empty
    // list types nothing.
    for (qsizetype i = 0; i < lines.size(); ++i)
        doc.typeText(i + 1 < lines.size() ? lines[i] + QStringLiteral("\r\n") : lines[i]);
}

void fillSection(DocxDocument& doc, const QString& bookmark, const TextSection& section, Removal removal)
{
    if (section.keep) {
        fillBookmark(doc, bookmark, section.text);
        return;
    }
    switch (removal) {
    case Removal::Row:
        // A row removal runs the template macro VymazRiadok with the cursor at the bookmark.
        doc.goTo(bookmark);
        doc.runMacro(QStringLiteral("VymazRiadok"));
        break;
    case Removal::Block:
        doc.removeBlock(bookmark, false);
        break;
    case Removal::BlockWithCaption:
        doc.removeBlock(bookmark, true);
        break;
    }
}

Identification readIdentification(pr::structure::C_PR_PROGRAM& model, const NodeCodes& node, int year,
                                  bool standalone)
{
    // Indexed by level value, so levels must be 0..2 in this order.
    static const char* const prefixes[] = {"program", "podprogram", "prvok"};
    Identification out;
    const Level own = node.level();
    // A standalone document starts at level 0, so a node at level 2 gives three blocks: program,
    // podprogram and prvok. A joined document gives only the node's own block.
    for (int l = standalone ? 0 : int(own); l <= int(own); ++l) {
        const NodeCodes codes = node.at(Level(l));
        out.blocks.append({QString::fromLatin1(prefixes[l]), codes.number(),
                           model.VRATPOPISPROGRAMU(codes.kod1, codes.kod2, codes.kod3, year),
                           readSection(model.VRATZAMER(codes.kod1, codes.kod2, codes.kod3, year,
                                                       QStringLiteral("DESC")))});
    }
    // For example, a level 1 node writes its responsible persons at podprogram_zodpovedny.
    out.responsibleBookmark = QString::fromLatin1(prefixes[int(own)]) + QStringLiteral("_zodpovedny");
    out.responsible = readSection(model.VRATZODPOVEDNY(node.kod1, node.kod2, node.kod3, year, QStringLiteral("DESC")));
    return out;
}

void fillIdentification(DocxDocument& doc, const Identification& identification)
{
    for (const IdentBlock& block : identification.blocks) {
        fillBookmark(doc, block.prefix + QStringLiteral("_cislo"), block.number);
        fillBookmark(doc, block.prefix + QStringLiteral("_nazov"), block.name);
        fillSection(doc, block.prefix + QStringLiteral("_zamer"), block.intent, Removal::Row);
    }
    fillSection(doc, identification.responsibleBookmark, identification.responsible, Removal::Row);
}

Goals readGoals(pr::structure::C_PR_PROGRAM& model, const NodeCodes& node, int year, const IndicatorRows& rows)
{
    const auto select = model.VRATCIEL(node.kod1, node.kod2, node.kod3, year, QStringLiteral("DESC"));
    Goals out;
    // No result leaves keep false, which later removes the goals table with its caption; a result
    // with a status keeps the table but adds no goals.
    if (!select)
        return out;
    out.keep = true;
    if (select->hasStatus())
        return out;
    for (select->goTop(); !select->eof(); select->skip())
        out.goals.append({trimBlanks(select->text(u"POPIS_TXT")), rows(select->text(u"ID"))});
    return out;
}

void fillGoals(DocxDocument& doc, const Goals& goals, const std::function<void()>& header)
{
    if (!goals.keep) {
        doc.removeBlock(QStringLiteral("ciel1"), true);
        return;
    }
    if (goals.goals.isEmpty())
        return;   // the read failed: the empty table stays with its caption
    header();
    doc.goTo(QStringLiteral("ciel1"));
    // Each goal types its text, then its indicator cells, moving right between cells.
    // PridajUkazovatel adds a row between a goal's indicator rows and PridajCiel adds one between
    // goals, never after the last.
    for (qsizetype g = 0; g < goals.goals.size(); ++g) {
        const GoalEntry& goal = goals.goals[g];
        doc.typeText(goal.text);
        doc.moveRight();
        for (qsizetype i = 0; i < goal.indicators.size(); ++i) {
            const QStringList& row = goal.indicators[i];
            for (qsizetype c = 0; c < row.size(); ++c) {
                if (c > 0)
                    doc.moveRight();
                doc.typeText(row[c]);
            }
            if (i + 1 < goal.indicators.size())
                doc.runMacro(QStringLiteral("PridajUkazovatel"));
        }
        if (g + 1 < goals.goals.size())
            doc.runMacro(QStringLiteral("PridajCiel"));
    }
}

QString failedFigure()
{
    return QStringLiteral("chyba");
}

} // namespace pr::word
