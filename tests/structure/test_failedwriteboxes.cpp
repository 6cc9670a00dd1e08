// Every write of the program structure that fails lets the database go
// before its box waits for the user: while the box shows, another
// connection writes and commits. The failure is a statement the database
// refuses, a change that finds its row gone or a node the change cannot
// code, mostly after earlier writes of the same operation.

#include "structurefixture.h"

#include "structure/archivesnapshot.h"
#include "structure/c_pr_program.h"
#include "structure/nodenumberchange.h"
#include "structure/renumbering.h"
#include "structure/yearcopy.h"
#include "support/boxwritecheck.h"

using namespace pr::structure;
using pr::core::aUserInfo;

namespace {

// Each case below runs as its own test of this fixture.
class StructureWriteBoxes : public NodeModelDb, public ::testing::WithParamInterface<int> {
public:
    // Each case names itself, prepares the failure, runs the operation, and gives a text expected
    // in the box the failure raises.
    static const QList<FailedWrite<StructureWriteBoxes>>& cases();

protected:
    void SetUp() override
    {
        NodeModelDb::SetUp();
        // The user settings are set before the nodes are added, so every case starts from the same
        // user state.
        aUserInfo().DEF_PRIVILEG = true;
        aUserInfo().DEF_TRI_ROKY = true;
        aUserInfo().DEF_UZIVATEL = QStringLiteral("spravca");
        // Program 3 (which renumbering moves to 1) with subprogram 3.1, in
        // the working year and the two after it.
        for (int year = Y; year <= Y + 2; ++year) {
            addNode(3, 0, 0, year, QStringLiteral("Doprava"));
            addNode(3, 1, 0, year, QStringLiteral("Cesty"));
        }
        // This row gives the number change and the archive cases a PR_CIEL row of 3.1.0 to write.
        addText(QStringLiteral("PR_CIEL"), 3, 1, 0, Y, 1);
        // Committed, so the setup rows are in place before a case prepares its failure or runs.
        commit();
    }

    void load(int k1, int k2, int k3, const QString& popis)
    {
        // The model is cleared first, so no field from an earlier load leaks into the written
        // node.
        model.NULUJ_PR_PROGRAM();
        model.KOD1(k1);
        model.KOD2(k2);
        model.KOD3(k3);
        model.ROK(Y);
        model.POPIS(popis);
    }

