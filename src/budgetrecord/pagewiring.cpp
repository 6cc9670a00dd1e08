#include "budgetrecord/pagewiring.h"

#include "budgetrecord/w_limit.h"
#include "budgetrecord/w_zaznam.h"

namespace pr::budgetrecord {

QString PageRecordOwner::E_DRUHOPERACIE() const
{
    return page_.E_DRUHOPERACIE();
}

bool PageRecordOwner::CHKTRIROKY() const
{
    return page_.CHKTRIROKY();
}

bool PageRecordOwner::hasSearch() const
{
    return !page_.E_FILTER().isEmpty();
}

pr::core::SqlCondition PageRecordOwner::listCondition() const
{
    return page_.NAPLNDATALISTWIEWPODMIENKA();
}

QList<CodeEntry> PageRecordOwner::ACISSTREDISK() const
{
    return page_.codeLists().ACISSTREDISK();
}

QList<CodeEntry> PageRecordOwner::ACISEK() const
{
    return page_.codeLists().ACISEK();
}

QList<CodeEntry> PageRecordOwner::ACISFK() const
{
    return page_.codeLists().ACISFK();
}

QList<CodeEntry> PageRecordOwner::ACISZDROJ() const
{
    return page_.codeLists().ACISZDROJ();
}

QString PageRecordOwner::NAPLNCISPROGRAM(int program) const
{
    return page_.codeLists().programName(program);
}

QString PageRecordOwner::NAPLNCISPODPROGRAM(int program, int subprogram) const
{
    return page_.codeLists().subprogramName(program, subprogram);
}

QString PageRecordOwner::NAPLNCISPRVOK(int program, int subprogram, int element) const
{
    return page_.codeLists().elementName(program, subprogram, element);
}

QString PageRecordOwner::NAPLNCISSTREDISK(const QString& code) const
{
    return page_.codeLists().costCentreByCode(code);
}

QString PageRecordOwner::costCentreOfName(const QString& name) const
{
    return page_.codeLists().costCentreByName(name);
}

QString PageRecordOwner::NAPLNCISEK(const QString& code) const
{
    return page_.codeLists().ekByCode(code);
}

QString PageRecordOwner::ekOfText(const QString& text) const
{
    return page_.codeLists().ekByText(text);
}

QString PageRecordOwner::NAPLNCISFK(const QString& code) const
{
    return page_.codeLists().fkByCode(code);
}

QString PageRecordOwner::fkOfText(const QString& text) const
{
    return page_.codeLists().fkByText(text);
}

QString PageRecordOwner::NAPLNCISZDROJ(const QString& code) const
{
    return page_.codeLists().sourceByCode(code);
}

QString PageRecordOwner::sourceOfName(const QString& name) const
{
    return page_.codeLists().sourceByName(name);
}

qint64 openRecordDialog(pr::budget::W_ROZPOCET& page, qint64 lineId)
{
    const PageRecordOwner owner(page);
    W_ZAZNAM dialog(&page, owner, lineId);
    dialog.exec();
    return dialog.E_ID_PROGROZPOCET();
}

void openLimitsWindow(pr::budget::W_ROZPOCET& page)
{
    W_LIMIT window(&page);
    window.exec();
}

} // namespace pr::budgetrecord
