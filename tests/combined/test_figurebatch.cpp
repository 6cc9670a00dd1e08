// The figures of many nodes from the shared reads of a budget batch and a
// drawing batch against the same figures call by call: every figure of every
// node, with the selection moving from node to node as a branch of documents
// moves it, standing on the branch's root, or standing on one subprogram
// while nodes outside it are asked, under several settings of the budget
// list condition.

#include "combinedfixture.h"

#include "combined/budgetfigures.h"
#include "combined/budgetsums.h"
#include "combined/figuretext.h"
#include "combined/nodedrawing.h"
#include "core/db/sqltrace.h"

#include <functional>

using namespace pr::combined;
using pr::core::aUserInfo;
using pr::text::Money;

namespace {

struct Node {
    int k1, k2, k3;
};

// The town's nodes, a node without lines and one that does not exist.
const Node kNodes[] = {{5, 0, 0}, {5, 1, 0}, {5, 1, 1}, {5, 1, 2}, {5, 2, 0},
                       {6, 0, 0}, {6, 1, 0}, {6, 1, 1}, {6, 2, 0}, {9, 0, 0}};

enum class Selection {
    EachNode,    // a branch of documents: every node selected in turn
    Root,        // the combined text of all programs
    Subprogram,  // 5.1 selected while every node is asked
};

class FigureBatches : public CombinedDb {
protected:
    void SetUp() override
    {
        CombinedDb::SetUp();
        buildBudgetTown();
        setParameter(QStringLiteral("PR_ROZP_MENO_2024"), QStringLiteral("RIADNY"));
        setParameter(QStringLiteral("PR_ROZP_MENO_2025"), QStringLiteral("KONCEPT"));
        addNode(6, 1, 0, Y, QStringLiteral("Školy"));
        addNode(6, 1, 1, Y, QStringLiteral("Kuchyne"));
        addNode(6, 2, 0, Y, QStringLiteral("Škôlky"));
        addBudgetLine({.kod1 = 6, .kod2 = 1, .druh = "K", .pol = "717001", .ru = "40.00"});
        addBudgetLine({.kod1 = 6, .kod2 = 1, .kod3 = 1, .druh = "B", .ru = "12.34"});
        addBudgetLine({.kod1 = 6, .kod2 = 2, .druh = "B", .ru = "8.00", .hs = "05"});
        // Dated versions of one line: as of 31 March the February one is in force.
        addBudgetLine({.kod1 = 6, .kod2 = 1, .kod3 = 1, .druh = "B", .pol = "637004", .ru = "1.00",
                       .datUcin = QStringLiteral("01/01/2024"), .akt = ""});
        addBudgetLine({.kod1 = 6, .kod2 = 1, .kod3 = 1, .druh = "B", .pol = "637004", .ru = "2.00",
                       .datUcin = QStringLiteral("01/02/2024"), .akt = ""});
        addBudgetLine({.kod1 = 6, .kod2 = 1, .kod3 = 1, .druh = "B", .pol = "637004", .ru = "4.00",
                       .datUcin = QStringLiteral("01/05/2024"), .akt = "A"});
        // Organisation lines on the subprogram and the element.
        addBudgetLine({.kod1 = 6, .kod2 = 1, .druh = "K", .pol = "717001", .ru = "3.00", .cerpRs = "2.50",
                       .org = QStringLiteral("31"), .datUcin = QStringLiteral("15/03/2024"), .hs = "06"});
        addBudgetLine({.kod1 = 6, .kod2 = 1, .kod3 = 1, .druh = "B", .ru = "0.66", .cerpRs = "1.50",
                       .org = QStringLiteral("31"), .datUcin = QStringLiteral("02/02/2024"), .hs = "07"});
        // The concept of the next year on every level; a line of the regular
        // budget of that year, which its parameter does not name.
        for (const Node& n : {Node{5, 0, 0}, Node{5, 1, 0}, Node{5, 1, 1}, Node{5, 2, 0}, Node{6, 1, 1}})
            addBudgetLine({.kod1 = n.k1, .kod2 = n.k2, .kod3 = n.k3, .druh = n.k3 ? "K" : "B", .pol = "717001",
                           .ru = "11.00", .table = "ROZP3R", .rok = Y + 1});
        addBudgetLine({.kod1 = 5, .kod2 = 1, .kod3 = 1, .ru = "500.00", .rok = Y + 1});
        addPosting({.kod1 = 6, .kod2 = 1, .kod3 = 1, .suma = "7.25"});
        addPosting({.kod1 = 6, .kod2 = 2, .suma = "0.50", .ek = QStringLiteral("821005")});
    }

