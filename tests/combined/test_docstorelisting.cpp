// What the document page lists and in which order, the names a rename
// accepts, and who may press which button.

#include "docstorefixture.h"

#include "combined/docstorefolders.h"
#include "combined/docstorenames.h"
#include "combined/docstorerights.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace pr::combined;

namespace {

// Going by the expected list, only files ending in .doc or .docx, in any letter case, are listed:
// x.doc.txt, the .RTF file, the hidden .skryty.docx and the folder y.docx stay out. Node documents
// come first, ordered by their codes as numbers, so 07 precedes 120 and 07_01_02 precedes
// 07_01_10, and a plain name precedes its _C twin. All other documents follow, sorted without
// regard to letter case.
TEST(DocStoreListing, OnlyWordDocumentsInNodeOrderThenOthersByName)
{
    QTemporaryDir dir;
    const QString f = dir.path() + u'/';
    for (const char* name : {"Správa mesta.docx", "PRVOK_07_01_02_C.docx", "x.doc.txt", "PODPROGRAM_07_01_00.docx",
                             "a.DOC", "PROGRAM_07_00_00_C.DOCX", ".skryty.docx", "PRVOK_07_01_02.doc",
                             "SpojenyDokument_admin.DOCX", "PROGRAM_07_00_00.DOCX", "Komplet7_0_0.RTF",
                             "PRVOK_07_01_10.docx", "PROGRAM_120_00_00.docx"}) {
        // Opening a file for writing creates it empty, because the listing looks only at names.
        QFile file(f + QString::fromUtf8(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // This folder has a Word name and must not be listed.
    ASSERT_TRUE(QDir().mkpath(f + QStringLiteral("y.docx")));
    QStringList listed;
    for (const DocumentEntry& e : listDocuments(f))
        listed << e.name;
    EXPECT_EQ(listed, (QStringList{QStringLiteral("PROGRAM_07_00_00.DOCX"), QStringLiteral("PROGRAM_07_00_00_C.DOCX"),
                                   QStringLiteral("PODPROGRAM_07_01_00.docx"), QStringLiteral("PRVOK_07_01_02.doc"),
                                   QStringLiteral("PRVOK_07_01_02_C.docx"), QStringLiteral("PRVOK_07_01_10.docx"),
                                   QStringLiteral("PROGRAM_120_00_00.docx"), QStringLiteral("a.DOC"),
                                   QStringLiteral("SpojenyDokument_admin.DOCX"), QStringLiteral("Správa mesta.docx")}));
    // A folder that does not exist lists nothing instead of failing.
    EXPECT_TRUE(listDocuments(f + QStringLiteral("nie/")).isEmpty());
}

TEST(DocStoreNames, TheExtensionIsKeptFromTheLastDot)
{
    // The extension starts at the last dot and keeps its dot and its letter case, so a.b.doc keeps
    // a.b as its stem.
    EXPECT_EQ(splitExtension(QStringLiteral("PROGRAM_07_00_00.DOCX")).stem, QStringLiteral("PROGRAM_07_00_00"));
    EXPECT_EQ(splitExtension(QStringLiteral("PROGRAM_07_00_00.DOCX")).extension, QStringLiteral(".DOCX"));
    EXPECT_EQ(splitExtension(QStringLiteral("a.b.doc")).stem, QStringLiteral("a.b"));
    EXPECT_EQ(splitExtension(QStringLiteral("bez")).extension, QString());
}

// One dot before the extension, and the document's own extension once, also
// when the user typed it, in whatever case.
TEST(DocStoreNames, ARenameKeepsOneDotAndOneExtension)
{
    // Each case gives what the user typed, the document's current extension, and the file name
    // that renamedFileName must return.
    const struct {
        QString typed, extension, name;
    } cases[] = {
        {QStringLiteral("Rozpocet."), QStringLiteral(".DOCX"), QStringLiteral("Rozpocet.DOCX")},
        {QStringLiteral("Rozpocet..."), QStringLiteral(".DOCX"), QStringLiteral("Rozpocet.DOCX")},
        {QStringLiteral("Rozpocet"), QStringLiteral(".DOCX"), QStringLiteral("Rozpocet.DOCX")},
        {QStringLiteral("v1.2"), QStringLiteral(".doc"), QStringLiteral("v1.2.doc")},
        {QStringLiteral("bez."), QString(), QStringLiteral("bez")},
        {QStringLiteral(".."), QStringLiteral(".docx"), QStringLiteral(".docx")},
        {QStringLiteral("Test.docx"), QStringLiteral(".DOCX"), QStringLiteral("Test.docx")},
        {QStringLiteral("Test.DOCX"), QStringLiteral(".DOCX"), QStringLiteral("Test.DOCX")},
        {QStringLiteral("Test.Docx"), QStringLiteral(".docx"), QStringLiteral("Test.Docx")},
        {QStringLiteral("Test.docx."), QStringLiteral(".DOCX"), QStringLiteral("Test.docx")},
        {QStringLiteral("Test.DOC"), QStringLiteral(".doc"), QStringLiteral("Test.DOC")},
        // Another kind's extension is part of the name.
        {QStringLiteral("Test.doc"), QStringLiteral(".DOCX"), QStringLiteral("Test.doc.DOCX")},
        {QStringLiteral("Test.docx"), QStringLiteral(".doc"), QStringLiteral("Test.docx.doc")},
        {QStringLiteral("Testdocx"), QStringLiteral(".DOCX"), QStringLiteral("Testdocx.DOCX")},
        {QStringLiteral("Test.docx.bak"), QStringLiteral(".DOCX"), QStringLiteral("Test.docx.bak.DOCX")},
    };
    // Trailing dots are dropped before the extension is added. So Rozpocet... becomes
    // Rozpocet.DOCX, and .. leaves the bare extension. A typed ending that equals the extension,
    // ignoring case, is kept as typed and no second one is added. But .doc against .docx, or the
    // reverse, stays part of the name.
    for (const auto& c : cases)
        EXPECT_EQ(renamedFileName(c.typed, c.extension), c.name) << c.typed.toStdString();
}

// fileNameRefusal returns an empty string for an accepted name and a reason otherwise. These cases
// refuse path separators, a drive colon, dot-dot, control characters including tab, and blank
// names. They also refuse a leading dot or space, a trailing dot, and device names such as CON or
// LPT1 in any case and with any extension. CONTRA shows that only the whole stem counts.
TEST(DocStoreNames, ANewNameIsAPlainFileName)
{
    const struct {
        QString name;
        bool accepted;
    } cases[] = {
        {QStringLiteral("Rozpočet mesta 2024.docx"), true},
        {QStringLiteral("a/b.docx"), false},
        {QStringLiteral("a\\b.docx"), false},
        {QStringLiteral("../b.docx"), false},
        {QStringLiteral(".."), false},
        {QStringLiteral("c:x.docx"), false},
        {QStringLiteral("x") + QChar(0x01) + QStringLiteral(".docx"), false},
        {QStringLiteral("x\ty.docx"), false},
        {QStringLiteral("   "), false},
        {QStringLiteral(".skryty.docx"), false},
        {QStringLiteral("CON.docx"), false},
        {QStringLiteral("lpt1.doc"), false},
        {QStringLiteral("CONTRA.docx"), true},
        {QStringLiteral("koniec."), false},
        {QStringLiteral(" medzera.docx"), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fileNameRefusal(c.name).isEmpty(), c.accepted) << c.name.toStdString();
}

TEST(DocStoreNames, TheMergedDocumentNameCarriesASafeUserName)
{
    // Letters with diacritics stay in the user name.
    EXPECT_EQ(mergedDocumentName(QStringLiteral("jkováč")), QStringLiteral("SpojenyDokument_jkováč.DOCX"));
    // The two dots, the slash and the space each become an underscore, so ../x y gives ___x_y
    // after the prefix's own underscore.
    EXPECT_EQ(mergedDocumentName(QStringLiteral("../x y")), QStringLiteral("SpojenyDokument____x_y.DOCX"));
    // A lone slash gives the fallback name uzivatel instead of a single underscore.
    EXPECT_EQ(mergedDocumentName(QStringLiteral("/")), QStringLiteral("SpojenyDokument_uzivatel.DOCX"));
}

// Going by the case names, the five inputs are, in order: administrator, DOCSPOJ, read-only,
// locked year, and whole program in sight.
TEST(DocStoreRights, WhoMayPressWhat)
{
    const QStringList working{QStringLiteral("BTN_ZRUSIT_PRACOVNY"), QStringLiteral("BTN_PREMENOVAT_PRACOVNY")};
    // The final and archive folders share one rule for merging, copying to the archive, renaming
    // and deleting.
    const QStringList finals{QStringLiteral("BTN_SPOJ_FIN"), QStringLiteral("BTN_PRESUN_ARCH"),
                             QStringLiteral("BTN_PREMENOVAT_FIN"), QStringLiteral("BTN_ZRUSIT_FIN"),
                             QStringLiteral("BTN_PREMENOVAT_ARCH"), QStringLiteral("BTN_ZRUSIT_ARCH")};
    const struct {
        const char* who;
        DocStoreRightsInput in;
        bool workingChanges;
        bool moveToFinal;
        bool openFinals;
        bool finalChanges;
    } cases[] = {
        {"administrator", {true, false, false, true, false}, true, true, true, true},
        {"administrator read-only", {true, false, true, false, false}, false, false, true, false},
        {"DOCSPOJ seeing the program", {false, true, false, false, true}, true, true, true, true},
        {"DOCSPOJ in a locked year", {false, true, false, true, true}, false, false, true, true},
        {"DOCSPOJ seeing part of the program", {false, true, false, false, false}, false, false, true, false},
        {"ordinary user", {false, false, false, false, true}, true, false, false, false},
        {"ordinary user, locked year", {false, false, false, true, true}, false, false, false, false},
        {"read-only user", {false, false, true, false, true}, false, false, false, false},
    };
    for (const auto& c : cases) {
        const DocStoreButtons b = docStoreRights(c.in);
        SCOPED_TRACE(c.who);
        // Opening a working document is enabled in every case.
        EXPECT_TRUE(b.value(QStringLiteral("BTN_OTVOR_PRACOVNY")));
        for (const QString& name : working)
            EXPECT_EQ(b.value(name), c.workingChanges) << name.toStdString();
        // Moving to the final folder is allowed only for an administrator who is not read-only,
        // and for a DOCSPOJ user who sees the whole program outside a locked year.
        EXPECT_EQ(b.value(QStringLiteral("BTN_PRESUN_FIN__PRACOVNY")), c.moveToFinal);
        EXPECT_EQ(b.value(QStringLiteral("BTN_OTVOR_FIN")), c.openFinals);
        // Opening archive documents follows opening final ones: administrators and DOCSPOJ users
        // get it, whatever the lock or the sight.
        EXPECT_EQ(b.value(QStringLiteral("BTN_OTVOR_ARCH")), c.openFinals);
        // A DOCSPOJ user who sees the whole program keeps final changes in a locked year but loses
        // the working ones.
        for (const QString& name : finals)
            EXPECT_EQ(b.value(name), c.finalChanges) << name.toStdString();
    }
}

} // namespace
