// Reading a 1 MB RTF into a QTextDocument, against QTextDocument::setHtml
// of the same content. Goal: RTF <= 1.5x HTML.
//
// Then the worst shapes a text editor admits, each at its limit, loaded from
// a file into the editor of the text windows as the open command does it,
// against QTextDocument::setPlainText of the same text in a plain QTextEdit
// (goal <= 3x; for shapes whose text changes format also against the same
// runs inserted by a QTextCursor, as a Qt program builds formatted text),
// and at half the limit (time at the limit <= 2.2x the time at half of it).
// PR_BENCH_SHAPE=<words> runs only the shapes whose name contains them.

#include "benchsupport.h"
#include "core/messages/textfilecommands.h"
#include "platform/richtext/editorlimits.h"
#include "platform/richtext/plaintext.h"
#include "platform/richtext/rtfreader.h"
#include "platform/richtext/rtfwriter.h"
#include "platform/ui/richeditor.h"
#include "platform/ui/scriptedpromptservice.h"

#include <QApplication>
#include <QColor>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

// Budget-commentary-like text: Slovak paragraphs with bold, italic,
// underlined and coloured words and a few centred headings, written by our
// writer until the RTF reaches 1 MB.
struct Content {
    // The document written by the project's RTF writer. html is exported from the same
    // QTextDocument, so both hold the same content.
    QByteArray rtf;
    QString html;
    // Counts every paragraph made, headings included.
    int paragraphs = 0;

    // Every format derives from plain (Tahoma 10), so only weight, slant, underline, colour or
    // face and size differ between runs.
    Content()
    {
        QTextDocument doc;
        QTextCursor c(&doc);
        QTextCharFormat plain;
        plain.setFontFamilies({QStringLiteral("Tahoma")});
        plain.setFontPointSize(10);
        QTextCharFormat strong = plain;
        strong.setFontWeight(QFont::Bold);
        QTextCharFormat emphasis = plain;
        emphasis.setFontItalic(true);
        QTextCharFormat marked = plain;
        marked.setFontUnderline(true);
        marked.setForeground(QColor(0, 0, 128));
        // Derived from strong, so the heading is bold, then switched to Arial 14.
        QTextCharFormat heading = strong;
        heading.setFontFamilies({QStringLiteral("Arial")});
        heading.setFontPointSize(14);

        const QString sentence = QStringLiteral(
            "Cieľom programu je zvýšiť kvalitu služieb občanom mesta, zlepšiť stav miestnych "
            "komunikácií a zabezpečiť údržbu verejnej zelene v súlade s rozpočtom obce. ");
        QTextBlockFormat left;
        QTextBlockFormat centred;
        centred.setAlignment(Qt::AlignHCenter);
        // Every tenth paragraph (n % 10 == 0) is a centred heading. Each other paragraph is five
        // runs in four formats.
        while (true) {
            const int n = paragraphs++;
            // A block is inserted only before the second and later paragraphs, so the document
            // starts with no empty block.
            if (n > 0)
                c.insertBlock(n % 10 == 0 ? centred : left);
            if (n % 10 == 0) {
                c.insertText(QStringLiteral("Program %1: Sobášna sieň a matrika").arg(n / 10 + 1), heading);
                continue;
            }
            c.insertText(sentence, plain);
            c.insertText(QStringLiteral("Ukazovateľ %1: ").arg(n), strong);
            c.insertText(QStringLiteral("počet žiakov "), emphasis);
            c.insertText(QStringLiteral("o 5 % viac"), marked);
            c.insertText(QStringLiteral(" než v minulom roku; ťažké úlohy čakajú ďalej. "), plain);
            // The document is serialised only after every fiftieth paragraph (n % 50 == 49), which
            // keeps the size check from dominating the build. The loop stops at the first check
            // where the RTF reaches 1 MiB, so paragraphs ends as a multiple of 50; stopping at n =
            // 49 leaves 50.
            if (n % 50 == 49 && writeSize(doc) >= 1024 * 1024)
                break;
        }
        // The final RTF is written again after the loop. It matches the size last checked, since
        // nothing was added after that check.
        rtf = pr::richtext::writeRtf(doc);
        html = doc.toHtml();
    }

