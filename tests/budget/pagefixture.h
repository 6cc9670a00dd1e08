#pragma once
// The budget page on the real widgets over a small town: program 5 with
// subprogram 5.1 (elements 5.1.2 and 5.1.3) and subprogram 5.2, lines of
// both budget kinds, and a scripted record dialog that records how it was
// opened and answers from a queue.

#include "budgetfixture.h"

#include "budget/data/budgetrow.h"
#include "budget/page/w_rozpocet.h"
#include "platform/grid/grid.h"

#include <QQueue>
#include <QTest>

#include <memory>

struct RecordCall {
    QString operation;
    qint64 lineId;
    bool operator==(const RecordCall&) const = default;
};

class BudgetPage : public BudgetDb {
protected:
    void SetUp() override
    {
        BudgetDb::SetUp();
        if (HasFatalFailure())
            return;
        addNodes({{5, 0, 0}, {5, 1, 0}, {5, 1, 2}, {5, 1, 3}, {5, 2, 0}});
        addCodes();
        lines << addLine({.kod3 = 2, .popis = QStringLiteral("A")}) << addLine({.kod3 = 2, .popis = QStringLiteral("B")})
              << addLine({.kod3 = 3, .popis = QStringLiteral("C")}) << addLine({.kod2 = 2, .popis = QStringLiteral("D")});
        regularLine = addLine({}, QStringLiteral("ROZP2004"));
        commit();
        open();
    }
    void TearDown() override
    {
        page.reset();
        BudgetDb::TearDown();
    }

    void open()
    {
        page = std::make_unique<pr::budget::W_ROZPOCET>();
        page->resize(1000, 600);
        page->setRecordOpener([this](pr::budget::W_ROZPOCET& p, qint64 id) {
            calls << RecordCall{p.E_DRUHOPERACIE(), id};
            if (onOpen)
                onOpen();
            return answers.isEmpty() ? pr::budget::RecordAnswer::NothingToReload : answers.dequeue();
        });
        page->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(page.get()));
    }

    // The page fill as the start window sends it.
    bool fill(int k1 = 0, int k2 = 0, int k3 = 0)
    {
        select(k1, k2, k3);
        return page->NAPLNDATALISTWIEW(QVariant(), QStringLiteral("StartWindow"));
    }

    pr::grid::Grid& grid() { return *page->BBROWSER1(); }
    int current() { return grid().SELECTIONFIRSTROW(); }
    qint64 currentLine()
    {
        const int row = page->selectedRow();
        return row ? pr::budget::aBudgetRows()[std::size_t(row - 1)].POCC : -1;
    }
    // The row of a budget line.
    int rowOf(qint64 id)
    {
        const auto& rows = pr::budget::aBudgetRows();
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (rows[i].isItem() && rows[i].POCC == id)
                return int(i) + 1;
        return 0;
    }

    std::unique_ptr<pr::budget::W_ROZPOCET> page;
    QList<qint64> lines;
    qint64 regularLine = 0;
    QList<RecordCall> calls;
    QQueue<qint64> answers;
    std::function<void()> onOpen;
};
