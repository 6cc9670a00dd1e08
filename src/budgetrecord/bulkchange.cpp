/*
 * Performs the budget page's bulk change: one UPDATE over the listed lines the user may write,
 * setting only the fields filled in the dialog. run drives the order: rights, selection of lines,
 * building the statement, checking where changed node codes would lead, confirmation, the write,
 * and a program-limit check before the commit. Unfilled columns keep their values because the
 * column itself stands as the right-hand side. TRIED is rebuilt from the same terms. Every failure
 * after the write returns through sql_.fail, so commit is never reached.
 */
#include "budgetrecord/bulkchange.h"

#include "budget/data/linenode.h"
#include "budgetrecord/infopanel.h"
#include "budgetrecord/programlimit.h"
#include "budgetrecord/recordowner.h"
#include "budgetrecord/writerights.h"
#include "core/config/userinfo.h"
#include "core/messages/messages.h"
#include "platform/sql/dialect.h"
#include "platform/text/justify.h"
#include "platform/ui/promptservice.h"
#include "structure/c_pr_program.h"

using pr::core::aUserInfo;
using pr::core::SqlCondition;
using pr::sql::SqlParams;
using pr::structure::NodeKey;
using pr::text::LEFTJUSTIFY;
using pr::text::RIGHTJUSTIFY;

