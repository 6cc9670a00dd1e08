// Every write of a node's text that fails lets the database go before its
// box waits for the user: while the box shows, another connection writes
// and commits. A new text fails after the save has taken the node's texts
// for itself, in three-year work in the last year.

#include "textsfixture.h"

#include "support/boxwritecheck.h"
#include "texts/c_pr_text.h"

using namespace pr::texts;

namespace {

class TextWriteBoxes : public TextsDb, public ::testing::WithParamInterface<int> {
public:
    static const QList<FailedWrite<TextWriteBoxes>>& cases();

protected:
    void SetUp() override
    {
        TextsDb::SetUp();
        pr::core::aUserInfo().DEF_TRI_ROKY = true;
        for (int year = Y; year <= Y + 2; ++year)
            addNode(5, 0, 0, year);
    }
};

const QList<FailedWrite<TextWriteBoxes>>& TextWriteBoxes::cases()
{
    static const QList<FailedWrite<TextWriteBoxes>> list{
        {"NewVisionRefusedInItsThirdYear",
         [](TextWriteBoxes& t) {
             t.refuseWrites(QStringLiteral("PR_VIZIA"), QStringLiteral("INSERT"),
                            QStringLiteral("NEW.ROK = %1").arg(Y + 2));
         },
         [](TextWriteBoxes&, BoxWriteCheck&) {
             C_PR_VIZIA v;
             v.place({5, 0, 0}, Y);
             v.SKR_POPIS(QStringLiteral("Mesto pre ľudí"));
             EXPECT_FALSE(v.INSERT_PR_TEXT(Y));
         },
         "Zápis odmietnutý"},
        {"MonthlyCommentWhoseMonthWasTakenMeanwhile",
         [](TextWriteBoxes& t) {
             TextRow taken;
             taken.kind = &kinds::KOMENTAR_MONITOR();
             taken.mesiac = 3;
             t.addTextRow(taken);
         },
         [](TextWriteBoxes&, BoxWriteCheck&) {
             C_PR_KOMENTAR_MONITOR c;
             c.place({5, 0, 0}, Y);
             c.MESIAC(3);
             c.SKR_POPIS(QStringLiteral("Marec"));
             EXPECT_FALSE(c.INSERT_PR_TEXT(Y));
         },
         "Hodnotenie (monitoring) k mesiacu 3 už existuje."},
        {"ChangedCommentGoneMeanwhile",
         [](TextWriteBoxes& t) { t.skipWrites(QStringLiteral("PR_KOMENTAR"), QStringLiteral("UPDATE")); },
         [](TextWriteBoxes& t, BoxWriteCheck&) {
             C_PR_KOMENTAR c;
             c.ID(t.addTextRow({}));
             c.place({5, 0, 0}, Y);
             c.SKR_POPIS(QStringLiteral("Iný popis"));
             EXPECT_FALSE(c.UPDATE_PR_TEXT(Y));
         },
         "Záznam medzitým vymazal iný používateľ"},
    };
    return list;
}

FAILED_WRITE_TESTS(TextWriteBoxes);

} // namespace
