// The node text getters of C_PR_PROGRAM: one node's rows of one text table
// for the combined text and the Word documents.

#include "structure/c_pr_program.h"

#include "core/db/dbfunctions.h"
#include "core/config/userinfo.h"
#include "platform/ui/promptservice.h"

using pr::sql::SqlParams;

namespace pr::structure {

namespace {

// Column list shared by the plain text tables; PORCIS is selected because every getter sorts by
// it.
const QString kTextColumns = QStringLiteral("SELECT SKR_POPIS,POPIS,POPIS_TXT,PORCIS FROM ");
// Bind order: year, then kod1, kod2 and kod3.
const QString kNodeWhere = QStringLiteral(" WHERE ROK = ? AND KOD1 = ? AND KOD2 = ? AND KOD3 = ?");
// Binds year, month, indicator ID, then the three codes; VRATMONITOR and VRATUKAZOVATELCERPANIE
// share it and differ only in where the month comes from.
const QString kMonitorSelect = QStringLiteral("SELECT * FROM PR_MONITOR WHERE ROK = ? AND MESIAC = ? "
                                              "AND ID_UKAZOVATEL = ? AND KOD1 = ? AND KOD2 = ? AND KOD3 = ?");

} // namespace

// Only one of two fixed clauses is appended, so the caller's text never reaches the SQL. "  DESC"
// and "descending" sort descending; "ASC", an empty string or any other text sorts ascending.
QString C_PR_PROGRAM::porcisOrder(const QString& order)
{
    // Callers pass "desc", "DESC", "ASC" or nothing; only the direction counts.
    return order.trimmed().startsWith(QLatin1String("desc"), Qt::CaseInsensitive)
               ? QStringLiteral(" ORDER BY PORCIS DESC")
               : QStringLiteral(" ORDER BY PORCIS");
}

// Gives three outcomes. A failed execute is shown and returns the failed select, which is non-null
// but has no rows. An empty result returns nullptr. Otherwise the select stands on its first row.
// A caller therefore tests for null and then walks until eof.
C_PR_PROGRAM::Select C_PR_PROGRAM::textGetter(const QString& sql, const SqlParams& params, const QString& prefix)
{
    auto select = pr::core::SQLSEL(sql, connection(), params);
    if (!select->execute()) {
        pr::ui::errorBox(QStringLiteral("Chyba"), prefix + select->statusDescription());
        return select;   // holds no rows: the caller's walk ends at once
    }
    // A null pointer means the node has no rows, which keeps an empty result apart from a failed
    // read.
    if (select->eof())
        return nullptr;
    // Positions the select on its first row, so callers can read immediately without calling goTop
    // themselves.
    select->goTop();
    return select;
}

C_PR_PROGRAM::Select C_PR_PROGRAM::VRATVIZIU(int kod1, int kod2, int kod3, int year, const QString& order)
{
    return textGetter(kTextColumns + QStringLiteral("PR_VIZIA") + kNodeWhere + porcisOrder(order),
                      {year, kod1, kod2, kod3}, QStringLiteral("VratVíziu - "));
}

C_PR_PROGRAM::Select C_PR_PROGRAM::VRATPOSLANIE(int kod1, int kod2, int kod3, int year, const QString& order)
{
    return textGetter(kTextColumns + QStringLiteral("PR_POSLANIE") + kNodeWhere + porcisOrder(order),
                      {year, kod1, kod2, kod3}, QStringLiteral("Vrat poslanie - "));
}

C_PR_PROGRAM::Select C_PR_PROGRAM::VRATZAMER(int kod1, int kod2, int kod3, int year, const QString& order)
{
    return textGetter(kTextColumns + QStringLiteral("PR_ZAMER") + kNodeWhere + porcisOrder(order),
                      {year, kod1, kod2, kod3}, QStringLiteral("Vrat zámer - "));
}

// Also selects ID, which a caller passes on as goalId to VRATUKAZOVATEL to reach that goal's
// indicators.
C_PR_PROGRAM::Select C_PR_PROGRAM::VRATCIEL(int kod1, int kod2, int kod3, int year, const QString& order)
{
    return textGetter(QStringLiteral("SELECT SKR_POPIS,POPIS,POPIS_TXT,PORCIS,ID FROM PR_CIEL") + kNodeWhere
                          + porcisOrder(order),
                      {year, kod1, kod2, kod3}, QStringLiteral("Vrat ciel - "));
}

C_PR_PROGRAM::Select C_PR_PROGRAM::VRATZODPOVEDNY(int kod1, int kod2, int kod3, int year, const QString& order)
{
    return textGetter(kTextColumns + QStringLiteral("PR_ZODPOVEDNY") + kNodeWhere + porcisOrder(order),
                      {year, kod1, kod2, kod3}, QStringLiteral("Vrat zámer - "));
}

C_PR_PROGRAM::Select C_PR_PROGRAM::VRATKOMENTAR(int kod1, int kod2, int kod3, int year, const QString& order)
{
    return textGetter(kTextColumns + QStringLiteral("PR_KOMENTAR") + kNodeWhere + porcisOrder(order),
                      {year, kod1, kod2, kod3}, QStringLiteral("VratKomentar - "));
}

C_PR_PROGRAM::Select C_PR_PROGRAM::VRATKOMENTAR_ROZ(int kod1, int kod2, int kod3, int year, const QString& order)
{
    return textGetter(kTextColumns + QStringLiteral("PR_KOMENTAR_Roz") + kNodeWhere + porcisOrder(order),
                      {year, kod1, kod2, kod3}, QStringLiteral("VratKomentar - "));
}

// The month is bound right after the year because MESIAC comes second in the condition.
C_PR_PROGRAM::Select C_PR_PROGRAM::VRATKOMENTAR_MONITOR(int kod1, int kod2, int kod3, int year,
                                                        const QString& order, int month)
{
    return textGetter(kTextColumns
                          + QStringLiteral("PR_KOMENTAR_MONITOR WHERE ROK = ? AND MESIAC = ? AND KOD1 = ? "
                                           "AND KOD2 = ? AND KOD3 = ?")
                          + porcisOrder(order),
                      {year, month, kod1, kod2, kod3}, QStringLiteral("VratKomentar monitor - "));
}

// Same shape as VRATKOMENTAR_MONITOR, but reads PR_KOMENTAR_PLNENIE.
C_PR_PROGRAM::Select C_PR_PROGRAM::VRATKOMENTAR_PLNENIE(int kod1, int kod2, int kod3, int year,
                                                        const QString& order, int month)
{
    return textGetter(kTextColumns
                          + QStringLiteral("PR_KOMENTAR_PLNENIE WHERE ROK = ? AND MESIAC = ? AND KOD1 = ? "
                                           "AND KOD2 = ? AND KOD3 = ?")
                          + porcisOrder(order),
                      {year, month, kod1, kod2, kod3}, QStringLiteral("VratKomentar plnenie - "));
}

// Returns every column of the indicators; goalId is bound second, against ID_CIEL.
C_PR_PROGRAM::Select C_PR_PROGRAM::VRATUKAZOVATEL(int kod1, int kod2, int kod3, const QString& goalId, int year,
                                                  const QString& order)
{
    return textGetter(QStringLiteral("SELECT * FROM PR_UKAZOVATEL WHERE ROK = ? AND ID_CIEL = ? AND KOD1 = ? "
                                     "AND KOD2 = ? AND KOD3 = ?")
                          + porcisOrder(order),
                      {year, goalId, kod1, kod2, kod3}, QStringLiteral("Vrat ciel - "));
}

// Takes the month from DEF_CERPANIE_MES at call time, so changing the drawing month changes which
// rows later calls return.
C_PR_PROGRAM::Select C_PR_PROGRAM::VRATMONITOR(int kod1, int kod2, int kod3, const QString& indicatorId, int year,
                                               const QString& order)
{
    return textGetter(kMonitorSelect + porcisOrder(order),
                      {year, pr::core::aUserInfo().DEF_CERPANIE_MES, indicatorId, kod1, kod2, kod3},
                      QStringLiteral("Vrat mnitor - "));
}

// Same statement as VRATMONITOR, with the month supplied by the caller.
C_PR_PROGRAM::Select C_PR_PROGRAM::VRATUKAZOVATELCERPANIE(int kod1, int kod2, int kod3, const QString& indicatorId,
                                                          int year, const QString& order, int month)
{
    return textGetter(kMonitorSelect + porcisOrder(order), {year, month, indicatorId, kod1, kod2, kod3},
                      QStringLiteral("Vrat ciel - "));
}

} // namespace pr::structure