    void select(const Node& n)
    {
        aUserInfo().DEF_KOD1 = n.k1;
        aUserInfo().DEF_KOD2 = n.k2;
        aUserInfo().DEF_KOD3 = n.k3;
    }

    // Every figure of a node, one entry a figure.
    static QStringList figuresOf(const Node& n)
    {
        const QString node = QStringLiteral("%1.%2.%3 ").arg(n.k1).arg(n.k2).arg(n.k3);
        QStringList out;
        for (const SecondColumn second : {SecondColumn::Drawing, SecondColumn::Crowns}) {
            const BudgetTable t = VRATROZPOCETTEXT(n.k1, n.k2, n.k3, Y, 3, second);
            out << node + QStringLiteral("table %1").arg(int(t.status));
            for (const BudgetRow& r : t.rows)
                out << node
                        + QStringList{r.code, r.description, r.budgetText, r.secondText, r.budget.toPlain(),
                                      r.second.toPlain(), r.secondShown.toPlain()}
                              .join(u'|');
        }
        for (int year = Y; year <= Y + 2; ++year)
            for (const QString& kind : {QStringLiteral("B"), QStringLiteral("K"), QStringLiteral("F"), QString()}) {
                const auto budget = budgetOfYear(QString::number(year), n.k1, n.k2, n.k3, kind);
                out << node + QStringLiteral("%1 %2 ").arg(year).arg(kind)
                        + (budget ? budget->toPlain() : QStringLiteral("failed"));
            }
        for (const DrawingScope scope : {DrawingScope::Subtree, DrawingScope::OwnLines})
            for (const QString& kind : {QStringLiteral("B"), QStringLiteral("K"), QStringLiteral("F"), QString()}) {
                const auto drawing = VRATSUMCERPANIE(n.k1, n.k2, n.k3, Y, 3, kind, scope);
                out << node + QStringLiteral("drawing %1 %2 ").arg(int(scope)).arg(kind)
                        + (drawing ? drawing->toPlain() : QStringLiteral("failed"));
            }
        return out;
    }

    QStringList allFigures(Selection selection)
    {
        QStringList out;
        select(selection == Selection::Subprogram ? Node{5, 1, 0} : Node{0, 0, 0});
        for (const Node& n : kNodes) {
            if (selection == Selection::EachNode)
                select(n);
            out << figuresOf(n);
        }
        return out;
    }

    QStringList batchedFigures(Selection selection)
    {
        BudgetBatch budget;
        DrawingBatch drawing;
        return allFigures(selection);
    }

    // The statements traced while `work` runs, with their values.
    QStringList traced(const std::function<void()>& work)
    {
        for (int i = 0; i < 2000; ++i)
            prompts.answer(pr::ui::IDYES);
        pr::core::lSqlMonitor() = true;
        work();
        pr::core::lSqlMonitor() = false;
        const QStringList texts = prompts.texts();
        prompts.clear();
        return texts;
    }

