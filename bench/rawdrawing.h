#pragma once
// The floor of the budget page's drawing: the postings of the year summed by
// budget line key in one grouped query straight through sqlite3, handed to
// the page's rows through a hash of the keys.

#include "benchsupport.h"
#include "budget/data/budgetrow.h"
#include "platform/text/justify.h"

#include <QHash>

namespace bench {

inline QString columnText(sqlite3_stmt* st, int column)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, column)),
                             sqlite3_column_bytes(st, column));
}

// The drawing of `rows` from trans_ro<year> up to `cutOff` (dd/mm/yyyy);
// the total, so that nothing is left unused.
inline double rawGroupedDrawing(RawDb& raw, const pr::budget::BudgetRows& rows, int year, const QString& cutOff)
{
    const QString grouped = QStringLiteral("select EKro,HSro,FKro,ZDROJro,ANAro,PROGro,sum(SUMAro) from trans_ro%1 where "
                                           "date103(DATUMro)<=date103('%2') and STAVro in ('N','V','U') and "
                                           "len(FKUro)=0 group by EKro collate binary,HSro collate binary,FKro collate binary,"
                                           "ZDROJro collate binary,ANAro collate binary,PROGro collate binary")
                                .arg(year)
                                .arg(cutOff);
    QHash<QString, double> sums;
    raw.run(grouped, [&sums](sqlite3_stmt* st) {
        QString key;
        for (int c = 0; c < 6; ++c)
            key += columnText(st, c).trimmed().toCaseFolded() + QChar(0x1f);
        sums[key] += sqlite3_column_double(st, 6);
    });
    double total = 0;
    for (const pr::budget::BudgetRow& r : rows) {
        if (!r.isItem())
            continue;
        using pr::text::RIGHTJUSTIFY;
        const QString key = r.EK.trimmed().toCaseFolded() + QChar(0x1f) + r.HS.trimmed().toCaseFolded() + QChar(0x1f)
            + r.FK.trimmed().toCaseFolded() + QChar(0x1f) + r.ZDROJ.trimmed().toCaseFolded() + QChar(0x1f)
            + r.ANALYTIKA.trimmed().toCaseFolded() + QChar(0x1f)
            + (RIGHTJUSTIFY(r.PROGRAM, 3) + RIGHTJUSTIFY(r.PODPROGRAM, 2) + RIGHTJUSTIFY(r.PRVOK, 2))
                  .trimmed()
                  .toCaseFolded()
            + QChar(0x1f);
        total += sums.value(key);
    }
    return total;
}

} // namespace bench
