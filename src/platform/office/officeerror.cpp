/*
 * Turns an OfficeError into the Slovak sentence a message box shows: one template per kind, filled
 * with the file, the bookmark or the bracketed detail.
 */
#include "platform/office/officeerror.h"

namespace pr::office {

QString OfficeError::text() const
{
    // A non-empty detail becomes " (detail)" placed just before the closing full stop; an empty
    // one adds nothing, so the sentence ends plainly.
    const QString reason = detail.isEmpty() ? QString() : QStringLiteral(" (") + detail + QStringLiteral(")");
    switch (kind) {
    case Kind::None:
        return {};
    case Kind::OpenFailed:
        return QStringLiteral("Súbor %1 nie je možné otvoriť%2.").arg(file, reason);
    case Kind::NotDocx:
        return QStringLiteral("Súbor %1 nie je dokument vo formáte .DOCX%2.").arg(file, reason);
    case Kind::BadXml:
        return QStringLiteral("Súbor %1 je poškodený%2.").arg(file, reason);
    case Kind::MissingBookmark:
        return QStringLiteral("Šablóna %1 nemá záložku %2.").arg(file, bookmark);
    case Kind::NotInTable:
        return QStringLiteral("Šablóna %1: záložka %2 nestojí v tabuľke.").arg(file, bookmark);
    case Kind::PastTableEnd:
        return QStringLiteral("Šablóna %1: tabuľke pri záložke %2 chýba bunka.").arg(file, bookmark);
    case Kind::MissingCaption:
        return QStringLiteral("Šablóna %1: pred blokom záložky %2 nie je nadpis.").arg(file, bookmark);
    case Kind::SaveFailed:
        return QStringLiteral("Dokument %1 nie je možné uložiť%2.").arg(file, reason);
    // A refusal carries its whole message in detail, so it is returned as it stands, without the
    // file or any template.
    case Kind::Refused:
        return detail;
    }
    return {};
}

} // namespace pr::office
