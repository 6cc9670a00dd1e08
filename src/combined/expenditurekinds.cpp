/*
 * Holds the fixed table of the three expenditure kinds and looks a kind up by its code.
 */
#include "combined/expenditurekinds.h"

namespace pr::combined {

const QList<ExpenditureKind>& expenditureKinds()
{
    // Built once on first call and returned by reference, so pointers from expenditureKind stay
    // valid.
    static const QList<ExpenditureKind> kinds = {
        {QStringLiteral("B"), QStringLiteral("Bežné výdavky"), QStringLiteral("6")},
        {QStringLiteral("K"), QStringLiteral("Kapitálové výdavky"), QStringLiteral("7")},
        {QStringLiteral("F"), QStringLiteral("Finančné výdavky"), QStringLiteral("8")},
    };
    return kinds;
}

const ExpenditureKind* expenditureKind(QStringView code)
{
    const QStringView trimmed = code.trimmed();
    // Compared exactly after trimming: " K " finds K, while "k" gives nullptr.
    for (const ExpenditureKind& kind : expenditureKinds())
        if (kind.code == trimmed)
            return &kind;
    return nullptr;
}

} // namespace pr::combined