namespace pr::budgetrecord {

namespace {

const QString kCaption = QStringLiteral("Upozornenie");

// One expression of the statement: a bound value, or the column as it is.
struct Term {
    QString sql;
    SqlParams params;
};

Term bound(const QString& value)
{
    return {QStringLiteral("?"), {value}};
}

Term column(const QString& name)
{
    return {name, {}};
}

// Parameters are appended in the same order as the placeholders in the concatenation, so the
// result can be placed inside a larger statement unchanged.
Term joined(const QList<Term>& terms)
{
    Term out;
    QStringList parts;
    for (const Term& t : terms) {
        parts << t.sql;
        out.params << t.params;
    }
    out.sql = RecordSql::dialect().concat(parts);
    return out;
}

// The node code after the change: filled parts replace the line's own.
std::optional<Term> kodeuTerm(const BudgetLine& f)
{
    // With no node part filled, KODEU is left out of the SET list and out of the target check.
    if (f.program.isEmpty() && f.podprogram.isEmpty() && f.prvok.isEmpty())
        return std::nullopt;
    const auto part = [](const QString& value, int width, const char* kept) {
        return value.isEmpty() ? column(QString::fromLatin1(kept)) : bound(RIGHTJUSTIFY(value, width));
    };
    // Example: program "7" alone concatenates a bound "  7" with substring(kodeu,4,2) and
    // substring(kodeu,6,2). Every selected line moves to program 7 and keeps its own subprogram
    // and element.
    return joined({part(f.program, 3, "substring(kodeu,1,3)"), part(f.podprogram, 2, "substring(kodeu,4,2)"),
                   part(f.prvok, 2, "substring(kodeu,6,2)")});
}

} // namespace

// The table is fixed when the change is built, from the working year's setting.
BulkChange::BulkChange(QWidget* dialog, const RecordOwner& page)
    : dialog_(dialog), page_(page), table_(budgetTable())
{
}

// Returns an empty condition when no field was filled and the amount was not edited.
SqlCondition BulkChange::statement(const BudgetLine& f, bool amountEdited, const SqlCondition& condition) const
{
    QStringList sets;
    SqlParams params;
    const auto assign = [&](const QString& name, const Term& value) {
        sets << name + QLatin1Char('=') + value.sql;
        params << value.params;
    };
    const std::optional<Term> kodeu = kodeuTerm(f);
    if (kodeu)
        assign(QStringLiteral("KODEU"), *kodeu);
    const auto text = [](const QString& value, int width, const char* name) {
        return value.isEmpty() ? column(QString::fromLatin1(name)) : bound(LEFTJUSTIFY(value, width));
    };
    const Term hs = text(f.hs, width::HS, "HS");
    const Term pol = text(f.ek, width::POL, "POL");
    const Term ucet = text(f.ana, width::UCET, "UCET");
    // OD decides for the whole functional group: a filled OD also writes SK, TR and PT, even when
    // they are empty.
    const bool fk = !f.od.isEmpty();
    // SK, TR and PT go with OD as they stand, also empty.
    const Term od = fk ? bound(f.storedOd()) : column(QStringLiteral("OD"));
    const Term sk = fk ? bound(LEFTJUSTIFY(f.sk, width::SK)) : column(QStringLiteral("SK"));
    const Term tr = fk ? bound(LEFTJUSTIFY(f.tr, width::TR)) : column(QStringLiteral("TR"));
    const Term pt = fk ? bound(LEFTJUSTIFY(f.pt, width::PT)) : column(QStringLiteral("PT"));
    const Term zdroj = text(f.zdroj, width::ZDROJ, "ZDROJ");
    if (!f.hs.isEmpty())
        assign(QStringLiteral("HS"), hs);
    if (!f.ek.isEmpty())
        assign(QStringLiteral("POL"), pol);
    if (!f.ana.isEmpty())
        assign(QStringLiteral("UCET"), ucet);
    if (fk) {
        assign(QStringLiteral("OD"), od);
        assign(QStringLiteral("SK"), sk);
        assign(QStringLiteral("TR"), tr);
        assign(QStringLiteral("PT"), pt);
    }
    if (!f.zdroj.isEmpty())
        assign(QStringLiteral("ZDROJ"), zdroj);
    // Only the first year's amount is set, and the same value lands on every selected line.
    if (amountEdited)
        assign(QStringLiteral("ru"), bound(f.ru.toPlain()));
    // DRUH and TRIED are added only after this check, so on their own they never make a statement.
    if (sets.isEmpty())
        return {};
    // The kind comes from the new EK's first digit, e.g. an EK starting with "6" writes "B".
    if (!f.ek.isEmpty())
        assign(QStringLiteral("DRUH"), bound(RETURNSLE_DRUH(QStringView(f.ek).left(1)).left(1)));
    // TRIED is rebuilt whenever any of its parts changes. A change of the amount alone leaves it
    // as it is.
    if (kodeu || !f.hs.isEmpty() || !f.ek.isEmpty() || !f.ana.isEmpty() || fk || !f.zdroj.isEmpty()) {
        // The right-hand sides read the row as it was, so the key takes the
        // new values themselves.
        assign(QStringLiteral("TRIED"),
               joined({od, sk, tr, pt, pol, ucet, zdroj, kodeu.value_or(column(QStringLiteral("KODEU"))), hs,
                       column(QStringLiteral("'   '")), column(QStringLiteral("coalesce(rtrim(ORG),'')"))}));
    }
    SqlCondition out;
    // The condition's parameters follow those of the SET list, matching the order of the
    // placeholders in the text.
    out.sql = QStringLiteral("update ") + table_ + QStringLiteral(" set ") + sets.join(QLatin1Char(','))
        + QStringLiteral(" where") + condition.sql;
    out.params = params + condition.params;
    return out;
}

// Checks run in a fixed order: read-only user, regular budget, privileged user, user without an
// own node, then the node's write rights.
bool BulkChange::rightsAllow()
{
    const auto& u = aUserInfo();
    const auto refuse = [this](const QString& text) {
        pr::ui::informationBox(QStringLiteral("Prístupové práva"), text, dialog_);
        return false;
    };
    if (u.DEF_READ_ONLY)
        return refuse(QStringLiteral("Máte právo len na čítanie, položky rozpočtu nie je možné zapísať."));
    if (isRegularBudget(u.DEF_ROZP2004)) {
        pr::ui::informationBox(kCaption, QStringLiteral("Úprava riadnehom rozpočtu je možná iba v programe PLANOR KV "),
                               dialog_);
        return false;
    }
    if (u.DEF_PRIVILEG)
        return true;
    // DEF_KOD1 0 means no own node, so the change would reach the whole budget; only a privileged
    // user, who returned above, may do that.
    if (u.DEF_KOD1 == 0)
        return refuse(QStringLiteral("Hromadnú zmenu celého rozpočtu môže urobiť len správca."));
    return mayWriteBudgetLine({u.DEF_KOD1, u.DEF_KOD2, u.DEF_KOD3}, dialog_);
}

std::optional<SqlCondition> BulkChange::selection()
{
    const auto& u = aUserInfo();
    // The page's lines: the working year's lines without owner, as listed.
    SqlCondition c = page_.listCondition();
    if (u.DEF_PRIVILEG)
        return c;
    // A user changes the lines of the nodes he may write numbers on; a node
    // seen only on the way to a grant below it is not among them.
    pr::structure::C_PR_PROGRAM program;
    const auto access = program.readAccess();
    // Without the access data the selection cannot be restricted, so the change stops.
    if (!access)
        return std::nullopt;
    auto nodes = sql_.read(QStringLiteral("select KOD1,KOD2,KOD3 from PR_PROGRAM where ROK=?"), {u.DEF_AKT_ROK},
                           QStringLiteral("HromadnaZmena - "));
    if (!nodes)
        return std::nullopt;
    QStringList marks;
    for (nodes->goTop(); !nodes->eof(); nodes->skip()) {
        const NodeKey n{int(nodes->integer(u"KOD1")), int(nodes->integer(u"KOD2")), int(nodes->integer(u"KOD3"))};
        const auto code = pr::structure::nodeCodeOf(n.kod1, n.kod2, n.kod3);
        // Nodes whose code cannot be formed, or whose numbers the user may not write, are left out
        // of the list.
        if (code && numbersWritable(*access, n)) {
            marks << QStringLiteral("?");
            c.params << *code;
        }
    }
    // With no writable node the condition matches nothing; the update then changes zero rows, and
    // run reports that.
    c.sql += marks.isEmpty() ? QStringLiteral(" and 1=0")
                             : QStringLiteral(" and kodeu in (") + marks.join(QLatin1Char(',')) + QLatin1Char(')');
    return c;
}

// Reads the distinct node codes the selected lines would carry after the change by evaluating the
// same code expression as the update, before anything is written.
std::optional<QSet<QString>> BulkChange::targetCodes(const BudgetLine& fields, const SqlCondition& condition)
{
    const Term kodeu = kodeuTerm(fields).value_or(column(QStringLiteral("kodeu")));
    auto s = sql_.read(QStringLiteral("select distinct ") + kodeu.sql + QStringLiteral(" as kod from ") + table_
                           + QStringLiteral(" where") + condition.sql,
                       kodeu.params + condition.params, QStringLiteral("HromadnaZmena - "));
    if (!s)
        return std::nullopt;
    QSet<QString> codes;
    for (s->goTop(); !s->eof(); s->skip())
        codes.insert(s->text(u"kod"));
    return codes;
}

// Each target must exist in the working year's PR_PROGRAM, must be writable by a non-privileged
// user, and must get no refusal from lineNodeRefusal. The first target that fails shows its
// message and stops the change.
bool BulkChange::targetsAllowed(const QSet<QString>& codes)
{
    const int year = aUserInfo().DEF_AKT_ROK;
    auto nodes = sql_.read(QStringLiteral("select KOD1,KOD2,KOD3 from PR_PROGRAM where ROK=?"), {year},
                           QStringLiteral("HromadnaZmena - "));
    if (!nodes)
        return false;
    QSet<QString> existing;
    for (nodes->goTop(); !nodes->eof(); nodes->skip())
        existing.insert(
            nodeText({int(nodes->integer(u"KOD1")), int(nodes->integer(u"KOD2")), int(nodes->integer(u"KOD3"))}));
    for (const QString& code : codes) {
        const NodeKey n = nodeOfCode(code);
        if (!existing.contains(nodeText(n))) {
            pr::ui::informationBox(kCaption,
                                   QStringLiteral("Položky by prešli na program, podprogram alebo prvok %1, ktorý v "
                                                  "roku %2 neexistuje. Zmena sa nevykonala.")
                                       .arg(nodeText(n))
                                       .arg(year),
                                   dialog_);
            return false;
        }
        if (!aUserInfo().DEF_PRIVILEG && !mayWriteBudgetLine(n, dialog_))
            return false;
        if (const QString why = pr::budget::lineNodeRefusal(n, year); !why.isEmpty()) {
            pr::ui::informationBox(kCaption, why, dialog_);
            return false;
        }
    }
    return true;
}

bool BulkChange::limitsHold(const QSet<int>& programs)
{
    ProgramLimits limits(table_);
    const int year = aUserInfo().DEF_AKT_ROK;
    // Programs are checked in ascending order, so the same selection always reports the same
    // program first.
    QList<int> ordered(programs.begin(), programs.end());
    std::sort(ordered.begin(), ordered.end());
    for (int program : ordered) {
        const auto limit = limits.limitOf(program, year);
        // A limit that cannot be read stops the change.
        if (!limit)
            return false;
        // A limit of zero or less is not checked.
        if (*limit <= pr::text::Money())
            continue;
        // Read inside the transaction: the sum is the one after the change.
        const auto total = limits.budgetOf(program, year);
        if (!total)
            return false;
        if (*total > *limit) {
            sql_.fail();
            showLimitPanel(dialog_, QStringLiteral("Upozornenie - prekročený limit"),
                           limitNotice({program, year, *limit, *total}, page_.NAPLNCISPROGRAM(program), year));
            return false;
        }
    }
    return true;
}

bool BulkChange::run(const BudgetLine& fields, bool amountEdited)
{
    if (!rightsAllow())
        return false;
    const auto condition = selection();
    if (!condition)
        return false;
    const SqlCondition update = statement(fields, amountEdited, *condition);
    if (update.sql.isEmpty()) {
        pr::core::OZT(kCaption, QStringLiteral("Žiadna položka nebola vyplnená"));
        return false;
    }
    const bool nodeChanged = !fields.program.isEmpty() || !fields.podprogram.isEmpty() || !fields.prvok.isEmpty();
    QSet<int> programs;
    // Target codes are read only when the node or the amount changes, since only those can alter a
    // program's total. Only a node change is checked for existence and rights.
    if (nodeChanged || amountEdited) {
        const auto targets = targetCodes(fields, *condition);
        if (!targets || (nodeChanged && !targetsAllowed(*targets)))
            return false;
        for (const QString& code : *targets)
            programs.insert(nodeOfCode(code).kod1);
    }
    // The question shows the statement with its values filled in.
    if (!pr::core::OZNAMOTAZKA(QStringLiteral("Upozornenie -chceš naozaj zmeniť zadané polia v aktuálnom výbere"),
                               RecordSql::dialect().renderWithValues(update.sql, update.params)))
        return false;
    if (!sql_.write(update.sql, update.params))
        return sql_.fail();
    const qint64 changed = sql_.rowsAffected();
    // Zero rows means the selection held no line this user could change.
    if (changed == 0) {
        sql_.fail();
        pr::ui::informationBox(kCaption, QStringLiteral("Výber neobsahuje žiadnu položku, ktorú môžete zmeniť."),
                               dialog_);
        return false;
    }
    // The limits are read after the write, within the same uncommitted change.
    if (!limitsHold(programs))
        return sql_.fail();
    if (!sql_.commit())
        return false;
    // A count below zero gets the message without a number.
    pr::ui::informationBox(kCaption,
                           changed > 0 ? QStringLiteral("Počet zmenených položiek rozpočtu: %1").arg(changed)
                                       : QStringLiteral("Položky rozpočtu boli zmenené."),
                           dialog_);
    return true;
}

} // namespace pr::budgetrecord
