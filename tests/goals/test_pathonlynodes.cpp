// A node a user sees only as the path to a grant below it is read only for
// him: every write path refuses it when it saves, whatever the screen
// offered. A table of grants × nodes × operations on the real dialogs.

#include "goalsfixture.h"

#include "core/shell/standardshellwindow.h"
#include "goals/w_ciel_dialog.h"
#include "goals/w_monitor_dialog.h"
#include "goals/w_ukazovatel_dialog.h"
#include "structure/c_pr_program.h"
#include "structure/nodewriteaccess.h"
#include "structure/w_pr_program.h"

#include <QCoreApplication>
#include <QPointer>

#include <functional>

using pr::core::aUserInfo;
using namespace pr::structure;

namespace {

// Program 7 with subprograms 1 (elements 1 and 2) and 2 (element 1).
const NodeKey kNodes[] = {{7, 0, 0}, {7, 1, 0}, {7, 1, 2}, {7, 2, 0}};

struct GrantSet {
    const char* name;
    QList<NodeKey> grants;
};

const GrantSet kGrantSets[] = {
    {"subprogram 7.1 alone", {{7, 1, 0}}},
    {"program 7 and element 7.2.1", {{7, 0, 0}, {7, 2, 1}}},
    {"element 7.1.2 alone", {{7, 1, 2}}},
};

struct Operation {
    const char* name;
    // For each grant set, one character per node of kNodes: 1 the save
    // goes through the rights, 0 it is refused, - the node is not shown.
    const char* allowed[3];
};

const Operation kOperations[] = {
    {"node editor: new name", {"011-", "1--0", "001-"}},
    {"node editor: deletion", {"011-", "1--0", "001-"}},
    // Below an element: another element of its subprogram.
    {"node editor: new node below", {"011-", "0--0", "000-"}},
    {"goal", {"011-", "1--0", "001-"}},
    {"indicator", {"011-", "1--0", "001-"}},
    {"monitoring", {"011-", "1--0", "001-"}},
};

class PathOnlyNodes : public GoalsDb, public StructureDialogOwner {
protected:
    void SetUp() override
    {
        GoalsDb::SetUp();
        for (const NodeKey& n : {NodeKey{7, 0, 0}, NodeKey{7, 1, 0}, NodeKey{7, 1, 1}, NodeKey{7, 1, 2},
                                 NodeKey{7, 2, 0}, NodeKey{7, 2, 1}})
            addNode(n.kod1, n.kod2, n.kod3, Y, QStringLiteral("Pôvodný"));
        for (const NodeKey& n : kNodes) {
            const QString goal = addGoal({.kod1 = n.kod1, .kod2 = n.kod2, .kod3 = n.kod3});
            indicators.append(addIndicator({.kod1 = n.kod1, .kod2 = n.kod2, .kod3 = n.kod3, .idCiel = goal}));
            goals.append(goal);
        }
        aUserInfo().DEF_CERPANIE_MES = 3;
        shell = std::make_unique<pr::core::STANDARDSHELLWINDOW>();
        aUserInfo().DEF_SHELL = shell.get();
        aUserInfo().DEF_AKT_OKNO = &page;
        aUserInfo().DEF_STARTWINDOW = &start;
    }
    void TearDown() override
    {
        shell.reset();
        GoalsDb::TearDown();
    }

    // The user of `set`, his tree and access lists as the start window
    // fills them, and `node` selected.
    void signOn(const GrantSet& set, const NodeKey& node)
    {
        exec(QStringLiteral("DELETE FROM PR_PRISTUP"));
        exec(QStringLiteral("DELETE FROM PR_MONITOR"));   // each case starts the month afresh
        for (const NodeKey& g : set.grants)
            grant(g.kod1, g.kod2, g.kod3, QString());
        commit();
        auto& u = aUserInfo();
        u.DEF_PRIVILEG = false;
        u.DEF_KODY_STROMU.clear();
        C_PR_PROGRAM model;
        for (const NodeKey& n : kNodes)
            if (model.VRATPRISTUP(n.kod1, n.kod2, n.kod3))
                u.DEF_KODY_STROMU << *treeCodeOf(n.kod1, n.kod2, n.kod3);
        ASSERT_TRUE(model.NAPLNPRISTUP());
        selectNode(node.kod1, node.kod2, node.kod3);
        model.NAPLNPROGRAM(*treeCodeOf(node.kod1, node.kod2, node.kod3), Y);
        model.NAPLNPRISTUP_PAR1();
        u.DEF_ZAPIS_POVOLENY = true;
    }

