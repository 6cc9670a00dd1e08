#pragma once
// The budget list report: the page's rows exactly as loaded, written as
// fixed-width lines into the report scratch table, with the texts the
// preview hands to the template for this one report.

#include "platform/text/money.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace pr::budget {

// The fields of a row of the page's row array that the lines read.
struct ReportLineRow {
    QString program;
    QString podprogram;
    QString prvok;
    int typ = 4;   // 1 program, 2 subprogram, 3 element header, 4 budget item
    pr::text::Money ru;
    pr::text::Money cerpanie;
    QString fk, ek, analytika, zdroj, hs, fkpopis;
};

// The report variables of one report (nadpis, hlavicka, hlavicka1, sucet).
struct ReportTexts {
    QString nadpis;
    QString hlavicka;
    QString hlavicka1;
    QString sucet;
};

struct ReportLinesInput {
    QList<ReportLineRow> rows;
    bool summary = false;   // the page shows the summary budget
    bool drawing = false;   // the page shows the drawing
    int year = 0;
    int kod1 = 0, kod2 = 0, kod3 = 0;   // the node selected in the tree
    // The node's name in the working year (program; program, subprogram; all three).
    std::function<QString(int, int, int)> nodeName;
};

// One line of the list. A node's line, the rules and blank lines after it
// and the column captions of its items keep with the line after them, so
// no page ends in captions whose rows stand on the next.
struct ReportLine {
    QString text;
    bool keepWithNext = false;

    bool operator==(const ReportLine&) const = default;
};

struct ReportLines {
    QList<ReportLine> lines;
    ReportTexts texts;
};

// The lines in fixed columns: every amount, the column captions over them
// and the total under them end in the same character columns.
ReportLines buildReportLines(const ReportLinesInput& input);

// The scratch table's layout: the text field AAA of 200 characters and
// SDALSIM, "1" on a line that keeps with the next (the template's
// keepwithnext). False with a Slovak message when the file cannot be written.
bool writeReportLines(const QString& path, const QList<ReportLine>& lines, QString* error = nullptr);

} // namespace pr::budget