    // Writes the whole document on each call and keeps only its length.
    static qsizetype writeSize(const QTextDocument& doc) { return pr::richtext::writeRtf(doc).size(); }
};

// A function-local static, built on the first call and shared by every benchmark and summary
// afterwards.
const Content& content()
{
    static const Content c;
    return c;
}

// The timer covers creating the document and reading into it. DoNotOptimize keeps the block count,
// and so the read, from being dropped.
qint64 readRtfOnce()
{
    QElapsedTimer t;
    t.start();
    QTextDocument doc;
    pr::richtext::readRtf(content().rtf, &doc);
    benchmark::DoNotOptimize(doc.blockCount());
    return t.nsecsElapsed();
}

qint64 setHtmlOnce()
{
    QElapsedTimer t;
    t.start();
    QTextDocument doc;
    doc.setHtml(content().html);
    benchmark::DoNotOptimize(doc.blockCount());
    return t.nsecsElapsed();
}

void BM_ReadRtf(benchmark::State& state)
{
    // The first call builds the content. readRtfOnce calls content() inside its timer, so without
    // this call the build would land in the first measured iteration.
    content();
    for (auto _ : state)
        state.SetIterationTime(readRtfOnce() / 1e9);
    // Reports throughput as iterations times the RTF byte size.
    state.SetBytesProcessed(state.iterations() * content().rtf.size());
}

void BM_SetHtml(benchmark::State& state)
{
    content();
    for (auto _ : state)
        state.SetIterationTime(setHtmlOnce() / 1e9);
    // The HTML size is counted in bytes of a QString, at two bytes per UTF-16 unit.
    state.SetBytesProcessed(state.iterations() * content().html.size() * 2);
}

// Both benchmarks use the time set by SetIterationTime and run exactly 10 iterations.
BENCHMARK(BM_ReadRtf)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_SetHtml)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void printSummary()
{
    // Both must have built the same document, or the race means nothing.
    QTextDocument fromRtf, fromHtml;
    // Both documents are built once outside any timing, only to compare their plain text.
    pr::richtext::readRtf(content().rtf, &fromRtf);
    fromHtml.setHtml(content().html);
    // A mismatch is printed, but the timing still runs.
    if (fromRtf.toPlainText() != fromHtml.toPlainText())
        std::printf("the RTF and the HTML documents differ\n");
    qint64 rtf = 0, html = 0;
    constexpr int runs = 10;
    // The ten RTF and HTML runs alternate. The ratio of the sums equals the ratio of the means.
    for (int i = 0; i < runs; ++i) {
        rtf += readRtfOnce();
        html += setHtmlOnce();
    }
    // The HTML size here is its UTF-8 size, unlike the UTF-16 count in BM_SetHtml.
    std::printf("\n%d paragraphs: RTF %.2f MB read in %.1f ms, the same as HTML (%.2f MB) set in %.1f ms; "
                "ratio %.2f (goal <= 1.5)\n",
                content().paragraphs, content().rtf.size() / 1048576.0, rtf / 1e6 / runs,
                content().html.toUtf8().size() / 1048576.0, html / 1e6 / runs, double(rtf) / double(html));
}

// ------------------------------------------------------------ editor loads

using pr::richtext::kMaxCharacters;
using pr::richtext::kMaxFonts;
using pr::richtext::kMaxFormatChanges;
using pr::richtext::kMaxLines;
using pr::richtext::kMaxUnbroken;

// Returns head, then item(0) through item(count−1), then tail. A count of 0 gives head followed by
// tail.
QByteArray repeated(const QByteArray& head, qsizetype count, const std::function<QByteArray(qsizetype)>& item,
                    const QByteArray& tail)
{
    QByteArray out = head;
    for (qsizetype i = 0; i < count; ++i)
        out += item(i);
    return out + tail;
}

// Words of five letters and a space up to `characters`.
QByteArray words(qsizetype characters)
{
    // Appends "slovo " while six more characters fit, then pads with 'a'. For example, 14 gives
    // "slovo slovo aa", and 4 gives "aaaa".
    QByteArray out;
    out.reserve(characters);
    while (out.size() + 6 <= characters)
        out += "slovo ";
    return out + QByteArray(characters - out.size(), 'a');
}

