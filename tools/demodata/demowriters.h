#pragma once
// The parts of the demo database, each written from the model through the
// shared context. They stop at the context's first error.

#include "democontext.h"
#include "demomodel.h"

namespace pr::demo {

// Users and their rights, employees, access to nodes, the organisation and
// the parameters.
void writeAdministration(DemoContext& ctx, const DemoModel& model);
// skladbae, skladbaf, stred, zdroj, org for the years around the working year.
void writeCodeLists(DemoContext& ctx);
// PR_PROGRAM with the parallel PR_LIMIT rows and the year totals; returns
// the nodes written for the working year.
int writeStructure(DemoContext& ctx, const DemoModel& model);
// Node texts, goals, indicators, monitoring values and monthly comments.
void writeTexts(DemoContext& ctx, const DemoModel& model);
// ROZP3R and ROZP2004; returns the lines of the working year's ROZP3R.
int writeBudget(DemoContext& ctx, const DemoModel& model);
// trans_ro of the previous and the working year; returns the postings of
// the working year.
int writePostings(DemoContext& ctx, const DemoModel& model);
// The print library's rows of both budget tables.
void writePrintLibrary(DemoContext& ctx);

} // namespace pr::demo
