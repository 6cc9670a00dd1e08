/*
 * Installs into the application a translator that answers Qt's standard button texts from a fixed
 * Slovak table. Every other text goes to the system's Slovak qtbase catalogue, when one loads.
 */
#include "platform/ui/qttexts.h"

#include <QCoreApplication>
#include <QHash>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace pr::ui {

namespace {

// The texts of the standard dialog buttons (the print dialog's "Cancel",
// say), which the system's Slovak translation of Qt lacks.
class StandardButtonTexts : public QTranslator {
public:
    using QTranslator::QTranslator;

    // Reports content even when no catalogue loaded, since the button table always has texts.
    bool isEmpty() const override { return false; }

    QString translate(const char* context, const char* sourceText, const char* disambiguation, int n) const override
    {
        // Only the context of Qt's standard button texts is looked up in the table.
        if (qstrcmp(context, "QPlatformTheme") == 0) {
            static const QHash<QByteArray, QString> texts = {
                {"OK", QStringLiteral("OK")},
                {"Save", QStringLiteral("Uložiť")},
                {"Save All", QStringLiteral("Uložiť všetko")},
                {"Open", QStringLiteral("Otvoriť")},
                {"&Yes", QStringLiteral("&Áno")},
                {"Yes to &All", QStringLiteral("Áno pre &všetky")},
                {"&No", QStringLiteral("&Nie")},
                {"N&o to All", QStringLiteral("Ni&e pre všetky")},
                {"Abort", QStringLiteral("Prerušiť")},
                {"Retry", QStringLiteral("Opakovať")},
                {"Ignore", QStringLiteral("Ignorovať")},
                {"Close", QStringLiteral("Zavrieť")},
                {"Cancel", QStringLiteral("Zrušiť")},
                {"Discard", QStringLiteral("Zahodiť")},
                {"Help", QStringLiteral("Pomocník")},
                {"Apply", QStringLiteral("Použiť")},
                {"Reset", QStringLiteral("Obnoviť")},
                {"Restore Defaults", QStringLiteral("Obnoviť predvolené")},
            };
            // Keys match exactly, mnemonic marks included: "Cancel" gives "Zrušiť" and "&Yes"
            // gives "&Áno", while "Yes" matches nothing.
            const auto it = texts.constFind(QByteArray(sourceText));
            if (it != texts.cend())
                return *it;
        }
        // Anything not in the table falls to the loaded catalogue, which gives an empty string
        // when it has no translation either.
        return QTranslator::translate(context, sourceText, disambiguation, n);
    }
};

} // namespace

QTranslator* installSlovakQtTexts()
{
    // Parented to the application object, which deletes it when the application ends.
    auto* translator = new StandardButtonTexts(QCoreApplication::instance());
    // Without the system's translation the button texts still apply.
    (void)translator->load(QLocale(QLocale::Slovak, QLocale::Slovakia), QStringLiteral("qtbase"), QStringLiteral("_"),
                           QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    // On failure the translator is deleted here and the caller gets nullptr.
    if (!QCoreApplication::installTranslator(translator)) {
        delete translator;
        return nullptr;
    }
    return translator;
}

} // namespace pr::ui
