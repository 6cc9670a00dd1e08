/*
 * Produces one budget or drawing document file for a node. chooseTemplate resolves the template
 * through findTemplate and shows a box when the template is missing or exists only as .DOC.
 * makeDocument then makes sure the output folder exists and asks before replacing a file already
 * there under any letter case. It opens the template in a DocxDocument, writes the organisation
 * header, fills in the content of the requested kind and saves. Every step reads the shared
 * settings from aUserInfo, and each early exit returns an empty outcome, whose state defaults to
 * Failed with no path.
 */
#include "word/documentframe.h"

#include "core/config/userinfo.h"
#include "core/messages/messages.h"
#include "core/shell/infoznam.h"
#include "platform/files/paths.h"
#include "platform/office/docxdocument.h"
#include "platform/ui/promptservice.h"
#include "word/budgetdocument.h"
#include "word/drawingdocument.h"

#include <QDir>
#include <QFileInfo>

namespace pr::word {

namespace {

const QString kCaption = QStringLiteral("Vytvorenie dokumentu");

// The file of that name in the folder in any letter case, so a document made
// again replaces the old one whatever its spelling.
QString existingSpelling(const QString& folder, const QString& name)
{
    // Compares against each listed file name ignoring case, so with "PRVOK_05_01_12.DOCX" wanted
    // and "prvok_05_01_12.docx" present, the present spelling is returned.
    for (const QString& present : QDir(folder).entryList(QDir::Files))
        if (present.compare(name, Qt::CaseInsensitive) == 0)
            return present;
    // An empty result means no match, which the caller tests with isEmpty.
    return {};
}

bool chooseTemplate(const DocumentRequest& request, QString& path)
{
    const auto& info = pr::core::aUserInfo();
    const TemplateChoice choice =
        findTemplate(info.DEF_START_ADRESAR, templateName(request.kind, request.node.level(), request.variant));
    // Only Docx yields a path. OnlyDoc and Missing both show a box and return false, and
    // makeDocument then returns an empty outcome.
    switch (choice.state) {
    case TemplateChoice::State::Docx:
        path = choice.path;
        return true;
    case TemplateChoice::State::OnlyDoc:
        pr::ui::informationBox(QStringLiteral("Otvorenie súboru"),
                               QStringLiteral("Šablóna %1 je v starom formáte .DOC, ktorý tento program nevie vyplniť. "
                                              "Uložte ju vo formáte .DOCX, operácia bude ukončená.")
                                   .arg(choice.path));
        return false;
    // Missing leaves the switch so the box below can name the .DOCX path that was looked for.
    case TemplateChoice::State::Missing:
        break;
    }
    pr::ui::informationBox(QStringLiteral("Otvorenie súboru"),
                           QStringLiteral("Súbor %1 neexistuje, operácia bude ukončená.").arg(choice.path));
    return false;
}

} // namespace

DocumentOutcome makeDocument(const DocumentRequest& request, pr::structure::C_PR_PROGRAM& model)
{
    const auto& info = pr::core::aUserInfo();
    QString templatePath;
    // The template is resolved before anything else, so no folder is created when there is no
    // usable template.
    if (!chooseTemplate(request, templatePath))
        return {};

    // outputFolder ends in "/", so folder + name below forms the file path directly.
    const QString folder = outputFolder(info.DEF_START_ADRESAR, request.node.kod1, request.year);
    if (!pr::files::ensureFolder(folder)) {
        pr::ui::informationBox(kCaption,
                               QStringLiteral("Priečinok %1 nie je možné vytvoriť, operácia bude ukončená.").arg(folder));
        return {};
    }
    QString name = outputFileName(request.kind, request.node);
    // If a file of that name exists in any case, any answer other than "ANO" keeps it and returns
    // Kept with its present path. On "ANO" the new file takes the existing spelling, so saving
    // replaces it rather than adding a second file that differs only in case.
    if (const QString old = existingSpelling(folder, name); !old.isEmpty()) {
        if (pr::core::POTVRDOK(kCaption, QStringLiteral("Dokument %1 už existuje, chcete ho opakovane vytvoriť ?").arg(name))
            != QLatin1String("ANO"))
            return {DocumentOutcome::State::Kept, folder + old};
        name = old;
    }

    const QString path = folder + name;
    // The document is declared outside the inner block so that failed() and error() can still be
    // read after saving.
    pr::office::DocxDocument doc;
    {
        // The wait notice is scoped to the block that fills and saves, so it has ended before any
        // error box below.
        pr::core::WaitNotice wait(QStringLiteral("Vytváram dokument"), name);
        doc.open(templatePath);
        // Any variant other than a trimmed "2" counts as stand-alone, for example "1", " 1" or an
        // empty variant.
        const bool standalone = request.variant.trimmed() != u"2";
        // A program's document to be joined comes from the stand-alone
        // template too: its header names the organisation as well, rather
        // than standing empty over a rule at the head of the merged document.
        if (standalone || request.node.level() == Level::Program) {
            doc.runMacro(QStringLiteral("SkocHlavicka"));
            doc.typeText(info.DEF_NAZOV_ORGANIZACIE);
            doc.runMacro(QStringLiteral("SkocDokument"));
        }
        // Content is read and filled only if opening the template and writing the header left no
        // failure. The budget read receives DEF_TRI_ROKY, and the drawing read receives
        // DEF_CERPANIE_MES as its month.
        if (!doc.failed()) {
            if (request.kind == DocumentKind::Budget)
                fillBudgetDocument(doc, readBudgetDocument(model, request.node, request.year, standalone,
                                                           info.DEF_TRI_ROKY));
            else
                fillDrawingDocument(doc, readDrawingDocument(model, request.node, request.year,
                                                             info.DEF_CERPANIE_MES, standalone));
        }
        doc.saveAs(path);
    }
    // The outcome is decided from failed() after saving. A Failed outcome still carries the target
    // path, and the box appends the document's name to the library's error text.
    if (doc.failed()) {
        pr::ui::informationBox(kCaption, doc.error().text() + QStringLiteral(" Dokument %1 nebol vytvorený.").arg(name));
        return {DocumentOutcome::State::Failed, path};
    }
    return {DocumentOutcome::State::Made, path};
}

} // namespace pr::word
