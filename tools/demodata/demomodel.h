#pragma once
// The demo town in memory before anything is written: its nodes and the
// keys of its budget lines with their amounts over the years. Writing the
// tables from one model keeps limits, budget lines and postings consistent.

#include "democatalog.h"
#include "democontext.h"

#include <QString>

#include <array>
#include <vector>

namespace pr::demo {

struct DemoNode {
    int kod1 = 0;
    int kod2 = 0;
    int kod3 = 0;
    QString name;
    int typ = 1;                       // 1 program, 2 subprogram, 3 element
    const ProgramDef* program = nullptr;
    const SubprogramDef* subprogram = nullptr;   // nullptr on a program
    QString hs;                        // four characters
    QString org;                       // budgetary organisation of an element, or ""
    bool leaf = false;
    // Goal and indicator of subprograms and elements (empty on programs).
    QString goal;
    QString indicator;
    CountedNoun unit{};                // what the indicator counts
    int plan = 0;

    QString code() const { return nodeCode(kod1, kod2, kod3); }
    // A percentage is a level, at most the whole; counts add up.
    bool percent() const { return unit.many && qstrcmp(unit.many, "%") == 0; }
};

// Years a budget key carries amounts for, relative to the working year.
inline constexpr int kFirstYearOffset = -2;
inline constexpr int kYearSpan = 6;   // y-2 .. y+3

struct BudgetKey {
    int node = 0;                      // index into DemoModel::nodes
    int ek = 0;                        // index into ekItems()
    FkParts fk;
    QString source;                    // four characters
    QString popis;
    std::array<qint64, kYearSpan> cents{};   // approved amount per year, 0 = no line that year

    // The regular budget of the previous [0] and the working year [1]: a
    // later version of the line from changedOn on (invalid date: none).
    std::array<QDate, 2> changedOn{};
    std::array<qint64, 2> changedCents{};
    // The concept budget's current amount RU of the working year where it
    // differs from the approved RS (0: the same).
    qint64 revisedCents = 0;
    // The working year's concept line has a later dated version from this
    // day on (invalid date: none).
    QDate conceptVersionOn;
    // What was drawn in the previous [0] and the working year [1]: postings,
    // or CERP_RS on the lines of a budgetary organisation.
    std::array<qint64, 2> drawnCents{};

    // 0 for a year outside the span: the town has no line there.
    qint64 amount(int yearOffset) const
    {
        const int i = yearOffset - kFirstYearOffset;
        return i >= 0 && i < kYearSpan ? cents[static_cast<std::size_t>(i)] : 0;
    }
    void setAmount(int yearOffset, qint64 value)
    {
        cents[static_cast<std::size_t>(yearOffset - kFirstYearOffset)] = value;
    }
    // The amount in force at the end: the later version where there is one.
    qint64 finalRegular(int index) const
    {
        const auto i = static_cast<std::size_t>(index);
        return changedOn[i].isValid() ? changedCents[i] : amount(index - 1);
    }
    qint64 currentConcept() const { return revisedCents != 0 ? revisedCents : amount(0); }
};

struct DemoModel {
    std::vector<DemoNode> nodes;
    std::vector<BudgetKey> lines;
};

DemoModel buildModel(DemoContext& ctx);

// OD(2)+SK+TR+PT+EK(6)+analytics(6)+source(4)+node code(7)+HS(4), each
// left-justified to its width, then three blanks and the organisation.
QString sortKey(const BudgetKey& line, const DemoNode& node);

// "B", "K" or "F" by the first digit of the economic item.
QString expenditureKind(const QString& pol);

} // namespace pr::demo
