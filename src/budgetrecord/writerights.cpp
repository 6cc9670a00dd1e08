/*
 * Decides at save time whether the signed-on user may write a budget line or a limit on a node,
 * reading the user's grants for the node's program anew from the database. Each check returns true
 * to go on; otherwise it shows one box and returns false. Refusals about the line itself carry a
 * warning caption, and refusals about rights carry the access-rights caption. numbersWritable is
 * the grant test that both checks share.
 */
#include "budgetrecord/writerights.h"

#include "budgetrecord/budgetline.h"
#include "core/config/userinfo.h"
#include "core/db/dbfunctions.h"
#include "mainwindow/editorsupport.h"
#include "platform/ui/promptservice.h"
#include "structure/c_pr_program.h"

using pr::core::aUserInfo;
using pr::structure::NodeAccess;
using pr::structure::NodeKey;
namespace editors = pr::mainwindow::editors;

namespace pr::budgetrecord {

namespace {

const QString kCaption = QStringLiteral("Prístupové práva");

bool refuse(const QString& text, QWidget* owner)
{
    pr::ui::informationBox(kCaption, text, owner);
    return false;
}

// A refusal that is no matter of rights: the line itself cannot be written.
bool refuseLine(const QString& text, QWidget* owner)
{
    pr::ui::informationBox(QStringLiteral("Upozornenie"), text, owner);
    return false;
}

// The user's grants of the working year in the node's program; nullopt
// after a failed read (shown).
std::optional<NodeAccess> grantsOf(const NodeKey& node)
{
    pr::structure::C_PR_PROGRAM program;
    // A failed read is shown by readAccess itself, so callers only return false without a second
    // box.
    return program.readAccess(node.kod1);
}

} // namespace

bool numbersWritable(const NodeAccess& access, const NodeKey& node)
{
    if (!access.mayWrite(node))
        return false;
    const QString kind = access.kindOf(node).toUpper();
    // The kind is upper-cased, so "c" counts as "C"; an empty kind allows writing, and any other
    // kind refuses.
    return kind.isEmpty() || kind == u"C";
}

bool mayWriteBudgetLine(const NodeKey& node, QWidget* owner)
{
    const auto& u = aUserInfo();
    // This check comes before any node or rights check, so on that budget no line is writable by
    // anyone.
    if (isRegularBudget(u.DEF_ROZP2004))
        return refuseLine(QStringLiteral("Úprava riadnehom rozpočtu je možná iba v programe PLANOR KV "), owner);
    // Codes that form no level of the tree are refused before their existence is asked.
    if (pr::structure::levelOf(node.kod1, node.kod2, node.kod3).isEmpty())
        return refuseLine(QStringLiteral("Zadajte program, podprogram a prvok, pre ktorý je položka rozpočtu."),
                          owner);
    pr::structure::C_PR_PROGRAM program;
    if (!program.EXISTUJEPR(node.kod1, node.kod2, node.kod3))
        return refuseLine(QStringLiteral("Program, podprogram alebo prvok %1 v roku %2 neexistuje.")
                              .arg(nodeText(node))
                              .arg(u.DEF_AKT_ROK),
                          owner);

    auto in = editors::rightsFor(node, u.DEF_AKT_ROK, QStringLiteral("W_ROZPOCET"));
    in.hasVisibleNodes = true;
    // A lock set while the dialog was open counts.
    in.blokujKomplet = editors::parameterFlag(QStringLiteral("BLOKUJ_KOMPLET_%1").arg(u.DEF_AKT_ROK), in.blokujKomplet);
    if (u.DEF_PRIVILEG) {
        // A privileged user's grants are not read at all; only the remaining checks in editRefusal
        // can refuse.
        in.accessKind.clear();
    } else {
        // The grants as they are now, not as the tree was filled.
        const auto access = grantsOf(node);
        if (!access)
            return false;
        in.accessKind = numbersWritable(*access, node) ? QString() : NodeAccess::kReadOnly;
    }
    const QString refusal =
        editors::editRefusal(in, u.DEF_AKT_ROK, QStringLiteral("položku rozpočtu"), QStringLiteral("Rozpočet"));
    // An empty refusal lets the save go on; otherwise refuse shows the text and yields false.
    return refusal.isEmpty() || refuse(refusal, owner);
}

bool mayWriteLimit(const NodeKey& node, QWidget* owner)
{
    const auto& u = aUserInfo();
    // This is checked before the privilege check, so a read-only administrator is refused as well.
    if (u.DEF_READ_ONLY)
        return refuse(QStringLiteral("Máte právo len na čítanie, limit nie je možné zapísať."), owner);
    if (u.DEF_PRIVILEG)
        return true;
    if (node.kod1 == 0)
        return refuse(QStringLiteral("Celkový limit roka môže meniť len správca."), owner);
    // The structure lock is read again from the parameters, with the value held at sign-on as the
    // default.
    if (editors::parameterFlag(QStringLiteral("BLOKUJ_STROM"), u.DEF_BLOKUJ_STROM))
        return refuse(QStringLiteral("Štruktúra programov je zablokovaná, limit nie je možné zapísať."), owner);
    const auto access = grantsOf(node);
    if (!access)
        return false;
    if (numbersWritable(*access, node))
        return true;
    return refuse(QStringLiteral("Limit programu, podprogramu alebo prvku %1 v roku %2 nemáte právo meniť.")
                      .arg(nodeText(node))
                      .arg(u.DEF_AKT_ROK),
                  owner);
}

} // namespace pr::budgetrecord
