// Every write of budget lines and limits that fails lets the database go
// before its box (or the limit panel) waits for the user: while it shows,
// another connection writes and commits. In three-year work the failure
// comes in the last year, after the earlier years were written; the bulk
// change fails at its statement, at a selection it changed nothing of, or
// at a limit its change passed.

#include "budgetrecordfixture.h"

#include "budgetrecord/bulkchange.h"
#include "budgetrecord/c_pr_limit.h"
#include "budgetrecord/infopanel.h"
#include "budgetrecord/recordsave.h"
#include "support/boxwritecheck.h"
#include "support/dialogdriver.h"

using namespace pr::budgetrecord;

namespace {

class BudgetWriteBoxes : public BudgetRecordDb, public ::testing::WithParamInterface<int> {
public:
    static const QList<FailedWrite<BudgetWriteBoxes>>& cases();

protected:
    // The change, new line or delete of the line in the three working years.
    void saveThreeYears(const QString& operation)
    {
        const QList<qint64> ids = operation == mode::kNew ? QList<qint64>{-1, 0, 0} : addLineInThreeYears(line);
        SaveRequest r;
        r.operation = operation;
        r.line = fieldsOf(line);
        r.line.ru = eur("1");
        r.threeYears = true;
        r.id = ids[0];
        r.id2 = ids[1];
        r.id3 = ids[2];
        r.loadedNode = {line.k1, line.k2, line.k3};
        if (operation == mode::kDelete)
            prompts.answer(pr::ui::IDYES);   // the question before it
        EXPECT_FALSE(RecordSave(nullptr, page).run(r).close);
    }

    // The line's row of the last working year, NEW or OLD.
    static QString lastYear(const char* row)
    {
        return QStringLiteral("%1.ROK = '%2'").arg(QLatin1String(row)).arg(Y + 2);
    }

    // The fields of a bulk change of the analytic account alone.
    static BudgetLine analyticsOnly()
    {
        BudgetLine f;
        f.ana = QStringLiteral("99");
        return f;
    }

    void bulkChange(const BudgetLine& fields, bool amountEdited)
    {
        prompts.answer(pr::ui::IDYES);   // the statement confirmed
        EXPECT_FALSE(BulkChange(nullptr, page).run(fields, amountEdited));
    }

    LineSpec line;
};

const QList<FailedWrite<BudgetWriteBoxes>>& BudgetWriteBoxes::cases()
{
    static const QList<FailedWrite<BudgetWriteBoxes>> list{
        {"ChangedLineWhoseThirdYearTouchesNoRow",
         [](BudgetWriteBoxes& t) { t.skipWrites(QStringLiteral("ROZP3R"), QStringLiteral("UPDATE"), lastYear("NEW")); },
         [](BudgetWriteBoxes& t, BoxWriteCheck&) { t.saveThreeYears(mode::kChange); },
         "Záznam medzitým vymazal iný používateľ"},
        {"ChangedLineRefusedInItsThirdYear",
         [](BudgetWriteBoxes& t) {
             t.refuseWrites(QStringLiteral("ROZP3R"), QStringLiteral("UPDATE"), lastYear("NEW"));
         },
         [](BudgetWriteBoxes& t, BoxWriteCheck&) { t.saveThreeYears(mode::kChange); }, "Zápis odmietnutý"},
        {"NewLineWhoseThirdYearGivesNoIdentity",
         [](BudgetWriteBoxes& t) { t.skipWrites(QStringLiteral("ROZP3R"), QStringLiteral("INSERT"), lastYear("NEW")); },
         [](BudgetWriteBoxes& t, BoxWriteCheck&) { t.saveThreeYears(mode::kNew); },
         "Databáza nevrátila číslo nového záznamu"},
        {"DeletedLineWhoseThirdYearIsGone",
         [](BudgetWriteBoxes& t) { t.skipWrites(QStringLiteral("ROZP3R"), QStringLiteral("DELETE"), lastYear("OLD")); },
         [](BudgetWriteBoxes& t, BoxWriteCheck&) { t.saveThreeYears(mode::kDelete); },
         "Záznam medzitým vymazal iný používateľ"},
        {"BulkChangeRefused",
         [](BudgetWriteBoxes& t) {
             t.addLine(t.line);
             t.refuseWrites(QStringLiteral("ROZP3R"), QStringLiteral("UPDATE"));
         },
         [](BudgetWriteBoxes& t, BoxWriteCheck&) { t.bulkChange(analyticsOnly(), false); },
         "Zápis odmietnutý"},
        {"BulkChangeThatTouchedNoLine",
         [](BudgetWriteBoxes& t) {
             t.addLine(t.line);
             t.skipWrites(QStringLiteral("ROZP3R"), QStringLiteral("UPDATE"));
         },
         [](BudgetWriteBoxes& t, BoxWriteCheck&) { t.bulkChange(analyticsOnly(), false); },
         "Výber neobsahuje žiadnu položku, ktorú môžete zmeniť."},
        {"BulkChangeOverTheProgramsLimit",
         [](BudgetWriteBoxes& t) {
             t.addLine(t.line);
             t.setLimit(5, 0, 0, eur("1500"));
         },
         [](BudgetWriteBoxes& t, BoxWriteCheck& boxes) {
             WhenDialogShows<INFOPANEL> panel([&](INFOPANEL& p) {
                 boxes.writeWhileShown(p.text());
                 p.BTNOK();
             });
             BudgetLine f;
             f.ru = eur("2000");
             t.bulkChange(f, true);
         },
         "Rozpočtované:"},
        {"ChangedLimitGoneMeanwhile",
         [](BudgetWriteBoxes& t) { t.skipWrites(QStringLiteral("PR_LIMIT"), QStringLiteral("UPDATE")); },
         [](BudgetWriteBoxes&, BoxWriteCheck&) { EXPECT_FALSE(C_PR_LIMIT().updateLimit({5, 1, 0}, Y, eur("700"))); },
         "Záznam medzitým vymazal iný používateľ"},
        {"RollUpOfLimitsRefusedForTheProgram",
         [](BudgetWriteBoxes& t) {
             t.setLimit(5, 2, 1, eur("8"));
             t.refuseWrites(QStringLiteral("PR_LIMIT"), QStringLiteral("UPDATE"), QStringLiteral("NEW.TYP = '1'"));
         },
         [](BudgetWriteBoxes&, BoxWriteCheck&) { EXPECT_FALSE(C_PR_LIMIT().rollUp(5, Y)); }, "Zápis odmietnutý"},
    };
    return list;
}

FAILED_WRITE_TESTS(BudgetWriteBoxes);

} // namespace
