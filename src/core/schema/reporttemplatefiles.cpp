/*
 * Copies each shipped report template that is missing from pr/VzoryZostav under the start
 * directory, and turns a failed write into a Slovak message naming the template that could not be
 * written.
 */
#include "core/schema/reporttemplatefiles.h"

#include "platform/files/paths.h"
#include "platform/files/shippedfiles.h"
#include "resources/reporttemplates.h"

namespace pr::core {

bool installReportTemplates(const QString& startAdresar, QString* error)
{
    QString failed;
    if (pr::files::installMissingFiles(pr::files::joinPath(startAdresar, u"pr/VzoryZostav"),
                                       pr::resources::reportTemplateNames(), &pr::resources::reportTemplate,
                                       nullptr, &failed))
        return true;
    if (error)
        *error = QStringLiteral("Vzor zostavy %1 sa nepodarilo zapísať.").arg(failed);
    return false;
}

} // namespace pr::core
