// The employee record's statements: employees, grants, revokes and access
// kinds, each one transaction that asks for the administrator's right first.

#include "adminfixture.h"

#include "admin/adminright.h"
#include "admin/c_pr_adresy.h"
#include "platform/sql/sqlselect.h"

#include <array>

using pr::admin::C_PR_ADRESY;

namespace {

// Each test gets a fresh C_PR_ADRESY in the fixture, to fill by hand or from a row.
class EmployeeRecord : public AdminDb {
protected:
    C_PR_ADRESY record;

    void loadRow(const QString& login)
    {
        // The login is a bound parameter, so apostrophes need no escaping. The five columns
        // selected are what SELECT_PR_ADRESY is given.
        pr::sql::SqlSelect s(conn.get(), QStringLiteral("SELECT ID,ORGSTR1,ID_ZAM,POPIS_ZAM,PAR1 FROM PR_ADRESY "
                                                        "WHERE ID_ZAM=?"),
                             {login});
        ASSERT_TRUE(s.execute());
        ASSERT_FALSE(s.eof());
        // The test stops if the login has no row, so the record always holds a real one.
        record.SELECT_PR_ADRESY(s);
    }

    QStringList grants(const QString& login)
    {
        // Gives "KOD1.KOD2.KOD3:PAR1" for the working year Y only, ordered by the three codes.
        return column(QStringLiteral("select KOD1||'.'||KOD2||'.'||KOD3||':'||PAR1 from PR_PRISTUP where ID_ZAM=? "
                                     "and ROK=? order by KOD1,KOD2,KOD3"),
                      {login, Y});
    }
};

} // namespace

TEST_F(EmployeeRecord, AdministratorRightIsAskedOfTheDatabaseEveryTime)
{
    // spravca holds SPRAVCA at sign-on, so this is true.
    EXPECT_TRUE(pr::admin::ADMINRIGHT());
    // Read-only SPRAVCA counts as at sign-on.
    exec(QStringLiteral("UPDATE A_PRISTUP SET POV='R' WHERE UZIVATEL='spravca' AND KOD='SPRAVCA'"));
    commit();
    // Read-only "R" still counts as the right.
    EXPECT_TRUE(pr::admin::ADMINRIGHT());
    // Taken away since the sign-on: refused at once.
    exec(QStringLiteral("UPDATE A_PRISTUP SET POV=' ' WHERE UZIVATEL='spravca' AND KOD='SPRAVCA'"));
    commit();
    // POV ' ' is refused on the spot, and the refusal is shown with its message.
    EXPECT_FALSE(pr::admin::ADMINRIGHT());
    EXPECT_EQ(prompts.texts().last(), QStringLiteral("Túto operáciu môže vykonať len správca (právo SPRAVCA)."));
    // Never held at sign-on: the database is not even asked.
    signOnAs(QStringLiteral("referent"), false);
    // referent never held the right at sign-on, so the answer is false without asking the
    // database.
    EXPECT_FALSE(pr::admin::ADMINRIGHT());
}

TEST_F(EmployeeRecord, EveryWriteIsRefusedToANonAdministrator)
{
    addEmployee(QStringLiteral("referent"), QStringLiteral("Katarína"));
    addNode(7, 0, 0, Y);
    grant(7, 0, 0, QStringLiteral("C"), Y, QStringLiteral("referent"));
    commit();
    signOnAs(QStringLiteral("referent"), false);
    // The row is loaded after signing on as referent, so every write below must fail on the right
    // check alone.
    loadRow(QStringLiteral("referent"));
    record.C_POPIS_ZAM(QStringLiteral("Iná"));
    record.C_PAR1(QStringLiteral("T"));
    record.C_KOD1(QStringLiteral("  7"));
    record.C_KOD2(QStringLiteral("  0"));
    record.C_KOD3(QStringLiteral("  0"));

    EXPECT_FALSE(record.UPDATE_SQL_PR_ADRESY());
    EXPECT_FALSE(record.DELETE_SQL_PR_ADRESY());
    EXPECT_FALSE(record.INSERT_SQL_PR_ADRESY());
    EXPECT_FALSE(record.INSERT_SQL_PR_PRISTUP({7, 1, 0}, Y));
    EXPECT_FALSE(record.DELETE_SQL_PR_PRISTUP({{7, 0, 0}}, Y));
    EXPECT_FALSE(record.UPDATE_SQL_PISTUP(Y));
    // The row count, the old name and the single grant show that none of the six calls wrote
    // anything.
    EXPECT_EQ(rows(QStringLiteral("PR_ADRESY")), 1);
    EXPECT_EQ(text(QStringLiteral("select POPIS_ZAM from PR_ADRESY")), QStringLiteral("Katarína"));
    EXPECT_EQ(grants(QStringLiteral("referent")), QStringList{QStringLiteral("7.0.0:C")});
}

