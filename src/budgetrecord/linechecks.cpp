/*
 * Builds one identity condition for a budget line and runs the three existence checks on it
 * against table_. identity() returns a fragment that begins with a space and goes after " where".
 * Each check appends its own clause, such as the ID exclusion, or an ordering after the fragment,
 * then reads through sql_. The version flag and the ROZBOR clause apply only when
 * isRegularBudget(table_) holds. A failed read comes back as nullopt, kept apart from a "not
 * found" result.
 */
#include "budgetrecord/linechecks.h"

#include "core/config/userinfo.h"
#include "platform/sql/dialect.h"
#include "platform/text/dates.h"
#include "platform/ui/promptservice.h"

using pr::core::aUserInfo;
using pr::core::SqlCondition;

namespace pr::budgetrecord {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

} // namespace

LineChecks::LineChecks(QString table, QWidget* owner) : table_(std::move(table)), owner_(owner) {}

SqlCondition LineChecks::identity(const BudgetLine& line, int year, const DateRule& date, bool versionFlag) const
{
    const pr::sql::Dialect& d = RecordSql::dialect();
    const bool regular = isRegularBudget(table_);
    SqlCondition c;
    // The fixed clauses come first, and their parameters follow in the same order as the ? marks.
    // Every clause added later must push its value right after its text.
    c.sql = QStringLiteral(" rok=? and HS=? and UCET=? and POPIS=? and OD=? and SK=? and TR=? and PT=? and POL=?"
                           " and ZDROJ=? and uziv='' and ORG=?");
    // The classifications as the table stores them, so a line written with
    // an empty EK or FK is found again.
    c.params << QString::number(year) << line.hs << line.ana << line.popis << line.storedOd() << line.storedSk()
             << line.storedTr() << line.storedPt() << line.storedPol() << line.storedZdroj() << line.org;
    const QString stored = d.dateFrom103(QStringLiteral("DAT_UCIN"));
    const QString given = d.dateFrom103(QStringLiteral("?"));
    // Dates compare as dates: a line copied into a year may carry its date
    // with dots.
    switch (date.match) {
    case DateRule::Match::Any:
        break;
    case DateRule::Match::Same:
        c.sql += QStringLiteral(" and ") + stored + QStringLiteral("=") + given;
        c.params << pr::text::formatDate(date.date);
        break;
    case DateRule::Match::Later:
        c.sql += QStringLiteral(" and ") + stored + QStringLiteral(">") + given;
        c.params << pr::text::formatDate(date.date);
        break;
    // AsRow takes the date from the row whose ID is date.row, through a subquery. Its one
    // parameter is that ID, not a date.
    case DateRule::Match::AsRow:
        c.sql += QStringLiteral(" and ") + stored + QStringLiteral("=(select ") + stored + QStringLiteral(" from ")
            + table_ + QStringLiteral(" where ID=?)");
        c.params << date.row;
        break;
    }
    if (regular && versionFlag) {
        c.sql += QStringLiteral(" and AKT=?");
        // DEF_PROVIZORIUM "ANO" selects version P; any other value selects A.
        c.params << (aUserInfo().DEF_PROVIZORIUM == u"ANO" ? QStringLiteral("P") : QStringLiteral("A"));
    }
    // The node by its seven-character code, which the table's index on
    // KODEU and ROK serves.
    c.sql += QStringLiteral(" and KODEU=?");
    c.params << line.KODEU();
    // Matches only lines whose ROZBOR is empty. This clause adds no parameter.
    if (regular)
        c.sql += QStringLiteral(" and len(rozbor)=0");
    return c;
}

std::optional<bool> LineChecks::duplicate(const BudgetLine& line, int year, const DateRule& date,
                                          std::optional<qint64> ownId, bool yearInMessage)
{
    SqlCondition c = identity(line, year, date, true);
    // Every other line counts, not only the first the server returns.
    if (ownId) {
        c.sql += QStringLiteral(" and ID<>?");
        c.params << *ownId;
    }
    const auto count = sql_.value(QStringLiteral("select count(*) from ") + table_ + QStringLiteral(" where") + c.sql,
                                  c.params, QStringLiteral("KontrolaExistencie - "));
    if (!count)
        return std::nullopt;
    // Zero means no duplicate. Any positive count is reported once and returns true.
    if (count->toLongLong() == 0)
        return false;
    pr::ui::informationBox(QStringLiteral("Upozornenie"),
                           yearInMessage ? QStringLiteral("Rok %1 - položka už existuje v rozpočte").arg(year)
                                         : QStringLiteral("Položka už existuje v rozpočte"),
                           owner_);
    return true;
}

std::optional<NewestVersion> LineChecks::newestVersion(const BudgetLine& line, int year)
{
    const SqlCondition c = identity(line, year, DateRule::any(), true);
    // Rows come back with the newest date of effect first, so only the first row is examined.
    auto s = sql_.read(QStringLiteral("select * from ") + table_ + QStringLiteral(" where") + c.sql
                           + QStringLiteral(" ORDER by ") + RecordSql::dialect().dateFrom103(QStringLiteral("dat_ucin"))
                           + QStringLiteral(" DESC"),
                       c.params, QStringLiteral("KontrolaExistencieAkt - "));
    if (!s)
        return std::nullopt;
    NewestVersion v;
    if (s->eof())
        return v;
    const QString stored = s->text(u"DAT_UCIN");
    // DAT_UCIN is read as text and parsed. A date that does not parse, or that differs from the
    // line's date, leads to Other.
    const auto storedDate = pr::text::parseDate(stored);
    if (storedDate && *storedDate == line.datUcin) {
        v.state = NewestVersion::State::SameDate;
        return v;
    }
    v.state = NewestVersion::State::Other;
    // Other carries the newest row's ID, its stored date text and the description the caller shows
    // in its question.
    v.id = s->integer(u"ID");
    v.datUcin = stored;
    v.description = QStringLiteral(" Existujúca položka:") + kCrLf + kCrLf + QStringLiteral(" rok=")
        + QString::number(year) + QStringLiteral(" Dátum účinnosti:") + stored + kCrLf + kCrLf
        + QStringLiteral(" STREDISKO=") + s->text(u"HS") + QStringLiteral(" ÚČET=") + s->text(u"UCET") + kCrLf
        + QStringLiteral(" POPIS=") + s->text(u"POPIS") + kCrLf + QStringLiteral(" OD SK TR PT=") + s->text(u"OD")
        + QLatin1Char(' ') + s->text(u"SK") + QLatin1Char(' ') + s->text(u"TR") + QLatin1Char(' ') + s->text(u"PT")
        + kCrLf + QStringLiteral(" POLOŽKA=") + s->text(u"POL") + kCrLf + QStringLiteral(" ZDROJ=") + s->text(u"ZDROJ")
        + kCrLf + QStringLiteral(" uzivateľ=") + s->text(u"UZIV") + QStringLiteral(" ORGANIZÁCIA=") + s->text(u"ORG")
        + kCrLf;
    return v;
}

std::optional<bool> LineChecks::laterVersion(const BudgetLine& line, int year)
{
    // Every version counts here, current or not.
    const SqlCondition c = identity(line, year, DateRule::later(line.datUcin), false);
    const auto count = sql_.value(QStringLiteral("select count(*) from ") + table_ + QStringLiteral(" where") + c.sql,
                                  c.params, QStringLiteral("KontrolaExistencieDatum - "));
    if (!count)
        return std::nullopt;
    // Any positive count means a version with a later date of effect exists.
    return count->toLongLong() > 0;
}

} // namespace pr::budgetrecord
