#include "core/schema/reporttemplatefiles.h"

#include "platform/files/paths.h"
#include "resources/reporttemplates.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace pr::core {

bool installReportTemplates(const QString& startAdresar, QString* error)
{
    for (const QString& name : pr::resources::reportTemplateNames()) {
        const QString target = pr::files::joinPath(startAdresar, QStringLiteral("pr/VzoryZostav/") + name);
        if (target.isEmpty() || QFileInfo::exists(target))
            continue;
        QSaveFile file(target);
        const bool written = QDir().mkpath(QFileInfo(target).absolutePath()) && file.open(QIODevice::WriteOnly)
            && file.write(pr::resources::reportTemplate(name)) >= 0 && file.commit();
        if (!written) {
            if (error)
                *error = QStringLiteral("Vzor zostavy %1 sa nepodarilo zapísať.").arg(target);
            return false;
        }
    }
    return true;
}

} // namespace pr::core