TEST_F(EmployeeRecord, InsertUpdateAndDelete)
{
    record.C_ID_ZAM(QStringLiteral("o'hara"));
    record.C_POPIS_ZAM(QStringLiteral("Peter O'Hara"));
    record.C_PAR1(QStringLiteral("T"));
    ASSERT_TRUE(record.INSERT_SQL_PR_ADRESY());
    // The generated ID is stored back in the record and is 24 characters long.
    EXPECT_EQ(record.C_ID().size(), 24);
    EXPECT_EQ(text(QStringLiteral("select POPIS_ZAM||'|'||PAR1 from PR_ADRESY where ID_ZAM=?"), {QStringLiteral("o'hara")}),
              QStringLiteral("Peter O'Hara|T"));
    // KONTROLA_EXISTUJE returns false for a login that already has a row, and it shows the
    // message.
    EXPECT_FALSE(record.KONTROLA_EXISTUJE(QStringLiteral("o'hara")));
    EXPECT_EQ(prompts.texts().last(), QStringLiteral("Dód už existuje v číselníku."));

    record.C_POPIS_ZAM(QStringLiteral("   "));
    // A name of spaces only is refused before anything is written.
    EXPECT_FALSE(record.UPDATE_SQL_PR_ADRESY());
    record.C_POPIS_ZAM(QStringLiteral("Peter O'Hara ml."));
    ASSERT_TRUE(record.UPDATE_SQL_PR_ADRESY());
    EXPECT_EQ(text(QStringLiteral("select POPIS_ZAM from PR_ADRESY")), QStringLiteral("Peter O'Hara ml."));

    ASSERT_TRUE(record.DELETE_SQL_PR_ADRESY());
    EXPECT_EQ(rows(QStringLiteral("PR_ADRESY")), 0);
    // A change of a row that is gone is no success.
    prompts.clear();
    // The row is already deleted. The update finds nothing, returns false and reports it under its
    // own caption.
    EXPECT_FALSE(record.UPDATE_SQL_PR_ADRESY());
    EXPECT_EQ(prompts.captions(), QStringList{QStringLiteral("Zmena nebola zapísaná")});
}

TEST_F(EmployeeRecord, DeletingAnEmployeeTakesHisGrantsAlong)
{
    addNode(7, 0, 0, Y);
    addEmployee(QStringLiteral("referent"), QStringLiteral("Katarína"));
    addEmployee(QStringLiteral("ekonom"), QStringLiteral("Eva"));
    addEmployee(QStringLiteral("ekonom"), QStringLiteral("Eva (stará karta)"));
    grant(7, 0, 0, QStringLiteral("C"), Y, QStringLiteral("referent"));
    // referent's grants cover two years. The count after the delete has no year filter, so grants
    // of every year must go.
    grant(7, 0, 0, QStringLiteral("C"), Y + 1, QStringLiteral("referent"));
    grant(7, 0, 0, QStringLiteral("T"), Y, QStringLiteral("ekonom"));
    commit();

    loadRow(QStringLiteral("referent"));
    ASSERT_TRUE(record.DELETE_SQL_PR_ADRESY());
    // Both of referent's grants are gone.
    EXPECT_EQ(count(QStringLiteral("select count(*) from PR_PRISTUP where ID_ZAM='referent'")), 0);

    // A login another employee row still has keeps its grants.
    pr::sql::SqlSelect s(conn.get(), QStringLiteral("SELECT * FROM PR_ADRESY WHERE POPIS_ZAM=?"),
                         {QStringLiteral("Eva (stará karta)")});
    ASSERT_TRUE(s.execute());
    record.SELECT_PR_ADRESY(s);
    // ekonom still has the row "Eva", so deleting the old card keeps ekonom's grant.
    ASSERT_TRUE(record.DELETE_SQL_PR_ADRESY());
    EXPECT_EQ(grants(QStringLiteral("ekonom")), QStringList{QStringLiteral("7.0.0:T")});
}

