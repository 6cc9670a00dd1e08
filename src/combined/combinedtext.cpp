/*
 * Composes the "Komplet" text through the node model's getters. For each node, appendNode writes,
 * in a fixed order: the heading, purpose, responsibility, goals, comment, monitoring, budget table
 * and the two budget comments. Each goal carries its indicators, and each indicator carries its
 * monitored values. node() and branch() open a DrawingBatch and a BudgetBatch before composing, so
 * all the figures inside share the same reads. branch() appends every visible node of the branch
 * in Branch mode, and outline() lists the year's nodes indented by level. Mode decides the fonts:
 * Single styles every caption and anchors the heading, while Branch sizes headings by level and
 * leaves two captions plain.
 */
#include "combined/combinedtext.h"

#include "combined/budgetfigures.h"
#include "combined/budgetsums.h"
#include "combined/figuretext.h"
#include "combined/nodedescriptions.h"
#include "combined/nodedrawing.h"
#include "core/config/userinfo.h"
#include "core/db/dbfunctions.h"
#include "core/db/spojenie.h"
#include "platform/sql/connection.h"
#include "platform/sql/sqlselect.h"
#include "platform/ui/promptservice.h"
#include "structure/c_pr_program.h"

#include <QStringBuilder>

#include <memory>

namespace pr::combined {

using pr::core::aUserInfo;
using Select = pr::structure::C_PR_PROGRAM::Select;

namespace {

const QString kBreak = QStringLiteral("\n");

const TextStyle kCaption{10, true, false};
const TextStyle kEvaluation{8, true, false};

// The captions the branch text leaves in the base font.
bool branchKeepsPlain(QStringView caption)
{
    // An exact match: a caption with other spacing or punctuation gets the caption style in Branch
    // mode too.
    return caption == u"Monitoring:" || caption == u"Komentár k plneniu rozpočtu:";
}

void appendCaption(ComposedText& out, const QString& caption, bool single)
{
    // In Single mode every caption is styled. In Branch mode only "Monitoring:" and "Komentár k
    // plneniu rozpočtu:" stay in the base font.
    if (single || !branchKeepsPlain(caption))
        out.appendStyled(caption, kCaption);
    else
        out.append(caption);
}

// A plain-text entry with its own line breaks as the view's.
QString entryText(const pr::sql::SqlSelect& row, QStringView column)
{
    QString text = row.text(column);
    // CRLF is replaced before lone CR; in the other order each CRLF would become two breaks.
    text.replace(QStringLiteral("\r\n"), kBreak);
    text.replace(u'\r', u'\n');
    return text;
}

// Rows numbered 1, 2, … one a line, no break after the last.
void appendNumberedEntries(ComposedText& out, pr::sql::SqlSelect& rows)
{
    int n = 0;
    for (; !rows.eof(); rows.skip()) {
        // Each entry but the first is preceded by a break, so the section ends without one and the
        // next section's opening supplies it.
        if (n > 0)
            out.append(kBreak);
        out.append(QString::number(++n) % QStringLiteral(". ") % entryText(rows, u"POPIS_TXT"));
    }
}

// A section of numbered entries: left out when the node has none.
void appendNumbered(ComposedText& out, const QString& opening, const QString& caption, const Select& rows,
                    bool single)
{
    // A Select that tests false leaves out the whole section, caption included.
    if (!rows)
        return;
    out.append(opening);
    appendCaption(out, caption, single);
    out.append(kBreak);
    appendNumberedEntries(out, *rows);
}

QString headingOf(int kod1, int kod2, int kod3, const QString& description)
{
    // Example: headingOf(5, 2, 0, "X") gives "Podprogram 5.2: X", and headingOf(5, 2, 3, "X")
    // gives "Prvok 5.2.3: X".
    if (kod2 == 0 && kod3 == 0)
        return QStringLiteral("Program %1: ").arg(kod1) + description;
    if (kod3 == 0)
        return QStringLiteral("Podprogram %1.%2: ").arg(kod1).arg(kod2) + description;
    return QStringLiteral("Prvok %1.%2.%3: ").arg(kod1).arg(kod2).arg(kod3) + description;
}

} // namespace

std::function<bool(int, int, int)> CombinedTextComposer::visibility()
{
    // A privileged user sees every node, and no grants are read.
    if (aUserInfo().DEF_PRIVILEG)
        return [](int, int, int) { return true; };
    // The user's grants read once for all the nodes; a failed read has been
    // shown and leaves every node unseen.
    auto access = std::make_shared<std::optional<pr::structure::NodeAccess>>(model_.readAccess());
    // When the read failed, access is nullopt and the function returns false for every node.
    return [access](int kod1, int kod2, int kod3) { return *access && (*access)->isVisible({kod1, kod2, kod3}); };
}

ComposedText CombinedTextComposer::node(int kod1, int kod2, int kod3)
{
    // The budget and drawing of every row from one read each.
    DrawingBatch drawing;
    BudgetBatch budget;
    ComposedText out;
    appendNode(out, kod1, kod2, kod3, Mode::Single);
    return out;
}

void CombinedTextComposer::appendHeading(ComposedText& out, int kod1, int kod2, int kod3, Mode mode)
{
    // Writes no heading for the all-zero node or for an element code that has no subprogram.
    if (kod1 == 0 || (kod2 == 0 && kod3 != 0))
        return;
    const QString heading
        = headingOf(kod1, kod2, kod3, model_.VRATPOPISPROGRAMU(kod1, kod2, kod3, aUserInfo().DEF_AKT_ROK).trimmed());
    const bool program = kod2 == 0;
    const bool element = kod3 != 0;
    // Subprogram and element headings start after an extra break; a program heading does not.
    if (!program)
        out.append(kBreak);
    // Single mode writes the heading as an anchor. Branch mode sizes it by level: 14 for a
    // program, 12 for a subprogram, 10 for an element.
    if (mode == Mode::Single)
        out.appendAnchor(heading, element ? fontRule(14, false, false) : fontRule(14, true, true));
    else
        out.appendStyled(heading, fontRule(program ? 14 : element ? 10 : 12, true, true));
    out.append(kBreak);
}

void CombinedTextComposer::appendNode(ComposedText& out, int kod1, int kod2, int kod3, Mode mode)
{
    const int year = aUserInfo().DEF_AKT_ROK;
    const int month = aUserInfo().DEF_CERPANIE_MES;
    const bool single = mode == Mode::Single;
    // Only the last section opens with two breaks; every other section opens with one.
    const QString two = kBreak + kBreak;

    appendHeading(out, kod1, kod2, kod3, mode);
    appendNumbered(out, kBreak, QStringLiteral("Zámer:"), model_.VRATZAMER(kod1, kod2, kod3, year), single);
    appendNumbered(out, kBreak, QStringLiteral("Zodpovednosť:"), model_.VRATZODPOVEDNY(kod1, kod2, kod3, year),
                   single);
    appendGoals(out, kod1, kod2, kod3, mode);
    appendNumbered(out, kBreak, QStringLiteral("Komentár:"), model_.VRATKOMENTAR(kod1, kod2, kod3, year), single);

    // Monitoring entries are not numbered, and each one ends with a break, unlike the sections
    // written by appendNumbered.
    if (const Select rows = model_.VRATKOMENTAR_MONITOR(kod1, kod2, kod3, year, QString(), month)) {
        out.append(kBreak);
        appendCaption(out, QStringLiteral("Monitoring:"), single);
        out.append(kBreak);
        for (; !rows->eof(); rows->skip())
            out.append(entryText(*rows, u"POPIS_TXT") + kBreak);
    }

    appendBudget(out, kod1, kod2, kod3, mode);
    appendNumbered(out, kBreak, QStringLiteral("Komentár k rozpočtu:"), model_.VRATKOMENTAR_ROZ(kod1, kod2, kod3, year),
                   single);
    appendNumbered(out, two, QStringLiteral("Komentár k plneniu rozpočtu:"),
                   model_.VRATKOMENTAR_PLNENIE(kod1, kod2, kod3, year, QString(), month), single);
}

void CombinedTextComposer::appendGoals(ComposedText& out, int kod1, int kod2, int kod3, Mode mode)
{
    const Select goals = model_.VRATCIEL(kod1, kod2, kod3, aUserInfo().DEF_AKT_ROK);
    if (!goals)
        return;
    out.append(kBreak);
    appendCaption(out, QStringLiteral("Cieľ:"), mode == Mode::Single);
    out.append(kBreak);
    // Numbering restarts at 1 for each node. Every goal line ends with a break and is followed by
    // that goal's indicators.
    int n = 0;
    for (; !goals->eof(); goals->skip()) {
        out.append(QString::number(++n) % QStringLiteral(". ") % entryText(*goals, u"POPIS_TXT") % kBreak);
        appendIndicators(out, kod1, kod2, kod3, goals->text(u"ID"), mode);
    }
}

void CombinedTextComposer::appendIndicators(ComposedText& out, int kod1, int kod2, int kod3, const QString& goalId,
                                            Mode mode)
{
    const Select indicators = model_.VRATUKAZOVATEL(kod1, kod2, kod3, goalId, aUserInfo().DEF_AKT_ROK);
    if (!indicators)
        return;
    // Indentation grows by level: 5 spaces before the indicator caption, 8 before each indicator
    // and 12 before its evaluation.
    out.append(QStringLiteral("     "));
    appendCaption(out, QStringLiteral("Ukazovateľ:"), mode == Mode::Single);
    out.append(kBreak);
    int m = 0;
    for (; !indicators->eof(); indicators->skip()) {
        out.append(QStringLiteral("        ") % QString::number(++m) % QStringLiteral(". ")
                   % entryText(*indicators, u"POPIS_TXT").trimmed() % QStringLiteral(" - "));
        const pr::text::Money plan = indicators->money(u"PLAN_HODNOTA");
        // A zero plan value is left out. An indicator without a plan value or plan text ends right
        // after " - ".
        if (!plan.isZero())
            out.append(numberText(plan));
        const QString planText = entryText(*indicators, u"PLAN_TEXT").trimmed();
        if (!planText.isEmpty())
            out.append(u' ' + planText);
        // Monitored values continue the indicator's own line; the break comes only after them.
        appendMonitoring(out, kod1, kod2, kod3, indicators->text(u"ID"), mode);
        out.append(kBreak);
    }
}

void CombinedTextComposer::appendMonitoring(ComposedText& out, int kod1, int kod2, int kod3,
                                            const QString& indicatorId, Mode mode)
{
    const Select values = model_.VRATMONITOR(kod1, kod2, kod3, indicatorId, aUserInfo().DEF_AKT_ROK);
    if (!values)
        return;
    out.append(kBreak + QStringLiteral("            "));
    if (mode == Mode::Single)
        out.appendStyled(QStringLiteral("Hodnotenie"), kEvaluation);
    else
        out.append(QStringLiteral("Hodnotenie"));
    // The month is taken from the first row before the loop, so one month heads all of this
    // indicator's values.
    out.append(QStringLiteral(" k ") % QString::number(values->integer(u"MESIAC")) % QStringLiteral(". mesiacu:"));
    bool first = true;
    for (; !values->eof(); values->skip()) {
        // After the first value, each further value starts a new line with no indentation.
        if (!first)
            out.append(kBreak);
        first = false;
        out.append(u' ' + numberText(values->money(u"HODNOTA")));
        const QString text = entryText(*values, u"HODNOTA_TEXT").trimmed();
        if (!text.isEmpty())
            out.append(u' ' + text);
    }
}

void CombinedTextComposer::appendBudget(ComposedText& out, int kod1, int kod2, int kod3, Mode mode)
{
    const BudgetTable table = VRATROZPOCETTEXT(kod1, kod2, kod3, aUserInfo().DEF_AKT_ROK,
                                               aUserInfo().DEF_CERPANIE_MES, SecondColumn::Drawing);
    // A NoLines or Failed table leaves out the whole budget section, caption included. Failures
    // have already been shown.
    if (!table.ok())
        return;
    out.append(kBreak + kBreak);
    appendCaption(out, QStringLiteral("Rozpočet:"), mode == Mode::Single);
    out.append(kBreak);
    for (const BudgetRow& row : table.rows) {
        const qsizetype length = row.description.size();
        // Pads the description to 65 characters so budgets line up. Example: a 20-character
        // description gets 45 spaces. A description of 60 or more characters gets only 5, and its
        // columns shift.
        const QString padding(length < 60 ? 65 - length : 5, u' ');
        // A zero drawing is left out.
        const QString second = row.secondShown.isZero() ? QString() : row.secondText;
        out.append(row.code % u'-' % row.description % padding % row.budgetText % u' ' % second % kBreak);
    }
}

std::optional<ComposedText> CombinedTextComposer::branch()
{
    // With no connection the user is told and the branch is not composed.
    if (!pr::core::VRATSPOJENIE()) {
        pr::ui::informationBox(QStringLiteral("Chyba spojenia  - naplnenie treeview "),
                               QStringLiteral("Opakujte operáciu ..."));
        return std::nullopt;
    }
    // The node list is read on a connection of its own; every node's
    // sections are read on the shared one.
    const std::optional<QList<pr::structure::NodeKey>> nodes = branchNodes();
    if (!nodes)
        return std::nullopt;

    // Opened after the node list is read and kept across every node, so all nodes of the branch
    // take their figures from shared reads.
    DrawingBatch drawing;
    BudgetBatch budget;
    const auto visible = visibility();
    ComposedText out;
    for (const pr::structure::NodeKey& node : *nodes)
        if (visible(node.kod1, node.kod2, node.kod3))
            appendNode(out, node.kod1, node.kod2, node.kod3, Mode::Branch);
    return out;
}

std::optional<ComposedText> CombinedTextComposer::outline()
{
    pr::sql::Connection* conn = pr::core::VRATSPOJENIE();
    if (!conn) {
        pr::ui::informationBox(QStringLiteral("Chyba spojenia  - naplneie treeview "),
                               QStringLiteral("Opakujte operáciu ..."));
        return std::nullopt;
    }
    // Ordering by KOD1, KOD2, KOD3 puts each program (KOD2=0) before its subprograms, and each
    // subprogram (KOD3=0) before its elements.
    auto rows = pr::core::SQLSEL(
        QStringLiteral("select KOD1,KOD2,KOD3,POPIS from pr_program  WHERE ROK = ? order by KOD1,KOD2,KOD3 "), conn,
        {aUserInfo().DEF_AKT_ROK});
    // A failed query is shown with its status and yields nullopt instead of a partial outline.
    if (!rows->execute()) {
        pr::ui::errorBox(QStringLiteral("Chyba"), QStringLiteral("Naplnenie TREEVIEW ") + rows->statusDescription());
        return std::nullopt;
    }
    const auto visible = visibility();
    ComposedText out;
    for (rows->goTop(); !rows->eof(); rows->skip()) {
        const int k1 = int(rows->integer(u"KOD1"));
        const int k2 = int(rows->integer(u"KOD2"));
        const int k3 = int(rows->integer(u"KOD3"));
        if (!visible(k1, k2, k3))
            continue;
        const QString popis = rows->text(u"POPIS").trimmed();
        // The level is read from the zero codes. Programs get a leading break and font 14,
        // subprograms 8 spaces and font 10, elements 16 spaces and font 8.
        if (k2 == 0 && k3 == 0) {
            out.append(kBreak);
            out.appendStyled(QString::number(k1) % QStringLiteral("- ") % popis, fontRule(14, true, true));
        } else if (k3 == 0) {
            out.append(QStringLiteral("        "));
            out.appendStyled(QString::number(k2) % QStringLiteral("- ") % popis, fontRule(10, false, false));
        } else {
            out.append(QStringLiteral("                "));
            out.appendStyled(QString::number(k3) % QStringLiteral("- ") % popis, fontRule(8, false, false));
        }
        out.append(kBreak);
    }
    return out;
}

} // namespace pr::combined
