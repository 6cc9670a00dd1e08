// Reading a 1 MB RTF into a QTextDocument, against QTextDocument::setHtml
// of the same content. Goal: RTF <= 1.5x HTML.

#include "platform/richtext/rtfreader.h"
#include "platform/richtext/rtfwriter.h"

#include <QColor>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTextCursor>
#include <QTextDocument>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

// Budget-commentary-like text: Slovak paragraphs with bold, italic,
// underlined and coloured words and a few centred headings, written by our
// writer until the RTF reaches 1 MB.
struct Content {
    QByteArray rtf;
    QString html;
    int paragraphs = 0;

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
        QTextCharFormat heading = strong;
        heading.setFontFamilies({QStringLiteral("Arial")});
        heading.setFontPointSize(14);

        const QString sentence = QStringLiteral(
            "Cieľom programu je zvýšiť kvalitu služieb občanom mesta, zlepšiť stav miestnych "
            "komunikácií a zabezpečiť údržbu verejnej zelene v súlade s rozpočtom obce. ");
        QTextBlockFormat left;
        QTextBlockFormat centred;
        centred.setAlignment(Qt::AlignHCenter);
        while (true) {
            const int n = paragraphs++;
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
            if (n % 50 == 49 && writeSize(doc) >= 1024 * 1024)
                break;
        }
        rtf = pr::richtext::writeRtf(doc);
        html = doc.toHtml();
    }

    static qsizetype writeSize(const QTextDocument& doc) { return pr::richtext::writeRtf(doc).size(); }
};

const Content& content()
{
    static const Content c;
    return c;
}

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
    content();
    for (auto _ : state)
        state.SetIterationTime(readRtfOnce() / 1e9);
    state.SetBytesProcessed(state.iterations() * content().rtf.size());
}

void BM_SetHtml(benchmark::State& state)
{
    content();
    for (auto _ : state)
        state.SetIterationTime(setHtmlOnce() / 1e9);
    state.SetBytesProcessed(state.iterations() * content().html.size() * 2);
}

BENCHMARK(BM_ReadRtf)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_SetHtml)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void printSummary()
{
    // Both must have built the same document, or the race means nothing.
    QTextDocument fromRtf, fromHtml;
    pr::richtext::readRtf(content().rtf, &fromRtf);
    fromHtml.setHtml(content().html);
    if (fromRtf.toPlainText() != fromHtml.toPlainText())
        std::printf("the RTF and the HTML documents differ\n");
    qint64 rtf = 0, html = 0;
    constexpr int runs = 10;
    for (int i = 0; i < runs; ++i) {
        rtf += readRtfOnce();
        html += setHtmlOnce();
    }
    std::printf("\n%d paragraphs: RTF %.2f MB read in %.1f ms, the same as HTML (%.2f MB) set in %.1f ms; "
                "ratio %.2f (goal <= 1.5)\n",
                content().paragraphs, content().rtf.size() / 1048576.0, rtf / 1e6 / runs,
                content().html.toUtf8().size() / 1048576.0, html / 1e6 / runs, double(rtf) / double(html));
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    printSummary();
    benchmark::Shutdown();
    return 0;
}
