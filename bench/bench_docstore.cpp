// The document page.
// 1. The merged document of 20 budget documents of the demo town and one
//    holding a 2 MB picture, against the floor of unzipping, parsing,
//    serialising and zipping the same files one by one. Goal: ratio <= 3.
// 2. The page's refill over a working folder of 1,000 documents against a
//    bare listing of that folder. Goal: ratio <= 2.

#include "benchsupport.h"
#include "combined/docstorepage.h"
#include "core/config/userinfo.h"
#include "core/db/connectionfactory.h"
#include "core/db/dbfunctions.h"
#include "core/startup/settings.h"
#include "demodata/demobuilder.h"
#include "demodata/demosession.h"
#include "platform/office/docxmerge.h"
#include "platform/office/docxpackage.h"
#include "platform/sql/connection.h"
#include "platform/sql/sqlselect.h"
#include "platform/ui/scriptedpromptservice.h"
#include "structure/c_pr_program.h"
#include "word/documentframe.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>

using bench::median;

namespace {

// One year serves both parts: the demo is built for it, its nodes are selected by it, and the
// refill's working folder is named after it.
constexpr int kYear = 2026;

// Times each of the runs in milliseconds (nanoseconds / 1e6) and returns the median, so one
// disturbed run does not move the result; with 15 runs the eighth smallest time counts.
double medianOf(int runs, const std::function<void()>& f)
{
    std::vector<double> v;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        f();
        v.push_back(t.nsecsElapsed() / 1e6);
    }
    return median(v);
}

// Budget documents of the first 20 nodes of the demo town, made by the
// document output.
QStringList demoDocuments(const QString& folder)
{
    // Builds a fresh demo town in the folder; a failed build or session gives an empty list, which
    // mergeAgainstFloor then reports as too few documents.
    pr::demo::DemoOptions options;
    options.folder = folder;
    options.workingYear = kYear;
    if (!pr::demo::buildDemo(options).ok)
        return {};
    const auto conn = pr::demo::openDemoSession(folder, kYear);
    if (!conn)
        return {};
    auto& info = pr::core::aUserInfo();
    pr::sql::SqlSelect nodes(conn.get(),
                             QStringLiteral("SELECT KOD1,KOD2,KOD3 FROM PR_PROGRAM WHERE ROK = ? AND KOD1 > 1 "
                                            "ORDER BY KOD1,KOD2,KOD3"),
                             {kYear});
    nodes.execute();
    pr::structure::C_PR_PROGRAM model;
    QStringList made;
    // Stops at 20 made documents or at the last node, so fewer than 20 can come back if some nodes
    // make no document.
    for (nodes.goTop(); !nodes.eof() && made.size() < 20; nodes.skip()) {
        const pr::word::NodeCodes node{int(nodes.integer(u"KOD1")), int(nodes.integer(u"KOD2")),
                                       int(nodes.integer(u"KOD3"))};
        // The node is set in the shared user info as well as passed in NodeCodes, before each
        // makeDocument call.
        info.DEF_KOD1 = node.kod1;
        info.DEF_KOD2 = node.kod2;
        info.DEF_KOD3 = node.kod3;
        const auto outcome = pr::word::makeDocument({pr::word::DocumentKind::Budget, QStringLiteral("2"), node, kYear},
                                                    model);
        if (outcome.state == pr::word::DocumentOutcome::State::Made)
            made << outcome.path;
    }
    // Resets the shared user info that the loop changed, before the refill part sets its own.
    info = pr::core::UserInfo{};
    return made;
}

// One of the documents again with a 2 MB picture at its end.
QString withPicture(const QString& document, const QString& target)
{
    pr::office::DocxPackage package;
    package.load(document, nullptr);
    // Fixed seed 7 gives the same 2 MB on every run; fillRange counts 32-bit words, so 2,097,152
    // bytes / 4 = 524,288 words fill it exactly.
    QByteArray picture(2 * 1024 * 1024, Qt::Uninitialized);
    QRandomGenerator generator(7);
    generator.fillRange(reinterpret_cast<quint32*>(picture.data()), picture.size() / 4);
    package.setBytes(QStringLiteral("word/media/image1.png"), picture);
    QByteArray types = package.bytes(QStringLiteral("[Content_Types].xml"));
    // Puts a png content type in front of the xml default, so the package declares the picture's
    // type.
    types.replace("<Default Extension=\"xml\"", "<Default Extension=\"png\" ContentType=\"image/png\"/><Default Extension=\"xml\"");
    package.setBytes(QStringLiteral("[Content_Types].xml"), types);
    QByteArray rels = package.bytes(QStringLiteral("word/_rels/document.xml.rels"));
    // rIdPic is the id that the blip in the drawing below embeds.
    rels.replace("</Relationships>",
                 "<Relationship Id=\"rIdPic\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                 "relationships/image\" Target=\"media/image1.png\"/></Relationships>");
    package.setBytes(QStringLiteral("word/_rels/document.xml.rels"), rels);
    QByteArray body = package.bytes(QStringLiteral("word/document.xml"));
    // The drawing paragraph goes before the section properties, making the picture the last
    // paragraph of the body; only a literal <w:sectPr> tag is matched.
    body.replace("<w:sectPr>",
                 "<w:p><w:r><w:drawing><wp:inline xmlns:wp=\"http://schemas.openxmlformats.org/drawingml/2006/"
                 "wordprocessingDrawing\"><wp:extent cx=\"952500\" cy=\"952500\"/><wp:docPr id=\"1\" name=\"p\"/>"
                 "<a:graphic xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\"><a:graphicData "
                 "uri=\"http://schemas.openxmlformats.org/drawingml/2006/picture\"><pic:pic xmlns:pic=\"http://"
                 "schemas.openxmlformats.org/drawingml/2006/picture\"><pic:nvPicPr><pic:cNvPr id=\"0\" name=\"p\"/>"
                 "<pic:cNvPicPr/></pic:nvPicPr><pic:blipFill><a:blip r:embed=\"rIdPic\"/></pic:blipFill><pic:spPr/>"
                 "</pic:pic></a:graphicData></a:graphic></wp:inline></w:drawing></w:r></w:p><w:sectPr>");
    package.setBytes(QStringLiteral("word/document.xml"), body);
    package.saveAs(target, nullptr);
    return target;
}

