// The merged document of the final folder: which documents, in which order,
// what is asked and told, and the result read back by python-docx.

#include "docstorefixture.h"

#include "platform/grid/grid.h"
#include "resources/doctemplates.h"
#include "support/docxreader.h"

#include <gtest/gtest.h>

using namespace pr::combined;
using pr::ui::IDNO;
using pr::ui::IDYES;

namespace {

// Each test starts in this state: the templates are installed under the year's PR/DOC folder, and
// the final folder holds three node documents and one free document. The lists are then filled and
// their prompts cleared, so only the test's own boxes are counted.
class DocStoreMerge : public DocStore {
protected:
    void SetUp() override
    {
        DocStore::SetUp();
        templates = base + QStringLiteral("/PR/DOC/");
        ASSERT_TRUE(pr::resources::installDocumentTemplates(templates));
        for (const char* name : {"PRVOK_07_01_01.docx", "PROGRAM_07_00_00.docx", "PODPROGRAM_07_01_00.docx",
                                 "Poznámky.docx"})
            put(finals, QString::fromUtf8(name));
        page.NAPLNBBROWSER();
        prompts.clear();
    }
    // This is the merged file written for the fixture's user, admin.
    QString merged() const { return finals + QStringLiteral("SpojenyDokument_admin.DOCX"); }

    QString templates;
    W_DOKUMENT page;
};

// With no row selected, only the node documents are joined, in code order from program down to
// element. The free Poznámky.docx stays out. Each joined document adds its own section, and the
// read-back starts with their three names.
TEST_F(DocStoreMerge, JoinsTheNodeDocumentsInCodeOrderAndOpensTheResult)
{
    // One Yes answers the confirmation, and no other box is expected before the result opens.
    prompts.answer(IDYES);
    page.BTN_SPOJ_FIN();
    EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("Skutočne chcete vytvoriť spojený dokument ?")});
    EXPECT_EQ(page.aOznacene(),
              (QStringList{QStringLiteral("PROGRAM_07_00_00.docx"), QStringLiteral("PODPROGRAM_07_01_00.docx"),
                           QStringLiteral("PRVOK_07_01_01.docx")}));
    ASSERT_TRUE(exists(merged()));
    EXPECT_EQ(desktop.opened(), QStringList{merged()});
    EXPECT_TRUE(names(page.aFinKatalog()).contains(QStringLiteral("SpojenyDokument_admin.DOCX")));
    const DocxReading reading = readDocx(merged());
    ASSERT_TRUE(reading.ok) << reading.error.toStdString();
    EXPECT_EQ(reading.paragraphs().mid(0, 3),
              (QStringList{QStringLiteral("PROGRAM_07_00_00.docx"), QStringLiteral("PODPROGRAM_07_01_00.docx"),
                           QStringLiteral("PRVOK_07_01_01.docx")}));
    EXPECT_EQ(reading.sections, 3);

    // Again: the user's merged document exists; No keeps it.
    prompts.clear();
    // A second run finds the user's merged document already there and asks before writing it
    // again; No ends the run there.
    prompts.answer(IDNO);
    page.BTN_SPOJ_FIN();
    EXPECT_EQ(prompts.texts(),
              QStringList{QStringLiteral("Dokument - SpojenyDokument_admin.DOCX už existuje, chcete ho opakovane "
                                         "vytvoriť ?")});
}

TEST_F(DocStoreMerge, SelectedRowsAreJoinedAsSelectedAndAnOldDocIsNamed)
{
    put(finals, QStringLiteral("Stará.doc"), "\xD0\xCF\x11\xE0");
    page.NAPLNBBROWSER();
    // Rows: PROGRAM, PODPROGRAM, PRVOK, Poznámky, Stará.doc
    page.BBROWSERF()->GOTO(4);
    page.BBROWSERF()->selectAlso(5);
    prompts.answer(IDYES);
    page.BTN_SPOJ_FIN();
    EXPECT_EQ(page.aOznacene(), (QStringList{QStringLiteral("Poznámky.docx"), QStringLiteral("Stará.doc")}));
    ASSERT_TRUE(exists(merged()));
    // Selected rows replace the node choice. The .doc is not joined but is named, with its cause,
    // in the last box.
    EXPECT_TRUE(prompts.texts().last().contains(QStringLiteral("Stará.doc – starý formát .DOC")));
    EXPECT_EQ(readDocx(merged()).paragraphs().first(), QStringLiteral("Poznámky.docx"));
}

TEST_F(DocStoreMerge, AFileThatIsNoDocumentIsNamedWithItsCauseInSlovakAndTheRestIsJoined)
{
    // This file holds plain text under a .docx name. The box names the file and its cause, and the
    // other node documents are still joined.
    put(finals, QStringLiteral("PRVOK_07_01_01.docx"), "Toto nie je dokument.");
    prompts.answer(IDYES);
    page.BTN_SPOJ_FIN();
    ASSERT_TRUE(exists(merged()));
    EXPECT_EQ(prompts.texts().last(),
              QStringLiteral("Tieto dokumenty neboli spojené:\nPRVOK_07_01_01.docx – Súbor %1PRVOK_07_01_01.docx nie je "
                             "dokument vo formáte .DOCX (nie je to archív ZIP).")
                  .arg(finals));
    EXPECT_EQ(readDocx(merged()).paragraphs().mid(0, 2),
              (QStringList{QStringLiteral("PROGRAM_07_00_00.docx"), QStringLiteral("PODPROGRAM_07_01_00.docx")}));
}

TEST_F(DocStoreMerge, WithoutADocxTemplateNothingIsWritten)
{
    // Without the .docx template the merge stops with one box. A .DOC template alone is refused as
    // well, and nothing is written or opened.
    QFile::remove(templates + QStringLiteral("SpojenyDokument.docx"));
    page.BTN_SPOJ_FIN();
    EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("Súbor %1SpojenyDokument.DOCX neexistuje, operácia bude "
                                                          "ukončená.")
                                               .arg(templates)});
    put(templates, QStringLiteral("SpojenyDokument.DOC"), "\xD0\xCF\x11\xE0");
    prompts.clear();
    page.BTN_SPOJ_FIN();
    ASSERT_EQ(prompts.shown().size(), 1);
    EXPECT_TRUE(prompts.texts().first().contains(QStringLiteral(".DOC")));
    EXPECT_FALSE(exists(merged()));
    EXPECT_TRUE(desktop.opened().isEmpty());
}

} // namespace
