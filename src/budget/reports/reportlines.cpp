/*
 * Turns the budget rows into fixed-width text lines for the budget list report and writes them to
 * a two-column DBF scratch table. LineBuilder walks the rows once. A node row of type 1 to 3 with
 * a non-zero code gives a blank line and a heading with its code, name and amounts, and the first
 * item after a node gets a column header. Every amount starts at the same character column, so
 * captions, lines and the total align. The flag stored beside each line is set on headings and
 * blank lines and cleared on item lines.
 */
#include "budget/reports/reportlines.h"

#include "core/config/programname.h"
#include "platform/dbf/dbftable.h"
#include "platform/text/justify.h"
#include "platform/text/picture.h"

namespace pr::budget {

using pr::text::LEFTJUSTIFY;
using pr::text::Money;

namespace {

const QString kColumnHeader = QStringLiteral("      FK    EK     Analytika Zdroj  HS   Popis");
// The character column where the amounts begin, on every line alike.
constexpr int kAmountColumn = 110;
// What stands left of the description on an item line.
constexpr int kItemPrefix = 41;
constexpr int kAmountWidth = 14;   // the picture's width
// The heading line, the program's name and the year padded with blanks.
constexpr int kHeadingWidth = 69;

// A blank or non-numeric code gives 0, which the builder treats as no code.
int number(const QString& code)
{
    return code.trimmed().toInt();
}

class LineBuilder {
public:
    explicit LineBuilder(const ReportLinesInput& in) : in_(in), picture_(u"999,999,999.99") {}

    ReportLines run()
    {
        // The year is padded or cut to exactly 4 characters, keeping the leftmost ones.
        const QString year = QString::number(in_.year).rightJustified(4, QLatin1Char(' '), true);
        out_.texts.nadpis = LEFTJUSTIFY(pr::core::programName() + QLatin1Char(' ') + year, kHeadingWidth);
        // Each caption ends where its amounts end.
        const QString gap(7, QLatin1Char(' '));
        // "Program" is padded to 110+14-8 = 116 characters, so the 8 letters of "Rozpočet" end at
        // column 124, where the budget amount ends. Each further caption is 7 blanks plus 8
        // letters, 15 in all, the width of one blank plus one amount.
        out_.texts.hlavicka = LEFTJUSTIFY(QStringLiteral("Program"), kAmountColumn + kAmountWidth - 8)
            + QStringLiteral("Rozpočet");
        if (in_.drawing)
            out_.texts.hlavicka += gap + QStringLiteral("Čerpanie") + gap + QStringLiteral("Zostatok");
        out_.texts.hlavicka1 = (in_.summary ? QStringLiteral("Sumárny rozpočet ") : QStringLiteral("Rozpočet ")) + year;

        // The codes start from the user's defaults and are overwritten by each row's non-zero
        // codes, so an item row carries the codes of the nodes above it.
        QString program = QString::number(in_.kod1);
        QString podprogram = QString::number(in_.kod2);
        QString prvok = QString::number(in_.kod3);
        Money budget, drawing;
        // The summary holds node rows only: its total is that of the top level.
        int topLevel = 4;
        for (const ReportLineRow& row : in_.rows)
            topLevel = std::min(topLevel, row.typ);
        // pending means a node line was written and the next item line needs the column header
        // first.
        bool pending = false;
        for (const ReportLineRow& row : in_.rows) {
            if (number(row.program) > 0)
                program = row.program.trimmed();
            if (number(row.podprogram) > 0)
                podprogram = row.podprogram.trimmed();
            if (number(row.prvok) > 0)
                prvok = row.prvok.trimmed();
            const QString amounts = amountsOf(row.ru, row.cerpanie);
            // A node row whose own level code is zero falls through to the item branch and prints
            // as an item line.
            if (row.typ == 1 && number(program) > 0) {
                add(QStringLiteral(" "), true);
                add(nodeLine(0, program + QLatin1Char('-') + name(program, {}, {}), amounts), true);
                // A program heading is underlined as long as itself: 110 plus the width of the
                // amounts.
                add(QString(kAmountColumn + int(amounts.size()), QLatin1Char('-')), true);
                pending = true;
            } else if (row.typ == 2 && number(podprogram) > 0) {
                add(QStringLiteral(" "), true);
                add(nodeLine(5, program + QLatin1Char('.') + podprogram + QLatin1Char('-')
                                    + name(program, podprogram, {}),
                             amounts),
                    true);
                pending = true;
            } else if (row.typ == 3 && number(prvok) > 0) {
                add(QStringLiteral(" "), true);
                add(nodeLine(10, program + QLatin1Char('.') + podprogram + QLatin1Char('.') + prvok + QLatin1Char('-')
                                     + name(program, podprogram, prvok),
                             amounts),
                    true);
                pending = true;
            } else {
                if (pending) {
                    add(QStringLiteral(" "), true);
                    add(kColumnHeader, true);
                    add(QString(7, QLatin1Char(' ')) + QString(kAmountColumn - 8, QLatin1Char('-')), true);
                    pending = false;
                }
                add(itemLine(row, amounts), false);
            }
            // Only rows of one type are summed, so nested nodes are not counted twice: items of
            // type 4 normally, the top node type in summary mode.
            if (row.typ == (in_.summary ? topLevel : 4)) {
                budget += row.ru;
                drawing += row.cerpanie;
            }
        }
        out_.texts.sucet = QString(kAmountColumn, QLatin1Char(' ')) + amountsOf(budget, drawing);
        return std::move(out_);
    }

private:
    void add(const QString& text, bool keepWithNext) { out_.lines << ReportLine{text, keepWithNext}; }