void mergeAgainstFloor(const QString& folder)
{
    QStringList documents = demoDocuments(folder);
    if (documents.size() < 20) {
        std::fprintf(stderr, "only %lld documents\n", static_cast<long long>(documents.size()));
        return;
    }
    // 21 documents in all: the 20 made ones and the copy of the first one with the picture.
    documents << withPicture(documents.first(), folder + QStringLiteral("/obrazok.docx"));
    const QString base = folder + QStringLiteral("/belvan/PR/DOC/SpojenyDokument.docx");
    const QString target = folder + QStringLiteral("/spojeny.docx");
    int appended = 0;
    // appended keeps the count reported by the last merge run.
    const double merge = medianOf(15, [&] { appended = pr::office::mergeDocuments(base, documents, target).appended; });
    // The floor loads the base and every document, parses each .xml and .rels part and saves it
    // again; n restarts on each run, so each run overwrites the same floorN files.
    const double floor = medianOf(15, [&] {
        int n = 0;
        for (const QString& path : QStringList{base} + documents) {
            pr::office::DocxPackage package;
            package.load(path, nullptr);
            for (const QString& part : package.partNames())
                if (part.endsWith(QLatin1String(".xml")) || part.endsWith(QLatin1String(".rels")))
                    package.xml(part, nullptr);
            package.saveAs(folder + QStringLiteral("/floor%1.docx").arg(n++), nullptr);
        }
    });
    std::printf("merged document of %d documents with a 2 MB picture: %.1f ms, unzip+parse+serialise+zip floor: "
                "%.1f ms, ratio %.2f (goal <= 3)\n",
                appended, merge, floor, merge / floor);
}

void refillAgainstListing(const QString& folder)
{
    auto& info = pr::core::aUserInfo();
    // Starts from a fresh user info with node 7 and the working year, which give the folder path
    // built below.
    info = pr::core::UserInfo{};
    info.DEF_START_ADRESAR = folder;
    info.DEF_KOD1 = 7;
    info.DEF_AKT_ROK = kYear;
    info.DEF_PRIVILEG = true;
    const QString working = folder + QStringLiteral("/PR/DOC/7/%1/").arg(kYear);
    QDir().mkpath(working);
    // 1,000 empty files: every fourth (i % 4 == 3) gets a free name such as "Správa 3.docx", the
    // others a coded one; for example, i = 257 gives "PRVOK_07_02_57.DOCX".
    for (int i = 0; i < 1000; ++i) {
        const QString name = i % 4 == 3 ? QStringLiteral("Správa %1.docx").arg(i)
                                        : QStringLiteral("PRVOK_07_%1_%2.DOCX").arg(i / 100, 2, 10, QLatin1Char('0'))
                                              .arg(i % 100, 2, 10, QLatin1Char('0'));
        QFile f(working + name);
        // Opening for writing creates the empty file, which is closed when f leaves scope.
        f.open(QIODevice::WriteOnly);
    }
    pr::combined::W_DOKUMENT page;
    const double refill = medianOf(51, [&] { page.NAPLNBBROWSER(); });
    // The listing gives each entry's name, size and time of the last change.
    const double listing = medianOf(51, [&] {
        qint64 n = 0;
        // Reads the name, size and last-change time of each entry; the volatile store keeps the
        // sum from being optimised away.
        for (const QFileInfo& f : QDir(working).entryInfoList(QDir::Files | QDir::NoDotAndDotDot))
            n += f.fileName().size() + f.size() + f.lastModified().time().second();
        volatile qint64 kept = n;
        (void)kept;
    });
    // The count printed is the number of entries the page itself holds after the refills.
    std::printf("document page refill over %lld documents: %.2f ms, bare directory listing: %.2f ms, ratio %.2f "
                "(goal <= 2)\n",
                static_cast<long long>(page.aPracovnyKatalog().size()), refill, listing, refill / listing);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Catches any prompt either part shows, so that no box waits for input; the boxes are listed
    // at the end.
    pr::ui::ScriptedPromptService prompts;
    QTemporaryDir dir;
    mergeAgainstFloor(dir.filePath(QStringLiteral("merge")));
    refillAgainstListing(dir.filePath(QStringLiteral("refill")));
    if (!prompts.shown().isEmpty())
        std::printf("boxes shown: %s\n", qPrintable(prompts.texts().join(QStringLiteral(" | "))));
    return 0;
}
