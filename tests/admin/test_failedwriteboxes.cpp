// Every write of the administration that fails lets the database go before
// its box waits for the user: while the box shows, another connection
// writes and commits. The new user's password (a write kept out of the
// trace) fails after the user's row was written; the employees' changes fail
// at a row gone meanwhile, a refused statement or a refused commit.

#include "adminfixture.h"

#include "admin/c_pr_adresy.h"
#include "admin/usercreation.h"
#include "support/boxwritecheck.h"

using namespace pr::admin;

namespace {

class AdminWriteBoxes : public AdminDb, public ::testing::WithParamInterface<int> {
public:
    static const QList<FailedWrite<AdminWriteBoxes>>& cases();

protected:
    void SetUp() override
    {
        AdminDb::SetUp();
        pr::core::aUserInfo().DEF_UCT_DATABASE = QStringLiteral("main");
        addEmployee(QStringLiteral("referent"), QStringLiteral("Ján Referent"));
        grant(5, 0, 0, QStringLiteral("P"), Y, QStringLiteral("referent"));
        commit();
    }

    static void createUser()
    {
        UserCreation creation(nullptr, nullptr);
        EXPECT_FALSE(creation.create(QStringLiteral("novak"), QStringLiteral("Leto2024")));
    }

    // The employee as the list hands him to the record.
    void loadEmployee(C_PR_ADRESY& employee)
    {
        pr::sql::SqlSelect row(conn.get(), QStringLiteral("SELECT * FROM PR_ADRESY WHERE ID_ZAM = 'referent'"));
        ASSERT_TRUE(row.execute());
        ASSERT_FALSE(row.eof());
        employee.SELECT_PR_ADRESY(row);
    }
};

const QList<FailedWrite<AdminWriteBoxes>>& AdminWriteBoxes::cases()
{
    static const QList<FailedWrite<AdminWriteBoxes>> list{
        {"NewUsersPasswordRefused",
         [](AdminWriteBoxes& t) { t.refuseWrites(QStringLiteral("A_USER"), QStringLiteral("UPDATE")); },
         [](AdminWriteBoxes&, BoxWriteCheck&) { createUser(); }, "Zápis odmietnutý"},
        {"NewUsersPasswordFindsNoRow",
         [](AdminWriteBoxes& t) { t.skipWrites(QStringLiteral("A_USER"), QStringLiteral("UPDATE")); },
         [](AdminWriteBoxes&, BoxWriteCheck&) { createUser(); }, "Heslo užívateľa novak sa nepodarilo zapísať."},
        {"NewUsersRightsRefused",
         [](AdminWriteBoxes& t) { t.refuseWrites(QStringLiteral("A_PRISTUP"), QStringLiteral("INSERT")); },
         [](AdminWriteBoxes&, BoxWriteCheck&) { createUser(); }, "Zápis odmietnutý"},
        {"ChangedEmployeeGoneMeanwhile",
         [](AdminWriteBoxes& t) { t.skipWrites(QStringLiteral("PR_ADRESY"), QStringLiteral("UPDATE")); },
         [](AdminWriteBoxes& t, BoxWriteCheck&) {
             C_PR_ADRESY employee(nullptr);
             t.loadEmployee(employee);
             employee.C_POPIS_ZAM(QStringLiteral("Ján Referent st."));
             EXPECT_FALSE(employee.UPDATE_SQL_PR_ADRESY());
         },
         "Zamestnanca medzitým vymazal iný používateľ"},
        {"DeletedEmployeeWhoseGrantsAreRefused",
         [](AdminWriteBoxes& t) { t.refuseWrites(QStringLiteral("PR_PRISTUP"), QStringLiteral("DELETE")); },
         [](AdminWriteBoxes& t, BoxWriteCheck&) {
             C_PR_ADRESY employee(nullptr);
             t.loadEmployee(employee);
             EXPECT_FALSE(employee.DELETE_SQL_PR_ADRESY());
         },
         "Zápis odmietnutý"},
        {"NewEmployeesCommitRefused",
         [](AdminWriteBoxes& t) { t.refuseCommitsAfterChangesTo(QStringLiteral("PR_ADRESY")); },
         [](AdminWriteBoxes&, BoxWriteCheck&) {
             C_PR_ADRESY employee(nullptr);
             employee.C_ID_ZAM(QStringLiteral("novak"));
             employee.C_POPIS_ZAM(QStringLiteral("Peter Novák"));
             EXPECT_FALSE(employee.INSERT_SQL_PR_ADRESY());
         },
         "FOREIGN KEY"},
    };
    return list;
}

FAILED_WRITE_TESTS(AdminWriteBoxes);

} // namespace
