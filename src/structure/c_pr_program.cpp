/*
 * Holds one node of the program structure (three code numbers, year, description, level) and reads
 * or writes its rows in PR_PROGRAM, PR_LIMIT and the node-keyed tables. NAPLNPROGRAM loads the key
 * from a tree code; the write methods then use kod1_ to kod3_ and rok_ through nodeCondition.
 * Reads run on the shared connection and report failures in an error box. Writes go through one
 * SQL_MICRO that is re-pointed at the current connection on every use, and the lock setter commits
 * or rolls it back.
 */
#include "structure/c_pr_program.h"

#include "core/db/dbfunctions.h"
#include "core/config/userinfo.h"
#include "platform/files/paths.h"
#include "platform/sql/connection.h"
#include "platform/ui/promptservice.h"
#include "structure/nodetables.h"

#include <QDir>

using pr::core::aUserInfo;
using pr::sql::SqlParams;
using pr::sql::SqlSelect;

namespace pr::structure {

namespace {

const QString kSaveCaption = QStringLiteral("Zápis záznamu");
const QString kRefused = QStringLiteral(" Záznam nie je možné zapísať.");
// The limit is applied to the trimmed description.
constexpr int kMaxDescription = 100;   // PR_PROGRAM.POPIS varchar(100)

void showError(const QString& text)
{
    pr::ui::errorBox(QStringLiteral("Chyba"), text);
}

// One part of a code built for a box-showing caller: the message names the
// part that did not fit, and the part is left out.
// `label` names the part in the message: "KOD" for the model's own numbers,
// "sKOD" for numbers given to NAPLN_KOD1.
QString partOrReport(int value, int width, bool zeroAsBlanks, int partNo, const char* label = "KOD")
{
    // codePart yields no value when the number does not fit the width; the part then becomes empty
    // and an error box names it, e.g. "sKOD2".
    if (const auto part = codePart(value, width, zeroAsBlanks))
        return *part;
    showError(QStringLiteral("Methoda VratProgram - chybná dľžka %1%2 ").arg(QLatin1String(label)).arg(partNo));
    return {};
}

QString nodeCode(int kod1, int kod2, int kod3, const char* label)
{
    // Widths are 3, 2 and 2, with the two lower parts asked to write zero as blanks.
    return partOrReport(kod1, 3, false, 1, label) + partOrReport(kod2, 2, true, 2, label)
        + partOrReport(kod3, 2, true, 3, label);
}

} // namespace

// micro_ starts on the connection of the moment; micro() re-points it before each use.
C_PR_PROGRAM::C_PR_PROGRAM() : micro_(aUserInfo().SPOJENIE) {}

pr::sql::Connection* C_PR_PROGRAM::connection() const
{
    return aUserInfo().SPOJENIE;
}

pr::core::SQL_MICRO& C_PR_PROGRAM::micro()
{
    // The shared connection is replaced by a new sign-on; follow it.
    micro_.setOCONN(connection());
    return micro_;
}

C_PR_PROGRAM& C_PR_PROGRAM::NAPLNPROGRAM(const QString& treeCode, int year)
{
    kod_ = treeCode;
    // keyOfTreeCode splits the tree code into the three numbers.
    const NodeKey k = keyOfTreeCode(treeCode);
    kod1_ = k.kod1;
    kod2_ = k.kod2;
    kod3_ = k.kod3;
    rok_ = year;
    return *this;
}

C_PR_PROGRAM& C_PR_PROGRAM::NULUJ_PR_PROGRAM()
{
    kod_.clear();
    popis_.clear();
    typ_.clear();
    kod1_ = kod2_ = kod3_ = rok_ = 0;
    return *this;
}

QString C_PR_PROGRAM::VRATPROGRAM(int kod1, int kod2, int kod3) const
{
    // Unlike NAPLN_KOD, every part here is three digits wide and zeros stay digits.
    return partOrReport(kod1, 3, false, 1) + partOrReport(kod2, 3, false, 2) + partOrReport(kod3, 3, false, 3);
}

QString C_PR_PROGRAM::NAPLN_KOD() const
{
    return nodeCode(kod1_, kod2_, kod3_, "KOD");
}

QString C_PR_PROGRAM::NAPLN_KOD1(int kod1, int kod2, int kod3) const
{
    return nodeCode(kod1, kod2, kod3, "sKOD");
}

bool C_PR_PROGRAM::POVOL_BLOKUJ_STROM()
{
    // "N" allows structure work, "A" blocks it.
    return setStructureLock(QStringLiteral("N"));
}

bool C_PR_PROGRAM::ZAKAZ_BLOKUJ_STROM()
{
    return setStructureLock(QStringLiteral("A"));
}

bool C_PR_PROGRAM::setStructureLock(const QString& value)
{
    if (!aUserInfo().DEF_PRIVILEG) {
        pr::ui::informationBox(QStringLiteral("Prístup"),
                               QStringLiteral("Prácu s programovou štruktúrou môže povoliť alebo zakázať len správca."));
        return false;
    }
    auto& m = micro();
    // A missing row is added, so the lock is kept where it is read from.
    const bool written = write(QStringLiteral("UPDATE PARAMVEX SET HODNOTA = ? WHERE KOD = ?"),
                               {value, QStringLiteral("BLOKUJ_STROM")}, false)
        && (m.rowsAffected() != 0
            || write(QStringLiteral("insert into paramvex values(?,?,?,'PR','','')"),
                     {QStringLiteral("BLOKUJ_STROM"), value, QStringLiteral("Blokovanie práce s programovou štruktúrou")},
                     true));
    if (!written) {
        m.ROLLBACK();
        return false;
    }
    return m.COMMIT();
}

std::unique_ptr<SqlSelect> C_PR_PROGRAM::read(const QString& sql, const SqlParams& params, const QString& prefix)
{
    auto select = pr::core::SQLSEL(sql, connection(), params);
    if (!select->execute()) {
        // The connection is released before the box is shown.
        micro().releaseConnection();   // a read inside a save ends the save first
        showError(prefix + select->statusDescription());
        return nullptr;
    }
    return select;
}

bool C_PR_PROGRAM::SELECT_PR_PROGRAM()
{
    auto s = read(QStringLiteral("SELECT * FROM PR_PROGRAM WHERE ROK = ? AND KOD1 = ? AND KOD2 = ? AND KOD3 = ?"),
                  {rok_, kod1_, kod2_, kod3_}, QStringLiteral("SELECT_PR_PROGRAM - "));
    if (!s)
        return false;
    // With no row, popis_ keeps its previous value.
    if (!s->eof())
        popis_ = s->text(u"POPIS");
    return true;
}

QString C_PR_PROGRAM::VRATPOPISPROGRAMU(int kod1, int kod2, int kod3, int year)
{
    auto s = read(QStringLiteral("SELECT POPIS FROM PR_PROGRAM WHERE ROK = ? AND KOD1 = ? AND KOD2 = ? AND KOD3 = ?"),
                  {year, kod1, kod2, kod3}, QStringLiteral("SELECT_PR_PROGRAM - "));
    return s && !s->eof() ? s->text(u"POPIS") : QString();
}

std::optional<bool> C_PR_PROGRAM::existsInYear(int year)
{
    // Without a connection the T-SQL dialect builds the query.
    const pr::sql::Dialect& dialect = connection() ? connection()->dialect() : pr::sql::Dialect::tsql();
    const QString sql = dialect.selectTop(
        1, QStringLiteral("KOD1"), QStringLiteral("FROM PR_PROGRAM WHERE ROK = ? AND KOD1 = ? AND KOD2 = ? AND KOD3 = ?"));
    auto s = read(sql, {year, kod1_, kod2_, kod3_}, QStringLiteral("KONTROLA_VYMAZANIA - "));
    if (!s)
        return std::nullopt;
    return !s->eof();
}

bool C_PR_PROGRAM::KONTROLA_EXISTUJE_ROK(int year)
{
    // A failed read counts as absent.
    return existsInYear(year).value_or(false);
}

bool C_PR_PROGRAM::EXISTUJEPR(int kod1, int kod2, int kod3)
{
    auto s = read(QStringLiteral("SELECT KOD FROM PR_PROGRAM WHERE ROK = ? AND KOD1 = ? AND KOD2 = ? AND KOD3 = ?"),
                  {aUserInfo().DEF_AKT_ROK, kod1, kod2, kod3}, QStringLiteral("ExistujePR - "));
    return s && !s->eof();
}

// ---------------------------------------------------------------------------
// Writes

QString C_PR_PROGRAM::nodeCondition(SqlParams& params) const
{
    // Values are appended after any the caller already pushed, so a SET value pushed first binds
    // to the first ?.
    params << rok_ << kod1_ << kod2_ << kod3_;
    // With DEF_TRI_ROKY set, the node's rows of rok_ and every later year are matched.
    return aUserInfo().DEF_TRI_ROKY ? QStringLiteral(" WHERE ROK >= ? AND KOD1 = ? AND KOD2 = ? AND KOD3 = ?")
                                    : QStringLiteral(" WHERE ROK = ? AND KOD1 = ? AND KOD2 = ? AND KOD3 = ?");
}

bool C_PR_PROGRAM::write(const QString& sql, const SqlParams& params, bool mustTouch)
{
    // Writes that must touch rows go through changeRows with the save caption; the others use
    // plain STMTEXEC, where zero rows is not a failure.
    return mustTouch ? micro().changeRows(sql, params, kSaveCaption) : micro().STMTEXEC(sql, params);
}

bool C_PR_PROGRAM::checkInsertable() const
{
    QString problem = nodeNumbersProblem(kod1_, kod2_, kod3_);
    // Number problems are reported before a description that is too long.
    if (problem.isEmpty() && popis_.trimmed().size() > kMaxDescription)
        problem = QStringLiteral("Popis môže mať najviac 100 znakov.");
    if (problem.isEmpty())
        return true;
    pr::ui::informationBox(kSaveCaption, problem + kRefused);
    return false;
}

bool C_PR_PROGRAM::updateLevel(const QString& table)
{
    const QString level = levelOf(kod1_, kod2_, kod3_);
    // An empty level means the three numbers form no valid node, and nodeNumbersProblem says why.
    if (level.isEmpty()) {
        pr::ui::informationBox(kSaveCaption, nodeNumbersProblem(kod1_, kod2_, kod3_) + kRefused);
        return false;
    }
    // No ROK in the condition, so the level is set for the node in every year.
    return write(QStringLiteral("UPDATE %1 SET TYP = ? WHERE KOD1 = ? AND KOD2 = ? AND KOD3 = ?").arg(table),
                 {level, kod1_, kod2_, kod3_}, true);
}

bool C_PR_PROGRAM::UPDATE_PR_PROGRAM_TYP()
{
    return updateLevel(QStringLiteral("PR_PROGRAM"));
}

bool C_PR_PROGRAM::UPDATE_PR_LIMIT_TYP()
{
    return updateLevel(QStringLiteral("PR_LIMIT"));
}

bool C_PR_PROGRAM::INSERT_PR_PROGRAM(int year)
{
    if (!checkInsertable())
        return false;
    kod_ = *nodeCodeOf(kod1_, kod2_, kod3_);   // fits: checked above
    const QString popis = popis_.trimmed();
    // The literal '0' sits in the TYP position of PR_PROGRAM and is replaced by
    // UPDATE_PR_PROGRAM_TYP. The chain stops at the first failed step.
    return write(QStringLiteral("INSERT INTO PR_PROGRAM VALUES(?,?,?,?,?,'0',?)"),
                 {kod_, kod1_, kod2_, kod3_, popis, year}, true)
           && UPDATE_PR_PROGRAM_TYP()
           && write(QStringLiteral("INSERT INTO PR_LIMIT VALUES(?,?,?,?,'0',?,0,0)"),
                    {kod1_, kod2_, kod3_, popis, year}, true)
           && UPDATE_PR_LIMIT_TYP();
}

bool C_PR_PROGRAM::INSERT_PR_PROGRAM_TRI_ROKY(int year)
{
    if (!checkInsertable())
        return false;
    // nullopt means the read failed and was already reported.
    const auto present = existsInYear(year);
    if (!present)
        return false;
    if (*present) {
        pr::ui::informationBox(kSaveCaption, QStringLiteral("Zadaný program,podprogram alebo prvok už existuje v "
                                                            "evidencii, záznam nie je možné zapísať."));
        return false;
    }
    if (!INSERT_PR_PROGRAM(year))
        return false;
    // Without the three-year setting only the given year is inserted.
    if (!aUserInfo().DEF_TRI_ROKY)
        return true;
    // For year 2024 the node is then added to 2025 and 2026, each only where it is missing.
    for (int next = year + 1; next <= year + 2; ++next) {
        const auto there = existsInYear(next);
        if (!there)
            return false;
        if (!*there && !INSERT_PR_PROGRAM(next))
            return false;
    }
    return true;
}

bool C_PR_PROGRAM::UPDATE_PR_PROGRAM()
{
    if (popis_.trimmed().size() > kMaxDescription) {
        pr::ui::informationBox(kSaveCaption, QStringLiteral("Popis môže mať najviac 100 znakov.") + kRefused);
        return false;
    }
    SqlParams program{popis_.trimmed()};
    const QString programSql = QStringLiteral("UPDATE PR_PROGRAM SET POPIS = ?") + nodeCondition(program);
    SqlParams limit{popis_.trimmed()};
    const QString limitSql = QStringLiteral("UPDATE PR_LIMIT SET POPIS = ?") + nodeCondition(limit);
    // A node kept by an older version without its limit row still gets its
    // new name; the PR_PROGRAM row is what must be there.
    return micro().changeRows(programSql, program, kSaveCaption) && UPDATE_PR_PROGRAM_TYP()
        && write(limitSql, limit, false);
}

bool C_PR_PROGRAM::DELETE_PR_PROGRAM()
{
    SqlParams program;
    const QString programSql = QStringLiteral("DELETE FROM PR_PROGRAM") + nodeCondition(program);
    // The PR_PROGRAM delete must touch rows; the node tables after it need not.
    if (!micro().changeRows(programSql, program, kSaveCaption))
        return false;
    // What the deletion check lets pass goes with the node.
    for (const NodeTable& t : nodeTables()) {
        // Tables that block deletion keep their rows.
        if (t.blocksDeletion)
            continue;
        SqlParams params;
        if (!write(QStringLiteral("DELETE FROM ") + QLatin1String(t.name) + nodeCondition(params), params, false))
            return false;
    }
    return true;
}

// ---------------------------------------------------------------------------
// Document folder

QString C_PR_PROGRAM::documentFolder() const
{
    // Kod1 12 in year 2024 gives "PR\DOC\12\2024" below the start folder.
    return pr::files::joinPath(aUserInfo().DEF_START_ADRESAR,
                               QStringLiteral("PR\\DOC\\%1\\%2").arg(kod1_).arg(aUserInfo().DEF_AKT_ROK));
}

bool C_PR_PROGRAM::ZALOZ_KATALOG()
{
    const QString base = pr::files::joinPath(aUserInfo().DEF_START_ADRESAR, QStringLiteral("PR\\DOC"));
    if (!QDir(base).exists())
        return true;   // the installation keeps its documents elsewhere
    const QString program = pr::files::joinPath(base, QString::number(kod1_));
    // The year folder is created only when the program folder exists or could be made; either way
    // the result is true.
    if (pr::files::ensureFolder(program))
        pr::files::ensureFolder(pr::files::joinPath(program, QString::number(aUserInfo().DEF_AKT_ROK)));
    return true;
}

} // namespace pr::structure
