/*
 * Checks the text forms of a node key and the validation of key numbers. The tree code uses three
 * right-aligned fields of three characters. The node code uses fields of 3, 2 and 2 characters,
 * blank for zero lower levels. The level is one digit. keyOfTreeCode turns a tree code back into
 * the key, and nodeNumbersProblem returns a text for numbers that fit no level. The model tests
 * cover what happens when part of a code does not fit its width. They also check filling the model
 * from a tree code, and that clearing it keeps the action.
 */
#include "structure/c_pr_program.h"
#include "structure/nodecodes.h"

#include "platform/ui/scriptedpromptservice.h"
#include "support/qtprinters.h"

#include <gtest/gtest.h>

using namespace pr::structure;

namespace {

// One key with its expected tree code, node code and level.
struct CodeCase {
    int k1, k2, k3;
    const char* tree;
    const char* node;
    const char* level;
};

// Worked row: 7.3.15 gives the tree code "  7  3 15" (3+3+3 characters) and the node code "  7
// 315" (3+2+2). Its level is 3 because the element is non-zero. 7.0.0 leaves the last four places
// of the node code blank and has level 1.
const CodeCase kCodes[] = {
    {7, 0, 0, "  7  0  0", "  7    ", "1"},
    {7, 3, 15, "  7  3 15", "  7 315", "3"},
    {5, 12, 0, "  5 12  0", "  512  ", "2"},
    {999, 99, 99, "999 99 99", "9999999", "3"},
    {120, 1, 0, "120  1  0", "120 1  ", "2"},
};

TEST(NodeCodes, TreeAndNodeCodesOfTheTable)
{
    for (const CodeCase& c : kCodes) {
        SCOPED_TRACE(testing::Message() << c.k1 << "," << c.k2 << "," << c.k3);
        EXPECT_EQ(treeCodeOf(c.k1, c.k2, c.k3), QString::fromLatin1(c.tree));
        EXPECT_EQ(nodeCodeOf(c.k1, c.k2, c.k3), QString::fromLatin1(c.node));
        EXPECT_EQ(levelOf(c.k1, c.k2, c.k3), QString::fromLatin1(c.level));
        // The tree code must read back to the same key, so the two conversions are tested as
        // inverses.
        EXPECT_EQ(keyOfTreeCode(QString::fromLatin1(c.tree)), (NodeKey{c.k1, c.k2, c.k3}));
        EXPECT_TRUE(nodeNumbersProblem(c.k1, c.k2, c.k3).isEmpty());
    }
}

TEST(NodeCodes, NumbersThatDoNotFitTheirPlace)
{
    // The code functions return an empty result, not a shortened text, when a number is wider than
    // its field.
    EXPECT_FALSE(treeCodeOf(1000, 1, 1));
    EXPECT_FALSE(nodeCodeOf(7, 100, 0));
    EXPECT_FALSE(nodeCodeOf(7, 1, 100));
    EXPECT_FALSE(nodeCodeOf(7, -10, 0));   // the minus sign takes a place
    EXPECT_TRUE(treeCodeOf(7, 100, 100));  // the tree code has room for three digits

    const struct {
        int k1, k2, k3;
    } refused[] = {{0, 0, 0}, {1000, 0, 0}, {7, 100, 0}, {7, 1, 100}, {7, 0, 3}, {-1, 0, 0}};
    for (const auto& r : refused) {
        SCOPED_TRACE(testing::Message() << r.k1 << "," << r.k2 << "," << r.k3);
        EXPECT_FALSE(nodeNumbersProblem(r.k1, r.k2, r.k3).isEmpty());
    }
    EXPECT_TRUE(levelOf(0, 1, 1).isEmpty());
    EXPECT_TRUE(levelOf(7, 0, 3).isEmpty());
}

TEST(NodeCodes, ModelReportsAPartThatDoesNotFitAndLeavesItOut)
{
    pr::ui::ScriptedPromptService prompts;
    C_PR_PROGRAM model;
    // The KOD1 part is too wide, so it is left out. The remaining parts are still formatted, and
    // one box names KOD1.
    EXPECT_EQ(model.VRATPROGRAM(1000, 1, 1), QStringLiteral("  1  1"));
    ASSERT_EQ(prompts.texts(), QStringList{QStringLiteral("Methoda VratProgram - chybná dľžka KOD1 ")});

    prompts.clear();
    model.KOD1(7);
    model.KOD2(3);
    model.KOD3(150);
    // NAPLN_KOD builds the node form. With KOD3 at 150 the element part is dropped, which leaves "
    // 7 3", and the box names KOD3.
    EXPECT_EQ(model.NAPLN_KOD(), QStringLiteral("  7 3"));
    EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("Methoda VratProgram - chybná dľžka KOD3 ")});

    prompts.clear();
    model.KOD3(15);
    EXPECT_EQ(model.NAPLN_KOD(), QStringLiteral("  7 315"));
    // VRATPROGRAM returns the tree form, while NAPLN_KOD above returns the node form.
    EXPECT_EQ(model.VRATPROGRAM(5, 12, 0), QStringLiteral("  5 12  0"));
    EXPECT_TRUE(prompts.shown().isEmpty());
}

TEST(NodeCodes, FillFromTreeCodeAndEmptyKeepTheMode)
{
    C_PR_PROGRAM model;
    model.AKCIA(QStringLiteral("VYMAZ"));
    model.POPIS(QStringLiteral("Šport a mládež"));
    // The action and description are set first, so the reset below can show what it keeps and what
    // it clears.
    model.NAPLNPROGRAM(QStringLiteral("  5 12  3"), 2025);
    EXPECT_EQ(model.KOD(), QStringLiteral("  5 12  3"));
    EXPECT_EQ(model.key(), (NodeKey{5, 12, 3}));
    EXPECT_EQ(model.ROK(), 2025);

    // Write accessors convert to the field's type.
    EXPECT_EQ(model.KOD1(QStringLiteral("42")), 42);
    EXPECT_EQ(model.ROK(QStringLiteral("2026")), 2026);

    // Clearing empties the key, code, description and year but keeps the action.
    model.NULUJ_PR_PROGRAM();
    EXPECT_EQ(model.AKCIA(), QStringLiteral("VYMAZ"));
    EXPECT_TRUE(model.KOD().isEmpty());
    EXPECT_TRUE(model.POPIS().isEmpty());
    EXPECT_EQ(model.key(), (NodeKey{}));
    EXPECT_EQ(model.ROK(), 0);
}

} // namespace