    // A node's line: indented, its code and name up to the amounts.
    static QString nodeLine(int indent, const QString& text, const QString& amounts)
    {
        // LEFTJUSTIFY fits the text to 110 minus the indent, so every node's amounts start at
        // column 110.
        return QString(indent, QLatin1Char(' ')) + LEFTJUSTIFY(text, kAmountColumn - indent) + amounts;
    }

    QString amountsOf(const Money& budget, const Money& drawing) const
    {
        QString text = picture_.format(budget);
        if (in_.drawing)
            text += QLatin1Char(' ') + picture_.format(drawing) + QLatin1Char(' ') + picture_.format(budget - drawing);
        return text;
    }

    QString name(const QString& p, const QString& s, const QString& e) const
    {
        if (!in_.nodeName)
            return {};
        // A null code means that level was not given and maps to 0, so the callback picks the
        // program or subprogram name.
        return in_.nodeName(number(p), s.isNull() ? 0 : number(s), e.isNull() ? 0 : number(e)).trimmed();
    }

    static QString itemLine(const ReportLineRow& row, const QString& amounts)
    {
        const QChar blank(QLatin1Char(' '));
        // The prefix is 6+5+1+6+1+9+1+6+1+4+1 = 41 characters (kItemPrefix). The description takes
        // 110-41-1 = 68 characters plus one blank, so the amounts start at column 110.
        return QString(6, blank) + LEFTJUSTIFY(row.fk, 5) + blank + LEFTJUSTIFY(row.ek, 6) + blank
            + LEFTJUSTIFY(row.analytika, 9) + blank + LEFTJUSTIFY(row.zdroj, 6) + blank + LEFTJUSTIFY(row.hs, 4)
            + blank + LEFTJUSTIFY(row.fkpopis, kAmountColumn - kItemPrefix - 1) + blank + amounts;
    }

    const ReportLinesInput& in_;
    pr::text::Picture picture_;
    ReportLines out_;
};

} // namespace

ReportLines buildReportLines(const ReportLinesInput& input)
{
    return LineBuilder(input).run();
}

bool writeReportLines(const QString& path, const QList<ReportLine>& lines, QString* error)
{
    // AAA holds the line text, up to 200 characters; SDALSIM holds "1" for keep-with-next and "0"
    // otherwise.
    auto table = pr::dbf::DbfTable::create(
        path, {{QStringLiteral("AAA"), 'C', 200, 0}, {QStringLiteral("SDALSIM"), 'C', 1, 0}}, error);
    if (!table)
        return false;
    for (const ReportLine& line : lines) {
        // The first failed append or put stops the write and sets the error to a message that
        // names the path.
        if (!table->append() || !table->put(0, line.text)
            || !table->put(1, line.keepWithNext ? QStringLiteral("1") : QStringLiteral("0"))) {
            if (error)
                *error = QStringLiteral("Do súboru %1 sa nedá zapisovať.").arg(path);
            return false;
        }
    }
    // The result also depends on closing the table successfully.
    return table->close();
}

} // namespace pr::budget
