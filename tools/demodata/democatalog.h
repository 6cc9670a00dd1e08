#pragma once
// The fixed material of the demo town: the Slovak economic and functional
// budget classification items it uses, cost centres, sources, organisations,
// the program structure with goals and indicators, and the phrases texts
// and postings are made of.

#include "countednoun.h"

#include <QString>
#include <QStringList>

#include <random>
#include <vector>

namespace pr::demo {

// Groups of economic items; a node's budget lines are drawn from the items
// of its groups.
enum EkGroup : unsigned {
    GroupStaff = 1u << 0,
    GroupOffice = 1u << 1,
    GroupOperations = 1u << 2,
    GroupVehicles = 1u << 3,
    GroupCapital = 1u << 4,
    GroupTransfers = 1u << 5,
    GroupDebt = 1u << 6,
    GroupCulture = 1u << 7,
    GroupFees = 1u << 8,
    GroupSocial = 1u << 9,
};

struct EkItem {
    const char* pol;      // six digits
    const char* text;
    unsigned groups;
    int minEuro;          // yearly amount of one budget line of a small town
    int maxEuro;
    // The text as a budget line holds it in its 40 characters, where the
    // text itself is longer.
    const char* lineText = nullptr;
};

// code: dotted functional classification "01.1.1" or "09.1.1.1".
struct FkItem {
    const char* code;
    const char* text;
};

struct CodeText {
    const char* code;
    const char* text;
};

struct ElementDef {
    const char* name;
    const char* org;   // organisation code of a budgetary organisation, or ""
};

struct SubprogramDef {
    const char* name;
    const char* fk;            // dotted code, one of fkItems()
    const char* hs;            // nullptr: the program's cost centre
    unsigned groups;
    const char* goal;
    const char* indicator;
    CountedNoun unit;          // what the plan value counts
    int plan;
    std::vector<ElementDef> elements;
    // For the elements: %1 is the element's name.
    const char* elementGoal = nullptr;
    const char* elementIndicator = nullptr;
    CountedNoun elementUnit{};
    int elementPlan = 0;
};

struct ProgramDef {
    const char* name;
    const char* hs;
    const char* intent;        // zámer programu
    const char* responsible;   // zodpovedný
    std::vector<SubprogramDef> subprograms;
};

const std::vector<EkItem>& ekItems();
const std::vector<FkItem>& fkItems();
const std::vector<CodeText>& costCentres();
const std::vector<CodeText>& sources();   // four-character codes, blank-padded
const QStringList& orgCodes();
const std::vector<ProgramDef>& townPrograms();

// Parts of the town the large variant adds elements for.
const QStringList& districts();

// Phrase pools.
const QStringList& commentSentences();
const QStringList& budgetCommentSentences();
const QStringList& monitorCommentSentences();
const QStringList& fulfilmentCommentSentences();

// The three parts of a dotted functional code: OD (2), SK, TR, PT (one
// character each; PT empty when the code has three parts).
struct FkParts {
    QString od, sk, tr, pt;
};
FkParts splitFk(const char* dotted);

// A posting text for an economic item in a month.
QString postingText(const QString& pol, int month, int year, std::mt19937& rng);
// Document kind of a posting of that item: "FA", "BV", "PD", "ID".
QString documentKind(const QString& pol, std::mt19937& rng);

} // namespace pr::demo