// A font table of ten faces (with ten sizes and two weights they make
// kMaxFonts fonts) and a colour table of sixteen colours.
QByteArray fontTable()
{
    // Ten faces, f0 to f9, with charset 238. The colour table starts with an empty entry, so the
    // colours used are numbered 1 to 16. Red rises by 16 and blue falls by 16 from one entry to
    // the next: the first is red 0 blue 255, the last red 240 blue 15.
    QByteArray table = "{\\fonttbl";
    for (int f = 0; f < 10; ++f)
        table += "{\\f" + QByteArray::number(f) + "\\fcharset238 Font" + QByteArray::number(f) + ";}";
    table += "}{\\colortbl;";
    for (int c = 0; c < 16; ++c)
        table += "\\red" + QByteArray::number(c * 16) + "\\green0\\blue" + QByteArray::number(255 - c * 16) + ";";
    return table + "}";
}

struct Shape {
    const char* what;
    const char* fileName;   // the ending tells RTF from TXT
    // The size handed to make: the full limit for one file and half of it for the other.
    qsizetype limit;        // of the unit the shape grows in
    std::function<QByteArray(qsizetype n)> make;
    // Only formatted shapes are also timed against cursor-inserted runs.
    bool formatted = false;   // its text changes format
};

std::vector<Shape> shapes()
{
    // Font index i % 200 picks face font % 10, size 16 + 2·(font / 20) half-points (ten sizes) and
    // bold font / 10 % 2. For example, i = 37 gives \f7\fs18\b1\cf6.
    static_assert(kMaxFonts == 200, "the format shape makes 200 fonts");
    return {
        {"RTF of empty paragraphs (lines at the limit)", "prazdne.RTF", kMaxLines,
         [](qsizetype n) { return repeated("{\\rtf1 ", n - 1, [](qsizetype) { return QByteArray("\\par "); }, "}"); }},
        {"TXT of one-letter lines (lines at the limit)", "riadky.TXT", kMaxLines,
         [](qsizetype n) { return repeated("", n - 1, [](qsizetype) { return QByteArray("a\r\n"); }, "a"); }},
        {"RTF of one paragraph of line breaks (lines at the limit)", "zlomy.RTF", kMaxLines,
         [](qsizetype n) { return repeated("{\\rtf1 ", n - 1, [](qsizetype) { return QByteArray("a\\line "); }, "a}"); }},
        {"RTF table of two cells a row (rows at the limit)", "tabulka.RTF", kMaxLines,
         [](qsizetype n) {
             // Yields n − 1 two-cell table rows.
             return repeated("{\\rtf1 ", n - 1, [](qsizetype) {
                 return QByteArray("\\trowd\\cellx2000\\cellx4000 a\\cell b\\cell\\row ");
             }, "}");
         }},
        {"RTF of one paragraph (characters at the limit)", "odsek.RTF", kMaxCharacters,
         [](qsizetype n) { return "{\\rtf1 " + words(n) + "}"; }},
        {"TXT of one line (characters at the limit)", "riadok.TXT", kMaxCharacters,
         [](qsizetype n) { return words(n); }},
        {"TXT of one line of tabs (characters at the limit)", "tabulatory.TXT", kMaxCharacters,
         [](qsizetype n) { return QByteArray(n, '\t'); }},
        {"RTF of format changes over 200 fonts and 16 colours (changes at the limit)", "formaty.RTF",
         kMaxFormatChanges,
         [](qsizetype n) {
             return repeated("{\\rtf1" + fontTable(), n, [](qsizetype i) {
                 const qsizetype font = i % kMaxFonts;
                 return "\\f" + QByteArray::number(font % 10) + "\\fs" + QByteArray::number(16 + 2 * (font / 20))
                     + "\\b" + QByteArray::number(font / 10 % 2) + "\\cf" + QByteArray::number(i % 16 + 1) + " ab ";
             }, "}");
         },
         true},
        {"RTF of words as long as admitted, bold every 100 letters (characters at the limit)", "slova.RTF",
         kMaxCharacters,
         [](qsizetype n) {
             // Each word is pieces pieces of 100 letters, the last only 99, alternating bold on
             // and off, plus a space. That is pieces × 100 characters per word, and the file holds
             // n / kMaxUnbroken such words.
             const qsizetype pieces = kMaxUnbroken / 100;
             return repeated("{\\rtf1 ", n / kMaxUnbroken, [pieces](qsizetype) {
                 QByteArray word;
                 for (qsizetype p = 0; p < pieces; ++p)
                     word += (p % 2 ? "\\b0 " : "\\b ") + QByteArray(p + 1 == pieces ? 99 : 100, 'w');
                 return word + " ";
             }, "}");
         },
         true},
        {"RTF of groups nested 199 deep (bytes at the limit)", "skupiny.RTF", pr::richtext::kMaxImportBytes,
         [](qsizetype n) {
             // Each group is 199 opening braces, "slovo " and 199 closing braces: 404 bytes. The
             // outer \rtf1 group makes the nesting 200 deep, and (n − 9) / 404 groups keep the
             // file within n bytes.
             const QByteArray group = QByteArray(199, '{') + "slovo " + QByteArray(199, '}');
             return repeated("{\\rtf1 ", (n - 9) / group.size(), [&group](qsizetype) { return group; }, "}");
         }},
    };
}

