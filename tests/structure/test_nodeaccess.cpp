/*
 * Checks which nodes a set of grants makes visible and writable, and which access kind each node
 * takes. The first tests run NodeAccess alone over a fixed seven-node program, one table row per
 * grant set. The UserAccess tests store grants in the database and query them through
 * C_PR_PROGRAM. Those tests cover the filtering by user and year, how kinds are filled for the
 * tree codes in aUserInfo(), how the administrator is handled, and how a failed read is reported.
 * A failed read leaves no kind behind.
 */
#include "structurefixture.h"

#include "structure/c_pr_program.h"
#include "structure/nodeaccess.h"

using namespace pr::structure;
using pr::core::aUserInfo;

namespace {

// Program 7 with subprograms 1 and 2, each with elements 1 and 2.
const NodeKey kStructure[] = {{7, 0, 0}, {7, 1, 0}, {7, 1, 1}, {7, 1, 2}, {7, 2, 0}, {7, 2, 1}, {7, 2, 2}};

// One row of the table test: a grant set, then the expected visibility, writability and kind of
// each node of kStructure, all in the same order.
struct AccessCase {
    const char* name;
    // Each grant pairs a node key with the access kind it gives.
    QList<Grant> grants;
    const char* visible;   // one character per node of kStructure: 1 visible, 0 not
    const char* writable;  // 1: a grant reaches the node, 0: read only (a path, or not seen)
    QStringList kinds;     // the access kind of every node of kStructure
};

const QString E;   // empty kind: texts and numbers
// P is the kind of every node no grant reaches: path-only nodes, and nodes that are not seen at
// all.
const QString P = QStringLiteral("P");
const QString T = QStringLiteral("T");
const QString C = QStringLiteral("C");

TEST(NodeAccessRules, VisibilityWritabilityAndKindOfEveryNode)
{
    // Worked row: grants 7.0.0 T and 7.2.2 C show the program, the path node 7.2.0 and the element
    // 7.2.2. The element grant narrows the program, so 7.1.* drop out. The program stays writable,
    // but 7.2.0 is only a path and gets kind P even though the program's kind is T.
    const AccessCase cases[] = {
        {"program grant opens the whole program", {{{7, 0, 0}, T}}, "1111111", "1111111", {T, T, T, T, T, T, T}},
        {"subprogram grant narrows the program", {{{7, 0, 0}, T}, {{7, 1, 0}, C}}, "1111000", "1111000",
         {T, C, C, C, P, P, P}},
        {"element grant narrows its subprogram", {{{7, 0, 0}, E}, {{7, 1, 0}, C}, {{7, 1, 1}, T}}, "1110000",
         "1110000", {E, C, T, P, P, P, P}},
        {"subprogram alone brings its program as a read-only path", {{{7, 2, 0}, C}}, "1000111", "0000111",
         {P, P, P, P, C, C, C}},
        {"element alone comes with the path to it", {{{7, 2, 1}, E}}, "1000110", "0000010", {P, P, P, P, P, E, P}},
        {"program and an element without its subprogram", {{{7, 0, 0}, T}, {{7, 2, 2}, C}}, "1000101", "1000001",
         {T, P, P, P, P, P, C}},
        {"nothing of this program granted", {{{8, 0, 0}, E}}, "0000000", "0000000", {P, P, P, P, P, P, P}},
    };
    // Each row builds a fresh NodeAccess, so grants from one row never carry into the next.
    for (const AccessCase& c : cases) {
        SCOPED_TRACE(c.name);
        const NodeAccess access(c.grants);
        int n = 0;
        for (const NodeKey& node : kStructure) {
            SCOPED_TRACE(testing::Message() << node.kod1 << "," << node.kod2 << "," << node.kod3);
            EXPECT_EQ(access.isVisible(node), c.visible[n] == '1');
            EXPECT_EQ(access.mayWrite(node), c.writable[n] == '1');
            // A path-only node is exactly one that is visible but not writable; the row strings
            // give this without a column of its own.
            EXPECT_EQ(access.isPathOnly(node), c.visible[n] == '1' && c.writable[n] == '0');
            // The kind is checked for hidden nodes too, which is where P shows up in the last row.
            EXPECT_EQ(access.kindOf(node), c.kinds.at(n));
            ++n;
        }
    }
}

// 7.0.1 is an element under subprogram 0, and 0.0.0 has no program; neither fits a level, so a
// program grant cannot open either of them.
TEST(NodeAccessRules, CodesThatFitNoLevelAreNeverVisible)
{
    const NodeAccess access({{{7, 0, 0}, QString()}});
    EXPECT_FALSE(access.isVisible({7, 0, 1}));
    EXPECT_FALSE(access.isVisible({0, 0, 0}));
}

// Adds a model over the fixture's database, so grants written with grant() are read back the way
// the program reads them.
class UserAccess : public NodeModelDb {
protected:
    C_PR_PROGRAM model;
};

// Only the default user's grants for the working year count. The rows for another user and another
// year are stored, but they do not open 7.2.0.
TEST_F(UserAccess, GrantsOfTheUserAndTheWorkingYearDecide)
{
    grant(7, 0, 0, QStringLiteral("T"));
    grant(7, 1, 0, QStringLiteral("C"));
    grant(7, 2, 0, QStringLiteral("C"), Y, QStringLiteral("iná"));   // another user
    grant(7, 2, 0, QStringLiteral("C"), Y + 1);                        // another year
    // The kind is a single space; the expected list below reads it back as an empty kind.
    grant(9, 1, 1, QStringLiteral(" "));
    commit();

    EXPECT_TRUE(model.VRATPRISTUP(7, 0, 0));
    // Element 7.1.5 is not in the grant list, but the subprogram grant 7.1.0 covers it.
    EXPECT_TRUE(model.VRATPRISTUP(7, 1, 5));
    EXPECT_FALSE(model.VRATPRISTUP(7, 2, 0));
    EXPECT_FALSE(model.VRATPRISTUP(8, 0, 0));
    EXPECT_TRUE(model.VRATPRISTUP(9, 0, 0));   // the path to a granted element
    EXPECT_TRUE(model.VRATPRISTUP(9, 1, 0));
    EXPECT_TRUE(model.VRATPRISTUP(9, 1, 1));
    // 9.1.2 is a sibling of the granted element 9.1.1, so the element grant does not reach it.
    EXPECT_FALSE(model.VRATPRISTUP(9, 1, 2));
    EXPECT_TRUE(model.VRATPRISTUPPODPROGRAM(7));
    EXPECT_FALSE(model.EXISTUJELENPROGRAM(7));
    EXPECT_TRUE(model.EXISTUJEPODPROGRAM(7, 1));
    EXPECT_FALSE(model.EXISTUJEPODPROGRAM(7, 2));

    // 7 1 3 has no grant of its own and takes C from 7.1.0. 9 0 0 and 9 1 0 get P and are also
    // listed as path-only nodes.
    aUserInfo().DEF_KODY_STROMU = {QStringLiteral("  7  0  0"), QStringLiteral("  7  1  0"),
                                   QStringLiteral("  7  1  3"), QStringLiteral("  9  0  0"),
                                   QStringLiteral("  9  1  0"), QStringLiteral("  9  1  1")};
    ASSERT_TRUE(model.NAPLNPRISTUP());
    const QList<QPair<QString, QString>> expected = {
        {QStringLiteral("  7  0  0"), QStringLiteral("T")}, {QStringLiteral("  7  1  0"), QStringLiteral("C")},
        {QStringLiteral("  7  1  3"), QStringLiteral("C")}, {QStringLiteral("  9  0  0"), QStringLiteral("P")},
        {QStringLiteral("  9  1  0"), QStringLiteral("P")}, {QStringLiteral("  9  1  1"), QString()},
    };
    EXPECT_EQ(aUserInfo().DEF_PRISTUP_PAR1, expected);
    EXPECT_EQ(aUserInfo().pathOnlyNodes, (QStringList{QStringLiteral("  9  0  0"), QStringLiteral("  9  1  0")}));

    // The value is preset to X, so the check shows that NAPLNPRISTUP_PAR1 writes the kind of the
    // loaded node.
    aUserInfo().DEF_PRISTUP_TEXT_CISLO = QStringLiteral("X");
    model.NAPLNPROGRAM(QStringLiteral("  7  1  3"), Y);
    model.NAPLNPRISTUP_PAR1();
    EXPECT_EQ(aUserInfo().DEF_PRISTUP_TEXT_CISLO, QStringLiteral("C"));
    // After the root item is loaded, the kind is expected to still read C.
    model.NAPLNPROGRAM(QStringLiteral("  0  0  0"), Y);   // the tree's root item
    model.NAPLNPRISTUP_PAR1();
    EXPECT_EQ(aUserInfo().DEF_PRISTUP_TEXT_CISLO, QStringLiteral("C"));
    EXPECT_TRUE(prompts.shown().isEmpty());
}

// The administrator gets access even to 120.99.99, which has no grant. NAPLNPRISTUP returns true
// and leaves the preset one-entry list as it is.
TEST_F(UserAccess, AdministratorSeesEverythingAndKeepsHisList)
{
    aUserInfo().DEF_PRIVILEG = true;
    aUserInfo().DEF_KODY_STROMU = {QStringLiteral("  7  0  0")};
    aUserInfo().DEF_PRISTUP_PAR1 = {{QStringLiteral("x"), QStringLiteral("y")}};
    EXPECT_TRUE(model.VRATPRISTUP(7, 0, 0));
    EXPECT_TRUE(model.VRATPRISTUP(120, 99, 99));
    EXPECT_TRUE(model.NAPLNPRISTUP());
    EXPECT_EQ(aUserInfo().DEF_PRISTUP_PAR1.size(), 1);
}

TEST_F(UserAccess, AFailedReadHidesTheNodeAndIsShown)
{
    // The grant is stored first and the table is then dropped, so the failures come from the read
    // itself and not from missing data.
    grant(7, 0, 0);
    exec(QStringLiteral("DROP TABLE PR_PRISTUP"));
    commit();
    aUserInfo().DEF_KODY_STROMU = {QStringLiteral("  7  0  0")};
    aUserInfo().DEF_PRISTUP_PAR1 = {{QStringLiteral("  7  0  0"), QString()}};
    EXPECT_FALSE(model.VRATPRISTUP(7, 0, 0));
    EXPECT_FALSE(model.VRATPRISTUPPODPROGRAM(7));
    // Each of the three calls shows one box starting with VratPristup, which is why exactly three
    // texts are expected.
    EXPECT_FALSE(model.NAPLNPRISTUP());
    EXPECT_TRUE(aUserInfo().DEF_PRISTUP_PAR1.isEmpty()) << "no kind may outlive a failed read";
    ASSERT_EQ(prompts.texts().size(), 3);
    for (const QString& text : prompts.texts())
        EXPECT_TRUE(text.startsWith(QStringLiteral("VratPristup - "))) << text.toStdString();

    aUserInfo().DEF_PRISTUP = {QStringLiteral("  7 0 0")};
    model.ROK(Y);
    // Filling the year's grants also fails on the dropped table. It keeps the previous list
    // unchanged and reports under the SELECT_PR_PROGRAM prefix.
    EXPECT_FALSE(model.NAPLN_DEF_PRISTUP());
    EXPECT_EQ(aUserInfo().DEF_PRISTUP, QStringList{QStringLiteral("  7 0 0")});
    EXPECT_TRUE(prompts.texts().last().startsWith(QStringLiteral("SELECT_PR_PROGRAM - ")));
}

// Grants of every user count here, but only those in the model's year. They are appended after
// what the list already holds and sorted by code, so 7 comes before 12. The codes use the node
// form: 7.10.2 becomes "  710 2".
TEST_F(UserAccess, AllGrantsOfTheModelsYearInCodeOrder)
{
    grant(12, 3, 0, QStringLiteral("P"), Y, QStringLiteral("iná"));
    grant(7, 0, 0);
    grant(7, 10, 2);
    grant(5, 0, 0, QStringLiteral("P"), Y + 1);
    commit();
    aUserInfo().DEF_PRISTUP = {QStringLiteral("staré")};
    model.ROK(Y);
    ASSERT_TRUE(model.NAPLN_DEF_PRISTUP());
    EXPECT_EQ(aUserInfo().DEF_PRISTUP,
              (QStringList{QStringLiteral("staré"), QStringLiteral("  7 0 0"), QStringLiteral("  710 2"),
                           QStringLiteral(" 12 3 0")}));
}

} // namespace