    C_PR_PROGRAM model;
};

const QList<FailedWrite<StructureWriteBoxes>>& StructureWriteBoxes::cases()
{
    static const QList<FailedWrite<StructureWriteBoxes>> list{
        {"NewNodeRefusedInItsThirdYear",
         [](StructureWriteBoxes& t) {
             // Only the limit insert of the third year is refused, so the inserts for Y and Y+1 go
             // through before the failure.
             t.refuseWrites(QStringLiteral("PR_LIMIT"), QStringLiteral("INSERT"),
                            QStringLiteral("NEW.ROK = %1").arg(Y + 2));
         },
         [](StructureWriteBoxes& t, BoxWriteCheck&) {
             t.load(3, 2, 0, QStringLiteral("Mosty"));
             t.model.INSERT_PR_PROGRAM_TRI_ROKY(Y);
         },
         "Zápis odmietnutý"},
        {"NewNodeWhoseLevelFindsNoRow",
         [](StructureWriteBoxes& t) { t.skipWrites(QStringLiteral("PR_LIMIT"), QStringLiteral("UPDATE")); },
         [](StructureWriteBoxes& t, BoxWriteCheck&) {
             // The insert of 3.2.0 updates a PR_LIMIT row that finds nothing, so the row-gone text
             // is expected rather than the refusal.
             t.load(3, 2, 0, QStringLiteral("Mosty"));
             t.model.INSERT_PR_PROGRAM_TRI_ROKY(Y);
         },
         "Záznam medzitým vymazal iný používateľ"},
        {"ChangedNameOfANodeGoneMeanwhile",
         [](StructureWriteBoxes& t) { t.skipWrites(QStringLiteral("PR_PROGRAM"), QStringLiteral("UPDATE")); },
         [](StructureWriteBoxes& t, BoxWriteCheck&) {
             t.load(3, 1, 0, QStringLiteral("Cesty a chodníky"));
             t.model.UPDATE_PR_PROGRAM();
         },
         "Záznam medzitým vymazal iný používateľ"},
        {"ChangedNameRefusedForTheLimit",
         [](StructureWriteBoxes& t) { t.refuseWrites(QStringLiteral("PR_LIMIT"), QStringLiteral("UPDATE")); },
         [](StructureWriteBoxes& t, BoxWriteCheck&) {
             // The rename of PR_PROGRAM itself goes through; only the following limit update is
             // refused.
             t.load(3, 1, 0, QStringLiteral("Cesty a chodníky"));
             t.model.UPDATE_PR_PROGRAM();
         },
         "Zápis odmietnutý"},
        {"DeletedNodeWhoseGrantsAreRefused",
         [](StructureWriteBoxes& t) { t.refuseWrites(QStringLiteral("PR_PRISTUP"), QStringLiteral("DELETE")); },
         [](StructureWriteBoxes& t, BoxWriteCheck&) {
             // The grant is committed before the delete, so the delete has a PR_PRISTUP row to
             // remove and runs into the refusal.
             t.grant(3, 1, 0);
             t.commit();
             t.load(3, 1, 0, QStringLiteral("Cesty"));
             t.model.DELETE_PR_PROGRAM();
         },
         "Zápis odmietnutý"},
        {"NumberChangeRefusedInAFollowingTable",
         [](StructureWriteBoxes& t) { t.refuseWrites(QStringLiteral("PR_CIEL"), QStringLiteral("UPDATE")); },
         [](StructureWriteBoxes& t, BoxWriteCheck&) {
             t.model.ROK(Y);
             // The PR_CIEL row from SetUp is what the refused update reaches.
             ZMENAPROGRAMU(t.model, {3, 1, 0}, {3, 5, 0});
         },
         "Zápis odmietnutý"},
        {"NumberChangeOfANodeGoneMeanwhile",
         [](StructureWriteBoxes& t) {
             // Only the subprogram row finds nothing. The program row 3.0.0 is updated first, so
             // the failure comes after an earlier write of the same change.
             t.skipWrites(QStringLiteral("PR_PROGRAM"), QStringLiteral("UPDATE"), QStringLiteral("OLD.KOD2 = 1"));
         },
         [](StructureWriteBoxes& t, BoxWriteCheck&) {
             t.model.ROK(Y);
             ZMENAPROGRAMU(t.model, {3, 0, 0}, {4, 0, 0});
         },
         "Záznam medzitým vymazal iný používateľ"},
        {"NumberChangeReachingANodeWithoutACode",
         [](StructureWriteBoxes& t) {
             // An older version's node numbered past what a code holds.
             t.addNode(3, 100, 0, Y);
             t.commit();
         },
         [](StructureWriteBoxes& t, BoxWriteCheck&) {
             t.model.ROK(Y);
             ZMENAPROGRAMU(t.model, {3, 0, 0}, {4, 0, 0});
         },
         "prečíslovanie programu bude ukončené"},
        {"RenumberingRefused",
         [](StructureWriteBoxes& t) { t.refuseWrites(QStringLiteral("PR_PROGRAM"), QStringLiteral("UPDATE")); },
         [](StructureWriteBoxes&, BoxWriteCheck&) { PRECISLOVANIE(); }, "Zápis odmietnutý"},
        {"CopyIntoTheNextYearRefused",
         [](StructureWriteBoxes& t) {
             // The later years are cleared, so the copy into Y+1 writes into an empty year.
             t.exec(QStringLiteral("DELETE FROM PR_PROGRAM WHERE ROK > ?"), {Y});
             t.exec(QStringLiteral("DELETE FROM PR_LIMIT WHERE ROK > ?"), {Y});
             t.commit();
             t.refuseWrites(QStringLiteral("pr_limit"), QStringLiteral("INSERT"));
         },
         [](StructureWriteBoxes&, BoxWriteCheck&) { KOPIAROZPOCTUDONOVEHOROKA(); }, "Zápis odmietnutý"},
        {"ArchiveSnapshotRefused",
         [](StructureWriteBoxes& t) { t.refuseWrites(QStringLiteral("PR_CIEL_A"), QStringLiteral("INSERT")); },
         [](StructureWriteBoxes&, BoxWriteCheck&) { ZAPISDOARCHIVU(); }, "Zápis odmietnutý"},
    };
    return list;
}

FAILED_WRITE_TESTS(StructureWriteBoxes);

} // namespace