// Both editors get the same size and font and are shown, and pending events are handled, so first
// layout and show do not fall into any timing.
struct EditorWindow {
    EditorWindow()
    {
        editor.resize(700, 500);
        editor.setFont(QFont(QStringLiteral("Tahoma"), 10));
        editor.setMargins(0, 0);
        editor.show();
        plain.resize(700, 500);
        plain.setFont(QFont(QStringLiteral("Tahoma"), 10));
        plain.show();
        QApplication::processEvents();
    }
    pr::ui::RichEditor editor;
    QTextEdit plain;
    // Declared after editor, so editor already exists when this is constructed with its address.
    pr::core::TextFileCommands files{&editor, &editor};
};

// Loading the file into the editor until the window answers again.
double loadOnce(EditorWindow& window, const QString& path, bool* loaded)
{
    // The editor is cleared and its events handled before the timer starts, so clearing is not
    // charged. The processEvents after the open brings layout and paint into the time.
    window.editor.clear();
    QApplication::processEvents();
    QElapsedTimer t;
    t.start();
    *loaded = window.files.DOOPENFILE(path);
    QApplication::processEvents();
    return double(t.nsecsElapsed()) / 1e6;
}

// Follows loadOnce step for step, so the two times compare like with like.
double plainOnce(EditorWindow& window, const QString& text)
{
    window.plain.clear();
    QApplication::processEvents();
    QElapsedTimer t;
    t.start();
    window.plain.document()->setPlainText(text);
    QApplication::processEvents();
    return double(t.nsecsElapsed()) / 1e6;
}

// Qt's own way to the same formatted text: its runs inserted by a
// QTextCursor into the plain QTextEdit's document in one edit block.
struct Run {
    // An entry with newBlock starts a block with the given format. An entry with empty text sets
    // the current block's format, which is only used for the first block. Any other entry inserts
    // its text with its char format.
    bool newBlock;
    QTextBlockFormat block;
    QString text;
    QTextCharFormat format;
};

// Produces one entry per block, with newBlock false for the first block, followed by one entry per
// text fragment in that block.
std::vector<Run> runsOf(const QTextDocument& document)
{
    std::vector<Run> runs;
    for (QTextBlock b = document.begin(); b.isValid(); b = b.next()) {
        runs.push_back({b != document.begin(), b.blockFormat(), QString(), b.charFormat()});
        for (auto it = b.begin(); !it.atEnd(); ++it)
            runs.push_back({false, QTextBlockFormat(), it.fragment().text(), it.fragment().charFormat()});
    }
    return runs;
}

