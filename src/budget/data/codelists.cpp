/*
 * Loads the working year's code lists from the database into memory and answers look-ups from
 * them. Each NAPLNCIS reload reads one list for DEF_AKT_ROK through readList and replaces the list
 * only when the read succeeds. The EK and cost-centre lists are then indexed into hashes by
 * trimmed code, and the structure levels into hashes keyed by kod1 or a packed nodeKey. The record
 * dialog's look-ups scan the lists in order through firstMatch, while the page's look-ups go
 * through the hashes.
 */
#include "budget/data/codelists.h"

#include "budget/data/budgetsql.h"
#include "core/config/userinfo.h"
#include "core/db/dbfunctions.h"
#include "core/messages/messages.h"
#include "platform/sql/connection.h"
#include "platform/text/justify.h"

namespace pr::budget {

using pr::core::aUserInfo;
using pr::sql::SqlParams;
using pr::sql::SqlSelect;

namespace {

// Packs up to three node codes into one hash key: kod1 fills the high 32 bits, and kod2 and kod3
// contribute only their low 16 bits each. For example, (5, 12, 0) gives (5 << 32) | (12 << 16),
// and (5, 12, 3) adds 3.
qint64 nodeKey(int kod1, int kod2, int kod3 = 0)
{
    return (qint64(kod1) << 32) | (qint64(kod2 & 0xffff) << 16) | qint64(kod3 & 0xffff);
}

QString yearText()
{
    return QString::number(aUserInfo().DEF_AKT_ROK);
}

// The given text is the beginning of the value: compared over the given
// text's length, case and blanks counting.
bool beginsWith(const QString& value, QStringView given)
{
    return value.startsWith(given, Qt::CaseSensitive);
}

// The scan is linear in list order, so when several entries begin with the given text, the
// earliest one decides. `key` picks what is compared and `value` picks what is returned.
template <class Key, class Value>
QString firstMatch(const QList<CodeEntry>& list, QStringView given, Key key, Value value)
{
    for (const CodeEntry& e : list)
        if (beginsWith(key(e), given))
            return value(e);
    return {};
}

// The warning shows the statement with its parameters filled in, so the user sees which year's
// list came back empty.
void warnEmpty(const QString& what, const QString& sql, const SqlParams& params)
{
    pr::core::OZT(QStringLiteral("Nenaplnený číselník %1 pre rok %2").arg(what, yearText()),
                  budgetDialect().renderWithValues(sql, params));
}

// Reads one list; nullptr when the read failed (shown with its statement).
std::unique_ptr<SqlSelect> readList(const QString& sql, const SqlParams& params)
{
    return readSelect(sql, params, ReadFailure::StatementBox);
}

} // namespace

QString codeAndText(const CodeEntry& entry)
{
    return entry.code + QLatin1Char(' ') + entry.text.trimmed();
}

namespace {

// Replaces `list` with the {code, text} pairs a read delivers; the list
// keeps its entries when the read fails.
CodeLists::Reload reloadList(QList<CodeEntry>& list, const QString& sql, const SqlParams& params, QStringView code,
                             QStringView text)
{
    // On a failed read, the list is left untouched so the caller still works with the previous
    // year's or the previous load's entries.
    auto q = readList(sql, params);
    if (!q)
        return CodeLists::Reload::Failed;
    list.clear();
    for (q->goTop(); !q->eof(); q->skip())
        list.append({q->text(code), q->text(text)});
    // Empty here means the read worked but delivered no rows; the caller decides whether to warn.
    return list.isEmpty() ? CodeLists::Reload::Empty : CodeLists::Reload::Loaded;
}

} // namespace

CodeLists::Reload CodeLists::NAPLNCISEK()
{
    const QString sql = QStringLiteral("select pol,texts from skladbae where rok=? and %1 order by pol")
                            .arg(expenditureTest(QStringLiteral("pol")));
    // The index is rebuilt even after a failed read, so it always reflects whatever ek_ holds now.
    const Reload result = reloadList(ek_, sql, {yearText()}, u"pol", u"texts");
    indexClassifications();
    if (result == Reload::Empty)
        warnEmpty(QStringLiteral("EK"), sql, {yearText()});
    return result;
}

CodeLists::Reload CodeLists::NAPLNCISFK()
{
    // The four parts in the widths of their char columns, joined.
    const QString sql = QStringLiteral("select od,sk,tr,pt,texts from skladbaf where rok=?");
    const SqlParams params{yearText()};
    auto q = readList(sql, params);
    if (!q)
        return Reload::Failed;
    fk_.clear();
    for (q->goTop(); !q->eof(); q->skip()) {
        using pr::text::LEFTJUSTIFY;
        // The parts go in the order od, sk, tr, pt with widths 2, 1, 1, 1, so a partly typed code
        // in fkByCode is matched against that order.
        const QString code = LEFTJUSTIFY(q->text(u"od"), 2) + LEFTJUSTIFY(q->text(u"sk"), 1)
            + LEFTJUSTIFY(q->text(u"tr"), 1) + LEFTJUSTIFY(q->text(u"pt"), 1);
        fk_.append({code, q->text(u"texts")});
    }
    // A failed read returns before fk_.clear(), so the old entries survive it, as in reloadList.
    // FK has no hash index; only the prefix look-ups use it.
    if (fk_.isEmpty()) {
        warnEmpty(QStringLiteral("FK"), sql, params);
        return Reload::Empty;
    }
    return Reload::Loaded;
}

CodeLists::Reload CodeLists::NAPLNCISSTREDISK()
{
    const QString sql = QStringLiteral("select hs,nazstr from stred where rok=? order by hs");
    const Reload result = reloadList(costCentres_, sql, {yearText()}, u"hs", u"nazstr");
    indexClassifications();
    // Without cost-centre accounting an empty list is normal; the
    // accounting system's setting says whether it is kept.
    if (result == Reload::Empty
        && pr::core::SELECTVALUESTRING(QStringLiteral("VLASQL"), QStringLiteral("U_KSTR")).startsWith(QLatin1Char('A')))
        warnEmpty(QStringLiteral("stredísk"), sql, {yearText()});
    return result;
}

CodeLists::Reload CodeLists::NAPLNCISZDROJ()
{
    const QString sql = QStringLiteral("select kod,nazov from zdroj where rok=? order by kod");
    const Reload result = reloadList(sources_, sql, {yearText()}, u"kod", u"nazov");
    if (result == Reload::Empty)
        warnEmpty(QStringLiteral("zdrojov"), sql, {yearText()});
    return result;
}

namespace {

// One structure level of the working year in the order the database gives.
std::unique_ptr<SqlSelect> readLevel(int typ)
{
    // typ is converted to an integer by the dialect before comparing, so the stored text "1", "2"
    // or "3" matches the integer parameter `typ`.
    const QString sql = QStringLiteral("select kod1,kod2,kod3,typ,popis from pr_program where rok=? and %1=?")
                            .arg(budgetDialect().toInt(QStringLiteral("typ")));
    return readList(sql, {aUserInfo().DEF_AKT_ROK, typ});
}

NodeEntry nodeEntryOf(const SqlSelect& q)
{
    return {int(q.integer(u"kod1")), int(q.integer(u"kod2")), int(q.integer(u"kod3")), q.text(u"typ"),
            q.text(u"popis")};
}

} // namespace

CodeLists::Reload CodeLists::NAPLNCISPROGRAM()
{
    auto q = readLevel(1);
    if (!q)
        return Reload::Failed;
    programs_.clear();
    programByCode_.clear();
    for (q->goTop(); !q->eof(); q->skip()) {
        NodeEntry e = nodeEntryOf(*q);
        // programByCode_ stores a leading blank before POPIS, which programName hands out as it
        // is.
        if (!programByCode_.contains(e.kod1))   // the first of equal entries wins
            programByCode_.insert(e.kod1, QLatin1Char(' ') + e.popis);
        programs_.append(std::move(e));
    }
    return programs_.isEmpty() ? Reload::Empty : Reload::Loaded;
}

CodeLists::Reload CodeLists::NAPLNCISPODPROGRAM()
{
    auto q = readLevel(2);
    if (!q)
        return Reload::Failed;
    subprograms_.clear();
    subprogramByCode_.clear();
    for (q->goTop(); !q->eof(); q->skip()) {
        NodeEntry e = nodeEntryOf(*q);
        const qint64 key = nodeKey(e.kod1, e.kod2);
        if (!subprogramByCode_.contains(key))   // the first of equal entries wins
            subprogramByCode_.insert(key, e.popis);
        subprograms_.append(std::move(e));
    }
    return subprograms_.isEmpty() ? Reload::Empty : Reload::Loaded;
}

CodeLists::Reload CodeLists::NAPLNCISPRVOK()
{
    auto q = readLevel(3);
    if (!q)
        return Reload::Failed;
    elements_.clear();
    elementByCode_.clear();
    for (q->goTop(); !q->eof(); q->skip()) {
        NodeEntry e = nodeEntryOf(*q);
        // insert replaces, so unlike programs and subprograms the last of equal (kod1, kod2, kod3)
        // entries is the one elementName returns.
        elementByCode_.insert(nodeKey(e.kod1, e.kod2, e.kod3), e.popis);   // the last wins
        elements_.append(std::move(e));
    }
    return elements_.isEmpty() ? Reload::Empty : Reload::Loaded;
}

// The order is the same on every call; EK and cost centres each rebuild both hashes, so after the
// sequence both indices match the loaded lists.
void CodeLists::reloadClassifications()
{
    NAPLNCISSTREDISK();
    NAPLNCISEK();
    NAPLNCISFK();
    NAPLNCISZDROJ();
}

void CodeLists::reloadStructure()
{
    NAPLNCISPROGRAM();
    NAPLNCISPODPROGRAM();
    NAPLNCISPRVOK();
}

void CodeLists::indexClassifications()
{
    ekFormByCode_.clear();
    // Walking backwards and letting each insert replace the previous one leaves the first list
    // entry of equal trimmed codes in the hash, the same entry the in-order prefix look-ups would
    // find first.
    for (auto it = ek_.crbegin(); it != ek_.crend(); ++it)
        ekFormByCode_.insert(it->code.trimmed(), codeAndText(*it));
    costCentreByCode_.clear();
    for (auto it = costCentres_.crbegin(); it != costCentres_.crend(); ++it)
        costCentreByCode_.insert(it->code.trimmed(), it->text);
}

QString CodeLists::ekByCode(QStringView code) const
{
    return firstMatch(ek_, code, [](const CodeEntry& e) { return e.code; }, codeAndText);
}

QString CodeLists::ekByText(QStringView text) const
{
    // The text is matched against the code-and-text form, so typing the start of the code alone
    // also finds an entry.
    return firstMatch(ek_, text, codeAndText, [](const CodeEntry& e) { return e.code; });
}

QString CodeLists::fkByCode(QStringView code) const
{
    return firstMatch(fk_, code, [](const CodeEntry& e) { return e.code; }, codeAndText);
}

QString CodeLists::fkByText(QStringView text) const
{
    return firstMatch(fk_, text, codeAndText, [](const CodeEntry& e) { return e.code; });
}

QString CodeLists::costCentreByCode(QStringView code) const
{
    return firstMatch(costCentres_, code, [](const CodeEntry& e) { return e.code; },
                      [](const CodeEntry& e) { return e.text; });
}

QString CodeLists::costCentreByName(QStringView name) const
{
    return firstMatch(costCentres_, name, [](const CodeEntry& e) { return e.text; },
                      [](const CodeEntry& e) { return e.code; });
}

QString CodeLists::sourceByCode(QStringView code) const
{
    return firstMatch(sources_, code, [](const CodeEntry& e) { return e.code; },
                      [](const CodeEntry& e) { return e.text; });
}

QString CodeLists::sourceByName(QStringView name) const
{
    return firstMatch(sources_, name, [](const CodeEntry& e) { return e.text; },
                      [](const CodeEntry& e) { return e.code; });
}

QString CodeLists::programName(int kod1) const
{
    // A zero code means the row has no such level, so no look-up is made. The same holds for kod2
    // and kod3 below.
    return kod1 == 0 ? QString() : programByCode_.value(kod1);
}

QString CodeLists::subprogramName(int kod1, int kod2) const
{
    return kod2 == 0 ? QString() : subprogramByCode_.value(nodeKey(kod1, kod2));
}

QString CodeLists::elementName(int kod1, int kod2, int kod3) const
{
    return kod3 == 0 ? QString() : elementByCode_.value(nodeKey(kod1, kod2, kod3));
}

QString CodeLists::ekForm(QStringView pol) const
{
    const QString code = pol.trimmed().toString();
    // Blank or empty codes give an empty text without touching the hash; otherwise a code must
    // match a trimmed list code exactly.
    return code.isEmpty() ? QString() : ekFormByCode_.value(code);
}

QString CodeLists::costCentreName(QStringView hs) const
{
    const QString code = hs.trimmed().toString();
    return code.isEmpty() ? QString() : costCentreByCode_.value(code);
}

} // namespace pr::budget
