/*
 * Reads budget lines with one query and turns them into rows of the page's row array.
 * loadBudgetRows walks the lines in the order of the condition and emits a header row each time
 * the program, subprogram or element code changes, then the item row. It relies on that order
 * being by kodeu, because headers are found only by comparing each line with the one before it.
 * loadSummaryRows groups the lines by kodeu and emits header rows carrying each node's sum. Both
 * clear the rows first and keep only node codes found in pr_program. displayPass and
 * summaryDisplayPass run afterwards to blank what each row kind does not show, since header rows
 * start as full copies of an item.
 */
#include "budget/data/budgetload.h"

#include "budget/data/budgetsql.h"
#include "budget/data/codelists.h"
#include "core/config/userinfo.h"
#include "platform/sql/dialect.h"
#include "platform/text/justify.h"

#include <QStringBuilder>

namespace pr::budget {

using pr::core::aUserInfo;
using pr::sql::SqlSelect;
using pr::text::LEFTJUSTIFY;

namespace {

// The fragment ends in " and " so that the condition text, which starts with " rok=?", continues
// it.
const QString kInStructure = QStringLiteral(" kodeu in (select kod from pr_program) and ");

int numberOf(const QString& code)
{
    bool ok = false;
    const int n = code.toInt(&ok);
    // A blank or non-numeric part of the code counts as 0, meaning "no such level".
    return ok ? n : 0;
}

// The four parts of the functional classification in the widths of their
// char columns, the whole cut or filled to five characters.
QString fkOf(const SqlSelect& q)
{
    const QString joined = LEFTJUSTIFY(q.text(u"od"), 2) + LEFTJUSTIFY(q.text(u"sk"), 1)
        + LEFTJUSTIFY(q.text(u"tr"), 1) + LEFTJUSTIFY(q.text(u"pt"), 1);
    return LEFTJUSTIFY(joined, 5);
}

// Every field of a row from the current line.
BudgetRow itemOf(const SqlSelect& q, const CodeLists& lists, int p, int s, int e)
{
    BudgetRow r;
    const QString kodeu = q.text(u"kodeu");
    r.POCC = q.integer(u"id");
    // kodeu holds the program in characters 0–2, the subprogram in 3–4 and the element in 5–6. The
    // "1" copies are set too, because the display pass later blanks the plain code fields but
    // never these.
    r.PROGRAM = r.PROGRAM1 = kodeu.mid(0, 3).trimmed();
    r.PODPROGRAM = r.PODPROGRAM1 = kodeu.mid(3, 2).trimmed();
    r.PRVOK = r.PRVOK1 = kodeu.mid(5, 2).trimmed();
    r.PROGRAMPopis = lists.programName(p);
    r.PODPROGRAMPopis = lists.subprogramName(p, s);
    r.PRVOKPopis = lists.elementName(p, s, e);
    r.HS = q.text(u"hs");
    r.HSPopis = lists.costCentreName(r.HS);
    r.EK = q.text(u"pol");
    r.ANALYTIKA = q.text(u"ucet");
    r.EKPopis = lists.ekForm(r.EK);
    r.FK = fkOf(q);
    r.FKPOPIS = q.text(u"popis").trimmed();
    r.ZDROJ = q.text(u"zdroj");
    r.RU = q.money(u"ru");
    r.REZERVA1 = q.text(u"org").trimmed();
    r.recordedDrawing = q.money(u"cerp_rs");
    r.TYP = TYP_ITEM;
    return r;
}

BudgetRow headerOf(const BudgetRow& item, int typ)
{
    BudgetRow h = item;
    h.TYP = typ;
    // A program header loses the organisation so it is not taken for an organisation line, while
    // subprogram and element headers keep the first line's value.
    if (typ == TYP_PROGRAM)
        h.REZERVA1.clear();
    return h;
}

} // namespace

LoadOutcome loadBudgetRows(BudgetRows& rows, const QString& table, const pr::core::SqlCondition& condition,
                           const CodeLists& lists, const LoadProgress& progress, QWidget* owner)
{
    rows.clear();
    LoadOutcome outcome;
    const QString sql = QStringLiteral("select id,kodeu,od,sk,tr,pt,pol,popis,hs,ucet,zdroj,ru,org,dat_ucin,cerp_rs from ")
        % table % QStringLiteral(" where ") % kInStructure % condition.sql;
    auto q = readSelect(sql, condition.params, ReadFailure::ErrorBox, owner);
    // On a failed query the error box has already been shown, rows stay empty and ok stays false.
    if (!q)
        return outcome;
    outcome.ok = true;
    outcome.empty = q->rowCount() == 0;

    const auto& info = aUserInfo();
    // A selected subprogram (DEF_KOD2 non-zero) suppresses program headers, and a selected element
    // suppresses subprogram headers. Element headers are never suppressed.
    const bool programHeaders = info.DEF_KOD2 == 0;
    const bool subprogramHeaders = info.DEF_KOD3 == 0;
    // Keys compared exactly; no code can equal the start values.
    QString programKey = QStringLiteral("xxx");
    QString subprogramKey = QStringLiteral("xxxxx");
    QString elementKey = QStringLiteral("xxxxxxx");
    // Reserves about ten percent more than the line count, plus eight, to leave room for the
    // header rows.
    rows.reserve(std::size_t(q->rowCount()) * 11 / 10 + 8);
    for (q->goTop(); !q->eof(); q->skip()) {
        const QString kodeu = q->text(u"kodeu");
        const QString program = kodeu.mid(0, 3).trimmed();
        const QString subprogram = kodeu.mid(3, 2).trimmed();
        const QString element = kodeu.mid(5, 2).trimmed();
        const int p = numberOf(program);
        const int s = numberOf(subprogram);
        const int e = numberOf(element);
        if (e != 0)
            outcome.elementLines = true;
        const BudgetRow item = itemOf(*q, lists, p, s, e);

        if (program != programKey) {
            // Progress is reported once per program change, with a fixed text for lines whose
            // program part is blank or 0.
            if (progress)
                progress(p == 0 ? QStringLiteral("Nenaplnený program") : QStringLiteral("Program:") + program);
            if (programHeaders)
                rows.push_back(headerOf(item, TYP_PROGRAM));
        }
        programKey = program;
        // A line with no subprogram sits directly under its program, without subprogram or element
        // headers.
        if (s <= 0) {
            rows.push_back(item);
            continue;
        }
        // The key includes the program, so subprogram 02 under program 001 ("00102") and under
        // program 002 ("00202") each open their own header.
        const QString subprogramCode = program + subprogram;
        if (subprogramCode != subprogramKey && subprogramHeaders)
            rows.push_back(headerOf(item, TYP_SUBPROGRAM));
        subprogramKey = subprogramCode;
        if (e <= 0) {
            rows.push_back(item);
            continue;
        }
        const QString elementCode = subprogramCode + element;
        if (elementCode != elementKey)
            rows.push_back(headerOf(item, TYP_ELEMENT));
        elementKey = elementCode;
        rows.push_back(item);
    }
    return outcome;
}

LoadOutcome loadSummaryRows(BudgetRows& rows, const QString& table, const pr::core::SqlCondition& condition,
                            const CodeLists& lists, QWidget* owner)
{
    rows.clear();
    LoadOutcome outcome;
    const auto& d = budgetDialect();
    // The dialect converts the code parts to integers, so blank parts come back as 0.
    const QString sql = QStringLiteral("select sum(ru) as rozpocet,") % d.toInt(QStringLiteral("substring(kodeu,1,3)"))
        % QStringLiteral(" as program,") % d.toInt(QStringLiteral("substring(kodeu,4,2)"))
        % QStringLiteral(" as podprogram,") % d.toInt(QStringLiteral("substring(kodeu,6,2)"))
        % QStringLiteral(" as prvok from ") % table % QStringLiteral(" where ") % kInStructure % condition.sql
        % QStringLiteral(" group by kodeu order by kodeu");
    auto q = readSelect(sql, condition.params, ReadFailure::ErrorBox, owner);
    if (!q)
        return outcome;
    outcome.ok = true;
    outcome.empty = q->rowCount() == 0;

    const auto& info = aUserInfo();
    int previousProgram = -1;
    qint64 previousSubprogram = -1;
    for (q->goTop(); !q->eof(); q->skip()) {
        const int p = int(q->integer(u"program"));
        const int s = int(q->integer(u"podprogram"));
        const int e = int(q->integer(u"prvok"));
        if (e != 0)
            outcome.elementLines = true;
        BudgetRow r;
        // The codes are rebuilt from numbers, so program text "005" becomes "5".
        r.PROGRAM = r.PROGRAM1 = QString::number(p);
        r.PODPROGRAM = r.PODPROGRAM1 = QString::number(s);
        r.PRVOK = r.PRVOK1 = QString::number(e);
        r.PROGRAMPopis = lists.programName(p);
        r.PODPROGRAMPopis = lists.subprogramName(p, s);
        r.PRVOKPopis = lists.elementName(p, s, e);
        r.RU = q->money(u"rozpocet");
        // r is reused: each add sets only TYP and pushes a copy, so one code can yield a program,
        // a subprogram and an element row with the same RU.
        const auto add = [&rows, &r](int typ) {
            r.TYP = typ;
            rows.push_back(r);
        };
        if (p != previousProgram && info.DEF_KOD2 == 0)
            add(TYP_PROGRAM);
        previousProgram = p;
        if (s > 0) {
            // Packs program and subprogram into one key; p=5 and s=2 give 5*65536+2 = 327682. Keys
            // stay distinct while s is below 65536.
            const qint64 key = (qint64(p) << 16) | s;
            if (key != previousSubprogram && info.DEF_KOD3 == 0)
                add(TYP_SUBPROGRAM);
            previousSubprogram = key;
        }
        // Rows are grouped by kodeu, so each element code occurs once and always gets its own row.
        if (e > 0)
            add(TYP_ELEMENT);
    }
    return outcome;
}

namespace {

using TextField = QString BudgetRow::*;
// Member pointers let one loop blank a whole level's code and name together.
const TextField kProgramFields[] = {&BudgetRow::PROGRAM, &BudgetRow::PROGRAMPopis};
const TextField kSubprogramFields[] = {&BudgetRow::PODPROGRAM, &BudgetRow::PODPROGRAMPopis};
const TextField kElementFields[] = {&BudgetRow::PRVOK, &BudgetRow::PRVOKPopis};
// HS to ZDROJ: what a header row shows nothing of.
const TextField kLineFields[] = {&BudgetRow::HS, &BudgetRow::HSPopis,  &BudgetRow::EK,      &BudgetRow::ANALYTIKA,
                                 &BudgetRow::EKPopis, &BudgetRow::FK, &BudgetRow::FKPOPIS, &BudgetRow::ZDROJ};

// The array is taken by reference so that N is deduced and the loop covers exactly its entries.
template <std::size_t N>
void clear(BudgetRow& r, const TextField (&fields)[N])
{
    for (const TextField f : fields)
        (r.*f).clear();
}

// Each row keeps the node columns of its own level only.
void clearOtherLevels(BudgetRow& r)
{
    // An item row (TYP 4) matches none of the three checks and loses every level's code and name;
    // only the "1" copies keep them.
    if (r.TYP != TYP_PROGRAM)
        clear(r, kProgramFields);
    if (r.TYP != TYP_SUBPROGRAM)
        clear(r, kSubprogramFields);
    if (r.TYP != TYP_ELEMENT)
        clear(r, kElementFields);
}

} // namespace

void displayPass(BudgetRows& rows)
{
    for (BudgetRow& r : rows) {
        clearOtherLevels(r);
        if (r.isItem())
            continue;
        // Header rows also lose the line ID and every line field, FKPOPIS included.
        r.POCC = 0;
        clear(r, kLineFields);
    }
}

void summaryDisplayPass(BudgetRows& rows)
{
    // Summary rows hold no line fields to clear.
    for (BudgetRow& r : rows)
        clearOtherLevels(r);
}

} // namespace pr::budget
