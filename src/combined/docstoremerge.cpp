/*
 * Builds the merged document. It finds the .docx merge template in the template folder in any
 * letter case and refuses when it is missing, naming a .doc template if only that exists. It also
 * refuses when no names were given. It asks for confirmation, once more when the merged file
 * already exists, and then joins the .docx final documents under a wait notice. Finally it lists
 * each document left out, for old format or as refused by the merge, and opens the result.
 */
#include "combined/docstoremerge.h"

#include "combined/docstorefiles.h"
#include "combined/docstorenames.h"
#include "core/messages/messages.h"
#include "core/shell/infoznam.h"
#include "platform/office/docxmerge.h"
#include "platform/ui/promptservice.h"

#include <QDir>
#include <QFileInfo>

namespace pr::combined {

namespace {

const QString kCaption = QStringLiteral("Spojený dokument");

// The file of that name in `folder` in any letter case; empty when none.
QString findIgnoringCase(const QString& folder, const QString& name)
{
    // Hidden files are included, and the first match in listing order is taken.
    const QString found = sameNameIgnoringCase(QDir(folder).entryList(QDir::Files | QDir::Hidden), name);
    return found.isEmpty() ? QString() : folder + found;
}

} // namespace

bool buildMergedDocument(const MergeRequest& request, QWidget* owner, pr::core::WordReference& oword)
{
    const QString templates = request.folders.templates();
    const QString base = findIgnoringCase(templates, QStringLiteral("SpojenyDokument.docx"));
    if (base.isEmpty()) {
        const QString old = findIgnoringCase(templates, QStringLiteral("SpojenyDokument.doc"));
        if (!old.isEmpty())
            pr::ui::informationBox(kCaption, QStringLiteral("Šablóna %1 je v starom formáte .DOC, ktorý tento program "
                                                            "nevie spájať. Spojený dokument potrebuje šablónu "
                                                            "SpojenyDokument.DOCX.")
                                                 .arg(old));
        else
            pr::ui::informationBox(QStringLiteral("Otvorenie súboru"),
                                   QStringLiteral("Súbor %1SpojenyDokument.DOCX neexistuje, operácia bude ukončená.")
                                       .arg(templates));
        return false;
    }
    if (request.names.isEmpty()) {
        pr::ui::informationBox(kCaption, QStringLiteral("Medzi finálnymi dokumentmi nie je žiadny dokument programu "
                                                        "na spojenie."));
        return false;
    }
    const QString finalFolder = request.folders.folder(DocumentList::Final);
    const QString name = mergedDocumentName(request.user);
    const QString existing = findIgnoringCase(finalFolder, name);
    // Any answer other than ANO ends here, and nothing is written.
    if (!existing.isEmpty()
        && pr::core::POTVRDOK(QStringLiteral("Vytvorenie dokumentu"),
                              QStringLiteral("Dokument - %1 už existuje, chcete ho opakovane vytvoriť ?")
                                  .arg(QFileInfo(existing).fileName()))
               != QLatin1String("ANO"))
        return false;
    if (pr::core::POTVRDOK(kCaption, QStringLiteral("Skutočne chcete vytvoriť spojený dokument ?"))
        != QLatin1String("ANO"))
        return false;

    // The old binary format cannot be joined; it is named among those left out.
    QStringList documents;
    QStringList leftOut;
    for (const QString& document : request.names) {
        if (document.endsWith(QLatin1String(".doc"), Qt::CaseInsensitive))
            leftOut << QStringLiteral("%1 – starý formát .DOC").arg(document);
        else
            documents << finalFolder + document;
    }
    // An existing file is written over under its own letter case, so no second file that differs
    // only in case appears in the final folder.
    const QString target = existing.isEmpty() ? finalFolder + name : existing;
    pr::office::MergeReport report;
    {
        pr::core::WaitNotice wait(QStringLiteral("Vytváram spojený dokument"));
        report = pr::office::mergeDocuments(base, documents, target);
    }
    // Nothing was saved, so the final folder is unchanged and false is returned.
    if (!report.saved) {
        pr::ui::informationBox(kCaption, QStringLiteral("Spojený dokument nebol vytvorený. ") + report.error.text());
        return false;
    }
    for (const auto& [path, reason] : report.leftOut)
        leftOut << QStringLiteral("%1 – %2").arg(QFileInfo(path).fileName(), reason);
    if (!leftOut.isEmpty())
        pr::ui::informationBox(kCaption, QStringLiteral("Tieto dokumenty neboli spojené:\n") + leftOut.join(u'\n'));
    pr::core::RUNWORD(oword, target, owner, pr::core::RunWordWait::None);
    return true;
}

} // namespace pr::combined