double runsOnce(EditorWindow& window, const std::vector<Run>& runs)
{
    window.plain.clear();
    QApplication::processEvents();
    QElapsedTimer t;
    t.start();
    QTextCursor cursor(window.plain.document());
    cursor.beginEditBlock();
    window.plain.document()->clear();
    for (const Run& run : runs) {
        if (run.newBlock)
            cursor.insertBlock(run.block);
        else if (run.text.isEmpty())
            cursor.setBlockFormat(run.block);
        else
            cursor.insertText(run.text, run.format);
    }
    cursor.endEditBlock();
    QApplication::processEvents();
    return double(t.nsecsElapsed()) / 1e6;
}

// loaded starts true and is ANDed with every load, so one refusal marks the whole sample.
struct Sample {
    QString path;
    bool loaded = true;
    std::vector<double> ours, plain, runs;
};

// A failure to open or write is only reported; the timing still tries the path.
void writeShape(const QTemporaryDir& dir, const Shape& shape, qsizetype n, const QString& name, Sample* sample)
{
    sample->path = dir.filePath(name);
    QFile file(sample->path);
    if (!file.open(QIODevice::WriteOnly) || file.write(shape.make(n)) < 0)
        std::fprintf(stderr, "cannot write %s\n", qPrintable(sample->path));
}

// The plain and run contenders are fed the text and fragments the editor just loaded, so all three
// build the same content.
void timeOnce(EditorWindow& window, bool formatted, Sample* sample)
{
    bool loaded = false;
    sample->ours.push_back(loadOnce(window, sample->path, &loaded));
    sample->loaded = sample->loaded && loaded;
    sample->plain.push_back(plainOnce(window, window.editor.document()->toRawText()));
    if (formatted)
        sample->runs.push_back(runsOnce(window, runsOf(*window.editor.document())));
}

// The run least disturbed by other work on the machine.
double fastest(const std::vector<double>& ms)
{
    // Every sample holds 11 runs, so the vector is never empty here.
    return *std::min_element(ms.begin(), ms.end());
}

void printEditorLoads()
{
    std::printf("\n");
    // Captures the editor's prompts, so a refused file yields its message instead of a dialog.
    pr::ui::ScriptedPromptService prompts;
    QTemporaryDir dir;
    EditorWindow window;
    for (const Shape& shape : shapes()) {
        // When PR_BENCH_SHAPE is set, only shapes whose description contains its value as a
        // substring run.
        if (qEnvironmentVariableIsSet("PR_BENCH_SHAPE") && !QByteArray(shape.what).contains(qgetenv("PR_BENCH_SHAPE")))
            continue;
        Sample full, half;
        const QString name = QString::fromLatin1(shape.fileName);
        writeShape(dir, shape, shape.limit, name, &full);
        // The half-size file carries a "polovica-" prefix and is made at limit / 2.
        writeShape(dir, shape, shape.limit / 2, QStringLiteral("polovica-") + name, &half);
        // Taken in turns, so that both sizes meet the same load of the machine.
        for (int run = 0; run < 11; ++run) {
            timeOnce(window, shape.formatted, &full);
            timeOnce(window, shape.formatted, &half);
        }
        // If any load of either size was refused, the first captured prompt is printed and cleared
        // for the next shape, and no ratio is reported.
        if (!full.loaded || !half.loaded) {
            std::printf("%s: refused: %s\n", shape.what, qPrintable(prompts.texts().value(0)));
            prompts.clear();
            continue;
        }
        const double ours = fastest(full.ours);
        bench::line(shape.what, ours, "setPlainText of its text in a QTextEdit", fastest(full.plain), 3.0);
        if (shape.formatted)
            bench::line(shape.what, ours, "its runs inserted by a QTextCursor into a QTextEdit", fastest(full.runs),
                        3.0);
        // Checks growth: for example, 220 ms at the limit against 100 ms at half is 2.2, exactly
        // at the goal.
        bench::line(shape.what, ours, "the same at half the limit", fastest(half.ours), 2.2);
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Google Benchmark runs the two registered benchmarks first. The summary and editor loads
    // follow, and Shutdown comes last.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    printSummary();
    printEditorLoads();
    benchmark::Shutdown();
    return 0;
}
