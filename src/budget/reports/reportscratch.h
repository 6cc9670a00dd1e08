#pragma once
// The report scratch table genrpt.dbf: written per user in the user's own
// folder under c:\tlac, so two users never overwrite each other's report.

#include <QString>

namespace pr::budget {

// <c:\tlac mapped>/<login name>, created when missing; empty when it
// cannot be made.
QString reportScratchFolder();
// The scratch table's file in that folder.
QString reportScratchTable();

} // namespace pr::budget
