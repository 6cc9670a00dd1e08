/*
 * Carries out the record dialog's save of a budget line: new, change or delete, in the working
 * year and, in three-year mode, in its copies in the two later working years. run confirms and
 * validates the request, checks write rights and placement, and works out the years with years().
 * It then checks duplicates and program limits before writing every year through LineWriter and
 * committing once. A refused write calls sql_.fail() and returns before the commit. The
 * SaveOutcome says whether the dialog closes and which ID it reports.
 */
#include "budgetrecord/recordsave.h"

#include "budget/data/linenode.h"
#include "budgetrecord/infopanel.h"
#include "budgetrecord/linechecks.h"
#include "budgetrecord/linewrites.h"
#include "budgetrecord/programlimit.h"
#include "budgetrecord/recordowner.h"
#include "budgetrecord/writerights.h"
#include "core/config/userinfo.h"
#include "core/messages/messages.h"
#include "core/startup/settings.h"
#include "platform/text/dates.h"
#include "platform/ui/promptservice.h"

using pr::core::aUserInfo;

namespace pr::budgetrecord {

RecordSave::RecordSave(QWidget* dialog, const RecordOwner& page)
    : dialog_(dialog), page_(page), table_(budgetTable())
{
}

QList<RecordSave::YearWrite> RecordSave::years(const SaveRequest& request) const
{
    // Outside three-year mode, or when the user's working year is not the first of workingYears,
    // only the working year is written, with request.id.
    const int working = aUserInfo().DEF_AKT_ROK;
    const auto& w = pr::core::workingYears();
    // Three-year work starts from the first working year only.
    if (!request.threeYears || w.years[0] != working)
        return {{0, working, request.id}};
    QList<YearWrite> out{{0, w.years[0], request.id}};
    // Index 0 is the first year; indices 1 and 2 are the later years, with id2 and id3. For
    // example, a change where only id2 > 0 writes years[0] and years[1].
    const qint64 copies[2] = {request.id2, request.id3};
    for (int i = 1; i <= 2; ++i) {
        // A change or delete reaches only the years that hold a copy.
        if (request.operation != mode::kNew && copies[i - 1] <= 0)
            continue;
        out.append({i, w.years[i], copies[i - 1]});
    }
    return out;
}

SaveOutcome RecordSave::run(const SaveRequest& request)
{
    // stay keeps the dialog open and its ID unchanged.
    SaveOutcome stay{false, request.id};
    const QString& op = request.operation;
    if (op != mode::kNew && op != mode::kChange && op != mode::kDelete) {
        pr::core::OZT(op, QStringLiteral("Neznámy duh operácie"));
        // An unknown operation is reported, and the dialog closes without writing anything.
        return {true, request.id};
    }
    if (op == mode::kDelete
        && !pr::core::OZNAMOTAZKA(QStringLiteral("Vymazanie položky rozpočtu"), QStringLiteral("Chceš naozaj?")))
        return stay;
    // Only a delete may go ahead without a valid date of effect.
    if (op != mode::kDelete && !request.line.datUcin.isValid()) {
        pr::ui::informationBox(QStringLiteral("Upozornenie"), QStringLiteral("Zadajte platný dátum účinnosti."),
                               dialog_);
        return stay;
    }
    if (!rightsAllow(request) || !placementAllows(request))
        return stay;

    QList<YearWrite> writes = years(request);
    if (op == mode::kNew) {
        if (!checkNew(request, writes) || !limitsAllow(request, writes))
            return stay;
        const auto id = insert(request, writes);
        // A failed insert or commit keeps the dialog open; on success the dialog reports the
        // working year's new ID.
        if (!id || !sql_.commit())
            return stay;
        return {true, *id};
    }
    if (op == mode::kChange) {
        if (!checkChange(request, writes) || !limitsAllow(request, writes))
            return stay;
        if (!update(request, writes) || !sql_.commit())
            return stay;
        // A change that moved the line to another node reports -2 instead of its ID.
        const bool moved = !(request.line.node() == request.loadedNode);
        return {true, moved ? -2 : request.id};
    }
    if (!remove(writes) || !sql_.commit())
        return stay;
    return {true, request.id};
}

bool RecordSave::rightsAllow(const SaveRequest& request)
{
    // A delete removes the line as it was loaded; a change writes it to the
    // node in the fields and takes it from the node it was loaded on.
    if (request.operation == mode::kDelete)
        return mayWriteBudgetLine(request.loadedNode, dialog_);
    // New and change need write rights on the target node; a change that moves the line also needs
    // them on the node it was loaded on.
    if (!mayWriteBudgetLine(request.line.node(), dialog_))
        return false;
    if (request.operation == mode::kNew || request.loadedNode == request.line.node())
        return true;
    return mayWriteBudgetLine(request.loadedNode, dialog_);
}

bool RecordSave::placementAllows(const SaveRequest& request)
{
    // A line already standing where it is keeps its place; a new or moved
    // one goes only where New would make it.
    if (request.operation == mode::kDelete
        || (request.operation == mode::kChange && request.line.node() == request.loadedNode))
        return true;
    // lineNodeRefusal gives the refusal text, or empty when the node may take a line in the
    // working year.
    const QString why = pr::budget::lineNodeRefusal(request.line.node(), aUserInfo().DEF_AKT_ROK);
    if (why.isEmpty())
        return true;
    pr::ui::informationBox(QStringLiteral("Upozornenie"), why, dialog_);
    return false;
}

bool RecordSave::checkNew(const SaveRequest& request, QList<YearWrite>& writes)
{
    LineChecks checks(table_, dialog_);
    const BudgetLine& line = request.line;
    // With a single year, the line is compared with its newest version: the same date refuses the
    // save, and another date asks first.
    if (writes.size() == 1) {
        const auto newest = checks.newestVersion(line, writes[0].year);
        if (!newest)
            return false;
        if (newest->state == NewestVersion::State::SameDate) {
            pr::core::OZT(QStringLiteral("Upozornenie"), QStringLiteral("Položka už existuje"));
            return false;
        }
        if (newest->state == NewestVersion::State::Other
            && !pr::core::OZNAMOTAZKA(QStringLiteral("Existuje rovnaká položka s dátumom účinnosti ") + newest->datUcin
                                          + QStringLiteral(" - chceš vytvoriť položku s novým dátumom účinnosti ")
                                          + pr::text::formatDate(line.datUcin) + QStringLiteral(" ?"),
                                      newest->description))
            return false;
        // An older version of that date is the same line too.
        const auto dup = checks.duplicate(line, writes[0].year, DateRule::same(line.datUcin), std::nullopt, false);
        // A failed check (nullopt) and a found duplicate both refuse the save.
        return dup && !*dup;
    }
    // The later years get the line dated 1 January: any dated version there
    // is the same line.
    return dropDuplicates(request, writes, true, [&](const YearWrite& w) {
        return w.index == 0 ? DateRule::same(line.datUcin) : DateRule::any();
    });
}

bool RecordSave::checkChange(const SaveRequest& request, QList<YearWrite>& writes)
{
    // A later year's copy keeps its own date of effect.
    return dropDuplicates(request, writes, writes.size() > 1 || request.threeYears, [&](const YearWrite& w) {
        // The year is named in the messages whenever more than one year is written or three-year
        // mode is on.
        return w.index == 0 ? DateRule::same(request.line.datUcin) : DateRule::asRow(w.row);
    });
}

bool RecordSave::dropDuplicates(const SaveRequest& request, QList<YearWrite>& writes, bool yearInMessage,
                                const std::function<DateRule(const YearWrite&)>& dateOf)
{
    LineChecks checks(table_, dialog_);
    const bool change = request.operation == mode::kChange;
    // The index advances only when a write is kept, because removeAt shifts the next write into
    // slot i.
    for (qsizetype i = 0; i < writes.size();) {
        const YearWrite& w = writes[i];
        const auto dup = checks.duplicate(request.line, w.year, dateOf(w),
                                          change ? std::optional<qint64>(w.row) : std::nullopt, yearInMessage);
        // A failed check, or a duplicate in the working year, refuses the whole save; a duplicate
        // in a later year only drops that year's write.
        if (!dup || (*dup && w.index == 0))
            return false;
        if (*dup)
            writes.removeAt(i);
        else
            ++i;
    }
    return true;
}

bool RecordSave::limitsAllow(const SaveRequest& request, const QList<YearWrite>& writes)
{
    ProgramLimits limits(table_);
    const int program = request.line.node().kod1;
    // Each year is checked against its own amount from amountOfYear(index); the first excess shows
    // the panel and stops the save.
    for (const YearWrite& w : writes) {
        bool failed = false;
        const std::optional<qint64> row =
            request.operation == mode::kChange ? std::optional<qint64>(w.row) : std::nullopt;
        const auto excess = limits.check(program, w.year, request.line.amountOfYear(w.index), row, &failed);
        if (failed)
            return false;
        if (excess) {
            showLimitPanel(dialog_, QStringLiteral("Upozornenie - prekročený limit"),
                           limitNotice(*excess, page_.NAPLNCISPROGRAM(program), aUserInfo().DEF_AKT_ROK));
            return false;
        }
    }
    return true;
}

std::optional<qint64> RecordSave::insert(const SaveRequest& request, const QList<YearWrite>& writes)
{
    LineWriter writer(table_);
    std::optional<qint64> first;
    for (const YearWrite& w : writes) {
        // Later years are inserted dated 1 January of their year; only the working year gets the
        // dialog's date.
        const QDate date = w.index == 0 ? request.line.datUcin : QDate(w.year, 1, 1);
        const auto id = writer.insert(request.line, w.year, request.line.amountOfYear(w.index), date);
        if (!id) {
            sql_.fail();
            return std::nullopt;
        }
        // Only the working year's ID is returned; the later years' IDs are not kept.
        if (w.index == 0)
            first = id;
    }
    return first;
}

bool RecordSave::update(const SaveRequest& request, const QList<YearWrite>& writes)
{
    LineWriter writer(table_);
    // The date and drawing are written only for a lone working-year change outside three-year
    // mode. With three-year mode on and only the first year left, neither is written.
    const bool single = writes.size() == 1 && !request.threeYears;
    for (const YearWrite& w : writes) {
        LineWriter::Change change;
        change.year = w.year;
        change.amount = request.line.amountOfYear(w.index);
        change.writeDate = single;
        change.writeCerpanie = single && request.writeCerpanie;
        // Stops at the first refused row; the later years are not attempted.
        if (!writer.update(request.line, w.row, change))
            return sql_.fail();
    }
    return true;
}

bool RecordSave::remove(const QList<YearWrite>& writes)
{
    LineWriter writer(table_);
    // Deletes each year's row in order, stopping at the first refusal.
    for (const YearWrite& w : writes)
        if (!writer.remove(w.row))
            return sql_.fail();
    return true;
}

} // namespace pr::budgetrecord
