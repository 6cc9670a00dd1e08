#pragma once
// The budget page's windows of this folder: the record dialog and the
// limits window, opened through the hooks the page holds (set by the
// application), and the page as the record dialog reads it.

#include "budget/page/w_rozpocet.h"
#include "budgetrecord/recordowner.h"

namespace pr::budgetrecord {

// The budget page as the record dialog's owner.
class PageRecordOwner : public RecordOwner {
public:
    explicit PageRecordOwner(const pr::budget::W_ROZPOCET& page) : page_(page) { }

    QString E_DRUHOPERACIE() const override;
    bool CHKTRIROKY() const override;
    bool hasSearch() const override;
    pr::core::SqlCondition listCondition() const override;
    QList<CodeEntry> ACISSTREDISK() const override;
    QList<CodeEntry> ACISEK() const override;
    QList<CodeEntry> ACISFK() const override;
    QList<CodeEntry> ACISZDROJ() const override;
    QString NAPLNCISPROGRAM(int program) const override;
    QString NAPLNCISPODPROGRAM(int program, int subprogram) const override;
    QString NAPLNCISPRVOK(int program, int subprogram, int element) const override;
    QString NAPLNCISSTREDISK(const QString& code) const override;
    QString costCentreOfName(const QString& name) const override;
    QString NAPLNCISEK(const QString& code) const override;
    QString ekOfText(const QString& text) const override;
    QString NAPLNCISFK(const QString& code) const override;
    QString fkOfText(const QString& text) const override;
    QString NAPLNCISZDROJ(const QString& code) const override;
    QString sourceOfName(const QString& name) const override;

private:
    const pr::budget::W_ROZPOCET& page_;
};

// The page's record opener: W_ZAZNAM modally over the page for `lineId`;
// its answer (E_ID_PROGROZPOCET).
qint64 openRecordDialog(pr::budget::W_ROZPOCET& page, qint64 lineId);

// The page's limits opener: W_LIMIT modally over the page.
void openLimitsWindow(pr::budget::W_ROZPOCET& page);

} // namespace pr::budgetrecord
