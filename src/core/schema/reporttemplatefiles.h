#pragma once
// The report templates the program ships, put into the template folder
// <base>\pr\VzoryZostav where a file of that name is missing; a template
// already there (perhaps changed by the customer) is left as it is.

#include <QString>

namespace pr::core {

// Installs the missing templates under `startAdresar` (DEF_START_ADRESAR).
// False with a Slovak message when one could not be written.
bool installReportTemplates(const QString& startAdresar, QString* error = nullptr);

} // namespace pr::core
