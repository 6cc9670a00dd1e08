// The rules behind the windows: access kinds and their check boxes, the
// rows a grant needs and the parent a revoke would open, login names, the
// initial password, and the parameter families.

#include "admin/accessrules.h"
#include "admin/c_pr_paramvex.h"
#include "admin/loginname.h"
#include "admin/usercreation.h"

#include <gtest/gtest.h>

using namespace pr::admin;
using pr::structure::NodeKey;

TEST(AccessKinds, TagsAndBoxesOfEveryStoredValue)
{
    // For each stored PAR1: the tag shown, and the boxes ticked for an employee and for a node.
    const struct {
        const char* par1;
        const char* tag;
        KindBoxes employee;
        KindBoxes node;
    } cases[] = {
        {"", "TR", {true, true}, {true, true}},
        {" ", "TR", {true, true}, {true, true}},
        {"T", "T", {true, false}, {true, false}},
        {"t", "t", {true, false}, {true, false}},
        {"C", "R", {false, true}, {false, true}},
        {"P", "P", {true, true}, {false, false}},
        {"X", "X", {true, true}, {false, false}},
    };
    for (const auto& c : cases) {
        const QString par1 = QString::fromLatin1(c.par1);
        EXPECT_EQ(accessTag(par1), QString::fromLatin1(c.tag)) << c.par1;
        EXPECT_EQ(employeeBoxes(par1), c.employee) << c.par1;
        EXPECT_EQ(nodeBoxes(par1), c.node) << c.par1;
    }
}

TEST(AccessKinds, BoxesBackToAKind)
{
    // Both boxes give an empty kind. T alone gives "T", C alone gives "C", none gives "P".
    EXPECT_EQ(nodeKind({true, true}), QString());
    EXPECT_EQ(nodeKind({true, false}), QStringLiteral("T"));
    EXPECT_EQ(nodeKind({false, true}), QStringLiteral("C"));
    EXPECT_EQ(nodeKind({false, false}), QStringLiteral("P"));
    // An employee's kind without a box ticked stays what was stored.
    EXPECT_EQ(employeeKind({true, true}, QStringLiteral("P")), QString());
    EXPECT_EQ(employeeKind({true, false}, QStringLiteral("P")), QStringLiteral("T"));
    EXPECT_EQ(employeeKind({false, true}, QString()), QStringLiteral("C"));
    // For an employee, no box ticked returns the stored kind, e.g. "P" stays "P". The other three
    // combinations ignore what is stored.
    EXPECT_EQ(employeeKind({false, false}, QStringLiteral("P")), QStringLiteral("P"));
}

TEST(Grants, PathOfANodeAndItsSubtree)
{
    // A zero code ends the path. 5.2.7 yields program 5.0.0, subprogram 5.2.0, then itself.
    EXPECT_EQ(grantPath({5, 0, 0}), (QList<NodeKey>{{5, 0, 0}}));
    EXPECT_EQ(grantPath({5, 2, 0}), (QList<NodeKey>{{5, 0, 0}, {5, 2, 0}}));
    EXPECT_EQ(grantPath({5, 2, 7}), (QList<NodeKey>{{5, 0, 0}, {5, 2, 0}, {5, 2, 7}}));
    // inSubtree(node, root): 5.2.7 is under 5.0.0 and under 5.2.0. A sibling, an ancestor and
    // another program are not.
    EXPECT_TRUE(inSubtree({5, 2, 7}, {5, 0, 0}));
    EXPECT_TRUE(inSubtree({5, 2, 7}, {5, 2, 0}));
    EXPECT_FALSE(inSubtree({5, 3, 7}, {5, 2, 0}));
    EXPECT_FALSE(inSubtree({5, 2, 0}, {5, 2, 7}));
    EXPECT_FALSE(inSubtree({6, 0, 0}, {5, 0, 0}));
}

TEST(Grants, ParentThatARevokeWouldOpen)
{
    // 5.2.0 has elements 5.2.7 and 5.2.8, and 5.3.0 is a second subprogram.
    const QList<NodeKey> granted{{5, 0, 0}, {5, 2, 0}, {5, 2, 7}, {5, 2, 8}, {5, 3, 0}};
    // Another element of the subprogram stays granted.
    EXPECT_FALSE(parentLeftOpen(granted, {5, 2, 7}));
    // The last granted element: its subprogram would show all of its elements.
    EXPECT_EQ(parentLeftOpen({{5, 0, 0}, {5, 2, 0}, {5, 2, 7}}, {5, 2, 7}), (NodeKey{5, 2, 0}));
    // A subprogram with its elements goes; another subprogram stays.
    EXPECT_FALSE(parentLeftOpen(granted, {5, 2, 0}));
    // With only 5.2.0 under 5.0.0, revoking it would leave the program 5.0.0 with nothing granted
    // below it.
    EXPECT_EQ(parentLeftOpen({{5, 0, 0}, {5, 2, 0}, {5, 2, 7}}, {5, 2, 0}), (NodeKey{5, 0, 0}));
    // A program has no parent; a parent that is not granted opens nothing.
    EXPECT_FALSE(parentLeftOpen(granted, {5, 0, 0}));
    // The parent 5.0.0 is not in the list, so there is nothing to open.
    EXPECT_FALSE(parentLeftOpen({{5, 2, 0}, {5, 2, 7}}, {5, 2, 0}));
}

