/*
 * Tests C_PR_PROGRAM::KONTROLA_VYMAZANIA, the check run before a program node is deleted. It
 * returns false and shows a box naming each thing that blocks the delete. The fixture builds nodes
 * 7/0/0, 7/3/0 and 7/3/15 in year Y. check() loads a node for a year with VRATPROGRAM and
 * NAPLNPROGRAM before running the check, because the check works on whichever node is loaded. The
 * tests cover child nodes, related tables, budget lines in two tables, which years are reached
 * depending on DEF_TRI_ROKY, and a failed read that ends the check.
 */
#include "structurefixture.h"

#include "structure/c_pr_program.h"

using namespace pr::structure;
using pr::core::aUserInfo;

namespace {

class DeletionCheck : public NodeModelDb {
protected:
    void SetUp() override
    {
        NodeModelDb::SetUp();
        aUserInfo().DEF_ROZP2004 = QStringLiteral("ROZP3R");
        addNode(7, 0, 0, Y);
        addNode(7, 3, 0, Y);
        addNode(7, 3, 15, Y);
        commit();
    }

    bool check(int k1, int k2, int k3, int year = Y)
    {
        model.NAPLNPROGRAM(model.VRATPROGRAM(k1, k2, k3), year);
        return model.KONTROLA_VYMAZANIA();
    }

    // Fills only ROK, KODEU, UZIV and POPIS, and commits each line. The tests use KODEU "  7 315"
    // for node 7/3/15.
    void budgetLine(const QString& table, const QString& kodeu, int year, const QString& uziv = QString())
    {
        exec(QStringLiteral("INSERT INTO %1 (ROK,KODEU,UZIV,POPIS) VALUES(?,?,?,?)").arg(table),
             {QString::number(year), kodeu, uziv, QStringLiteral("Oprava chodníka")});
        commit();
    }

    C_PR_PROGRAM model;
};

TEST_F(DeletionCheck, ChildNodesBlockProgramsAndSubprograms)
{
    const QString children = QStringLiteral("Existuje podprogram alebo prvok v tabuľke programov.");
    // 7/0/0 has child 7/3/0, and 7/3/0 has child 7/3/15, so both are blocked with the same text
    // under the caption "Kontrola".
    EXPECT_FALSE(check(7, 0, 0));
    EXPECT_EQ(prompts.texts(), QStringList{children});
    EXPECT_EQ(prompts.captions(), QStringList{QStringLiteral("Kontrola")});

    prompts.clear();
    EXPECT_FALSE(check(7, 3, 0));
    EXPECT_EQ(prompts.texts(), QStringList{children});

    prompts.clear();
    EXPECT_TRUE(check(7, 3, 15));   // an element has no children
    addNode(7, 4, 0, Y);
    commit();
    // A newly added subprogram without children passes, and no box is shown for any passing check.
    EXPECT_TRUE(check(7, 4, 0));
    EXPECT_TRUE(prompts.shown().isEmpty());
}

TEST_F(DeletionCheck, EveryTableThatKeepsRowsOfTheNodeIsNamed)
{
    const struct {
        const char* table;
        const char* text;
    } cases[] = {
        {"PR_VIZIA", "Existujú záznamy v tabuľke vízia."},
        {"PR_POSLANIE", "Existujú záznamy v tabuľke poslanie."},
        {"PR_ZAMER", "Existujú záznamy v tabuľke zámer."},
        {"PR_CIEL", "Existujú záznamy v tabuľke cieľ."},
        {"PR_Komentar", "Existujú záznamy v tabuľke komentár."},
        {"PR_ZODPOVEDNY", "Existujú záznamy v tabuľke zodpovedny."},
        {"PR_Komentar_Roz", "Existujú záznamy v tabuľke komentár pre rozpočet."},
        {"PR_Komentar_Monitor", "Existujú záznamy v tabuľke komentár pre monitoring."},
        {"PR_Komentar_Plnenie", "Existujú záznamy v tabuľke komentár pre plnenie rozpočtu."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        // Each table is emptied before and after its case, so only one table holds a row and its
        // box is the only one shown.
        exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(c.table)));
        addText(QString::fromLatin1(c.table), 7, 3, 15, Y, 1);
        commit();
        prompts.clear();
        EXPECT_FALSE(check(7, 3, 15));
        EXPECT_EQ(prompts.texts(), QStringList{QString::fromUtf8(c.text)});
        exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(c.table)));
        commit();
    }

    // Indicators and monitoring values, each in a box of its own and in the
    // order they are checked; grants do not block: the delete takes them along.
    exec(QStringLiteral("INSERT INTO PR_UKAZOVATEL (KOD1,KOD2,KOD3,ROK,ID_CIEL,ID,PORCIS) VALUES(7,3,15,?,'c','u',1)"),
         {Y});
    exec(QStringLiteral("INSERT INTO PR_MONITOR (KOD1,KOD2,KOD3,ROK,MESIAC,ID_UKAZOVATEL,ID,PORCIS) "
                        "VALUES(7,3,15,?,3,'u','m',1)"),
         {Y});
    // Added so the two expected boxes also prove the grant adds none.
    grant(7, 3, 15);
    commit();
    prompts.clear();
    EXPECT_FALSE(check(7, 3, 15));
    EXPECT_EQ(prompts.texts(), (QStringList{QStringLiteral("Existujú záznamy v tabuľke ukazovateľ."),
                                            QStringLiteral("Existujú záznamy v tabuľke monitoring.")}));

    prompts.clear();
    // All the rows are in year Y, later than Y - 1, so deleting the node for Y - 1 is not blocked.
    EXPECT_TRUE(check(7, 3, 15, Y - 1)) << "rows of later years do not block a one-year delete";
}

