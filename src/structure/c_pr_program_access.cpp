// Per-user access of C_PR_PROGRAM: which nodes the signed-on user sees in
// the working year and with what access kind. The rules are in
// nodeaccess.h; here the grants are read.

#include "structure/c_pr_program.h"
#include "structure/nodewriteaccess.h"

#include "core/db/dbfunctions.h"
#include "core/config/userinfo.h"
#include "platform/text/justify.h"
#include "platform/ui/promptservice.h"

using pr::core::aUserInfo;
using pr::sql::SqlParams;

namespace pr::structure {

namespace {

// Prefix of the error box shown when any grant read in this file fails.
const QString kAccessPrefix = QStringLiteral("VratPristup - ");
// Tail shared by every grant read of the signed-on user: the year is bound first and the user
// second, so each caller lists its parameters in that order, followed by any code conditions it
// appends.
const QString kUserGrants = QStringLiteral(" FROM PR_PRISTUP WHERE ROK = ? AND ID_ZAM = ?");

} // namespace

// Reads the grants behind every access decision: the year defaults to the working year
// DEF_AKT_ROK, and a given kod1 limits the rows to that program; a failed read has already been
// shown by read() and gives nullopt.
std::optional<NodeAccess> C_PR_PROGRAM::readAccess(std::optional<int> kod1, std::optional<int> year)
{
    QString sql = QStringLiteral("SELECT KOD1,KOD2,KOD3,PAR1") + kUserGrants;
    SqlParams params{year.value_or(aUserInfo().DEF_AKT_ROK), aUserInfo().DEF_UZIVATEL};
    if (kod1) {
        sql += QStringLiteral(" AND KOD1 = ?");
        params << *kod1;
    }
    auto s = read(sql, params, kAccessPrefix);
    if (!s)
        return std::nullopt;
    QList<Grant> grants;
    // Each grant row becomes its node key plus the trimmed PAR1 text, which is taken as the access
    // kind.
    for (s->goTop(); !s->eof(); s->skip())
        grants.append({{int(s->integer(u"KOD1")), int(s->integer(u"KOD2")), int(s->integer(u"KOD3"))},
                       s->text(u"PAR1").trimmed()});
    return NodeAccess(std::move(grants));
}

// Administrators may always write. Anyone else needs a grant of the node's program in that year.
// When writing is refused, the box tells a node seen only as a path apart from a node not visible
// at all.
bool mayWriteNode(const NodeKey& node, int year, QWidget* parent)
{
    if (aUserInfo().DEF_PRIVILEG)
        return true;
    C_PR_PROGRAM model;
    const auto access = model.readAccess(node.kod1, year);
    if (!access)
        return false;   // the read showed why
    if (access->mayWrite(node))
        return true;
    pr::ui::informationBox(QStringLiteral("Prístup"),
                           access->isVisible(node)
                               ? QStringLiteral("Túto časť programovej štruktúry vidíte len ako cestu k časti, ku "
                                                "ktorej máte prístup. Zmeny v nej nie je možné zapísať.")
                               : QStringLiteral("K tejto časti programovej štruktúry nemáte prístup. Zmeny v nej "
                                                "nie je možné zapísať."),
                           parent);
    return false;
}

bool C_PR_PROGRAM::EXISTUJELENPROGRAM(int kod1)
{
    auto s = read(QStringLiteral("SELECT KOD1,KOD2,KOD3") + kUserGrants + QStringLiteral(" AND KOD1 = ? AND KOD2 > 0"),
                  {aUserInfo().DEF_AKT_ROK, aUserInfo().DEF_UZIVATEL, kod1}, kAccessPrefix);
    // No row means no grant names a subprogram or element of the program: grants (5,0,0) alone
    // give true, while a grant (5,2,0) or (5,2,3) gives false.
    return s && s->eof();
}

bool C_PR_PROGRAM::EXISTUJEPODPROGRAM(int kod1, int kod2)
{
    // Only the exact subprogram grant counts; an element grant such as (5,2,3) alone gives false.
    auto s = read(QStringLiteral("SELECT KOD1,KOD2,KOD3") + kUserGrants
                      + QStringLiteral(" AND KOD1 = ? AND KOD2 = ? AND KOD3 = 0"),
                  {aUserInfo().DEF_AKT_ROK, aUserInfo().DEF_UZIVATEL, kod1, kod2}, kAccessPrefix);
    return s && !s->eof();
}

bool C_PR_PROGRAM::VRATPRISTUP(int kod1, int kod2, int kod3)
{
    if (aUserInfo().DEF_PRIVILEG)
        return true;
    // Codes that fit no level are refused before any grant is read.
    if (levelOf(kod1, kod2, kod3).isEmpty())
        return false;
    const auto access = readAccess(kod1);   // only the grants of this program matter
    return access && access->isVisible({kod1, kod2, kod3});
}

bool C_PR_PROGRAM::VRATPRISTUPPODPROGRAM(int kod1)
{
    auto s = read(QStringLiteral("SELECT KOD2") + kUserGrants + QStringLiteral(" AND KOD1 = ? AND KOD2 > 0"),
                  {aUserInfo().DEF_AKT_ROK, aUserInfo().DEF_UZIVATEL, kod1}, kAccessPrefix);
    return s && !s->eof();
}

bool C_PR_PROGRAM::NAPLNPRISTUP()
{
    auto& info = aUserInfo();
    if (info.DEF_PRIVILEG)
        return true;
    // Both lists are emptied before the read, so a failed read leaves them empty rather than
    // stale.
    info.DEF_PRISTUP_PAR1.clear();
    info.pathOnlyNodes.clear();
    const auto access = readAccess();
    if (!access)
        return false;
    // Each tree code gets its access kind, and codes seen only as a path to a granted node are
    // collected separately.
    for (const QString& code : std::as_const(info.DEF_KODY_STROMU)) {
        const NodeKey node = keyOfTreeCode(code);
        info.DEF_PRISTUP_PAR1.append({code, access->kindOf(node)});
        if (access->isPathOnly(node))
            info.pathOnlyNodes.append(code);
    }
    return true;
}

void C_PR_PROGRAM::NAPLNPRISTUP_PAR1()
{
    auto& info = aUserInfo();
    for (const auto& entry : std::as_const(info.DEF_PRISTUP_PAR1)) {
        // The first entry whose code equals KOD wins; without a match, DEF_PRISTUP_TEXT_CISLO
        // keeps its previous value.
        if (entry.first == kod_) {
            info.DEF_PRISTUP_TEXT_CISLO = entry.second;
            return;
        }
    }
}

bool C_PR_PROGRAM::NAPLN_DEF_PRISTUP()
{
    // Reads the grants of every user for the model's year ROK, not only those of the signed-on
    // user.
    auto s = read(QStringLiteral("SELECT KOD1,KOD2,KOD3 FROM PR_PRISTUP WHERE ROK = ? ORDER BY KOD1,KOD2,KOD3"),
                  {rok_}, QStringLiteral("SELECT_PR_PROGRAM - "));
    if (!s)
        return false;
    auto& list = aUserInfo().DEF_PRISTUP;
    // Appends without emptying the list first. The widths are 3, 2 and 2, so grant (12,3,0) yields
    // a seven-character code holding "12", "3" and "0" in those fields.
    for (s->goTop(); !s->eof(); s->skip())
        list.append(pr::text::RIGHTJUSTIFY(s->text(u"KOD1").trimmed(), 3)
                    + pr::text::RIGHTJUSTIFY(s->text(u"KOD2").trimmed(), 2)
                    + pr::text::RIGHTJUSTIFY(s->text(u"KOD3").trimmed(), 2));
    return true;
}

} // namespace pr::structure
