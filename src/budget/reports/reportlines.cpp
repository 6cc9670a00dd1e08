#include "budget/reports/reportlines.h"

#include "platform/dbf/dbftable.h"
#include "platform/text/justify.h"
#include "platform/text/picture.h"

namespace pr::budget {

using pr::text::LEFTJUSTIFY;
using pr::text::Money;

namespace {

const QString kColumnHeader = QStringLiteral("      FK    EK     Analytika Zdroj  HS   Popis");

int number(const QString& code)
{
    return code.trimmed().toInt();
}

class LineBuilder {
public:
    explicit LineBuilder(const ReportLinesInput& in) : in_(in), picture_(u"999,999,999.99") {}

    ReportLines run()
    {
        ReportLines out;
        const QString year = QString::number(in_.year).rightJustified(4, QLatin1Char(' '), true);
        out.texts.nadpis = QStringLiteral("Vavororeru dizozurazuriv ") + year + QString(40, QLatin1Char(' '));
        out.texts.hlavicka = QStringLiteral("Program") + QString(87, QLatin1Char(' ')) + QStringLiteral("Rozpočet");
        if (in_.drawing)
            out.texts.hlavicka += QStringLiteral("      Čerpanie    Zostatok");
        out.texts.hlavicka1 = (in_.summary ? QStringLiteral("Sumárny rozpočet ") : QStringLiteral("Rozpočet ")) + year;

        QString program = QString::number(in_.kod1);
        QString podprogram = QString::number(in_.kod2);
        QString prvok = QString::number(in_.kod3);
        Money budget, drawing;
        // The summary holds node rows only: its total is that of the top level.
        int topLevel = 4;
        for (const ReportLineRow& row : in_.rows)
            topLevel = std::min(topLevel, row.typ);
        bool pending = false;
        for (const ReportLineRow& row : in_.rows) {
            if (number(row.program) > 0)
                program = row.program.trimmed();
            if (number(row.podprogram) > 0)
                podprogram = row.podprogram.trimmed();
            if (number(row.prvok) > 0)
                prvok = row.prvok.trimmed();
            const QString amounts = amountsOf(row);
            if (row.typ == 1 && number(program) > 0) {
                out.lines << QStringLiteral(" ")
                          << LEFTJUSTIFY(program + QLatin1Char('-') + name(program, {}, {}), 60) + gap() + amounts
                          << QString(103, QLatin1Char('-'));
                pending = true;
            } else if (row.typ == 2 && number(podprogram) > 0) {
                out.lines << QStringLiteral(" ")
                          << QString(5, QLatin1Char(' '))
                        + LEFTJUSTIFY(program + QLatin1Char('.') + podprogram + QLatin1Char('-')
                                          + name(program, podprogram, {}),
                                      55)
                        + gap() + amounts;
                pending = true;
            } else if (row.typ == 3 && number(prvok) > 0) {
                out.lines << QStringLiteral(" ")
                          << QString(10, QLatin1Char(' '))
                        + LEFTJUSTIFY(program + QLatin1Char('.') + podprogram + QLatin1Char('.') + prvok
                                          + QLatin1Char('-') + name(program, podprogram, prvok),
                                      50)
                        + gap() + amounts;
                pending = true;
            } else {
                if (pending) {
                    out.lines << QStringLiteral(" ") << kColumnHeader
                              << QString(7, QLatin1Char(' ')) + QString(77, QLatin1Char('-'));
                    pending = false;
                }
                out.lines << itemLine(row, amounts);
            }
            if (row.typ == (in_.summary ? topLevel : 4)) {
                budget += row.ru;
                drawing += row.cerpanie;
            }
        }
        out.texts.sucet = picture_.format(budget);
        if (in_.drawing)
            out.texts.sucet += picture_.format(drawing) + picture_.format(budget - drawing);
        return out;
    }

private:
    static QString gap() { return QString(27, QLatin1Char(' ')); }

    QString amountsOf(const ReportLineRow& row) const
    {
        QString text = picture_.format(row.ru);
        if (in_.drawing)
            text += QLatin1Char(' ') + picture_.format(row.cerpanie) + QLatin1Char(' ')
                + picture_.format(row.ru - row.cerpanie);
        return text;
    }

    QString name(const QString& p, const QString& s, const QString& e) const
    {
        if (!in_.nodeName)
            return {};
        return in_.nodeName(number(p), s.isNull() ? 0 : number(s), e.isNull() ? 0 : number(e)).trimmed();
    }

    static QString itemLine(const ReportLineRow& row, const QString& amounts)
    {
        const QChar blank(QLatin1Char(' '));
        return QString(6, blank) + LEFTJUSTIFY(row.fk, 5) + blank + LEFTJUSTIFY(row.ek, 6) + blank
            + LEFTJUSTIFY(row.analytika, 9) + blank + LEFTJUSTIFY(row.zdroj, 6) + blank + LEFTJUSTIFY(row.hs, 4)
            + blank + LEFTJUSTIFY(row.fkpopis, 40) + blank + amounts;
    }

    const ReportLinesInput& in_;
    pr::text::Picture picture_;
};

} // namespace

ReportLines buildReportLines(const ReportLinesInput& input)
{
    return LineBuilder(input).run();
}

bool writeReportLines(const QString& path, const QStringList& lines, QString* error)
{
    auto table = pr::dbf::DbfTable::create(path, {{QStringLiteral("AAA"), 'C', 200, 0}}, error);
    if (!table)
        return false;
    for (const QString& line : lines) {
        if (!table->append() || !table->put(0, line)) {
            if (error)
                *error = QStringLiteral("Do súboru %1 sa nedá zapisovať.").arg(path);
            return false;
        }
    }
    return table->close();
}

} // namespace pr::budget
