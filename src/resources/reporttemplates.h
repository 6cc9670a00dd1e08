#pragma once
// The report templates the program ships, kept in the resources and
// installed into the template folder where they are missing.

#include <QString>
#include <QStringList>

namespace pr::resources {

// Paths of the shipped templates below the template folder, with "/"
// ("rozp3r/tab_progr1.rpt", "rozpocet_ro.rpt").
QStringList reportTemplateNames();
// The content of one of them; empty for an unknown name.
QByteArray reportTemplate(const QString& name);

} // namespace pr::resources
