/*
 * Produces the drawing items report for one grid row. drawingItemsCondition turns the row into a
 * filter on the current year's trans_ro table. showDrawingItems checks that at least one posting
 * matches, then opens the preview with the template, the condition and a sort order. When the
 * organisation name selects the DBF variant, NAPLNDBFPOLOZKYRO first copies the matching postings,
 * each with a looked-up variable symbol, into the scratch DBF table that this template reads.
 * Posting dates are compared through the dialect's dateFrom103 conversion, so the cut-off is bound
 * as dd/MM/yyyy text.
 */
#include "budget/reports/drawingitems.h"

#include "budget/reports/reportpreview.h"
#include "budget/reports/reportscratch.h"
#include "core/config/userinfo.h"
#include "core/db/dbfunctions.h"
#include "core/shell/infoznam.h"
#include "platform/sql/connection.h"
#include "platform/text/justify.h"
#include "platform/text/money.h"
#include "platform/ui/promptservice.h"

namespace pr::budget {

using pr::core::SqlCondition;
using pr::text::RIGHTJUSTIFY;

namespace {

// %1 receives the converted date column, so postings sort by program, EK, analytics and FK, then
// by date.
const QString kOrder = QStringLiteral("progro,ekro,anaro,fkro,%1");

// The current year's postings live in their own table, named trans_ro followed by DEF_AKT_ROK.
QString postingsTable()
{
    return QStringLiteral("trans_ro%1").arg(pr::core::aUserInfo().DEF_AKT_ROK);
}

const pr::sql::Dialect& dialect()
{
    return pr::core::sharedDialect();
}

} // namespace

std::optional<SqlCondition> drawingItemsCondition(const DrawingItemsRow& row, const QDate& cutOff, QWidget* owner)
{
    const pr::core::UserInfo& info = pr::core::aUserInfo();
    const pr::sql::Dialect& d = dialect();
    SqlCondition c;
    // Only postings in state N, V, U or P dated on or before the cut-off count. Both sides go
    // through the same conversion, so they compare as dates.
    c.sql = QStringLiteral(" STAVro IN ('N','V','U','P')  and %1<=%2")
                .arg(d.dateFrom103(QStringLiteral("DATUMro")), d.dateFrom103(QStringLiteral("?")));
    c.params << cutOff.toString(QStringLiteral("dd/MM/yyyy"));
    // The codes are right-justified to widths 3, 2 and 2, so their concatenation lines up with the
    // first 3 characters, the first 5 characters or the whole of PROGro.
    const QString p = RIGHTJUSTIFY(row.program1, 3);
    const QString s = RIGHTJUSTIFY(row.podprogram1, 2);
    const QString e = RIGHTJUSTIFY(row.prvok1, 2);
    // When all three default codes are zero, any row, whatever its type, matches every posting
    // that has a program code.
    if (info.DEF_KOD1 == 0 && info.DEF_KOD2 == 0 && info.DEF_KOD3 == 0) {
        c.sql += QStringLiteral(" and len(PROGro)>0");
    } else if (row.typ == 1) {
        c.sql += QStringLiteral(" and substring(PROGro,1,3)=?");
        c.params << p;
    } else if (row.typ == 2) {
        c.sql += QStringLiteral(" and substring(PROGro,1,5)=?");
        c.params << p + s;
    } else if (row.typ == 3) {
        c.sql += QStringLiteral(" and PROGro=?");
        c.params << p + s + e;
    } else {
        const QString table = info.DEF_ROZP2004;
        // The configured table name is placed into the SQL text rather than bound as a parameter.
        // A name the check refuses ends the report with nullopt.
        if (!pr::sql::Dialect::isSafeTableReference(table))
            return std::nullopt;
        const QString sql = QStringLiteral("select * from %1 where ID=?").arg(table);
        auto line = pr::core::SQLSEL(sql, info.SPOJENIE, {row.pocc});
        if (!line->execute()) {
            pr::ui::errorBox(QStringLiteral("Chyba"), line->statusDescription(), owner);
            return std::nullopt;
        }
        if (line->eof()) {
            pr::ui::informationBox(QStringLiteral("Neexistuje záznam v ROZP2004"),
                                   d.renderWithValues(sql, {row.pocc}), owner);
            return std::nullopt;
        }
        c.sql += QStringLiteral(" and EKro=? and HSro=? and FKro=? and ZDROJro=? and ANAro=? and PROGro=?");
        c.params << line->text(u"POL") << line->text(u"HS")
                 << line->text(u"OD") + line->text(u"SK") + line->text(u"TR") + line->text(u"PT")
                 << line->text(u"ZDROJ") << line->text(u"UCET") << line->text(u"KODEU");
    }
    // A user who is not an administrator sees only the postings of his nodes,
    // also when he has none.
    if (!info.DEF_PRIVILEG) {
        // userProgramInList brings its own parameters, which are appended after the earlier ones
        // so the placeholders stay in order.
        const SqlCondition list = pr::core::userProgramInList();
        c.sql += QStringLiteral(" and PROGro in ") + list.sql;
        c.params += list.params;
    }
    c.sql += QStringLiteral(" and len(FKUro)=0");
    return c;
}

// SUMARO is numeric with 14 digits and 2 decimals; every other field is character type.
// NAPLNDBFPOLOZKYRO fills VARSYM and SUMARO apart from the eleven copied text columns.
QList<pr::dbf::FieldDef> drawingItemFields()
{
    return {{QStringLiteral("DDRO"), 'C', 3, 0},     {QStringLiteral("EVCRO"), 'C', 10, 0},
            {QStringLiteral("VARSYM"), 'C', 10, 0},  {QStringLiteral("FKRO"), 'C', 5, 0},
            {QStringLiteral("EKRO"), 'C', 6, 0},     {QStringLiteral("ANARO"), 'C', 6, 0},
            {QStringLiteral("ZDROJRO"), 'C', 4, 0},  {QStringLiteral("HSRO"), 'C', 4, 0},
            {QStringLiteral("DATUMRO"), 'C', 10, 0}, {QStringLiteral("POPISRO"), 'C', 60, 0},
            {QStringLiteral("PROGRO"), 'C', 7, 0},   {QStringLiteral("STAVRO"), 'C', 5, 0},
            {QStringLiteral("SUMARO"), 'N', 14, 2}};
}

std::optional<bool> NAPLNDBFPOLOZKYRO(const SqlCondition& condition, const QString& path, QWidget* owner)
{
    QString error;
    auto table = pr::dbf::DbfTable::create(path, drawingItemFields(), &error);
    if (!table) {
        pr::ui::informationBox(QStringLiteral("genrpt.dbf"), QStringLiteral("Chyba pri otvorení"), owner);
        return false;
    }
    // The notice is ended before any later box is shown.
    pr::core::WaitNotice notice(QStringLiteral("Zostava "), QStringLiteral("Čakaj - pracujem"));
    const int year = pr::core::aUserInfo().DEF_AKT_ROK;
    const QString y = QString::number(year);
    // The variable symbol comes in the same read: the prescription paid by
    // the posting's document, else the one of its invoice.
    const QString yearOfPrescription = QStringLiteral("substring(p.dat_pln,len(p.dat_pln)-3,4)=?");
    const QString sql =
        QStringLiteral("select r.DDro,r.EVCro,r.FKro,r.EKro,r.ANAro,r.ZDROJro,r.HSro,r.DATUMro,r.POPISro,r.PROGro,"
                       "r.STAVro,r.SUMARO,"
                       "coalesce(nullif(rtrim((select max(p.evc) from predpisy p where %1 and p.idvl in "
                       "(select d.idpar from trans_dc%2 d where d.IDdc=r.IDPOLro))),''),"
                       "(select max(p.evc) from predpisy p where %1 and p.idvl=r.IDFAro)) as VARSYM "
                       "from trans_ro%2 r where %3")
            .arg(yearOfPrescription, y, condition.sql);
    auto select = pr::core::SQLSEL(sql, pr::core::aUserInfo().SPOJENIE, pr::sql::SqlParams{y, y} + condition.params);
    if (!select->execute()) {
        notice.end();
        pr::ui::errorBox(QStringLiteral("Chyba"), select->statusDescription(), owner);
        return std::nullopt;
    }
    // columns and fields pair by position. Both hold 11 names, which the loop bound of 11 depends
    // on.
    static const char* const columns[] = {"DDro",    "EVCro",   "FKro",   "EKro",   "ANAro", "ZDROJro",
                                          "HSro",    "DATUMro", "POPISro", "PROGro", "STAVro"};
    static const char* const fields[] = {"DDRO",    "EVCRO",   "FKRO",    "EKRO",   "ANARO", "ZDROJRO",
                                         "HSRO",    "DATUMRO", "POPISRO", "PROGRO", "STAVRO"};
    QList<int> fieldIndex;
    for (const char* f : fields)
        fieldIndex << table->fieldIndex(QLatin1String(f));
    const int varsym = table->fieldIndex(QStringLiteral("VARSYM"));
    const int suma = table->fieldIndex(QStringLiteral("SUMARO"));
    bool ok = true;
    // The loop stops at the first failed append.
    for (; ok && !select->eof(); select->skip()) {
        ok = table->append();
        for (int i = 0; ok && i < 11; ++i)
            table->put(fieldIndex.at(i), select->text(QString::fromLatin1(columns[i])));
        table->put(varsym, select->text(u"VARSYM").trimmed());
        table->put(suma, select->money(u"SUMARO"));
    }
    // close runs even after a failed append, and a failed close also makes the result false.
    ok = table->close() && ok;
    notice.end();
    if (!ok)
        pr::ui::informationBox(QStringLiteral("genrpt.dbf"), QStringLiteral("Chyba pri otvorení"), owner);
    return ok;
}

bool usesDbfVariant(const QString& organisation)
{
    // The DBF variant is chosen by a case-insensitive substring match on the organisation name.
    return organisation.contains(QLatin1String("kvintor"), Qt::CaseInsensitive);
}

QString drawingItemsTemplate(const QString& startAdresar, bool dbfVariant)
{
    QString name = QStringLiteral("rozpocet_ro.rpt");
    // The name is upper-cased first, so the DBF variant is "ROZPOCET_RO_DBF.RPT", while the plain
    // name stays lower-case.
    if (dbfVariant)
        name = name.toUpper().replace(QLatin1String("_RO"), QLatin1String("_RO_DBF"));
    return startAdresar + QStringLiteral("\\pr\\VzoryZostav\\") + name;
}

void showDrawingItems(const DrawingItemsRow& row, const QDate& cutOff, QWidget* owner)
{
    const pr::core::UserInfo& info = pr::core::aUserInfo();
    const auto condition = drawingItemsCondition(row, cutOff, owner);
    if (!condition)
        return;
    const pr::sql::Dialect& d = dialect();
    // A top-1 probe with the same condition and parameters, so the preview is not opened when
    // nothing matches.
    auto check = pr::core::SQLSEL(d.selectTop(1, QStringLiteral("*"),
                                              QStringLiteral("from ") + postingsTable() + QStringLiteral(" where ")
                                                  + condition->sql),
                                  info.SPOJENIE, condition->params);
    if (!check->execute()) {
        pr::ui::errorBox(QStringLiteral("Chyba"), check->statusDescription(), owner);
        return;
    }
    if (check->eof()) {
        pr::ui::informationBox(QStringLiteral("Položky čerpania"), QStringLiteral("Žiadne čerpanie"), owner);
        return;
    }
    const bool dbf = usesDbfVariant(info.DEF_NAZOV_ORGANIZACIE);
    if (dbf)
        NAPLNDBFPOLOZKYRO(*condition, reportScratchTable(), owner);
    PreviewRequest request;
    request.file = drawingItemsTemplate(info.DEF_START_ADRESAR, dbf);
    request.condition = *condition;
    request.order = kOrder.arg(d.dateFrom103(QStringLiteral("datumro")));
    request.title = QStringLiteral("Položky čerpania rozpočtu");
    request.cutOff = cutOff;
    PREZERANIEZOSTAVY(request, owner);
}

} // namespace pr::budget
