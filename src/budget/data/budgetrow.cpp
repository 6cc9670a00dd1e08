/*
 * Defines the field layout of a budget row, a case-insensitive lookup of a field by name, and
 * access to a field by its index, plus the one process-wide row array. The layout table must list
 * the fields in the same order as the BudgetField enum, because budgetFieldIndex returns a table
 * position and value() switches on the enum.
 */
#include "budget/data/budgetrow.h"

namespace pr::budget {

const std::array<BudgetFieldInfo, kBudgetFieldCount>& aBudgetRowStruct()
{
    // The table is built on first use. Its lengths describe the field widths for readers, and
    // BudgetRow does not enforce them.
    static const std::array<BudgetFieldInfo, kBudgetFieldCount> fields = {{
        {"POCC", 'N', 5, 0},
        {"PROGRAM", 'C', 3, 0},
        {"PROGRAMPopis", 'C', 50, 0},
        {"PODPROGRAM", 'C', 2, 0},
        {"PODPROGRAMPopis", 'C', 50, 0},
        {"PRVOK", 'C', 2, 0},
        {"PRVOKPopis", 'C', 50, 0},
        {"HS", 'C', 4, 0},
        {"HSPopis", 'C', 150, 0},
        {"EK", 'C', 6, 0},
        {"ANALYTIKA", 'C', 40, 0},
        {"EKPopis", 'C', 150, 0},
        {"FK", 'C', 5, 0},
        {"FKPOPIS", 'C', 150, 0},
        {"ZDROJ", 'C', 6, 0},
        {"RU", 'N', 15, 0},
        {"LIMIT", 'N', 15, 0},
        {"CERPANIE", 'N', 15, 0},
        {"REZERVA1", 'C', 2, 0},
        {"REZERVA2", 'N', 15, 0},
        {"TYP", 'N', 1, 0},
        {"PROGRAM1", 'C', 3, 0},
        {"PODPROGRAM1", 'C', 2, 0},
        {"PRVOK1", 'C', 2, 0},
    }};
    return fields;
}

int budgetFieldIndex(QStringView name)
{
    const auto& fields = aBudgetRowStruct();
    // A linear scan that returns the first match; "fkpopis" gives 13, the position of FKPOPIS.
    for (int i = 0; i < kBudgetFieldCount; ++i)
        if (name.compare(QLatin1String(fields[std::size_t(i)].name), Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QVariant BudgetRow::value(int field) const
{
    switch (field) {
    case F_POCC: return POCC;
    case F_PROGRAM: return PROGRAM;
    case F_PROGRAMPopis: return PROGRAMPopis;
    case F_PODPROGRAM: return PODPROGRAM;
    case F_PODPROGRAMPopis: return PODPROGRAMPopis;
    case F_PRVOK: return PRVOK;
    case F_PRVOKPopis: return PRVOKPopis;
    case F_HS: return HS;
    case F_HSPopis: return HSPopis;
    case F_EK: return EK;
    case F_ANALYTIKA: return ANALYTIKA;
    case F_EKPopis: return EKPopis;
    case F_FK: return FK;
    case F_FKPOPIS: return FKPOPIS;
    case F_ZDROJ: return ZDROJ;
    // Amounts are returned as plain decimal text, not as numbers.
    case F_RU: return RU.toPlain();
    case F_LIMIT: return LIMIT.toPlain();
    case F_CERPANIE: return CERPANIE.toPlain();
    case F_REZERVA1: return REZERVA1;
    case F_REZERVA2: return REZERVA2.toPlain();
    case F_TYP: return TYP;
    case F_PROGRAM1: return PROGRAM1;
    case F_PODPROGRAM1: return PODPROGRAM1;
    case F_PRVOK1: return PRVOK1;
    default: return {};
    }
}

BudgetRows& aBudgetRows()
{
    // Built on first call and shared by every caller; each fill replaces its contents.
    static BudgetRows rows;
    return rows;
}

} // namespace pr::budget
