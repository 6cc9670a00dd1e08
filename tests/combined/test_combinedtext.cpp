// The three combined texts on a small town with every kind of content,
// against golden plain text and RTF, and the formatting recorded while
// composing.

#include "combinedfixture.h"
#include "golden.h"

#include "combined/combinedtext.h"
#include "platform/richtext/plaintext.h"
#include "platform/richtext/rtfwriter.h"
#include "platform/text/cp1250.h"
#include "platform/ui/richeditor.h"
#include "structure/c_pr_program.h"

#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>

#include <algorithm>

using namespace pr::combined;
using pr::core::aUserInfo;

namespace {

class Composition : public CombinedDb {
protected:
    void SetUp() override
    {
        CombinedDb::SetUp();
        buildBudgetTown();
        buildTextTown();
    }

    CombinedTextComposer composer() { return CombinedTextComposer(model_); }

    static QByteArray plainOf(const ComposedText& text)
    {
        QTextDocument document;
        renderInto(text, &document);
        return pr::text::toCp1250(pr::richtext::plainText(document));
    }
    static QByteArray rtfOf(const ComposedText& text)
    {
        QTextDocument document;
        renderInto(text, &document);
        return pr::richtext::writeRtf(document);
    }
    // The parts that carry a font other than the base, as "text size BU".
    static QStringList styled(const ComposedText& composed)
    {
        QStringList out;
        for (const StyledRange& r : composed.styles)
            out << composed.text.mid(r.start, r.length) + QStringLiteral(" %1%2%3")
                       .arg(r.style.size)
                       .arg(r.style.bold ? QStringLiteral("B") : QString())
                       .arg(r.style.underline ? QStringLiteral("U") : QString());
        return out;
    }