    // The statements traced while `work` runs that contain `part`.
    int tracedReads(const QString& part, const std::function<void()>& work)
    {
        return int(traced(work).filter(part).size());
    }
};

TEST_F(FigureBatches, BatchedFiguresAreThoseReadCallByCall)
{
    const struct {
        const char* name;
        std::function<void()> set;
        const char* budget611;   // 6.1.1 in the working year, every kind: the case is not void
    } cases[] = {
        {"administrator, current versions", [] {}, "17.00"},
        {"past budget date", [] { aUserInfo().DEF_DATUM_ROZPOCTU = QDate(Y, 3, 31); }, "15.00"},
        {"user with nodes",
         [] {
             aUserInfo().DEF_PRIVILEG = false;
             pr::core::cUserProgramList() = {nodeCode(5, 1, 1), nodeCode(5, 2, 0), nodeCode(6, 1, 1)};
         },
         "17.00"},
        {"organisation lines only", [] { aUserInfo().DEF_IBA_ORG = true; }, "0.66"},
        {"without organisation lines", [] { aUserInfo().DEF_BEZ_ORG = true; }, "16.34"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.set();
        for (const Selection selection : {Selection::EachNode, Selection::Root, Selection::Subprogram}) {
            const QStringList single = allFigures(selection);
            EXPECT_EQ(batchedFigures(selection), single) << int(selection);
        }
        select({6, 1, 1});
        EXPECT_EQ(budgetOfYear(QString::number(Y), 6, 1, 1, QString()), Money::parse(QString::fromLatin1(c.budget611)));
        EXPECT_TRUE(prompts.shown().isEmpty()) << prompts.texts().join(u'\n').toStdString();
        aUserInfo().DEF_DATUM_ROZPOCTU = QDate(Y, 12, 31);
        aUserInfo().DEF_PRIVILEG = true;
        aUserInfo().DEF_IBA_ORG = false;
        aUserInfo().DEF_BEZ_ORG = false;
    }
}

TEST_F(FigureBatches, OneReadAProgramAndYear)
{
    const auto everyNode = [this] {
        for (const Node& n : kNodes) {
            select(n);
            figuresOf(n);
        }
    };
    // Call by call: a read a figure, ten a node.
    EXPECT_EQ(tracedReads(QStringLiteral("sum(ru)"), everyNode), 100);
    // Batched: programs 5, 6 and 9 in the regular budget of the working year
    // and in the concept of the next; the year after has no budget.
    EXPECT_EQ(tracedReads(QStringLiteral("sum(ru)"), [&] {
                  BudgetBatch batch;
                  everyNode();
                  // A batch inside another reads nothing again.
                  BudgetBatch inner;
                  everyNode();
              }),
              6);
    // The drawing: the postings and the organisation lines once a program.
    EXPECT_EQ(tracedReads(QStringLiteral("sum(SUMAro)"), [&] {
                  DrawingBatch batch;
                  everyNode();
              }),
              3);
    EXPECT_EQ(tracedReads(QStringLiteral("sum(CERP_RS)"), [&] {
                  DrawingBatch batch;
                  everyNode();
              }),
              3);
}

TEST_F(FigureBatches, ACommandAboutOneNodeReadsThatNodesRowsOnlyAndTheSameFigures)
{
    // A sibling of 6.1.1 and the lines and postings of it, which its reads
    // must leave out.
    addNode(6, 1, 2, Y, QStringLiteral("Jedálne"));
    addBudgetLine({.kod1 = 6, .kod2 = 1, .kod3 = 2, .druh = "B", .ru = "70.00"});
    addPosting({.kod1 = 6, .kod2 = 1, .kod3 = 2, .suma = "9.00"});
    // Every node of the town (one that does not exist is no command's) and
    // the range of codes its subtree holds.
    const struct {
        Node node;
        const char* from;
        const char* to;
    } nodes[] = {{{5, 0, 0}, "  5", "  6"},         {{5, 1, 0}, "  5 1", "  5 2"},
                 {{5, 1, 1}, "  5 1 1", "  5 1 2"}, {{5, 1, 2}, "  5 1 2", "  5 1 3"},
                 {{5, 2, 0}, "  5 2", "  5 3"},     {{6, 0, 0}, "  6", "  7"},
                 {{6, 1, 0}, "  6 1", "  6 2"},     {{6, 1, 1}, "  6 1 1", "  6 1 2"},
                 {{6, 2, 0}, "  6 2", "  6 3"}};
    for (const auto& node : nodes) {
        const Node& n = node.node;
        SCOPED_TRACE(QStringLiteral("%1.%2.%3").arg(n.k1).arg(n.k2).arg(n.k3).toStdString());
        select(n);
        const QStringList single = figuresOf(n);
        QStringList batched;
        const QStringList statements = traced([&] {
            BudgetBatch budget;
            DrawingBatch drawing;
            batched = figuresOf(n);
        });
        EXPECT_EQ(batched, single);
        // Every read of budget lines, organisation lines and postings goes
        // in through the node's own range of codes.
        int reads = 0;
        for (const QString& sql : statements) {
            const bool postings = sql.contains(u"sum(SUMAro)");
            if (!postings && !sql.contains(u"sum(ru)") && !sql.contains(u"sum(CERP_RS)"))
                continue;
            ++reads;
            const QString column = postings ? QStringLiteral("PROGro") : QStringLiteral("kodeu");
            const QString from = QStringLiteral("%1>='%2'").arg(column, QLatin1String(node.from));
            const QString to = QStringLiteral("%1<'%2'").arg(column, QLatin1String(node.to));
            EXPECT_TRUE(sql.contains(from, Qt::CaseInsensitive)) << sql.toStdString();
            EXPECT_TRUE(sql.contains(to, Qt::CaseInsensitive)) << sql.toStdString();
        }
        // The regular budget of the working year, the concept of the next,
        // the postings and the organisation lines: one read each.
        EXPECT_EQ(reads, 4);
    }
    EXPECT_TRUE(prompts.shown().isEmpty()) << prompts.texts().join(u'\n').toStdString();
}

TEST_F(FigureBatches, ABranchFromASubprogramReadsThatSubprogramOnce)
{
    addNode(6, 1, 2, Y, QStringLiteral("Jedálne"));
    addPosting({.kod1 = 6, .kod2 = 1, .kod3 = 2, .suma = "9.00"});
    const Node branch[] = {{6, 1, 0}, {6, 1, 1}, {6, 1, 2}};
    QStringList single;
    for (const Node& n : branch) {
        select(n);
        single << figuresOf(n);
    }
    // As a branch of documents runs: opened on its root, then node by node.
    select(branch[0]);
    QStringList batched;
    const QStringList statements = traced([&] {
        BudgetBatch budget;
        DrawingBatch drawing;
        for (const Node& n : branch) {
            select(n);
            batched << figuresOf(n);
        }
    });
    EXPECT_EQ(batched, single);
    EXPECT_EQ(statements.filter(QStringLiteral("PROGro>='  6 1'")).size(), 1) << statements.join(u'\n').toStdString();
    EXPECT_EQ(statements.filter(QStringLiteral("sum(SUMAro)")).size(), 1);
}

TEST_F(FigureBatches, TheDrawingSumsReadTheIndexOfThePostingsAlone)
{
    select({5, 1, 1});
    const QStringList statements = traced([&] {
        VRATSUMCERPANIE(5, 1, 1, Y, 3, QStringLiteral("B"), DrawingScope::OwnLines);
        DrawingBatch batch;
        VRATSUMCERPANIE(5, 1, 1, Y, 3);
    }).filter(QStringLiteral("sum(SUMAro)"));
    ASSERT_EQ(statements.size(), 2);
    for (const QString& sql : statements) {
        pr::sql::SqlSelect plan(conn.get(), QStringLiteral("EXPLAIN QUERY PLAN ") + sql);
        ASSERT_TRUE(plan.execute()) << plan.statusDescription().toStdString();
        QStringList steps;
        for (plan.goTop(); !plan.eof(); plan.skip())
            steps << plan.text(u"detail");
        EXPECT_EQ(steps.filter(QStringLiteral("USING COVERING INDEX trans_ro%1__PROGRO_CERPANIE").arg(Y)).size(), 1)
            << steps.join(u'\n').toStdString() << "\n" << sql.toStdString();
    }
}

TEST_F(FigureBatches, AFailedReadIsToldOnceAndFailsEveryNodeOfItsProgram)
{
    exec(QStringLiteral("ALTER TABLE ROZP2004 RENAME COLUMN RU TO RU_X"));
    commit();
    {
        BudgetBatch batch;
        for (const Node& n : {Node{5, 0, 0}, Node{5, 1, 0}, Node{5, 1, 1}}) {
            select(n);
            EXPECT_EQ(VRATROZPOCETTEXT(n.k1, n.k2, n.k3, Y, 3, SecondColumn::Crowns).status,
                      BudgetTable::Status::Failed);
            EXPECT_EQ(budgetOfYear(QString::number(Y), n.k1, n.k2, n.k3, QString()), std::nullopt);
            // The concept of the next year is another table.
            EXPECT_TRUE(budgetOfYear(QString::number(Y + 1), n.k1, n.k2, n.k3, QString()).has_value());
        }
    }
    EXPECT_EQ(prompts.shown().size(), 1);
}

} // namespace
