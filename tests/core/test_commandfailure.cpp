// A command that throws half way leaves nothing of its writes behind: the
// application's clean-up rolls back what it left pending on the shared
// connection, so the next command's commit does not carry it along.

#include "corefixture.h"

#include "core/db/dbfunctions.h"
#include "core/db/spojenie.h"
#include "platform/ui/commandguard.h"

#include <new>

namespace {

class CommandFailure : public CoreDb {
protected:
    void SetUp() override
    {
        CoreDb::SetUp();
        pr::ui::setFailureCleanup(&pr::core::dropPendingWork);
    }
    void TearDown() override
    {
        pr::ui::setFailureCleanup({});
        CoreDb::TearDown();
    }
    void insertParameter(const QString& code)
    {
        exec(QStringLiteral("insert into PARAMVEX values(?,?,?,?,?,?)"),
             {code, QStringLiteral("1"), QStringLiteral("Parameter"), QStringLiteral("PR"), QString(), QString()});
    }
    int parameters() const
    {
        return pr::core::SELECTPOCET(QStringLiteral("PARAMVEX"), QStringLiteral("KOD like 'PR_TEST%'"));
    }
};

TEST_F(CommandFailure, TheWritesOfACommandThatThrowsAreRolledBack)
{
    EXPECT_FALSE(pr::ui::runGuarded([&] {
        insertParameter(QStringLiteral("PR_TEST_1"));
        throw std::bad_alloc();
    }));
    EXPECT_EQ(prompts.texts().size(), 1);
    EXPECT_FALSE(conn->inTransaction());

    // The next command commits its own work only.
    EXPECT_TRUE(pr::ui::runGuarded([&] {
        insertParameter(QStringLiteral("PR_TEST_2"));
        commit();
    }));
    EXPECT_EQ(parameters(), 1);
    EXPECT_EQ(prompts.texts().size(), 1);
}

} // namespace
