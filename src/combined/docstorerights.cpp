/*
 * Turns the user's flags into an enabled state for each document-page button, keyed by object
 * name. Opening working documents is always allowed.
 */
#include "combined/docstorerights.h"

namespace pr::combined {

DocStoreButtons docStoreRights(const DocStoreRightsInput& in)
{
    const bool finals = in.administrator || in.docspoj;
    // Read-only blocks changes even for an administrator.
    const bool files = !in.readOnly && (in.administrator || in.seesWholeProgram);
    // For example, a DOCSPOJ user who sees the whole program in a locked year gets every final and
    // archive action but no working-document change.
    const bool working = files && (in.administrator || !in.yearLocked);
    return {
        {QStringLiteral("BTN_OTVOR_PRACOVNY"), true},
        {QStringLiteral("BTN_ZRUSIT_PRACOVNY"), working},
        {QStringLiteral("BTN_PREMENOVAT_PRACOVNY"), working},
        {QStringLiteral("BTN_PRESUN_FIN__PRACOVNY"), working && finals},
        {QStringLiteral("BTN_OTVOR_FIN"), finals},
        {QStringLiteral("BTN_SPOJ_FIN"), finals && files},
        {QStringLiteral("BTN_PRESUN_ARCH"), finals && files},
        {QStringLiteral("BTN_PREMENOVAT_FIN"), finals && files},
        {QStringLiteral("BTN_ZRUSIT_FIN"), finals && files},
        {QStringLiteral("BTN_OTVOR_ARCH"), finals},
        {QStringLiteral("BTN_PREMENOVAT_ARCH"), finals && files},
        {QStringLiteral("BTN_ZRUSIT_ARCH"), finals && files},
    };
}

} // namespace pr::combined
