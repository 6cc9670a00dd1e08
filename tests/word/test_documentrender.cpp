// The budget and drawing documents as a reader sees them printed: every
// template filled with the widest amount its cells can get, rendered by
// LibreOffice into a PDF and read back by pdftotext, so an amount that wraps
// in its cell shows as broken lines.

#include "wordfixture.h"

#include "combined/figuretext.h"
#include "platform/office/docxdocument.h"
#include "structure/c_pr_program.h"
#include "support/externaltools.h"
#include "word/budgetdocument.h"
#include "word/drawingdocument.h"

#include <QLocale>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace pr::word;
using pr::text::Money;

namespace {

class RenderedDocuments : public WordDb {
protected:
    void SetUp() override
    {
        WordDb::SetUp();
        // The separators the town's staff see: a non-breaking blank between
        // the groups and a decimal comma.
        QLocale::setDefault(QLocale(QLocale::Slovak, QLocale::Slovakia));
    }

    // The widest text an amount takes: every position of its sixteen filled.
    static Money widest() { return *Money::fromDecimalText(u"9999999999.99"); }

    // The node's content as read, every figure and structure amount the widest.
    static QList<QStringList> widestFigures()
    {
        const QString amount = pr::combined::amountText(widest());
        return QList<QStringList>(3, QStringList(4, amount));
    }
    static StructureTable widestStructure(const StructureTable& read)
    {
        EXPECT_FALSE(read.rows.isEmpty());
        const QString amount = pr::combined::amountText(widest()) + QStringLiteral(" Eur");
        StructureTable one;
        one.state = StructureTable::State::Rows;
        one.rows = {{read.rows.value(0).code, read.rows.value(0).name, amount, amount, widest(), widest()}};
        return one;
    }

    void write(DocumentKind kind, const NodeCodes& node, const QString& variant, const QString& path)
    {
        selectNode(node.kod1, node.kod2, node.kod3);
        pr::structure::C_PR_PROGRAM model;
        const bool standalone = variant == u"1";
        pr::office::DocxDocument doc;
        ASSERT_TRUE(doc.open(findTemplate(base, templateName(kind, node.level(), variant)).path));
        if (kind == DocumentKind::Budget) {
            BudgetDocument d = readBudgetDocument(model, node, Y, standalone, false);
            d.figures = widestFigures();
            d.structure = widestStructure(d.structure);
            fillBudgetDocument(doc, d);
        } else {
            DrawingDocument d = readDrawingDocument(model, node, Y, 3, standalone);
            d.figures = widestFigures();
            d.structure = widestStructure(d.structure);
            fillDrawingDocument(doc, d);
        }
        ASSERT_TRUE(doc.saveAs(path)) << doc.error().text().toStdString();
    }
};

// How many times the widest amount stands whole on one printed line, alone
// and followed by " Eur".
struct Whole {
    qsizetype amounts = 0;
    qsizetype withEur = 0;
};

Whole wholeAmounts(const QString& text)
{
    static const QRegularExpression amount(QStringLiteral("9[ \\x{00A0}]999[ \\x{00A0}]999[ \\x{00A0}]999,99"));
    static const QRegularExpression withEur(QStringLiteral("9[ \\x{00A0}]999[ \\x{00A0}]999[ \\x{00A0}]999,99[ \\x{00A0}]Eur"));
    Whole w;
    for (const QString& line : text.split(u'\n')) {
        w.amounts += line.count(amount);
        w.withEur += line.count(withEur);
    }
    return w;
}

} // namespace

TEST_F(RenderedDocuments, EveryAmountCellHoldsTheWidestAmountOnOneLine)
{
    // Each template with the three figure cells of four lines and the
    // structure's amount cells: budget, the drawing beside it, and an
    // element's drawing total.
    const struct {
        DocumentKind kind;
        NodeCodes node;
        const char* variant;
        qsizetype withEur;
    } cases[] = {
        {DocumentKind::Budget, {5, 0, 0}, "1", 1},  {DocumentKind::Budget, {5, 1, 0}, "1", 1},
        {DocumentKind::Budget, {5, 1, 0}, "2", 1},  {DocumentKind::Budget, {5, 1, 1}, "1", 1},
        {DocumentKind::Budget, {5, 1, 1}, "2", 1},  {DocumentKind::Drawing, {5, 0, 0}, "1", 2},
        {DocumentKind::Drawing, {5, 1, 0}, "1", 2}, {DocumentKind::Drawing, {5, 1, 0}, "2", 2},
        {DocumentKind::Drawing, {5, 1, 1}, "1", 4}, {DocumentKind::Drawing, {5, 1, 1}, "2", 4},
    };
    const QString folder = dir.filePath(QStringLiteral("rendered"));
    ASSERT_TRUE(QDir().mkpath(folder));
    QStringList documents;
    for (const auto& c : cases) {
        const QString name = templateName(c.kind, c.node.level(), QLatin1String(c.variant));
        SCOPED_TRACE(name.toStdString());
        documents << QStringLiteral("%1/%2.docx").arg(folder, name);
        write(c.kind, c.node, QLatin1String(c.variant), documents.last());
    }
    if (!hasOffice())
        GTEST_SKIP() << "LibreOffice (libreoffice-writer-nogui) is not installed";
    ASSERT_TRUE(pdfsOf(documents, folder));

    for (qsizetype i = 0; i < documents.size(); ++i) {
        const QString name = QFileInfo(documents[i]).completeBaseName();
        SCOPED_TRACE(name.toStdString());
        const auto text = runTool(QStringLiteral("pdftotext"),
                                  {QStringLiteral("-layout"), folder + u'/' + name + QStringLiteral(".pdf"),
                                   QStringLiteral("-")});
        ASSERT_TRUE(text.has_value()) << "pdftotext (poppler-utils) is needed";
        const Whole w = wholeAmounts(*text);
        EXPECT_EQ(w.amounts, 12 + cases[i].withEur) << text->toStdString();
        EXPECT_EQ(w.withEur, cases[i].withEur) << text->toStdString();
    }
}
