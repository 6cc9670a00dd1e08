#pragma once
// The integrity report: budget lines of the working year checked against
// the program structure, and the postings against the budget lines. Up to
// four sections, each only when it found something:
//  1. lines assigned only to a program,
//  2. lines assigned to a subprogram that has elements,
//  3. expenditure lines whose node code is no node of the structure,
//  4. postings that match no budget line under the list condition.
// Lines end with CR LF; the file is written in code page 1250, one file
// per signed-on user.

#include "structure/budgetcondition.h"

#include <QString>

#include <optional>

class QWidget;

namespace pr::budget {

// The report's text for the lines of `table` under `condition` (the list
// condition without ORDER BY); nullopt when a read failed (shown).
// Postings are compared up to E_ZADAJDATUMCERPANIA(); a user who is not an
// administrator sees only postings of the user's nodes.
std::optional<QString> integrityReportText(const QString& table, const pr::core::SqlCondition& condition,
                                           QWidget* owner = nullptr);

// "c:\pr_kontrint_<user>.txt" of the signed-on user, the user name reduced
// to letters, digits and "_" (with a checksum when that changed it).
QString integrityReportWindowsPath();

} // namespace pr::budget
