// Names of nodes of the working year by level, and the second connection
// for reading a branch.

#include "combinedfixture.h"

#include "combined/nodedescriptions.h"
#include "core/db/sqltrace.h"
#include "platform/sql/sqlselect.h"

using namespace pr::combined;
using pr::core::aUserInfo;

namespace {

// Fixture with three nodes of program 5 in the working year Y and an element, 5.1.2, that exists
// only in year Y-1, so a lookup can miss either by level or by year.
class Descriptions : public CombinedDb {
protected:
    void SetUp() override
    {
        CombinedDb::SetUp();
        addNode(5, 0, 0, Y, QStringLiteral("Doprava"));
        addNode(5, 1, 0, Y, QStringLiteral("Cesty"));
        addNode(5, 1, 1, Y, QStringLiteral("Opravy ciest"));
        addNode(5, 1, 2, Y - 1, QStringLiteral("Len minulý rok"));
    }
};

TEST_F(Descriptions, NameOfTheNodeOfThatLevelInTheWorkingYear)
{
    EXPECT_EQ(PROGRAMPOPIS(5), QStringLiteral("Doprava"));
    EXPECT_EQ(PODPROGRAMPOPIS(5, 1), QStringLiteral("Cesty"));
    EXPECT_EQ(PRVOKPOPIS(5, 1, 1), QStringLiteral("Opravy ciest"));
    // Codes may also come as strings, and the padded " 5 " finds the same element as the number 5.
    EXPECT_EQ(PRVOKPOPIS(QStringLiteral(" 5 "), QStringLiteral("1"), QStringLiteral("1")), QStringLiteral("Opravy ciest"));
    // The level must match, and the node be of the working year.
    EXPECT_EQ(PODPROGRAMPOPIS(5, 0), QString());
    // 5.1.2 is a node of Y-1 only, so it is found only after the working year DEF_AKT_ROK is moved
    // back to Y-1 below.
    EXPECT_EQ(PRVOKPOPIS(5, 1, 2), QString());
    // An empty code gives an empty name.
    EXPECT_EQ(PROGRAMPOPIS(QString()), QString());
    aUserInfo().DEF_AKT_ROK = Y - 1;
    EXPECT_EQ(PRVOKPOPIS(5, 1, 2), QStringLiteral("Len minulý rok"));
    // None of these misses shows a prompt.
    EXPECT_TRUE(prompts.shown().isEmpty());
}

TEST_F(Descriptions, TracedAndAFailedReadIsToldOnce)
{
    // With the SQL monitor on, each statement is shown in a prompt before it runs; the queued
    // IDYES answers that prompt so the read goes on and still returns the name.
    pr::core::lSqlMonitor() = true;
    prompts.answer(pr::ui::IDYES);
    EXPECT_EQ(PROGRAMPOPIS(5), QStringLiteral("Doprava"));
    pr::core::lSqlMonitor() = false;
    ASSERT_EQ(prompts.shown().size(), 1);
    EXPECT_EQ(prompts.captions().value(0), QStringLiteral("Monitor"));
    // The traced text carries the statement with its values filled in, not placeholders.
    EXPECT_TRUE(prompts.texts().value(0).contains(QStringLiteral("from pr_program where rok=2024 and kod1=5")));

    prompts.clear();
    // After the rename the next read fails; the lookup returns an empty name and the failure is
    // shown in one prompt whose text begins with the failing statement.
    exec(QStringLiteral("ALTER TABLE PR_PROGRAM RENAME TO PR_PROGRAM_X"));
    commit();
    EXPECT_EQ(PODPROGRAMPOPIS(5, 1), QString());
    ASSERT_EQ(prompts.shown().size(), 1);
    EXPECT_TRUE(prompts.texts().value(0).startsWith(QStringLiteral("select popis from pr_program")));
}

TEST_F(Descriptions, ReadingConnectionBesideTheSharedOne)
{
    pr::sql::SqlError error;
    // NOVESPOJENIE returns an owned second connection, or null with the error filled in.
    auto reading = NOVESPOJENIE(&error);
    ASSERT_TRUE(reading) << error.description().toStdString();
    pr::sql::SqlSelect nodes(reading.get(), QStringLiteral("select count(*) from pr_program where rok=?"), {Y});
    ASSERT_TRUE(nodes.execute());
    // The count sees only the three nodes of year Y, not the one of Y-1.
    EXPECT_EQ(nodes.value(0).toInt(), 3);
    reading->close();

    // Without a connected shared connection there is none, and nothing is shown.
    conn->close();
    // Once the shared connection is closed, a new one cannot be made; the error is set but no
    // prompt is shown.
    EXPECT_EQ(NOVESPOJENIE(&error), nullptr);
    EXPECT_TRUE(error.isSet());
    EXPECT_TRUE(prompts.shown().isEmpty());
}

} // namespace
