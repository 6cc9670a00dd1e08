/*
 * Runs the document buttons of the Komplet page. Without the Komplet box, one document is made for
 * the selected node and opened in the word processor if it was made. With the box ticked and
 * confirmed, a branch run makes one document per node and ends in a summary box. The branch run
 * points the selected node codes at each node in turn, and a SelectionGuard restores the original
 * codes when it leaves scope. Each node's outcome is tallied into a BranchReport, which
 * reportBranch turns into the closing text.
 */
#include "word/documentcommand.h"

#include "combined/budgetsums.h"
#include "combined/nodedescriptions.h"
#include "combined/nodedrawing.h"
#include "core/config/userinfo.h"
#include "core/messages/messages.h"
#include "core/messages/runword.h"
#include "platform/ui/promptservice.h"
#include "structure/c_pr_program.h"
#include "word/documentframe.h"

namespace pr::word {

namespace {

// Puts the selected node's codes back however a run ends.
class SelectionGuard {
public:
    // Captures the current selection at construction; the destructor writes it back however the
    // scope is left.
    SelectionGuard()
    {
        const auto& info = pr::core::aUserInfo();
        saved_ = {info.DEF_KOD1, info.DEF_KOD2, info.DEF_KOD3};
    }
    ~SelectionGuard() { select(saved_); }
    // Copying is deleted so that exactly one object restores the saved codes.
    SelectionGuard(const SelectionGuard&) = delete;
    SelectionGuard& operator=(const SelectionGuard&) = delete;

    static void select(const NodeCodes& node)
    {
        auto& info = pr::core::aUserInfo();
        info.DEF_KOD1 = node.kod1;
        info.DEF_KOD2 = node.kod2;
        info.DEF_KOD3 = node.kod3;
    }

private:
    NodeCodes saved_;
};

NodeCodes selectedNode()
{
    const auto& info = pr::core::aUserInfo();
    return {info.DEF_KOD1, info.DEF_KOD2, info.DEF_KOD3};
}

} // namespace

BranchReport runBranch(DocumentKind kind, const QString& variant)
{
    BranchReport report;
    const std::optional<QList<pr::structure::NodeKey>> nodes = pr::combined::branchNodes();
    // When the branch cannot be listed, the report stays unlisted and no selection has been
    // changed yet, so no guard is needed at this point.
    if (!nodes)
        return report;
    report.listed = true;
    const auto& info = pr::core::aUserInfo();
    pr::structure::C_PR_PROGRAM model;
    SelectionGuard guard;
    // The figures of every node from reads shared by the nodes of the branch.
    pr::combined::BudgetBatch budget;
    pr::combined::DrawingBatch drawing;
    for (const pr::structure::NodeKey& key : *nodes) {
        const NodeCodes node{key.kod1, key.kod2, key.kod3};
        // Users with DEF_PRIVILEG skip the access check; for others, only nodes that VRATPRISTUP
        // allows get a document, and the rest are listed as not visible.
        if (!info.DEF_PRIVILEG && !model.VRATPRISTUP(node.kod1, node.kod2, node.kod3)) {
            report.notVisible << node.number();
            continue;
        }
        // The selection is moved to the node before its document is made; the guard puts the
        // original selection back after the loop.
        SelectionGuard::select(node);
        const DocumentOutcome outcome = makeDocument({kind, variant, node, info.DEF_AKT_ROK}, model);
        switch (outcome.state) {
        case DocumentOutcome::State::Made:
            ++report.made;
            break;
        case DocumentOutcome::State::Kept:
            report.kept << node.number();
            break;
        case DocumentOutcome::State::Failed:
            report.failed << node.number();
            break;
        }
    }
    return report;
}

void reportBranch(const BranchReport& report)
{
    if (!report.listed)
        return;   // the failed read has been told
    // Example: made 3, failed 1.2 and kept 1.3 gives the count line, followed by one line for each
    // non-empty list in the order failed, kept, not visible.
    QString text = report.made > 0
                       ? QStringLiteral("Hromadné vytvorenie dokumenty bolo úspešne ukončené.\nVytvorené dokumenty: %1.")
                             .arg(report.made)
                       : QStringLiteral("Nebol vytvorený žiadny dokument.");
    if (!report.failed.isEmpty())
        text += QStringLiteral("\nDokumenty uzlov %1 neboli vytvorené.").arg(report.failed.join(QStringLiteral(", ")));
    if (!report.kept.isEmpty())
        text += QStringLiteral("\nDokumenty uzlov %1 zostali bez zmeny.").arg(report.kept.join(QStringLiteral(", ")));
    if (!report.notVisible.isEmpty())
        text += QStringLiteral("\nK uzlom %1 nemáte prístup.").arg(report.notVisible.join(QStringLiteral(", ")));
    pr::ui::informationBox(QStringLiteral("Hromadné vytvorenie dokumentov "), text);
}

void runDocumentCommand(pr::combined::W_KOMPLET& page, pr::combined::W_KOMPLET::Document document,
                        const QString& variant)
{
    const DocumentKind kind =
        document == pr::combined::W_KOMPLET::Document::Budget ? DocumentKind::Budget : DocumentKind::Drawing;
    if (page.CKB_SPOLU()) {
        // Any answer other than ANO cancels the whole branch run.
        if (pr::core::POTVRDOK(QStringLiteral("Hromadné Vytvorenie dokumentu"),
                               QStringLiteral("Je označená voľba komplet, skutočne chcete hromadne vytvoriť dokumenty ?"))
            != QLatin1String("ANO"))
            return;
        reportBranch(runBranch(kind, variant));
        return;
    }
    pr::structure::C_PR_PROGRAM model;
    const DocumentOutcome outcome =
        makeDocument({kind, variant, selectedNode(), pr::core::aUserInfo().DEF_AKT_ROK}, model);
    // Only a made document is opened, without waiting; a kept or failed one opens nothing here.
    if (outcome.state == DocumentOutcome::State::Made)
        pr::core::RUNWORD(page.OWORD(), outcome.path, &page, pr::core::RunWordWait::None);
}

} // namespace pr::word
