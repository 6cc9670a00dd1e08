#pragma once
// The three expenditure kinds of budget lines (DRUH): their code, their
// name in the texts, and the first digit of the economic classification
// that postings and budget lines of the kind carry.

#include <QList>
#include <QString>
#include <QStringView>

namespace pr::combined {

struct ExpenditureKind {
    QString code;   // "B", "K", "F"
    QString name;   // "Bežné výdavky", …
    QString digit;  // "6", "7", "8"
};

// B, K and F, in this order.
const QList<ExpenditureKind>& expenditureKinds();

// The kind of that code (trimmed, exact case); nullptr for any other text.
const ExpenditureKind* expenditureKind(QStringView code);

} // namespace pr::combined