TEST_F(DeletionCheck, TheYearsCheckedAreTheYearsTheDeleteReaches)
{
    addText(QStringLiteral("PR_ZAMER"), 7, 3, 15, Y + 1, 1);
    addNode(7, 5, 1, Y + 2);
    addNode(7, 5, 0, Y);
    commit();

    // With DEF_TRI_ROKY off only the year itself is checked. When it is turned on, the zámer row
    // in Y + 1 and the child 7/5/1 in Y + 2 start to block.
    aUserInfo().DEF_TRI_ROKY = false;
    EXPECT_TRUE(check(7, 3, 15));
    EXPECT_TRUE(check(7, 5, 0));

    aUserInfo().DEF_TRI_ROKY = true;
    prompts.clear();
    EXPECT_FALSE(check(7, 3, 15));
    EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("Existujú záznamy v tabuľke zámer.")});
    prompts.clear();
    EXPECT_FALSE(check(7, 5, 0));
    EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("Existuje podprogram alebo prvok v tabuľke programov.")});
    // The zámer row in Y + 1 lies before Y + 2, so it does not block.
    EXPECT_TRUE(check(7, 3, 15, Y + 2)) << "an earlier year's rows are not reached";
}

TEST_F(DeletionCheck, BudgetLinesOfLaterYearsInBothBudgetTables)
{
    budgetLine(QStringLiteral("ROZP3R"), QStringLiteral("  7 315"), Y - 1);   // an earlier year
    budgetLine(QStringLiteral("ROZP3R"), QStringLiteral("  7 315"), Y + 1, QStringLiteral("iný"));
    // Neither a line of an earlier year nor a line owned by "iný" blocks the delete.
    EXPECT_TRUE(check(7, 3, 15));

    budgetLine(QStringLiteral("ROZP3R"), QStringLiteral("  7 315"), Y + 1);
    prompts.clear();
    EXPECT_FALSE(check(7, 3, 15));
    EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("Existujú záznamy v tabuľke pre rozpočet.")});

    exec(QStringLiteral("DELETE FROM ROZP3R"));
    commit();
    // After ROZP3R is cleared, a ROZP2004 line blocks even in year Y itself, with a message of its
    // own.
    budgetLine(QStringLiteral("ROZP2004"), QStringLiteral("  7 315"), Y);
    prompts.clear();
    EXPECT_FALSE(check(7, 3, 15));
    EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("Existujú záznamy v tabuľke pre rozpočet ROZP2004.")});
}

TEST_F(DeletionCheck, AFailedReadEndsTheCheck)
{
    exec(QStringLiteral("DROP TABLE PR_UKAZOVATEL"));
    addText(QStringLiteral("PR_Komentar"), 7, 3, 15, Y, 1);   // would be named after the failed step
    commit();
    EXPECT_FALSE(check(7, 3, 15));
    // The PR_Komentar row would have added a second box, so a single error box shows the check
    // stopped at the failed read.
    ASSERT_EQ(prompts.texts().size(), 1);
    EXPECT_TRUE(prompts.texts().first().startsWith(QStringLiteral("KONTROLA_VYMAZANIA6 - ")));
    EXPECT_EQ(prompts.captions().first(), QStringLiteral("Chyba"));

    prompts.clear();
    aUserInfo().DEF_ROZP2004 = QStringLiteral("ROZP3R; drop table x");
    exec(QStringLiteral("DELETE FROM PR_Komentar"));
    commit();
    EXPECT_FALSE(check(7, 3, 0));
}

} // namespace