    // Runs the operation on the node; true when the rights let it through
    // (no box captioned "Prístup").
    bool run(const Operation& op, int nodeIndex)
    {
        const NodeKey n = kNodes[nodeIndex];
        const QString what = QString::fromLatin1(op.name);
        prompts.clear();
        if (what.startsWith(QLatin1String("node editor"))) {
            C_PR_PROGRAM shared;
            shared.NAPLNPROGRAM(*treeCodeOf(n.kod1, n.kod2, n.kod3), Y);
            shared.POPIS(QStringLiteral("Pôvodný"));
            if (what.endsWith(QLatin1String("new name")))
                shared.AKCIA(QStringLiteral("ZMENA"));
            else if (what.endsWith(QLatin1String("deletion")))
                shared.AKCIA(QStringLiteral("VYMAZ"));
            else
                shared.AKCIA(n.kod2 == 0 ? QStringLiteral("NOVY_PODPROGRAM") : QStringLiteral("NOVY_PRVOK"));
            W_PR_PROGRAM d(nullptr, shared, this);
            if (shared.AKCIA() == u"NOVY_PODPROGRAM")
                d.KOD2(9);
            else if (shared.AKCIA() == u"NOVY_PRVOK")
                d.KOD3(9);
            d.POPIS(QStringLiteral("Nový názov"));
            d.BTN_ZAPIS();
        } else if (what == u"goal") {
            QPointer<pr::goals::W_CIEL_DIALOG> d = pr::goals::W_CIEL_DIALOG::open(QString(), QStringLiteral("NOVY"));
            if (!d)
                return false;
            d->SKR_POPIS(QStringLiteral("Nový cieľ"));
            d->ZAPIS();
            delete d.data();
        } else if (what == u"indicator") {
            pr::goals::W_UKAZOVATEL_DIALOG d(&page, QString(), QStringLiteral("NOVY"));
            d.OC_PR_UKAZOVATEL().ID_CIEL(goals.at(nodeIndex));
            d.ZAPIS();
        } else {
            pr::goals::W_MONITOR_DIALOG d(&page, indicators.at(nodeIndex), QStringLiteral("NOVY"));
            d.OC_PR_MONITOR().ID_UKAZOVATEL(indicators.at(nodeIndex));
            d.ZAPIS();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return !prompts.captions().contains(QStringLiteral("Prístup"));
    }

    // Everything an operation may write, as one text.
    QString snapshot()
    {
        QStringList parts;
        for (const char* sql :
             {"SELECT group_concat(KOD1||'.'||KOD2||'.'||KOD3||'='||POPIS, ';') FROM PR_PROGRAM",
              "SELECT count(*) FROM PR_CIEL", "SELECT count(*) FROM PR_UKAZOVATEL", "SELECT count(*) FROM PR_MONITOR"})
            parts << value(QString::fromLatin1(sql)).toString();
        return parts.join(u'|');
    }

    std::unique_ptr<pr::core::STANDARDSHELLWINDOW> shell;
    SaveListener page;
    SaveListener start;
    QStringList goals;
    QStringList indicators;
};

TEST_F(PathOnlyNodes, EveryWritePathRefusesANodeSeenOnlyAsAPath)
{
    for (int g = 0; g < 3; ++g) {
        SCOPED_TRACE(kGrantSets[g].name);
        for (const Operation& op : kOperations) {
            SCOPED_TRACE(op.name);
            for (int n = 0; n < 4; ++n) {
                const char expected = op.allowed[g][n];
                if (expected == '-')
                    continue;
                SCOPED_TRACE(testing::Message() << "node " << kNodes[n].kod1 << "." << kNodes[n].kod2 << "."
                                                << kNodes[n].kod3);
                signOn(kGrantSets[g], kNodes[n]);
                const QString before = snapshot();
                const bool allowed = run(op, n);
                EXPECT_EQ(allowed, expected == '1') << prompts.texts().join(u'|').toStdString();
                if (!allowed) {
                    EXPECT_EQ(snapshot(), before) << "a refused save wrote";
                    EXPECT_EQ(prompts.shown().size(), 1) << prompts.texts().join(u'|').toStdString();
                }
            }
        }
    }
}

TEST_F(PathOnlyNodes, GrantsAreReadAgainWhenSaving)
{
    // The screen was filled while subprogram 7.1 was granted; the grant
    // moved to one of its elements before the save.
    signOn(kGrantSets[0], kNodes[1]);
    exec(QStringLiteral("UPDATE PR_PRISTUP SET KOD3 = 2"));
    commit();
    EXPECT_FALSE(mayWriteNode(kNodes[1], Y));
    ASSERT_EQ(prompts.texts().size(), 1);
    EXPECT_TRUE(prompts.texts().first().contains(QStringLiteral("len ako cestu"))) << prompts.texts().first().toStdString();

    pr::goals::W_UKAZOVATEL_DIALOG d(&page, QString(), QStringLiteral("NOVY"));
    d.OC_PR_UKAZOVATEL().ID_CIEL(goals.at(1));
    prompts.clear();
    const QString before = snapshot();
    EXPECT_FALSE(d.ZAPIS());
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(prompts.captions(), QStringList{QStringLiteral("Prístup")});

    // A failed read of the grants refuses too.
    exec(QStringLiteral("DROP TABLE PR_PRISTUP"));
    commit();
    prompts.clear();
    EXPECT_FALSE(mayWriteNode(kNodes[2], Y));
    EXPECT_EQ(prompts.shown().size(), 1);

    aUserInfo().DEF_PRIVILEG = true;
    EXPECT_TRUE(mayWriteNode(kNodes[1], Y));
}

} // namespace
