/*
 * Defines the values each parameter family offers and the pattern of its keys, and maps a stored
 * value back to an offered item. It also loads one PARAMVEX row from the editor's grid and saves
 * it; the save checks the administrator right and the table name before one transaction.
 */
#include "admin/c_pr_paramvex.h"

#include "admin/adminright.h"
#include "admin/admintables.h"
#include "platform/grid/dataserver.h"

#include <QRegularExpression>

namespace pr::admin {

const QList<ParameterValue>& parameterValues(const QString& family)
{
    // The lists are static, so the returned reference stays valid for the program's life; month
    // values carry no leading zero.
    static const QList<ParameterValue> months = {
        {QStringLiteral("01 - Január"), QStringLiteral("1")},    {QStringLiteral("02 - Február"), QStringLiteral("2")},
        {QStringLiteral("03 - Marec"), QStringLiteral("3")},     {QStringLiteral("04 - Apríl"), QStringLiteral("4")},
        {QStringLiteral("05 - Máj"), QStringLiteral("5")},       {QStringLiteral("06 - Jún"), QStringLiteral("6")},
        {QStringLiteral("07- Júl"), QStringLiteral("7")},        {QStringLiteral("08 - August"), QStringLiteral("8")},
        {QStringLiteral("09 - September"), QStringLiteral("9")}, {QStringLiteral("10 - Október"), QStringLiteral("10")},
        {QStringLiteral("11 - November"), QStringLiteral("11")}, {QStringLiteral("12 - December"), QStringLiteral("12")},
    };
    static const QList<ParameterValue> locks = {
        {QStringLiteral("Pasívna práca"), QStringLiteral("A")},
        {QStringLiteral("Aktívna práca"), QStringLiteral("N")},
    };
    static const QList<ParameterValue> unknown = {{QStringLiteral("Chyba ..."), QString()}};
    if (family == u"PR_CERPANIE_MES")
        return months;
    if (family == u"BLOKUJ_MONITOR" || family == u"BLOKUJ_KOMPLET")
        return locks;
    return unknown;
}

int parameterValueIndex(const QList<ParameterValue>& values, const QString& stored)
{
    const QString wanted = stored.trimmed();
    if (wanted.isEmpty())
        return -1;
    bool wantedIsNumber = false;
    const int number = wanted.toInt(&wantedIsNumber);
    for (int i = 0; i < values.size(); ++i) {
        const QString& value = values.at(i).value;
        if (value.compare(wanted, Qt::CaseInsensitive) == 0)
            return i;
        bool isNumber = false;
        // The isNumber check keeps a value such as "A", which toInt reads as 0, from matching a
        // stored "0".
        if (wantedIsNumber && value.toInt(&isNumber) == number && isNumber)
            return i;
    }
    return -1;
}

bool isFamilyKey(const QString& key, const QString& family)
{
    static const QRegularExpression year(QStringLiteral("^_[0-9]{4} *$"));
    // Examples for the family BLOKUJ_MONITOR: "blokuj_monitor_1234 " matches, while
    // "BLOKUJ_MONITOR_12" and "BLOKUJ_MONITOR_X_1234" do not.
    return key.startsWith(family, Qt::CaseInsensitive) && year.match(QStringView(key).mid(family.size())).hasMatch();
}

void C_PR_PARAMVEX::SELECT_PR_PARAMVEX(const pr::grid::DataServer& rows, int recNo)
{
    // recNo is 1-based, while the grid is read 0-based.
    const int row = recNo - 1;
    kod_ = rows.value(row, rows.fieldIndex(u"KOD")).toString();
    popis_ = rows.value(row, rows.fieldIndex(u"POPIS")).toString();
    hodnota_ = rows.value(row, rows.fieldIndex(u"HODNOTA")).toString();
    recNo_ = recNo;
}

bool C_PR_PARAMVEX::UPDATE_SQL_PR_PARAMVEX()
{
    if (!ADMINRIGHT(sql_.owner()))
        return false;
    const auto table = accountingTable(QStringLiteral("PARAMVEX"), sql_.owner());
    if (!table)
        return false;
    return sql_.transaction([&] {
        // A key that no longer exists for PROG PR updates nothing; the change is told with this
        // message and rolled back.
        return sql_.writeRow(QStringLiteral("UPDATE ") + *table
                                 + QStringLiteral(" SET HODNOTA = ?, POPIS = ? where KOD = ? AND PROG = ?"),
                             {hodnota_, popis_, kod_.trimmed(), kProgram},
                             QStringLiteral("Parameter medzitým vymazal iný používateľ, zmena nebola zapísaná."));
    });
}

} // namespace pr::admin
