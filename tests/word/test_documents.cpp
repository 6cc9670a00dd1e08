// The budget and drawing documents filled from the shipped templates for
// nodes of every level in both variants, read back by python-docx.

#include "wordfixture.h"

#include "combined/budgetsums.h"
#include "combined/nodedrawing.h"
#include "platform/office/docxpackage.h"
#include "structure/c_pr_program.h"
#include "word/budgetdocument.h"
#include "word/documentframe.h"
#include "word/drawingdocument.h"

#include <gtest/gtest.h>

using namespace pr::word;

namespace {

using Rows = QList<QStringList>;

// make runs makeDocument for year Y on the given node and expects it to be Made at the path
// WordDb::output derives. It then reads the saved file back. All checks are EXPECTs, so the
// reading is returned even when one fails.
class Documents : public WordDb {
protected:
    DocxReading make(DocumentKind kind, const NodeCodes& node, const QString& variant)
    {
        selectNode(node.kod1, node.kod2, node.kod3);
        pr::structure::C_PR_PROGRAM model;
        const DocumentOutcome outcome = makeDocument({kind, variant, node, Y}, model);
        // On failure the recorded prompts are printed, which show why no document was made.
        EXPECT_EQ(outcome.state, DocumentOutcome::State::Made) << prompts.texts().join(u'\n').toStdString();
        // The path does not depend on the variant, so both variants of a node write the same file.
        EXPECT_EQ(outcome.path, output(kind, node));
        const DocxReading reading = readDocx(outcome.path);
        EXPECT_TRUE(reading.ok) << reading.error.toStdString();
        return reading;
    }
    // The table that follows the paragraph `caption`, or the one whose
    // first cell is `firstCell`.
    static Rows tableAfter(const DocxReading& r, const QString& caption)
    {
        // Body blocks that hold a QString are paragraphs. The block right after the matching
        // caption is taken as the table. Stopping at i + 1 keeps a caption in the last block from
        // reading past the end. An empty result means no such caption, or nothing after it.
        for (qsizetype i = 0; i + 1 < r.body.size(); ++i)
            if (r.body[i].typeId() == QMetaType::QString && r.body[i].toString() == caption)
                return rowsOf(r.body[i + 1]);
        return {};
    }
    // value(0) gives an empty string for a row with no cells, so a table with an empty first row
    // is skipped without reading out of range.
    static Rows tableStarting(const DocxReading& r, const QString& firstCell)
    {
        for (const auto& table : r.tables())
            if (!table.isEmpty() && table.first().value(0) == firstCell)
                return table;
        return {};
    }
    // A table block is a list of rows, and each row converts to a string list of its cells.
    static Rows rowsOf(const QVariant& block)
    {
        Rows rows;
        for (const QVariant& row : block.toList())
            rows << row.toStringList();
        return rows;
    }
};

// Program 5's intent as the documents print it. The line breaks stay as \n, and the "Cieľ:" inside
// the second line is kept as ordinary text.
const QString kIntent5 =
    QStringLiteral("Prvý riadok\nDruhý riadok, v ktorom je aj Cieľ: navyše\nBezpečná a plynulá doprava v meste");

// The program's budget document carries the organisation name from WordDb::SetUp as its only
// header. The structure table lists the program and its three subprograms, and 100.00 + 92.50 +
// 31.00 = 223.50 is the program's own total.
TEST_F(Documents, TheBudgetDocumentOfAProgramHasEverySection)
{
    const DocxReading r = make(DocumentKind::Budget, {5, 0, 0}, QStringLiteral("1"));
    EXPECT_EQ(r.headers, QStringList{QStringLiteral("Mesto Horná Lúka")});
    EXPECT_EQ(tableStarting(r, QStringLiteral("Program:")),
              (Rows{{"Program:", "5"},
                    {"Názov programu:", "Doprava"},
                    {"Zámer programu:", kIntent5},
                    {"Zodpovednosť:", "Ing. Ján Kováč, vedúci oddelenia"}}));
    // The four lines of a cell stand for current, capital, financial and total, where 145.50 +
    // 70.00 + 8.00 = 223.50. The two following years have no lines in the town, so they show
    // zeros.
    EXPECT_EQ(tableAfter(r, QStringLiteral("Rozpočet v Eur")),
              (Rows{{"Výdavky", "2024", "2025", "2026"},
                    {"Bežné výdavky\nKapitálové výdavky\nFinančné výdavky\nSpolu", "145.50\n70.00\n8.00\n223.50",
                     "0.00\n0.00\n0.00\n0.00", "0.00\n0.00\n0.00\n0.00"}}));
    // Goals by order number descending; a goal without indicators has one empty row.
    EXPECT_EQ(tableAfter(r, QStringLiteral("Ciele a výstupy:")),
              (Rows{{"Cieľ", "Merateľný ukazovateľ", "2024", "2025", "2026"},
                    {"Znížiť nehodovosť", "", "", "", ""},
                    {"Opraviť cesty", "Dĺžka opravených ciest", "12.50 km", "", ""},
                    {"Opraviť cesty", "Počet sťažností", "", "", ""}}));
    EXPECT_EQ(tableStarting(r, QStringLiteral("Komentár:")), (Rows{{"Komentár:", "Komentár k programu"}}));
    EXPECT_EQ(tableAfter(r, QStringLiteral("Štruktúra výdavkov:")),
              (Rows{{"Kód", "Názov", "Rozpočet v Eur"},
                    {"5", "Doprava", "223.50 Eur"},
                    {"5.0", "Doprava", "100.00 Eur"},
                    {"5.1", "Cesty", "92.50 Eur"},
                    {"5.2", "Chodníky", "31.00 Eur"}}));
    EXPECT_EQ(tableStarting(r, QStringLiteral("Komentár k rozpočtu:")),
              (Rows{{"Komentár k rozpočtu:", "Rozpočet pokrýva opravy"}}));
}

// The stand-alone variant repeats the program and subprogram rows above the element's own. Rows
// whose value is empty are removed, not left blank.
TEST_F(Documents, AStandAloneElementNamesItsAncestorsAndEmptySectionsGo)
{
    const DocxReading r = make(DocumentKind::Budget, {5, 1, 1}, QStringLiteral("1"));
    // The element has no responsible persons and no intent: their rows went.
    EXPECT_EQ(tableStarting(r, QStringLiteral("Program:")),
              (Rows{{"Program:", "5"},
                    {"Názov programu:", "Doprava"},
                    {"Zámer programu:", kIntent5},
                    {"Podprogram:", "5.1"},
                    {"Názov podprogramu:", "Cesty"},
                    {"Zámer podprogramu:", "Cesty bez výtlkov"},
                    {"Prvok:", "5.1.1"},
                    {"Názov prvku:", "Opravy ciest"}}));
    // Without comments the comment tables and their empty paragraphs went.
    EXPECT_TRUE(tableStarting(r, QStringLiteral("Komentár:")).isEmpty());
    EXPECT_TRUE(tableStarting(r, QStringLiteral("Komentár k rozpočtu:")).isEmpty());
    // The element's budget structure has one row per expense kind and, unlike its drawing
    // document, no total row.
    EXPECT_EQ(tableAfter(r, QStringLiteral("Štruktúra výdavkov:")),
              (Rows{{"Kód", "Názov", "Rozpočet v Eur"},
                    {"5.1.1", "Bežné výdavky", "15.50 Eur"},
                    {"5.1.1", "Kapitálové výdavky", "20.00 Eur"}}));
    // Each table still in the document keeps one empty paragraph after it, and the paragraphs of
    // removed tables went with them.
    EXPECT_EQ(r.paragraphs().count(QString()), 4);   // one after each remaining block
}

// Variant 2 of a subprogram has one header, and that header is empty. It has no title paragraph
// and shows only the subprogram's own rows.
TEST_F(Documents, AJoinedSubprogramDocumentHasItsOwnLevelOnlyAndNoHeader)
{
    const DocxReading r = make(DocumentKind::Budget, {5, 2, 0}, QStringLiteral("2"));
    EXPECT_EQ(r.headers, QStringList{QString()});
    EXPECT_FALSE(r.paragraphs().contains(QStringLiteral("Programový rozpočet")));
    EXPECT_EQ(tableStarting(r, QStringLiteral("Podprogram:")),
              (Rows{{"Podprogram:", "5.2"}, {"Názov podprogramu:", "Chodníky"}}));
    // No goals: the table and its caption went.
    EXPECT_FALSE(r.paragraphs().contains(QStringLiteral("Ciele a výstupy:")));
    EXPECT_TRUE(tableStarting(r, QStringLiteral("Cieľ")).isEmpty());
}

TEST_F(Documents, TheDrawingDocumentOfAProgramShowsBudgetDrawingAndFulfilment)
{
    // Month 3 comes from the town's monitoring month for Y and appears in the heading.
    const DocxReading r = make(DocumentKind::Drawing, {5, 0, 0}, QStringLiteral("1"));
    EXPECT_TRUE(r.paragraphs().contains(QStringLiteral("Rok 2024, stav k 3. mesiacu")));
    const Rows figures = tableAfter(r, QStringLiteral("Rozpočet a jeho čerpanie v Eur"));
    ASSERT_EQ(figures.size(), 2);
    EXPECT_EQ(figures[0], (QStringList{"Výdavky", "2024", "Skutočnosť k 3. mesiacu", "% plnenia"}));
    // Budget trimmed; drawing and fulfilment in the full sixteen characters.
    EXPECT_EQ(figures[1][1], QStringLiteral("145.50\n70.00\n8.00\n223.50"));
    // Drawing is padded to sixteen characters: 12 blanks + "5.00".
    EXPECT_EQ(figures[1][2], QStringLiteral("            5.00\n            2.00\n            6.00\n           13.00"));
    // 5 / 145.50 × 100 = 3.44, 2 / 70 = 2.86, 6 / 8 = 75.00 and 13 / 223.50 = 5.82, each padded
    // like the drawing.
    EXPECT_EQ(figures[1][3], QStringLiteral("            3.44\n            2.86\n           75.00\n            5.82"));
    EXPECT_EQ(tableAfter(r, QStringLiteral("Ciele a výstupy:")),
              (Rows{{"Cieľ", "Merateľný ukazovateľ", "2024", "Hodnotenie\n k 3. mesiacu", "Poznámka"},
                    {"Znížiť nehodovosť", "", "", "", ""},
                    {"Opraviť cesty", "Dĺžka opravených ciest", "12.50 km", "4 za marec", ""},
                    {"Opraviť cesty", "Počet sťažností", "", "", ""}}));
    EXPECT_EQ(tableAfter(r, QStringLiteral("Monitoring")),
              (Rows{{"Komentár k monitoringu:", "Plnenie podľa plánu"}}));
    EXPECT_EQ(tableAfter(r, QStringLiteral("Komentár k plneniu rozpočtu:")), (Rows{{"Komentár:", "Čerpanie 6 %"}}));
    // A program's structure has no total row.
    const Rows structure = tableAfter(r, QStringLiteral("Štruktúra výdavkov:"));
    // Five rows: the header, the program and its three subprograms.
    ASSERT_EQ(structure.size(), 5);
    EXPECT_EQ(structure[1], (QStringList{"5", "Doprava", "223.50 Eur", "13.00 Eur"}));
}

// An element's drawing structure ends with a Spolu row. Its sums are 15.50 + 20.00 = 35.50 and
// 3.00 + 2.00 = 5.00, both padded to sixteen characters before " Eur", while the rows above stay
// trimmed.
TEST_F(Documents, TheDrawingDocumentOfAnElementTotalsItsStructureAndDropsEmptyComments)
{
    const DocxReading r = make(DocumentKind::Drawing, {5, 1, 1}, QStringLiteral("2"));
    EXPECT_EQ(tableAfter(r, QStringLiteral("Štruktúra výdavkov:")),
              (Rows{{"Kód", "Názov", "Rozpočet v Eur", "Čerpanie v Eur"},
                    {"5.1.1", "Bežné výdavky", "15.50 Eur", "3.00 Eur"},
                    {"5.1.1", "Kapitálové výdavky", "20.00 Eur", "2.00 Eur"},
                    {"5.1.1", "Spolu", "           35.50 Eur", "            5.00 Eur"}}));
    EXPECT_EQ(tableStarting(r, QStringLiteral("Prvok:")),
              (Rows{{"Prvok:", "5.1.1"}, {"Názov prvku:", "Opravy ciest"}}));
    // The element has no monitoring comment and no budget comment, so these captions and their
    // tables are removed.
    for (const char* caption : {"Monitoring", "Komentár k plneniu rozpočtu:"})
        EXPECT_FALSE(r.paragraphs().contains(QString::fromUtf8(caption))) << caption;
}

// The test rewrites the installed PROGRAM1 template in place. It finds the table that holds the
// StrukturaVydavkov mark and adds an empty fourth cell to every row, then expects the structure to
// fill row by row with that cell left empty, header included.
TEST_F(Documents, AnOlderTemplateWithAnEmptyFourthStructureCellStillFillsRowByRow)
{
    // A customer's budget template of the old shape: four cells a structure
    // row, the last one left empty.
    const QString path = findTemplate(base, QStringLiteral("PROGRAM1")).path;
    pr::office::DocxPackage package;
    ASSERT_TRUE(package.load(path, nullptr));
    QString xml = QString::fromUtf8(package.bytes(QStringLiteral("word/document.xml")));
    const qsizetype mark = xml.indexOf(QStringLiteral("StrukturaVydavkov"));
    // The table is bounded by the last plain <w:tbl> before the mark and the first </w:tbl> after
    // it.
    const qsizetype start = xml.lastIndexOf(QStringLiteral("<w:tbl>"), mark);
    const qsizetype end = xml.indexOf(QStringLiteral("</w:tbl>"), mark);
    // Without all three positions the splice below would cut text that is not the table.
    ASSERT_TRUE(mark > 0 && start > 0 && end > mark);
    QString table = xml.mid(start, end - start);
    // One more grid column matches the extra cell each row gets.
    table.replace(QStringLiteral("</w:tblGrid>"), QStringLiteral("<w:gridCol w:w=\"1800\"/></w:tblGrid>"));
    // Every row of the slice gets the cell, the header row too, so all rows have four cells.
    table.replace(QStringLiteral("</w:tr>"), QStringLiteral("<w:tc><w:tcPr/><w:p/></w:tc></w:tr>"));
    xml.replace(start, end - start, table);
    package.setBytes(QStringLiteral("word/document.xml"), xml.toUtf8());
    // The template below the test's temporary base is overwritten, so the make that follows uses
    // this shape.
    ASSERT_TRUE(package.saveAs(path, nullptr));

    const DocxReading r = make(DocumentKind::Budget, {5, 0, 0}, QStringLiteral("1"));
    EXPECT_EQ(tableAfter(r, QStringLiteral("Štruktúra výdavkov:")),
              (Rows{{"Kód", "Názov", "Rozpočet v Eur", ""},
                    {"5", "Doprava", "223.50 Eur", ""},
                    {"5.0", "Doprava", "100.00 Eur", ""},
                    {"5.1", "Cesty", "92.50 Eur", ""},
                    {"5.2", "Chodníky", "31.00 Eur", ""}}));
}

// For each node, the content read alone must equal the content read after batches for the whole
// program 5 exist. No figure may carry the failure text, and no prompt may be shown.
TEST_F(Documents, ANodesOwnDocumentHasTheFiguresABranchRunGivesIt)
{
    // The figures and the structure table as text, one entry a cell.
    const auto figuresOf = [](const QList<QStringList>& figures, const StructureTable& table) {
        QStringList out;
        for (const QStringList& lines : figures)
            out << lines.join(u'|');
        out << QString::number(int(table.state));
        for (const StructureRow& row : table.rows)
            out << QStringList{row.code, row.name, row.budget, row.drawing, row.budgetAmount.toPlain(),
                               row.drawingAmount.toPlain()}
                       .join(u'|');
        return out;
    };
    const auto contentOf = [&](const NodeCodes& node) {
        pr::structure::C_PR_PROGRAM model;
        const BudgetDocument budget = readBudgetDocument(model, node, Y, true, false);
        const DrawingDocument drawing = readDrawingDocument(model, node, Y, 3, true);
        return figuresOf(budget.figures, budget.structure) + figuresOf(drawing.figures, drawing.structure);
    };
    for (const NodeCodes& node : {NodeCodes{5, 0, 0}, NodeCodes{5, 1, 0}, NodeCodes{5, 1, 1}, NodeCodes{5, 1, 2},
                                  NodeCodes{5, 2, 0}}) {
        SCOPED_TRACE(node.number().toStdString());
        selectNode(node.kod1, node.kod2, node.kod3);
        const QStringList alone = contentOf(node);
        // A branch run of the program reads the program once for all its nodes.
        selectNode(5, 0, 0);
        // The batches are built while program 5 is selected and stay alive while the node is read
        // again.
        pr::combined::BudgetBatch budget;
        pr::combined::DrawingBatch drawing;
        // The same node is selected again, so the batches are the only difference from the reading
        // alone.
        selectNode(node.kod1, node.kod2, node.kod3);
        EXPECT_EQ(contentOf(node), alone);
        EXPECT_FALSE(alone.join(u'|').contains(failedFigure()));
    }
    EXPECT_TRUE(prompts.shown().isEmpty()) << prompts.texts().join(u'\n').toStdString();
}

// The loops make two kinds, three levels and two variants: twelve documents, each filled from its
// own template.
TEST_F(Documents, EveryTemplateFillsForEveryLevelAndVariant)
{
    for (DocumentKind kind : {DocumentKind::Budget, DocumentKind::Drawing})
        for (const NodeCodes& node : {NodeCodes{5, 0, 0}, NodeCodes{5, 1, 0}, NodeCodes{5, 1, 2}})
            for (const QString& variant : {QStringLiteral("1"), QStringLiteral("2")}) {
                SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(int(kind)).arg(node.number(), variant).toStdString());
                // Both variants share one output path, so the file left by the previous variant is
                // removed and cannot stand in for one not written.
                QFile::remove(output(kind, node));
                const DocxReading r = make(kind, node, variant);
                // A program's document to be joined shares the stand-alone
                // template and its header: never an empty one.
                const bool header = variant == u"1" || node.level() == Level::Program;
                // Variant 2 of a subprogram or element has an empty header, while a program has
                // the header in both variants.
                EXPECT_EQ(r.headers.value(0), header ? QStringLiteral("Mesto Horná Lúka") : QString());
                EXPECT_TRUE(prompts.shown().isEmpty()) << prompts.texts().join(u'\n').toStdString();
                // Every number of the levels a document names is in it.
                for (int l = variant == u"1" ? 0 : int(node.level()); l <= int(node.level()); ++l)
                    EXPECT_TRUE(r.allTexts().contains(node.at(Level(l)).number()));
            }
}

} // namespace