TEST_F(EmployeeRecord, GrantAddsOnlyMissingAncestorsAndKeepsTheirKinds)
{
    // Nodes: program 7.0.0, subprograms 7.1.0 and 7.2.0, and element 7.1.2.
    for (const auto& n : {std::array{7, 0, 0}, std::array{7, 1, 0}, std::array{7, 1, 2}, std::array{7, 2, 0}})
        addNode(n[0], n[1], n[2], Y);
    grant(7, 0, 0, QStringLiteral("C"), Y, QStringLiteral("referent"));
    grant(7, 2, 0, QStringLiteral("T"), Y, QStringLiteral("referent"));
    // The same node in the following year, copied earlier with the same ID.
    exec(QStringLiteral("INSERT INTO PR_PRISTUP SELECT KOD1,KOD2,KOD3,ROK+1,ID,ID_ZAM,ORGSTR1,PAR1 FROM PR_PRISTUP"));
    commit();
    const QString programId =
        text(QStringLiteral("select ID from PR_PRISTUP where ROK=? and KOD2=0 and ID_ZAM='referent'"), {Y});

    record.C_ID_ZAM(QStringLiteral("referent"));
    // Granting 7.1.2 needs the path 7.0.0, 7.1.0, 7.1.2. 7.0.0 exists and keeps its "C" and its
    // ID. 7.1.0 and 7.1.2 are added as "P". The unrelated 7.2.0 "T" stays.
    ASSERT_TRUE(record.INSERT_SQL_PR_PRISTUP({7, 1, 2}, Y));
    EXPECT_EQ(grants(QStringLiteral("referent")),
              (QStringList{QStringLiteral("7.0.0:C"), QStringLiteral("7.1.0:P"), QStringLiteral("7.1.2:P"),
                           QStringLiteral("7.2.0:T")}));
    EXPECT_EQ(text(QStringLiteral("select ID from PR_PRISTUP where ROK=? and KOD2=0 and ID_ZAM='referent'"), {Y}),
              programId);
    // Every row of year Y has its own ID (4 rows, 4 IDs), and the 2 rows of Y+1 are untouched.
    EXPECT_EQ(count(QStringLiteral("select count(distinct ID) from PR_PRISTUP where ROK=?"), {Y}), 4);
    EXPECT_EQ(count(QStringLiteral("select count(*) from PR_PRISTUP where ROK=?"), {Y + 1}), 2);

    // Granting again changes nothing.
    ASSERT_TRUE(record.INSERT_SQL_PR_PRISTUP({7, 1, 2}, Y));
    // 4 rows in Y plus 2 in Y+1: nothing was added twice.
    EXPECT_EQ(rows(QStringLiteral("PR_PRISTUP")), 6);
}

TEST_F(EmployeeRecord, AGrantThatFailsPartWayLeavesNothing)
{
    addNode(7, 0, 0, Y);
    addNode(7, 1, 0, Y);
    addNode(7, 1, 2, Y);
    // Inserts of the element (KOD3 = 2) fail after its ancestors were inserted. The whole grant
    // must roll back, leaving 0 rows.
    failInsertsInto(QStringLiteral("PR_PRISTUP"), QStringLiteral("NEW.KOD3 = 2"));
    record.C_ID_ZAM(QStringLiteral("referent"));
    EXPECT_FALSE(record.INSERT_SQL_PR_PRISTUP({7, 1, 2}, Y));
    EXPECT_EQ(rows(QStringLiteral("PR_PRISTUP")), 0);
}

TEST_F(EmployeeRecord, RevokeTakesTheSubtreeOfTheWorkingYearOnly)
{
    grant(7, 0, 0, QStringLiteral("C"), Y, QStringLiteral("referent"));
    grant(7, 1, 0, QStringLiteral("C"), Y, QStringLiteral("referent"));
    grant(7, 1, 2, QStringLiteral("C"), Y, QStringLiteral("referent"));
    grant(7, 1, 2, QStringLiteral("C"), Y + 1, QStringLiteral("referent"));
    grant(7, 1, 2, QStringLiteral("C"), Y, QStringLiteral("ekonom"));
    commit();
    record.C_ID_ZAM(QStringLiteral("referent"));
    // Revoking 7.1.0 in year Y also takes 7.1.2. 7.0.0 stays.
    ASSERT_TRUE(record.DELETE_SQL_PR_PRISTUP({{7, 1, 0}}, Y));
    EXPECT_EQ(grants(QStringLiteral("referent")), QStringList{QStringLiteral("7.0.0:C")});
    // 3 rows remain: referent's 7.0.0 in Y, referent's 7.1.2 in Y+1, and ekonom's 7.1.2 in Y.
    EXPECT_EQ(rows(QStringLiteral("PR_PRISTUP")), 3);
    // What is gone already is no success.
    EXPECT_FALSE(record.DELETE_SQL_PR_PRISTUP({{7, 1, 0}}, Y));
}

TEST_F(EmployeeRecord, KindOfOneNodeInOneYear)
{
    grant(7, 1, 0, QStringLiteral("P"), Y, QStringLiteral("o'hara"));
    grant(7, 1, 0, QStringLiteral("P"), Y + 1, QStringLiteral("o'hara"));
    commit();
    record.C_ID_ZAM(QStringLiteral("o'hara"));
    record.C_KOD1(QStringLiteral("  7"));
    record.C_KOD2(QStringLiteral("  1"));
    record.C_KOD3(QStringLiteral("  0"));
    record.C_PAR1(QStringLiteral("C"));
    ASSERT_TRUE(record.UPDATE_SQL_PISTUP(Y));
    // Ordered by year: Y now holds "C" and Y+1 keeps "P".
    EXPECT_EQ(column(QStringLiteral("select PAR1 from PR_PRISTUP order by ROK")),
              (QStringList{QStringLiteral("C"), QStringLiteral("P")}));
    record.C_KOD2(QStringLiteral("  9"));
    // Node 7.9.0 has no grant, so there is no row to change and the result is false.
    EXPECT_FALSE(record.UPDATE_SQL_PISTUP(Y));
}
