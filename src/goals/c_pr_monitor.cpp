/*
 * Reads and writes PR_MONITOR rows for one indicator through sql_, one row per indicator, year and
 * month. Reads bind the year argument, while INSERT_PR_MONITOR takes the record's rok_. The insert
 * also creates the row ID itself and stores it only after the statement succeeded. Writes first
 * measure both text columns against kMaxText. Any refusal or failed statement goes through
 * sql_.fail(), and its answer is returned.
 */
#include "goals/c_pr_monitor.h"

#include "core/db/dbfunctions.h"

using pr::sql::SqlParams;

namespace pr::goals {

namespace {

const QString kCaption = QStringLiteral("Monitoring");
const QString kReadPrefix = QStringLiteral("SELECT_PR_MONITOR - ");

} // namespace

bool C_PR_MONITOR::SELECT_PR_MONITOR(int year)
{
    // Parameters follow the placeholders: year first, then the row ID.
    auto s = sql_.read(QStringLiteral("SELECT * FROM PR_MONITOR WHERE ROK = ? AND ID = ?"), {year, id_}, kReadPrefix);
    if (!s || s->eof())
        return false;
    readKeys(*s);
    mesiac_ = int(s->integer(u"MESIAC"));
    hodnota_ = s->money(u"HODNOTA");
    hodnotaText_ = s->text(u"HODNOTA_TEXT");
    hodSlovne_ = s->text(u"HOD_SLOVNE");
    idUkazovatel_ = s->text(u"ID_UKAZOVATEL");
    return true;
}

bool C_PR_MONITOR::SELECT_PR_MONITOR_POSLEDNY_MESIAC(int year)
{
    // Ordered by month ascending and read from the bottom, so months 1, 3 and 7 give month 7's
    // value and texts.
    auto s = sql_.read(QStringLiteral("SELECT * FROM PR_MONITOR WHERE ROK = ? AND ID_UKAZOVATEL = ? AND KOD1 = ? AND "
                                      "KOD2 = ? AND KOD3 = ? ORDER BY MESIAC"),
                       {year, idUkazovatel_, kod1_, kod2_, kod3_}, kReadPrefix);
    if (!s)
        return false;
    // The empty case must be caught before goBottom, which needs a row to move to.
    if (s->eof())
        return true;
    // Only the value and the two texts are copied; month, ID and keys keep what the record held.
    s->goBottom();
    hodnota_ = s->money(u"HODNOTA");
    hodnotaText_ = s->text(u"HODNOTA_TEXT");
    hodSlovne_ = s->text(u"HOD_SLOVNE");
    return true;
}

C_PR_MONITOR::MonthCheck C_PR_MONITOR::KONTROLA_NOVY_PR_MONITOR(int year, int month)
{
    const auto found = sql_.exists(QStringLiteral("SELECT ID FROM PR_MONITOR WHERE ID_UKAZOVATEL = ? AND ROK = ? AND "
                                                  "MESIAC = ? AND KOD1 = ? AND KOD2 = ? AND KOD3 = ?"),
                                   {idUkazovatel_, year, month, kod1_, kod2_, kod3_}, kReadPrefix);
    if (!found)
        return MonthCheck::Failed;
    // A failed read is kept apart from Taken so the caller can tell a refused month from an
    // unknown one.
    return *found ? MonthCheck::Taken : MonthCheck::Free;
}

std::optional<int> C_PR_MONITOR::nextPorcis(int year)
{
    // KOD1 to KOD3 are not in this condition, so numbering counts the indicator's rows of every
    // node in that year.
    return sql_.nextPorcis(
        QStringLiteral("SELECT max(PORCIS)+1 AS cislo FROM PR_MONITOR WHERE ID_UKAZOVATEL = ? AND ROK = ?"),
        {idUkazovatel_, year});
}

int C_PR_MONITOR::NAPLNPARADOVECISLO(int year)
{
    return nextPorcis(year).value_or(0);
}

bool C_PR_MONITOR::textsFit() const
{
    using records::RecordSql;
    // Texts are measured trimmed because they are written trimmed: 252 characters with one blank
    // at each end fit a limit of 250.
    return RecordSql::fits(hodnotaText_.trimmed(), kMaxText, kCaption, QStringLiteral("Skutočná hodnota (text)"))
        && RecordSql::fits(hodSlovne_.trimmed(), kMaxText, kCaption, QStringLiteral("Slovné hodnotenie"));
}

bool C_PR_MONITOR::INSERT_PR_MONITOR()
{
    if (!textsFit())
        return sql_.fail();
    const auto next = nextPorcis(rok_);
    if (!next)
        return sql_.fail();
    // The ID is made only after the texts and order number passed, so a refusal earlier spends
    // none.
    const QString id = pr::core::PRIDEL_SQL_TIMESTAMP();
    if (id.isEmpty())
        return sql_.fail();
    porcis_ = *next;
    if (!sql_.write(QStringLiteral("INSERT INTO PR_MONITOR VALUES(?,?,?,?,?,?,?,?,?,?,?)"),
                    {kod1_, kod2_, kod3_, rok_, mesiac_, hodnota_.toPlain(), hodnotaText_.trimmed(),
                     hodSlovne_.trimmed(), idUkazovatel_, porcis_, id}))
        return sql_.fail();
    // Set after the write, so a failed insert leaves the record's previous ID.
    id_ = id;
    return true;
}

bool C_PR_MONITOR::UPDATE_PR_MONITOR(int year)
{
    if (!textsFit())
        return sql_.fail();
    // Keyed by ID and year, so one row changes; MESIAC is rewritten with the record's value.
    return sql_.writeRow(QStringLiteral("UPDATE PR_MONITOR SET HODNOTA = ?, HODNOTA_TEXT = ?, MESIAC = ?, HOD_SLOVNE = ? "
                                        "WHERE ID = ? AND ROK = ?"),
                         {hodnota_.toPlain(), hodnotaText_.trimmed(), mesiac_, hodSlovne_.trimmed(), id_, year},
                         kCaption)
        || sql_.fail();
}

bool C_PR_MONITOR::DELETE_PR_MONITOR(int year)
{
    // Removes only the given year's row; unlike goals and indicators there is no year suffix
    // reaching later years.
    return sql_.writeRow(QStringLiteral("DELETE FROM PR_MONITOR WHERE ID = ? AND ROK = ?"), {id_, year}, kCaption)
        || sql_.fail();
}

} // namespace pr::goals
