// A commit the database refuses at the very end of an operation leaves
// nothing of it behind, not even for the next unrelated commit to store.

#include "structurefixture.h"

#include "core/db/dbfunctions.h"
#include "core/db/sql_micro.h"
#include "structure/archivesnapshot.h"
#include "structure/c_pr_program.h"
#include "structure/nodenumberchange.h"
#include "structure/renumbering.h"
#include "structure/yearcopy.h"

#include <functional>
#include <ostream>

using namespace pr::structure;
using pr::core::aUserInfo;

namespace {

// One operation under test: its name, which also names the test, the table trapped to refuse the
// commit, the callable to run, and a count query whose result the operation would change.
struct RefusedCase {
    const char* name;
    const char* trapped;                   // the table whose change makes the commit fail
    std::function<bool()> run;             // the operation: true when it reports success
    const char* trace;                     // a count that the operation would change
};

// Lets gtest print a case by its name instead of its raw bytes.
void PrintTo(const RefusedCase& c, std::ostream* os)
{
    *os << c.name;
}

class RefusedCommit : public NodeModelDb, public testing::WithParamInterface<RefusedCase> {
protected:
    void SetUp() override
    {
        NodeModelDb::SetUp();
        auto& u = aUserInfo();
        u.DEF_PRIVILEG = true;
        u.DEF_UZIVATEL = QStringLiteral("spravca");
        // Program 1, program 3 (a gap to close) with subprogram 3.1.
        addNode(1, 0, 0, Y);
        addNode(3, 0, 0, Y);
        addNode(3, 1, 0, Y);
        addText(QStringLiteral("PR_CIEL"), 3, 0, 0, Y, 1);
        // The 'N' row for BLOKUJ_STROM is the one StructureLock would change.
        exec(QStringLiteral("INSERT INTO PARAMVEX VALUES('BLOKUJ_STROM','N','','PR','','')"));
        // Committed before the trap is set, so only the operation's own changes meet the refusal.
        commit();
    }
};

TEST_P(RefusedCommit, NothingOfTheOperationReachesTheNextCommit)
{
    const RefusedCase& c = GetParam();
    const QString trace = QString::fromLatin1(c.trace);
    // Taken before the trap, from the committed state.
    const qint64 before = count(trace);
    refuseCommitsAfterChangesTo(QString::fromLatin1(c.trapped));

    EXPECT_FALSE(c.run());
    // An open transaction here would let commitUnrelatedWork store the refused changes.
    EXPECT_FALSE(conn->inTransaction()) << "the refused work is still pending";
    EXPECT_FALSE(prompts.shown().isEmpty()) << "the refusal was not told";
    commitUnrelatedWork();
    // The count is unchanged after a commit that succeeds, so the operation's changes were rolled
    // back and not left pending.
    EXPECT_EQ(count(trace), before);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM NIKDE")), 1) << "the unrelated work was not stored";
}

const RefusedCase kCases[] = {
    {"YearCopy", "PR_PROGRAM", [] { return KOPIAROZPOCTUDONOVEHOROKA() == YearCopyResult::Copied; },
     "SELECT count(*) FROM PR_PROGRAM WHERE ROK = 2025"},
    {"ArchiveSnapshot", "PR_PROGRAM_A", [] { return ZAPISDOARCHIVU(); }, "SELECT count(*) FROM PR_PROGRAM_A"},
    {"Renumbering", "PR_PROGRAM", [] { return PRECISLOVANIE(); },
     "SELECT count(*) FROM PR_PROGRAM WHERE KOD1 = 3"},
    {"NodeNumberChange", "PR_PROGRAM",
     [] {
         C_PR_PROGRAM model;
         model.ROK(2024);
         return ZMENAPROGRAMU(model, {3, 0, 0}, {7, 0, 0});
     },
     "SELECT count(*) FROM PR_PROGRAM WHERE KOD1 = 3"},
    {"StructureLock", "PARAMVEX", [] { return C_PR_PROGRAM().ZAKAZ_BLOKUJ_STROM(); },
     "SELECT count(*) FROM PARAMVEX WHERE KOD = 'BLOKUJ_STROM' AND HODNOTA = 'N'"},
    {"NodeRename", "PR_PROGRAM",
     [] {
         C_PR_PROGRAM model;
         model.NAPLNPROGRAM(QStringLiteral("  3  0  0"), 2024);
         model.POPIS(QStringLiteral("Nový názov"));
         pr::core::SQL_MICRO micro(aUserInfo().SPOJENIE);
         // The rename commits through its own SQL_MICRO on the user's connection, and that commit
         // meets the trap on PR_PROGRAM.
         return model.UPDATE_PR_PROGRAM() && micro.COMMIT();
     },
     "SELECT count(*) FROM PR_PROGRAM WHERE POPIS = 'Údržba ciest'"},
};

// Each instance is named after its case, for example
// Operations/RefusedCommit.NothingOfTheOperationReachesTheNextCommit/YearCopy.
INSTANTIATE_TEST_SUITE_P(Operations, RefusedCommit, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<RefusedCase>& info) { return std::string(info.param.name); });

} // namespace