TEST(LoginNames, DiacriticsGoAndOnlyPlainCharactersPass)
{
    // Letters lose their diacritics and become lower case.
    EXPECT_EQ(BEZDIAKRIT(QStringLiteral("Šťastný")), QStringLiteral("stastny"));
    EXPECT_EQ(BEZDIAKRIT(QStringLiteral("ÁäČćĎÉěÍĽĺÓöőÔüŮÚűÝŠŤŽŇŘŕ")), QStringLiteral("aaccdeeilloooouuuuystznrr"));
    // The apostrophe becomes a backtick, and spaces are kept.
    EXPECT_EQ(BEZDIAKRIT(QStringLiteral(" O'Hara ")), QStringLiteral(" o`hara "));
    // loginNameOf also trims the outer spaces.
    EXPECT_EQ(loginNameOf(QStringLiteral("  Novák Ján ")), QStringLiteral("novak jan"));

    // Allowed: lower case, letters, digits, space, dot, hyphen, underscore and backtick. No
    // leading or trailing space, no leading hyphen, at most 15 characters (the 15-character name
    // passes, the 16-character one fails).
    const struct {
        const char* name;
        bool allowed;
    } cases[] = {
        {"novak", true},        {"o`hara", true},   {"jan novak", true},   {"j.novak-2_x", true},
        {"", false},            {"novak ", false},  {" novak", false},     {"-novak", false},
        {"novak]x", false},     {"o'hara", false},  {"nov;ak", false},     {"Novak", false},
        {"lukasz\xc5\x82", false}, {"a234567890abcde", true}, {"a234567890abcdef", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(isAllowedLoginName(QString::fromUtf8(c.name)), c.allowed) << c.name;
}

TEST(InitialPassword, MustBeTypedTwiceAlike)
{
    // An empty result means no problem. The three inputs refused next are empty, differing only in
    // case, and starting with a space.
    EXPECT_EQ(passwordProblem(QStringLiteral("Leto2024"), QStringLiteral("Leto2024")), QString());
    EXPECT_FALSE(passwordProblem(QString(), QString()).isEmpty());
    EXPECT_FALSE(passwordProblem(QStringLiteral("Leto2024"), QStringLiteral("leto2024")).isEmpty());
    EXPECT_FALSE(passwordProblem(QStringLiteral(" Leto"), QStringLiteral(" Leto")).isEmpty());
    // 21 characters is refused.
    EXPECT_FALSE(passwordProblem(QString(21, u'x'), QString(21, u'x')).isEmpty());
}

TEST(ParameterFamilies, KeysMatchExactly)
{
    // A member is the family, an underscore and exactly four digits. Case and trailing spaces do
    // not matter. Two or five digits, a missing suffix, a different separator or a prefix all
    // fail.
    const struct {
        const char* key;
        const char* family;
        bool member;
    } cases[] = {
        {"BLOKUJ_MONITOR_2024", "BLOKUJ_MONITOR", true},
        {"blokuj_monitor_2024  ", "BLOKUJ_MONITOR", true},
        {"BLOKUJ_MONITOR", "BLOKUJ_MONITOR", false},
        {"BLOKUJXMONITOR_2024", "BLOKUJ_MONITOR", false},
        {"BLOKUJ_MONITOR_20245", "BLOKUJ_MONITOR", false},
        {"XBLOKUJ_MONITOR_2024", "BLOKUJ_MONITOR", false},
        {"BLOKUJ_MONITOR_24", "BLOKUJ_MONITOR", false},
        {"PR_CERPANIE_MES_2019", "PR_CERPANIE_MES", true},
        {"PR_CERPANIE_MES_2019", "BLOKUJ_KOMPLET", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(isFamilyKey(QString::fromLatin1(c.key), QString::fromLatin1(c.family)), c.member) << c.key;
}

TEST(ParameterFamilies, ValuesOfferedAndFoundAgain)
{
    // Twelve months. The value is the month number without a leading zero, e.g. entry 6 holds "7".
    const auto& months = parameterValues(QStringLiteral("PR_CERPANIE_MES"));
    ASSERT_EQ(months.size(), 12);
    EXPECT_EQ(months.at(6).text, QStringLiteral("07- Júl"));
    EXPECT_EQ(months.at(6).value, QStringLiteral("7"));
    EXPECT_EQ(parameterValueIndex(months, QStringLiteral("12")), 11);
    // "03" is found at index 2, so leading zeros are ignored. "13" and empty give -1.
    EXPECT_EQ(parameterValueIndex(months, QStringLiteral("03")), 2);
    EXPECT_EQ(parameterValueIndex(months, QStringLiteral("13")), -1);
    EXPECT_EQ(parameterValueIndex(months, QString()), -1);

    const auto& locks = parameterValues(QStringLiteral("BLOKUJ_KOMPLET"));
    ASSERT_EQ(locks.size(), 2);
    // "n " is found at index 1, so case and trailing spaces are ignored.
    EXPECT_EQ(parameterValueIndex(locks, QStringLiteral("n ")), 1);
    EXPECT_EQ(parameterValueIndex(locks, QStringLiteral("A")), 0);
    // An unknown family gets an entry with the error text first.
    EXPECT_EQ(parameterValues(QStringLiteral("INE")).at(0).text, QStringLiteral("Chyba ..."));
}
