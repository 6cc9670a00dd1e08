#pragma once
// The budget and drawing documents on the small town of the combined text:
// nodes, texts, goals, indicators, monitoring, budget lines and postings,
// the shipped templates installed below a temporary base folder, and a
// scripted desktop that records what it was asked to open.

#include "combined/combinedfixture.h"
#include "platform/ui/desktopservice.h"
#include "resources/doctemplates.h"
#include "support/docxreader.h"
#include "word/documentnames.h"

#include <QDir>

class WordDb : public CombinedDb {
protected:
    void SetUp() override
    {
        CombinedDb::SetUp();
        auto& u = pr::core::aUserInfo();
        base = dir.filePath(QStringLiteral("belvan"));
        u.DEF_START_ADRESAR = base;
        u.DEF_NAZOV_ORGANIZACIE = QStringLiteral("Mesto Horná Lúka");
        ASSERT_TRUE(pr::resources::installDocumentTemplates(base + QStringLiteral("/PR/DOC")));
        setParameter(QStringLiteral("PR_ROZP_MENO_2024"), QStringLiteral("RIADNY"));
        buildBudgetTown();
        buildTextTown();
        prompts.clear();
    }

    QString output(pr::word::DocumentKind kind, const pr::word::NodeCodes& node) const
    {
        return base + QStringLiteral("/PR/DOC/%1/%2/").arg(node.kod1).arg(Y) + pr::word::outputFileName(kind, node);
    }

    QString base;
    pr::ui::ScriptedDesktopService desktop;
};