    pr::structure::C_PR_PROGRAM model_;
};

TEST_F(Composition, NodeTextOfEveryKind)
{
    const ComposedText text = composer().node(5, 0, 0);
    expectGolden(QStringLiteral("node-5.txt"), plainOf(text));
    expectGolden(QStringLiteral("node-5.rtf"), rtfOf(text));

    EXPECT_TRUE(text.text.startsWith(QStringLiteral("Program 5: Doprava\n\nZámer:\n1. Bezpečná")));
    EXPECT_TRUE(text.text.contains(QStringLiteral(
        "        1. Dĺžka opravených ciest - 12.50 km\n            Hodnotenie k 3. mesiacu: 4.00 za marec\n 6.50\n"
        "        2. Počet sťažností - \n2. Znížiť nehodovosť\n")));
    // A zero drawing is left out; the row ends with the budget and one blank.
    EXPECT_TRUE(text.text.contains(QStringLiteral("5.2-Chodníky") + QString(57, u' ')
                                   + QStringLiteral("           31.00 Eur \n")));
    EXPECT_FALSE(text.text.contains(QStringLiteral("Februárový")));
    EXPECT_EQ(styled(text), (QStringList{
                                QStringLiteral("Program 5: Doprava 14BU"), QStringLiteral("Zámer: 10B"),
                                QStringLiteral("Zodpovednosť: 10B"), QStringLiteral("Cieľ: 10B"),
                                QStringLiteral("Ukazovateľ: 10B"), QStringLiteral("Hodnotenie 8B"),
                                QStringLiteral("Komentár: 10B"), QStringLiteral("Monitoring: 10B"),
                                QStringLiteral("Rozpočet: 10B"), QStringLiteral("Komentár k rozpočtu: 10B"),
                                QStringLiteral("Komentár k plneniu rozpočtu: 10B")}));
    // The view stands on the heading.
    EXPECT_EQ(text.text.mid(text.anchorStart, text.anchorLength), QStringLiteral("Program 5: Doprava"));
}

TEST_F(Composition, HeadingsByLevel)
{
    const ComposedText element = composer().node(5, 1, 1);
    EXPECT_TRUE(element.text.startsWith(QStringLiteral("\nPrvok 5.1.1: Opravy ciest\n\nCieľ:\n1. Opraviť výtlky\n")));
    EXPECT_EQ(styled(element).value(0), QStringLiteral("Prvok 5.1.1: Opravy ciest 14"));
    EXPECT_TRUE(composer().node(5, 1, 0).text.startsWith(QStringLiteral("\nPodprogram 5.1: Cesty\n\nZámer:\n")));

    // A node with nothing: its heading alone.
    addNode(9, 0, 0, Y, QStringLiteral("Prázdny"));
    EXPECT_EQ(composer().node(9, 0, 0).text, QStringLiteral("Program 9: Prázdny\n"));
    // No node: the sections of node 0, none of which has rows.
    EXPECT_EQ(composer().node(0, 0, 0).text, QString());
}

TEST_F(Composition, ANameWithCaptionWordsIsFormattedOnlyAsTheHeading)
{
    addNode(7, 0, 0, Y, QStringLiteral("Komentár: Zámer: ňou"));
    addEntry(QStringLiteral("PR_ZAMER"), 7, 0, 0, 1, QStringLiteral("Rozpočet: tu nie je nadpis"));
    const ComposedText text = composer().node(7, 0, 0);
    EXPECT_EQ(text.text, QStringLiteral("Program 7: Komentár: Zámer: ňou\n\nZámer:\n1. Rozpočet: tu nie je nadpis"));
    EXPECT_EQ(styled(text), (QStringList{QStringLiteral("Program 7: Komentár: Zámer: ňou 14BU"),
                                         QStringLiteral("Zámer: 10B")}));
    // On the page the entry's words keep the base font.
    QTextDocument document;
    renderInto(text, &document);
    QTextCursor cursor = document.find(QStringLiteral("Rozpočet:"));
    EXPECT_FALSE(cursor.charFormat().font().bold());
    EXPECT_EQ(cursor.charFormat().font().pointSize(), 10);
}

TEST_F(Composition, BranchOfAThreeLevelSubtree)
{
    const auto text = composer().branch();
    ASSERT_TRUE(text.has_value());
    expectGolden(QStringLiteral("branch-5.txt"), plainOf(*text));
    const QStringList headings = styled(*text).filter(QRegularExpression(QStringLiteral("^(Program|Podprogram|Prvok)")));
    EXPECT_EQ(headings, (QStringList{QStringLiteral("Program 5: Doprava 14BU"), QStringLiteral("Podprogram 5.1: Cesty 12BU"),
                                     QStringLiteral("Prvok 5.1.1: Opravy ciest 10BU"),
                                     QStringLiteral("Prvok 5.1.2: Zimná údržba 10BU"),
                                     QStringLiteral("Podprogram 5.2: Chodníky 12BU")}));
    // Monitoring, fulfilment comments and the evaluation keep the base font here.
    EXPECT_EQ(styled(*text).filter(QStringLiteral("Monitoring:")), QStringList());
    EXPECT_EQ(styled(*text).filter(QStringLiteral("Hodnotenie")), QStringList());
    EXPECT_EQ(text->anchorStart, 0);

    // A subprogram's branch: the subprogram and its elements only.
    selectNode(5, 1, 0);
    const auto sub = composer().branch();
    ASSERT_TRUE(sub.has_value());
    EXPECT_TRUE(sub->text.startsWith(QStringLiteral("\nPodprogram 5.1: Cesty\n")));
    EXPECT_TRUE(sub->text.contains(QStringLiteral("Prvok 5.1.2")));
    EXPECT_FALSE(sub->text.contains(QStringLiteral("Chodníky\n")));
}

TEST_F(Composition, OutlineOfTheYear)
{
    const auto outline = composer().outline();
    ASSERT_TRUE(outline.has_value());
    EXPECT_EQ(outline->text, QStringLiteral("\n5- Doprava\n        1- Cesty\n                1- Opravy ciest\n"
                                            "                2- Zimná údržba\n        2- Chodníky\n\n6- Školstvo\n"));
    EXPECT_EQ(styled(*outline), (QStringList{QStringLiteral("5- Doprava 14BU"), QStringLiteral("1- Cesty 10"),
                                             QStringLiteral("1- Opravy ciest 8"), QStringLiteral("2- Zimná údržba 8"),
                                             QStringLiteral("2- Chodníky 10"), QStringLiteral("6- Školstvo 14BU")}));
    // A year without nodes has an empty outline.
    aUserInfo().DEF_AKT_ROK = Y + 5;
    EXPECT_EQ(composer().outline()->text, QString());
}

TEST_F(Composition, AUserSeesOnlyTheNodesGranted)
{
    aUserInfo().DEF_PRIVILEG = false;
    grant(5, 1, 0);
    commit();
    const auto outline = composer().outline();
    ASSERT_TRUE(outline.has_value());
    EXPECT_FALSE(outline->text.contains(QStringLiteral("Chodníky")));
    EXPECT_FALSE(outline->text.contains(QStringLiteral("Školstvo")));
    EXPECT_TRUE(outline->text.contains(QStringLiteral("1- Cesty")));

    const auto branch = composer().branch();
    ASSERT_TRUE(branch.has_value());
    EXPECT_TRUE(branch->text.contains(QStringLiteral("Podprogram 5.1: Cesty")));
    EXPECT_FALSE(branch->text.contains(QStringLiteral("Podprogram 5.2")));
}

TEST_F(Composition, AFailedBranchReadIsToldAndGivesNoText)
{
    // The branch's own connection opens the data source by its name.
    aUserInfo().DEF_ODBC = QStringLiteral("NEEXISTUJE");
    EXPECT_EQ(composer().branch(), std::nullopt);
    ASSERT_EQ(prompts.shown().size(), 1);
    EXPECT_TRUE(prompts.texts().value(0).startsWith(QStringLiteral("Naplnenie TREEVIEW ")));
}

// The page's view lays a long composed text out as far as it shows it and
// the rest later: it learns of the text as one new document (one change that
// removes nothing and adds all of it), and the page's margins are not set
// again afterwards, which would have it lay out the whole text at once.
TEST(ComposedTextView, ALongTextReachesThePageAsOneNewDocumentWithItsMargins)
{
    ComposedText composed;
    for (int i = 0; i < 300; ++i) {
        composed.appendStyled(QStringLiteral("Program %1: Doprava").arg(i), fontRule(14, true, true));
        composed.append(QStringLiteral("\nKomentár k programu\n"));
    }
    pr::ui::RichEditor view;
    view.resize(400, 300);
    view.show();
    view.setMargins(250, 2 * 1440);
    QList<QList<int>> changes;
    QObject::connect(view.document(), &QTextDocument::contentsChange,
                     [&changes](int from, int removed, int added) { changes.append({from, removed, added}); });
    renderInto(composed, view.document());
    ASSERT_EQ(view.document()->blockCount(), 601);
    ASSERT_FALSE(changes.isEmpty());
    EXPECT_EQ(changes.last(), (QList<int>{0, 0, view.document()->characterCount()}));
    EXPECT_EQ(std::count_if(changes.begin(), changes.end(), [](const QList<int>& c) { return c[2] > 0; }), 1);
    EXPECT_DOUBLE_EQ(view.document()->rootFrame()->frameFormat().rightMargin(), 2 * view.logicalDpiX());
    QTextCursor heading = view.document()->find(QStringLiteral("Program 299: Doprava"));
    EXPECT_TRUE(heading.charFormat().font().bold());
    EXPECT_EQ(heading.charFormat().font().pointSize(), 14);
}

} // namespace
