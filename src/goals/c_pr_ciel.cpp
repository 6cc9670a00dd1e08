/*
 * Runs each PR_CIEL statement through the record's sql_ helper, binding the record's keys and the
 * year the caller passes. Reads fill the fields. Order numbers come from max(PORCIS)+1 within the
 * node and year. Each write first checks the short text's length. On any refusal or failed
 * statement it calls sql_.fail() and returns that call's answer. INSERT_PR_CIEL_TRI_ROKY makes the
 * ID once and reuses it for the following years, so every year of a goal carries the same ID.
 */
#include "goals/c_pr_ciel.h"

#include "core/db/dbfunctions.h"
#include "core/db/spojenie.h"
#include "core/config/userinfo.h"
#include "platform/sql/connection.h"
#include "platform/ui/promptservice.h"

using pr::core::aUserInfo;
using pr::sql::SqlParams;
using pr::sql::SqlSelect;

namespace pr::goals {

namespace {

const QString kCaption = QStringLiteral("Cieľ");

} // namespace

bool C_PR_CIEL::SELECT_PR_CIEL(int year)
{
    // Parameters follow the placeholders: the record's ID, then the year.
    auto s = sql_.read(QStringLiteral("SELECT * FROM PR_CIEL WHERE ID = ? AND ROK = ?"), {id_, year},
                       QStringLiteral("SELECT_PR_CIEL - "));
    if (!s || s->eof())
        return false;
    readKeys(*s);
    skrPopis_ = s->text(u"SKR_POPIS");
    popis_ = records::popisFromStore(s->text(u"POPIS"));
    popisTxt_ = s->text(u"POPIS_TXT");
    typ_ = s->text(u"TYP");
    return true;
}

std::optional<int> C_PR_CIEL::nextPorcis(int year)
{
    // Numbers within one node (KOD1 to KOD3) and year; with rows numbered 1, 2 and 5 the next is
    // 6, so gaps are never reused.
    return sql_.nextPorcis(QStringLiteral("SELECT max(PORCIS)+1 AS cislo FROM PR_CIEL WHERE ROK = ? AND KOD1 = ? AND "
                                          "KOD2 = ? AND KOD3 = ?"),
                           {year, kod1_, kod2_, kod3_});
}

int C_PR_CIEL::NAPLNPARADOVECISLO(int year)
{
    return nextPorcis(year).value_or(0);
}

std::optional<bool> C_PR_CIEL::deletable(int year)
{
    // fromYearOn() adds the year condition that DELETE_PR_CIEL also uses, so the check covers
    // exactly the rows the delete would remove.
    const auto found = sql_.exists(QStringLiteral("SELECT ID FROM PR_UKAZOVATEL WHERE ID_CIEL = ?") + fromYearOn(),
                                   {id_, year}, QStringLiteral("SELECT_PR_UKAZOVATEL - "));
    if (!found)
        return std::nullopt;
    // A found indicator means the goal may not go, hence the inversion; a failed read stays
    // nullopt.
    return !*found;
}

bool C_PR_CIEL::KONTROLA_DELETE_PR_CIEL(int year)
{
    return deletable(year).value_or(false);
}

bool C_PR_CIEL::INSERT_PR_CIEL(int year)
{
    if (!shortTextFits(kCaption))
        return sql_.fail();
    const auto next = nextPorcis(year);
    if (!next)
        return sql_.fail();
    // porcis_ is overwritten on each insert, so after inserting year and year + 1 it holds the
    // later year's number.
    porcis_ = *next;
    // The values are positional and must follow the table's column order; the ID is eighth, before
    // PORCIS and TYP.
    const bool written = sql_.write(QStringLiteral("INSERT INTO PR_CIEL VALUES(?,?,?,?,?,?,?,?,?,?)"),
                                    {kod1_, kod2_, kod3_, year, skrPopis_.trimmed(), records::storedPopis(popis_),
                                     records::plainCopy(popisTxt_), id_, porcis_, typ_.trimmed()});
    return written || sql_.fail();
}

bool C_PR_CIEL::INSERT_PR_CIEL_TRI_ROKY(int year)
{
    if (kod1_ == 0) {
        pr::ui::informationBox(QStringLiteral("Zápis nového cieľa"), QStringLiteral("Nie je zadaný program."));
        return true;
    }
    if (!shortTextFits(kCaption))
        return sql_.fail();
    // One new ID for the whole goal; the inserts into the following years reuse it.
    id_ = pr::core::PRIDEL_SQL_TIMESTAMP();
    if (id_.isEmpty())
        return sql_.fail();
    if (!INSERT_PR_CIEL(year))
        return false;
    if (!aUserInfo().DEF_TRI_ROKY)
        return true;
    // Visits only year + 1 and year + 2: for year 7 it checks 8 and 9, inserting where the goal is
    // missing and leaving other rows untouched.
    for (int next = year + 1; next <= year + 2; ++next) {
        // An unreadable year is not taken for a missing one: that could
        // write the goal twice.
        const auto there = existsInYear(next);
        if (!there)
            return sql_.fail();
        if (!*there && !INSERT_PR_CIEL(next))
            return false;
    }
    return true;
}

bool C_PR_CIEL::UPDATE_PR_CIEL(int year)
{
    if (!shortTextFits(kCaption))
        return sql_.fail();
    // The short description binds first; descriptionAssignments appends its own values, then type,
    // ID and year follow, matching the placeholders left to right.
    SqlParams params{skrPopis_.trimmed()};
    const QString sql = QStringLiteral("UPDATE PR_CIEL SET SKR_POPIS = ?, ")
        + records::descriptionAssignments(popisTxt_, popis_, params) + QStringLiteral(", TYP = ? WHERE ID = ?")
        + fromYearOn();
    params << typ_.trimmed() << id_ << year;
    return sql_.writeRow(sql, params, kCaption) || sql_.fail();
}

bool C_PR_CIEL::DELETE_PR_CIEL(int year)
{
    // Deletes the same rows deletable checked, through the same year suffix.
    return sql_.writeRow(QStringLiteral("DELETE FROM PR_CIEL WHERE ID = ?") + fromYearOn(), {id_, year}, kCaption)
        || sql_.fail();
}

} // namespace pr::goals
