/*
 * Makes the demo's Word documents through the program's own document output, while the tool runs
 * without a window. Two guards scoped to writeDemoDocuments make this possible: one saves the
 * global user settings and data folder and puts them back on return, the other stands in for the
 * prompt service and keeps each message box text as the reason for a failure. The function opens a
 * demo session and makes a budget document for the lowest-numbered program and each of its
 * subprograms, plus a drawing document for the program itself. It then moves two of them to the
 * final list, archives one and merges the final ones.
 */
#include "documentwriter.h"

#include "combined/docstorefiles.h"
#include "combined/docstorefolders.h"
#include "combined/docstorenames.h"
#include "core/config/userinfo.h"
#include "core/db/connectionfactory.h"
#include "demosession.h"
#include "platform/office/docxmerge.h"
#include "platform/sql/sqlselect.h"
#include "platform/ui/promptservice.h"
#include "structure/c_pr_program.h"
#include "word/documentframe.h"

#include <QFileInfo>

namespace pr::demo {

namespace {

// The builder has no window: a box becomes the reason of the failure.
class CollectedPrompts final : public pr::ui::PromptService {
public:
    // The constructor installs this object as the prompt service and the destructor puts the
    // previous one back, so the replacement lasts exactly as long as the object. Copying is
    // deleted so that no copy can restore the service a second time.
    CollectedPrompts() : previous_(&pr::ui::prompts()) { pr::ui::setPromptService(this); }
    ~CollectedPrompts() override { pr::ui::setPromptService(previous_); }
    CollectedPrompts(const CollectedPrompts&) = delete;
    CollectedPrompts& operator=(const CollectedPrompts&) = delete;
    int showBox(const pr::ui::PromptRequest& request) override
    {
        texts << request.text;
        // Each question is answered with the closed-box code, as if the user dismissed it, while
        // its text is kept for the error message.
        return pr::ui::closedBoxCode(request.buttons);
    }
    QStringList texts;

private:
    PromptService* previous_;
};

// The settings the document output reads, put back afterwards.
class DemoSettings {
public:
    DemoSettings() : saved_(pr::core::aUserInfo()), folder_(pr::core::dataFolder()) {}
    ~DemoSettings()
    {
        pr::core::aUserInfo() = saved_;
        pr::core::dataFolder() = folder_;
    }
    DemoSettings(const DemoSettings&) = delete;
    DemoSettings& operator=(const DemoSettings&) = delete;

private:
    pr::core::UserInfo saved_;
    QString folder_;
};

} // namespace

bool writeDemoDocuments(const QString& folder, int year, QString* error)
{
    // Declaration order matters: the settings are saved before openDemoSession overwrites them,
    // and because this guard is destroyed last they are restored only after the connection and the
    // prompt guard are gone.
    DemoSettings settings;
    CollectedPrompts prompts;
    const auto conn = openDemoSession(folder, year, error);
    if (!conn)
        return false;
    auto& info = pr::core::aUserInfo();
    pr::sql::SqlSelect nodes(conn.get(),
                             QStringLiteral("SELECT KOD1,KOD2,KOD3 FROM PR_PROGRAM WHERE ROK = ? AND KOD3 = 0 AND "
                                            "KOD1 = (SELECT MIN(KOD1) FROM PR_PROGRAM WHERE ROK = ?) ORDER BY KOD2"),
                             {year, year});
    if (!nodes.execute()) {
        *error = nodes.statusDescription();
        return false;
    }
    pr::structure::C_PR_PROGRAM model;
    QStringList made;
    for (nodes.goTop(); !nodes.eof(); nodes.skip()) {
        // KOD3 is always 0 here, matching the query's filter.
        const pr::word::NodeCodes node{int(nodes.integer(u"KOD1")), int(nodes.integer(u"KOD2")), 0};
        info.DEF_KOD1 = node.kod1;
        info.DEF_KOD2 = node.kod2;
        info.DEF_KOD3 = 0;
        // Variant "1" is used for the program (KOD2 = 0) and "2" for a subprogram.
        const QString variant = node.kod2 == 0 ? QStringLiteral("1") : QStringLiteral("2");
        for (pr::word::DocumentKind kind : {pr::word::DocumentKind::Budget, pr::word::DocumentKind::Drawing}) {
            // Only the program gets a drawing document. Since the query orders by KOD2, made holds
            // the program's budget, then its drawing, then each subprogram's budget.
            if (kind == pr::word::DocumentKind::Drawing && node.kod2 != 0)
                continue;
            const pr::word::DocumentOutcome outcome = pr::word::makeDocument({kind, variant, node, year}, model);
            if (outcome.state != pr::word::DocumentOutcome::State::Made) {
                *error = prompts.texts.join(u' ');
                return false;
            }
            made << outcome.path;
        }
    }
    // Three documents means at least one subprogram, and the loop below relies on made[2]
    // existing.
    if (made.size() < 3) {
        *error = QStringLiteral("Demo program nemá podprogramy.");
        return false;
    }

    // The program's budget document and its first subprogram's are final and
    // merged; the program's is archived as well.
    const pr::combined::DocumentFolders folders = pr::combined::DocumentFolders::current();
    const QString finals = folders.folder(pr::combined::DocumentList::Final);
    const QString archive = folders.folder(pr::combined::DocumentList::Archive);
    pr::combined::DocumentFiles files;
    QStringList merged;
    // made[0] is the program's budget document and made[2] the first subprogram's. Each is copied
    // into the final folder and its working copy removed, and merged collects the new paths.
    for (const QString& path : {made[0], made[2]}) {
        const QString name = QFileInfo(path).fileName();
        if (!files.makeFolder(finals) || !files.copyReplacing(path, finals + name) || !files.remove(path)) {
            *error = QStringLiteral("Dokument %1 nie je možné presunúť.").arg(name);
            return false;
        }
        merged << finals + name;
    }
    // Only the program's final document, merged[0], goes to the archive.
    if (!files.makeFolder(archive) || !files.copyReplacing(merged[0], archive + QFileInfo(merged[0]).fileName())) {
        *error = QStringLiteral("Dokument nie je možné archivovať.");
        return false;
    }
    const pr::office::MergeReport report = pr::office::mergeDocuments(
        folders.templates() + QStringLiteral("SpojenyDokument.docx"), merged,
        finals + pr::combined::mergedDocumentName(info.DEF_UZIVATEL));
    // A document left out of the merge counts as a failure even when the merged file itself was
    // saved.
    if (!report.saved || !report.leftOut.isEmpty()) {
        *error = report.error.text();
        return false;
    }
    return true;
}

} // namespace pr::demo
