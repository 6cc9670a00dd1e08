#include "texts/c_pr_text.h"

#include "core/config/userinfo.h"
#include "core/db/dbfunctions.h"
#include "platform/sql/connection.h"
#include "platform/ui/promptservice.h"

using pr::core::aUserInfo;
using pr::sql::SqlParams;
namespace records = pr::structure::records;

namespace pr::texts {

namespace {

const QString kNodeWhere = QStringLiteral(" WHERE ROK = ? AND KOD1 = ? AND KOD2 = ? AND KOD3 = ?");

pr::sql::Engine sharedEngine()
{
    const pr::sql::Connection* conn = aUserInfo().SPOJENIE;
    return conn ? conn->engine() : pr::sql::Engine::SqlServer;
}

} // namespace

C_PR_TEXT::C_PR_TEXT(const TextKind& kind) : TextRow(kind.table), kind_(&kind) {}

// ---------------------------------------------------------------------------
// Reads

bool C_PR_TEXT::SELECT_PR_TEXT(int year)
{
    auto s = sql_.read(QStringLiteral("SELECT * FROM %1 WHERE ID = ? AND ROK = ?").arg(kind_->tableName()), {id_, year},
                       kind_->readErrorPrefix);
    if (!s || s->eof())
        return false;
    readKeys(*s);
    skrPopis_ = s->text(u"SKR_POPIS");
    popis_ = records::popisFromStore(s->text(u"POPIS"));
    mesiac_ = kind_->isMonthly() ? int(s->integer(u"MESIAC")) : 0;
    return true;
}

std::optional<int> C_PR_TEXT::nextPorcis(int year)
{
    return sql_.nextPorcis(QStringLiteral("SELECT max(PORCIS)+1 AS cislo FROM %1").arg(kind_->tableName()) + kNodeWhere,
                           {year, kod1_, kod2_, kod3_});
}

int C_PR_TEXT::NAPLNPARADOVECISLO(int year)
{
    return nextPorcis(year).value_or(0);
}

std::optional<bool> C_PR_TEXT::nodeHasText(int year)
{
    return sql_.exists(QStringLiteral("SELECT KOD1 FROM %1").arg(kind_->tableName()) + kNodeWhere,
                       {year, kod1_, kod2_, kod3_}, QStringLiteral("KONTROLA_VYMAZANIA - "));
}

C_PR_TEXT::MonthCheck C_PR_TEXT::KONTROLA_NOVY_PR_TEXT(int year, int month)
{
    // Columns before the rich text only: a row's large text is not read.
    const auto found = sql_.exists(QStringLiteral("SELECT KOD1 FROM %1").arg(kind_->tableName()) + kNodeWhere
                                       + QStringLiteral(" AND MESIAC = ?"),
                                   {year, kod1_, kod2_, kod3_, month}, kind_->readErrorPrefix);
    if (!found)
        return MonthCheck::Failed;
    return *found ? MonthCheck::Taken : MonthCheck::Free;
}

bool C_PR_TEXT::SELECT_PR_TEXT_POSLEDNY_MESIAC(int year)
{
    // The year may hold a large text for every month: the latest month is
    // found without them, and only its row is read.
    const QString table = kind_->tableName();
    auto latest = sql_.read(QStringLiteral("SELECT max(MESIAC) AS MESIAC FROM %1").arg(table) + kNodeWhere,
                            {year, kod1_, kod2_, kod3_}, kind_->readErrorPrefix);
    if (!latest)
        return false;
    if (latest->eof() || latest->isNull(u"MESIAC"))
        return true;
    const int month = int(latest->integer(u"MESIAC"));
    auto s = sql_.read(QStringLiteral("SELECT SKR_POPIS, POPIS, PORCIS FROM %1").arg(table) + kNodeWhere
                           + QStringLiteral(" AND MESIAC = ? ORDER BY PORCIS DESC"),
                       {year, kod1_, kod2_, kod3_, month}, kind_->readErrorPrefix);
    if (!s)
        return false;
    if (!s->eof()) {
        skrPopis_ = s->text(u"SKR_POPIS");
        popis_ = records::popisFromStore(s->text(u"POPIS"));
    }
    return true;
}

// ---------------------------------------------------------------------------
// Writes

QString C_PR_TEXT::yearCondition() const
{
    return kind_->write == WritePolicy::ThreeYearFamily ? fromYearOn() : QStringLiteral(" AND ROK = ?");
}

bool C_PR_TEXT::lockNode(int year)
{
    // Opens the save's transaction and holds off other writers of the node's
    // texts until it ends, so the order number and the month check stand
    // until the insert is committed. The server locks the node's key range,
    // rows or not; on SQLite any update takes the database's write lock, so
    // no row (and no large text) needs rewriting.
    const bool server = sharedEngine() == pr::sql::Engine::SqlServer;
    return sql_.write(QStringLiteral("UPDATE %1%2 SET PORCIS = PORCIS")
                              .arg(kind_->tableName(), server ? QStringLiteral(" WITH (UPDLOCK, HOLDLOCK)") : QString())
                          + kNodeWhere + (server ? QString() : QStringLiteral(" AND 1 = 0")),
                      {year, kod1_, kod2_, kod3_});
}

bool C_PR_TEXT::insertRow(int year)
{
    const auto next = nextPorcis(year);
    if (!next)
        return false;
    porcis_ = *next;
    const QString table = kind_->tableName();
    if (kind_->isMonthly())
        return sql_.write(QStringLiteral("INSERT INTO %1 (KOD1, KOD2, KOD3, ROK, MESIAC, SKR_POPIS, POPIS, POPIS_TXT, "
                                         "ID, PORCIS) VALUES(?,?,?,?,?,?,?,?,?,?)")
                              .arg(table),
                          {kod1_, kod2_, kod3_, year, mesiac_, skrPopis_.trimmed(), records::storedPopis(popis_),
                           records::plainCopy(popisTxt_), id_, porcis_});
    return sql_.write(QStringLiteral("INSERT INTO %1 (KOD1, KOD2, KOD3, ROK, SKR_POPIS, POPIS, POPIS_TXT, ID, PORCIS) "
                                     "VALUES(?,?,?,?,?,?,?,?,?)")
                          .arg(table),
                      {kod1_, kod2_, kod3_, year, skrPopis_.trimmed(), records::storedPopis(popis_),
                       records::plainCopy(popisTxt_), id_, porcis_});
}

bool C_PR_TEXT::INSERT_PR_TEXT(int year)
{
    if (!shortTextFits(kind_->editorLabel) || !lockNode(year))
        return sql_.fail();
    if (kind_->isMonthly()) {
        // Another workstation may have written the month since the editor opened.
        const MonthCheck check = KONTROLA_NOVY_PR_TEXT(year, mesiac_);
        if (check != MonthCheck::Free)
            sql_.fail();
        if (check == MonthCheck::Taken)
            pr::ui::informationBox(monthTakenCaption(), monthTakenText(mesiac_));
        if (check != MonthCheck::Free)
            return false;
    }
    // A row without an ID could never be told from another one.
    const QString id = pr::core::PRIDEL_SQL_TIMESTAMP();
    if (id.isEmpty())
        return sql_.fail();
    id_ = id;
    if (!insertRow(year))
        return sql_.fail();
    if (kind_->write != WritePolicy::ThreeYearFamily || !aUserInfo().DEF_TRI_ROKY)
        return true;
    const int porcis = porcis_;
    for (int next = year + 1; next <= year + 2; ++next) {
        // An unreadable year is not taken for one without a vision: that
        // could write a second one.
        if (!lockNode(next))
            return sql_.fail();
        const auto there = nodeHasText(next);
        if (!there)
            return sql_.fail();
        if (!*there && !insertRow(next))
            return sql_.fail();
    }
    porcis_ = porcis;
    return true;
}

bool C_PR_TEXT::UPDATE_PR_TEXT(int year)
{
    if (!shortTextFits(kind_->editorLabel))
        return sql_.fail();
    SqlParams params{skrPopis_.trimmed()};
    const QString sql = QStringLiteral("UPDATE %1 SET SKR_POPIS = ?, ").arg(kind_->tableName())
        + records::descriptionAssignments(popisTxt_, popis_, params) + QStringLiteral(" WHERE ID = ?")
        + yearCondition();
    params << id_ << year;
    return sql_.writeRow(sql, params, kind_->editorLabel) || sql_.fail();
}

bool C_PR_TEXT::DELETE_PR_TEXT(int year)
{
    return sql_.writeRow(QStringLiteral("DELETE FROM %1 WHERE ID = ?").arg(kind_->tableName()) + yearCondition(),
                         {id_, year}, kind_->editorLabel)
        || sql_.fail();
}

} // namespace pr::texts
