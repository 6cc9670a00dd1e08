/*
 * Reads and writes PR_UKAZOVATEL rows, one per year, all with the indicator's ID. Writes also keep
 * the goal's PR_CIEL row present in each year an indicator reaches. plan_ holds three planned
 * pairs: slot 0 for the year passed in, and slots 1 and 2 for the next two years. The select fills
 * slots 1 and 2 only in three-year work. In three-year work inserts and updates spread the pairs
 * forward: year + 1 gets pair 2 and year + 2 gets pair 3. Every write checks all text lengths
 * first and sends refusals through sql_.fail().
 */
#include "goals/c_pr_ukazovatel.h"

#include "core/db/dbfunctions.h"
#include "core/config/userinfo.h"
#include "platform/ui/promptservice.h"

using pr::core::aUserInfo;
using pr::sql::SqlParams;

namespace pr::goals {

namespace {

const QString kCaption = QStringLiteral("Ukazovateľ");
const QString kNewCaption = QStringLiteral("Nový ukazovateľ");

} // namespace

const C_PR_UKAZOVATEL::Plan& C_PR_UKAZOVATEL::plan(int n) const
{
    // Pair number to slot: 2 gives 1, 3 gives 2, and 1 or anything else gives 0, so plan(5) is the
    // working year's pair.
    return n == 2 ? plan_[1] : n == 3 ? plan_[2] : plan_[0];
}

bool C_PR_UKAZOVATEL::SELECT_PR_UKAZOVATEL(int year)
{
    const QString sql = QStringLiteral("SELECT * FROM PR_UKAZOVATEL WHERE ROK = ? AND ID = ?");
    const QString prefix = QStringLiteral("SELECT_PR_UKAZOVATEL - ");
    auto s = sql_.read(sql, {year, id_}, prefix);
    if (!s || s->eof())
        return false;
    readKeys(*s);
    popis_ = records::popisFromStore(s->text(u"POPIS"));
    popisTxt_ = s->text(u"POPIS_TXT");
    // Only the working year's planned pair is read from this row, into slot 0.
    plan_[0] = {s->money(u"PLAN_HODNOTA"), s->text(u"PLAN_TEXT")};
    skutHodnota_ = s->money(u"SKUT_HODNOTA");
    skutText_ = s->text(u"SKUT_TEXT");
    idCiel_ = s->text(u"ID_CIEL");
    if (!aUserInfo().DEF_TRI_ROKY)
        return true;
    // Same statement for year + 1 and year + 2. A missing row resets the slot to an empty Plan
    // rather than keeping old values. A failed read answers false with the working year's fields
    // already filled.
    for (int n = 1; n <= 2; ++n) {
        auto next = sql_.read(sql, {year + n, id_}, prefix);
        if (!next)
            return false;
        plan_[n] = next->eof() ? Plan{} : Plan{next->money(u"PLAN_HODNOTA"), next->text(u"PLAN_TEXT")};
    }
    return true;
}

std::optional<int> C_PR_UKAZOVATEL::nextPorcis(int year)
{
    return sql_.nextPorcis(
        QStringLiteral("SELECT max(PORCIS)+1 AS cislo FROM PR_UKAZOVATEL WHERE ID_CIEL = ? AND ROK = ?"), {idCiel_, year});
}

int C_PR_UKAZOVATEL::NAPLNPARADOVECISLO(int year)
{
    return nextPorcis(year).value_or(0);
}

std::optional<bool> C_PR_UKAZOVATEL::deletable(int year)
{
    // Uses the same year suffix as DELETE_PR_UKAZOVATEL, so the check covers what the delete would
    // remove.
    const auto found = sql_.exists(QStringLiteral("SELECT ID FROM PR_MONITOR WHERE ID_UKAZOVATEL = ?") + fromYearOn(),
                                   {id_, year}, QStringLiteral("KONTROLA_DELETE_PR_UKAZOVATEL() - "));
    if (!found)
        return std::nullopt;
    return !*found;
}

bool C_PR_UKAZOVATEL::KONTROLA_DELETE_PR_UKAZOVATEL(int year)
{
    return deletable(year).value_or(false);
}

bool C_PR_UKAZOVATEL::textsFit() const
{
    using records::RecordSql;
    const QString what = QStringLiteral("Plánovaná hodnota (text)");
    // All three planned texts are measured in every mode, each against the 50-character limit
    // after trimming.
    for (const Plan& p : plan_)
        if (!RecordSql::fits(p.text.trimmed(), kMaxValueText, kCaption, what))
            return false;
    return RecordSql::fits(skutText_.trimmed(), kMaxValueText, kCaption, QStringLiteral("Skutočná hodnota (text)"));
}

bool C_PR_UKAZOVATEL::INSERT_PR_UKAZOVATEL(int year, int n)
{
    if (!textsFit())
        return sql_.fail();
    const auto next = nextPorcis(year);
    if (!next)
        return sql_.fail();
    // porcis_ is overwritten per inserted year and ends with the last year's number.
    porcis_ = *next;
    const Plan& p = plan(n);
    const bool written = sql_.write(QStringLiteral("INSERT INTO PR_UKAZOVATEL VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?)"),
                                    {kod1_, kod2_, kod3_, year, records::storedPopis(popis_),
                                     records::plainCopy(popisTxt_), p.value.toPlain(), p.text.trimmed(),
                                     skutHodnota_.toPlain(), skutText_.trimmed(), idCiel_, id_, porcis_});
    return written || sql_.fail();
}

bool C_PR_UKAZOVATEL::INSERT_PR_UKAZOVATEL_TRI_ROKY(int year)
{
    if (kod1_ == 0) {
        pr::ui::informationBox(kNewCaption, QStringLiteral("Nie je určený program, operácia bude ukončená ... "));
        return true;
    }
    // The goal ID is needed both for the order number and for carrying the goal forward.
    if (idCiel_.trimmed().isEmpty()) {
        // Rolls back before the box; the answer is false outright, not fail()'s.
        sql_.fail();
        pr::ui::informationBox(kNewCaption, QStringLiteral("Nie je určený cieľ, operácia bude ukončená ... "));
        return false;
    }
    if (!textsFit())
        return sql_.fail();
    // One new ID for every year of the indicator.
    id_ = pr::core::PRIDEL_SQL_TIMESTAMP();
    if (id_.isEmpty())
        return sql_.fail();
    if (!INSERT_PR_UKAZOVATEL(year, 1))
        return false;
    if (!aUserInfo().DEF_TRI_ROKY)
        return true;
    // target is year + n − 1: for year 7, pair 2 goes to 8 and pair 3 to 9.
    for (int n = 2; n <= 3; ++n) {
        const int target = year + n - 1;
        // The goal is carried even when the indicator already has a row in that year.
        if (!carryGoalInto(target))
            return sql_.fail();
        const auto there = existsInYear(target);
        if (!there)
            return sql_.fail();
        if (!*there && !INSERT_PR_UKAZOVATEL(target, n))
            return false;
    }
    return true;
}

bool C_PR_UKAZOVATEL::carryGoalInto(int target)
{
    // The goals page of a year lists indicators under their goal of that year.
    return sql_.write(QStringLiteral("INSERT INTO PR_CIEL SELECT KOD1,KOD2,KOD3,ROK+1,SKR_POPIS,POPIS,POPIS_TXT,ID,"
                                     "PORCIS,TYP FROM PR_CIEL WHERE ROK = ? AND ID = ? AND ID NOT IN (SELECT ID FROM "
                                     "PR_CIEL WHERE ROK = ?)"),
                      {target - 1, idCiel_, target});
}

bool C_PR_UKAZOVATEL::carryInto(int target, int n)
{
    if (!carryGoalInto(target))
        return false;
    // Copies last year's indicator row with actual value 0 and empty actual text, keeping its
    // order number. An existing row is left alone, and the update below then overwrites
    // description and planned pair in either case.
    if (!sql_.write(QStringLiteral("INSERT INTO PR_UKAZOVATEL SELECT KOD1,KOD2,KOD3,ROK+1,POPIS,POPIS_TXT,PLAN_HODNOTA,"
                                   "PLAN_TEXT,0,'',ID_CIEL,ID,PORCIS FROM PR_UKAZOVATEL WHERE ROK = ? AND ID = ? AND "
                                   "ID NOT IN (SELECT ID FROM PR_UKAZOVATEL WHERE ROK = ?)"),
                    {target - 1, id_, target}))
        return false;
    // Starts empty; descriptionAssignments adds its values first, then the planned pair, ID and
    // target follow in placeholder order.
    SqlParams params;
    const QString sql = QStringLiteral("UPDATE PR_UKAZOVATEL SET ")
        + records::descriptionAssignments(popisTxt_, popis_, params)
        + QStringLiteral(", PLAN_HODNOTA = ?, PLAN_TEXT = ? WHERE ID = ? AND ROK = ?");
    const Plan& p = plan(n);
    params << p.value.toPlain() << p.text.trimmed() << id_ << target;
    // This update goes through writeRow, unlike the copies; the copies just made sure a row exists
    // to change.
    return sql_.writeRow(sql, params, kCaption);
}

bool C_PR_UKAZOVATEL::UPDATE_PR_UKAZOVATEL(int year)
{
    if (!textsFit())
        return sql_.fail();
    SqlParams params;
    const QString sql = QStringLiteral("UPDATE PR_UKAZOVATEL SET ")
        + records::descriptionAssignments(popisTxt_, popis_, params)
        + QStringLiteral(", PLAN_HODNOTA = ?, PLAN_TEXT = ?, SKUT_HODNOTA = ?, SKUT_TEXT = ? WHERE ID = ? AND ROK = ?");
    // Slot 0 is the working year's pair; slots 1 and 2 reach later years only through carryInto.
    params << plan_[0].value.toPlain() << plan_[0].text.trimmed() << skutHodnota_.toPlain() << skutText_.trimmed()
           << id_ << year;
    if (!sql_.writeRow(sql, params, kCaption))
        return sql_.fail();
    if (!aUserInfo().DEF_TRI_ROKY)
        return true;
    // year + 1 goes first because year + 2 copies from it. carryInto never calls fail itself, so
    // one call here rolls back after either step fails.
    return (carryInto(year + 1, 2) && carryInto(year + 2, 3)) || sql_.fail();
}

bool C_PR_UKAZOVATEL::DELETE_PR_UKAZOVATEL(int year)
{
    // Deletes from the given year on through the same suffix deletable checked.
    return sql_.writeRow(QStringLiteral("DELETE FROM PR_UKAZOVATEL WHERE ID = ?") + fromYearOn(), {id_, year},
                         kCaption)
        || sql_.fail();
}

} // namespace pr::goals
