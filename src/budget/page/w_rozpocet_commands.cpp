// The budget page's commands: the record commands that hand the selected
// line to the budget record dialog and reload afterwards, moving in the
// grid, Find, the list parameters, Info, Print and the limits window.

#include "budget/page/w_rozpocet.h"
#include "ui_w_rozpocet.h"

#include "budget/data/budgetsql.h"
#include "budget/data/linenode.h"
#include "budget/page/w_hladaj.h"
#include "budget/page/w_parametre.h"
#include "core/config/userinfo.h"
#include "core/messages/messages.h"
#include "core/startup/settings.h"
#include "platform/grid/grid.h"

namespace pr::budget {

using pr::core::aUserInfo;

namespace {

void refuse(const QString& text)
{
    pr::core::OZT(QStringLiteral("Upozornenie"), text);
}

// The reload the record dialog's answer asks for, standing on `line`
// (after New the inserted line, after Change and View the line opened).
void reloadAfter(W_ROZPOCET& page, qint64 answer, qint64 line)
{
    if (answer == RecordAnswer::NothingToReload)
        return;
    if (answer == RecordAnswer::ReloadWithoutPosition)
        page.NAPLNDATALISTWIEW();
    else
        page.NAPLNDATALISTWIEW(line);
}

} // namespace

bool W_ROZPOCET::refusedInRegularBudget()
{
    if (!workingYearIsRegular())
        return false;
    refuse(QStringLiteral("Úprava riadnehom rozpočtu je možná iba v programe PLANOR KV "));
    return true;
}

std::optional<qint64> W_ROZPOCET::selectedLine(Command command)
{
    const int row = selectedRow();
    if (row == 0) {
        if (command == Command::New)
            return RecordAnswer::NothingToReload;
        refuse(QStringLiteral("Žiadny riadok nebol označený"));
        return std::nullopt;
    }
    const BudgetRow& r = aBudgetRows()[std::size_t(row - 1)];
    if (r.isItem())
        return r.POCC;
    switch (command) {
    case Command::New: refuse(QStringLiteral("Vytvorenie novej položky vyžaduje nastavenie na záznam rozpočtu")); break;
    case Command::Change: refuse(QStringLiteral("Zmena vyžaduje nastavenie na záznam rozpočtu")); break;
    case Command::Delete: refuse(QStringLiteral("Vymazanie vyžaduje nastavenie na záznam rozpočtu")); break;
    case Command::View: refuse(QStringLiteral("Pohľad vyžaduje nastavenie na záznam rozpočtu")); break;
    }
    return std::nullopt;
}

std::optional<qint64> W_ROZPOCET::openRecord(const QString& operation, qint64 lineId)
{
    // Until the record dialog is wired in, the command ends here.
    if (!recordOpener_)
        return std::nullopt;
    operation_ = operation;
    return recordOpener_(*this, lineId);
}

void W_ROZPOCET::NOVY()
{
    if (refusedInRegularBudget())
        return;
    const auto& info = aUserInfo();
    if (const QString why = lineNodeRefusal({info.DEF_KOD1, info.DEF_KOD2, info.DEF_KOD3}, info.DEF_AKT_ROK);
        !why.isEmpty()) {
        refuse(why);
        return;
    }
    const auto line = selectedLine(Command::New);
    if (!line)
        return;
    if (const auto answer = openRecord(QStringLiteral("NOVY"), *line))
        reloadAfter(*this, *answer, *answer);
}

void W_ROZPOCET::ZMENA()
{
    if (refusedInRegularBudget())
        return;
    const auto line = selectedLine(Command::Change);
    if (!line)
        return;
    if (const auto answer = openRecord(QStringLiteral("ZMENA"), *line))
        reloadAfter(*this, *answer, *line);
}

void W_ROZPOCET::POHLAD()
{
    const auto line = selectedLine(Command::View);
    if (!line)
        return;
    if (const auto answer = openRecord(QStringLiteral("POHLAD"), *line))
        reloadAfter(*this, *answer, *line);
}

void W_ROZPOCET::VYMAZ()
{
    if (refusedInRegularBudget())
        return;
    const int row = selectedRow();
    const auto line = selectedLine(Command::Delete);
    if (!line)
        return;
    // The row above, noted before the dialog changes the list.
    std::optional<qint64> above;
    if (row > 1) {
        const BudgetRow& upper = aBudgetRows()[std::size_t(row - 2)];
        if (upper.isItem())
            above = upper.POCC;
    }
    if (!openRecord(QStringLiteral("VYMAZ"), *line))
        return;
    // Whatever the dialog did, the list is read again.
    if (above)
        NAPLNDATALISTWIEW(*above);
    else
        NAPLNDATALISTWIEW();
}

void W_ROZPOCET::CELLDOUBLECLICK()
{
    if (aUserInfo().DEF_ZAPIS_POVOLENY)
        ZMENA();
}

void W_ROZPOCET::BGOTOP()
{
    ui->BBROWSER1->GOTOP();
}

void W_ROZPOCET::BGOBOTTOM()
{
    ui->BBROWSER1->GOBOTTOM();
}

void W_ROZPOCET::BSKIPNEXT()
{
    ui->BBROWSER1->SKIP(1);
}

void W_ROZPOCET::BSKIPPREVIOUS()
{
    ui->BBROWSER1->SKIP(-1);
}

void W_ROZPOCET::HLADAJ()
{
    // Every search starts from none: closing the dialog otherwise than
    // with OK leaves the list without a search.
    operation_ = QStringLiteral("HLADAJ");
    filter_.clear();
    {
        W_HLADAJ dialog(this);
        dialog.exec();
        if (dialog.answer() == W_HLADAJ::Answer::Criteria)
            filter_ = dialog.criteria();
    }
    NAPLNDATALISTWIEW();
}

void W_ROZPOCET::BTNPARAMETRE()
{
    W_PARAMETRE dialog(*this);
    dialog.exec();
}

void W_ROZPOCET::CONTEXTINFO()
{
    pr::core::OZT(QStringLiteral("Rozpočet 2009.0422"), pr::core::INFO());
}

void W_ROZPOCET::TLAC()
{
    if (printHook_)
        printHook_(*this);
}

void W_ROZPOCET::BTNCERPANIE()
{
    if (drawingItemsHook_)
        drawingItemsHook_(*this);
}

void W_ROZPOCET::BTNZMENALIMITU()
{
    if (!limitsOpener_)
        return;
    operation_ = QStringLiteral("ZMENA");
    limitsOpener_(*this);
    NAPLNDATALISTWIEW();
}

} // namespace pr::budget
