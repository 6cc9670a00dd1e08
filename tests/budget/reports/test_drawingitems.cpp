// The drawing items report: which postings the selected row lists, what a
// user who is not an administrator may see, the boxes of its refusals, and
// the DBF variant's scratch table with the variable symbols.

#include "budget/reports/drawingitems.h"
#include "budget/reports/reportscratch.h"
#include "platform/dbf/dbftable.h"
#include "support/externaltools.h"

#include "reportsfixture.h"

namespace pr::budget {
namespace {

using pr::core::aUserInfo;

// One ROZP2004 line and eight postings whose ids name their difference. Each case of the condition
// can therefore be checked by the ids that come back.
class DrawingItems : public ReportsDb {
protected:
    void SetUp() override
    {
        ReportsDb::SetUp();
        // Row ids must resolve in ROZP2004 here, because the base fixture's ROZP3R is not where
        // addLine puts the line.
        aUserInfo().DEF_ROZP2004 = QStringLiteral("ROZP2004");
        addLine(QStringLiteral("ROZP2004"), {});   // ID 1, node 5.1
        // "late" is dated after cutOff, "noNode" has no node and "returned" has an fku value. None
        // of the three appears in any expected list below.
        struct {
            const char* id;
            const char* prog;
            const char* ek;
            const char* stav;
            const char* datum;
            const char* fku;
        } postings[] = {
            {"line", "  5 1  ", "635006", "N", "15/02/2024", ""},
            {"planned", "  5 1  ", "635006", "P", "20/02/2024", ""},
            {"otherEk", "  5 1  ", "637004", "V", "01/03/2024", ""},
            {"element", "  5 1 2", "635006", "U", "01/03/2024", ""},
            {"program7", "  7 2 1", "635006", "N", "01/03/2024", ""},
            {"noNode", "", "635006", "N", "01/03/2024", ""},
            {"late", "  5 1  ", "635006", "N", "01/04/2024", ""},
            {"returned", "  5 1  ", "635006", "N", "01/03/2024", "X"},
        };
        // Fields not set here keep Posting's defaults, so every posting has the same hs, fk,
        // source and 100.00 amount.
        for (const auto& p : postings) {
            Posting posting;
            posting.id = QLatin1String(p.id);
            posting.prog = QLatin1String(p.prog);
            posting.ek = QLatin1String(p.ek);
            posting.stav = QLatin1String(p.stav);
            posting.datum = QLatin1String(p.datum);
            posting.fku = QLatin1String(p.fku);
            addPosting(posting);
        }
    }
    void TearDown() override
    {
        // The user's program list is global. Clearing it keeps the non-administrator test's nodes
        // from reaching later tests.
        pr::core::cUserProgramList().clear();
        ReportsDb::TearDown();
    }

    // The ids of the postings the condition lets through, in id order.
    QStringList listed(const pr::core::SqlCondition& c)
    {
        // The condition's text follows the where and its values are bound from c.params. Sorting
        // by IDPOLro is why the expected lists are alphabetical.
        pr::sql::SqlSelect s(conn.get(), QStringLiteral("select IDPOLro from trans_ro2024 where ") + c.sql
                                              + QStringLiteral(" order by IDPOLro"),
                             c.params);
        // EXPECT rather than ASSERT, because gtest's ASSERT macros can only be used in functions
        // that return void.
        EXPECT_TRUE(s.execute()) << s.statusDescription().toStdString();
        QStringList ids;
        for (; !s.eof(); s.skip())
            ids << s.text(u"IDPOLro");
        return ids;
    }

    // The last day of March; "late", dated 1 April, falls after it.
    const QDate cutOff = QDate(2024, 3, 31);
};

TEST_F(DrawingItems, TheRowDecidesThePostingsAndTheRootListsAllWithANode)
{
    // Type 4 with 1 is the ROZP2004 line with ID 1 and lists "line" and "planned": "otherEk"
    // differs in item and "element" in node. Type 1 on "5" and type 2 on "5","1" both reach
    // element 5.1.2 as well. With every selected code at 0, the same type 4 row lists every
    // posting that has a node and is not late or returned.
    const struct {
        int kod1, kod2, kod3;   // the node selected in the tree
        DrawingItemsRow row;
        QStringList ids;
    } cases[] = {
        {5, 1, 0, {4, 1, {}, {}, {}}, {"line", "planned"}},
        {5, 0, 0, {1, 0, "5", {}, {}}, {"element", "line", "otherEk", "planned"}},
        {5, 1, 0, {2, 0, "5", "1", {}}, {"element", "line", "otherEk", "planned"}},
        {5, 1, 2, {3, 0, "5", "1", "2"}, {"element"}},
        {7, 0, 0, {3, 0, "7", "2", "1"}, {"program7"}},
        {0, 0, 0, {4, 1, {}, {}, {}}, {"element", "line", "otherEk", "planned", "program7"}},
    };
    for (const auto& c : cases) {
        auto& info = aUserInfo();
        info.DEF_KOD1 = c.kod1;
        info.DEF_KOD2 = c.kod2;
        info.DEF_KOD3 = c.kod3;
        // The condition reads the selected node from the global user info set just above, so each
        // case sets all three codes.
        const auto condition = drawingItemsCondition(c.row, cutOff, nullptr);
        ASSERT_TRUE(condition);
        EXPECT_EQ(listed(*condition), c.ids) << c.kod1 << c.kod2 << c.kod3 << " row type " << c.row.typ;
    }
    // None of the cases may raise a box.
    EXPECT_TRUE(prompts.texts().isEmpty());
}

TEST_F(DrawingItems, AUserWhoIsNotAdministratorSeesOnlyHisNodesAlsoAtTheRoot)
{
    aUserInfo().DEF_PRIVILEG = false;
    const DrawingItemsRow anyRow{4, 1, {}, {}, {}};
    // The entries use the same padded form as PROGro. Even the root row is then limited to node
    // 7.2.1, and an empty list lets nothing through instead of everything.
    pr::core::cUserProgramList() = {QStringLiteral("  7 2 1")};
    EXPECT_EQ(listed(*drawingItemsCondition(anyRow, cutOff, nullptr)), QStringList{"program7"});
    pr::core::cUserProgramList().clear();
    EXPECT_TRUE(listed(*drawingItemsCondition(anyRow, cutOff, nullptr)).isEmpty()) << "no nodes, no postings";
}

TEST_F(DrawingItems, ALineThatIsGoneOrARowWithoutPostingsIsOneBox)
{
    aUserInfo().DEF_KOD1 = 5;
    // There is no ROZP2004 line with ID 99, so no condition comes back and one box shows the
    // failed select.
    EXPECT_FALSE(drawingItemsCondition({4, 99, {}, {}, {}}, cutOff, nullptr));
    EXPECT_EQ(prompts.captions(), QStringList{QStringLiteral("Neexistuje záznam v ROZP2004")});
    EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("select * from ROZP2004 where ID=99")});

    prompts.clear();
    // Node 5.2.1 has no postings, so the report gives one box and shows no preview.
    showDrawingItems({3, 0, QStringLiteral("5"), QStringLiteral("2"), QStringLiteral("1")}, cutOff, nullptr);
    EXPECT_EQ(prompts.captions(), QStringList{QStringLiteral("Položky čerpania")});
    EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("Žiadne čerpanie")});
    EXPECT_TRUE(viewer.shown().isEmpty());

    prompts.clear();
    // Program 5 has postings, so the report is shown without any box; the heading text confirms
    // which template ran.
    showDrawingItems({1, 0, QStringLiteral("5"), {}, {}}, cutOff, nullptr);
    EXPECT_TRUE(prompts.texts().isEmpty()) << prompts.texts().join(u'|').toStdString();
    ASSERT_EQ(viewer.shown().size(), 1);
    EXPECT_TRUE(viewer.shown().first().doc.toText().contains(QStringLiteral("Položky čerpania rozpočtu")));
}

TEST_F(DrawingItems, TheDbfVariantCarriesTheVariableSymbolOfEachPosting)
{
    // A payment paired with its prescription, an invoice with its own, a
    // posting paired and invoiced (the pairing wins), one with a
    // prescription of another year only, one with none.
    exec(QStringLiteral("update trans_ro2024 set IDFAro='FA-1' where IDPOLro in ('planned','element')"));
    // FA-9's prescription is dated 30/12/2023, so "otherEk" is expected to carry an empty symbol.
    exec(QStringLiteral("update trans_ro2024 set IDFAro='FA-9' where IDPOLro='otherEk'"));
    // "line" is paired with PV-1 and "element" with PV-2. "element" also gets FA-1 above, which
    // makes it the posting that is both paired and invoiced.
    for (const auto& [dc, par] : {std::pair{"line", "PV-1"}, std::pair{"element", "PV-2"}})
        exec(QStringLiteral("insert into trans_dc2024 (IDdc,idpar) values(?,?)"), {QLatin1String(dc), QLatin1String(par)});
    // The evc values are the symbols expected in VARSYM, reached through idvl either from a
    // pairing id or from an invoice id.
    for (const auto& [evc, date, idvl] : {std::tuple{"2240000001", "15/02/2024", "PV-1"},
                                          std::tuple{"2240000002", "01/03/2024", "PV-2"},
                                          std::tuple{"1240000001", "20/02/2024", "FA-1"},
                                          std::tuple{"1230000009", "30/12/2023", "FA-9"}})
        exec(QStringLiteral("insert into predpisy (evc,dat_pln,idvl) values(?,?,?)"),
             {QLatin1String(evc), QLatin1String(date), QLatin1String(idvl)});
    commit();

    // Program 5 as in the first test: four postings, so four records and four map entries.
    aUserInfo().DEF_KOD1 = 5;
    const auto condition = drawingItemsCondition({1, 0, QStringLiteral("5"), {}, {}}, cutOff, nullptr);
    const QString path = reportScratchTable();
    // The fill returns an optional flag, and only an engaged true counts as a written table.
    ASSERT_EQ(NAPLNDBFPOLOZKYRO(*condition, path, nullptr), std::optional<bool>(true));

    auto table = pr::dbf::DbfTable::open(path);
    ASSERT_TRUE(table);
    EXPECT_EQ(table->fields(), drawingItemFields());
    // The expected keys read "  5 1" where PROGro stores "  5 1  ", so text() here gives the
    // values without their trailing blanks.
    QMap<QString, QString> symbols;   // by posting text date, which is unique here
    const int datum = table->fieldIndex(QStringLiteral("DATUMRO"));
    const int ek = table->fieldIndex(QStringLiteral("EKRO"));
    const int prog = table->fieldIndex(QStringLiteral("PROGRO"));
    const int varsym = table->fieldIndex(QStringLiteral("VARSYM"));
    for (int r = 0; r < table->recordCount(); ++r)
        symbols.insert(table->text(r, prog) + u'|' + table->text(r, ek) + u'|' + table->text(r, datum),
                       table->text(r, varsym));
    // Traced: "line" gets PV-1's 2240000001, "planned" gets FA-1's 1240000001, and "element" gets
    // PV-2's 2240000002 although it also has FA-1.
    const QMap<QString, QString> expected = {
        {QStringLiteral("  5 1|635006|15/02/2024"), QStringLiteral("2240000001")},   // paired
        {QStringLiteral("  5 1|635006|20/02/2024"), QStringLiteral("1240000001")},   // invoiced
        {QStringLiteral("  5 1 2|635006|01/03/2024"), QStringLiteral("2240000002")}, // both: the pairing
        {QStringLiteral("  5 1|637004|01/03/2024"), QString()},                     // another year's
    };
    EXPECT_EQ(symbols, expected);
    // Every posting has the default 100.00, so record 0 holds 10000 cents whichever posting it is.
    EXPECT_EQ(table->amount(0, table->fieldIndex(QStringLiteral("SUMARO"))), pr::text::Money::fromCents(10000));

    // Read by an independent reader too.
    const auto read = runTool(systemPython(),
                              {QStringLiteral("-c"),
                               QStringLiteral("import dbfread,sys\n"
                                              "for r in dbfread.DBF(sys.argv[1], encoding='cp1250'):\n"
                                              "    print(r['VARSYM'], r['SUMARO'])"),
                               path});
    // runTool gives nothing when the Python tool cannot be run, and the test is then skipped
    // instead of failing.
    if (!read)
        GTEST_SKIP() << "python3-dbfread is not installed";
    // dbfread returns the decimal SUMARO field as a float, which Python prints as 100.0.
    EXPECT_TRUE(read->contains(QStringLiteral("2240000002 100.0"))) << read->toStdString();
}

TEST(DrawingItemsTemplate, TheDbfVariantRenamesTheFileOnly)
{
    // The organization name matches regardless of case and anywhere in the name.
    EXPECT_TRUE(usesDbfVariant(QStringLiteral("Obec KVINTOR s.r.o.")));
    EXPECT_TRUE(usesDbfVariant(QStringLiteral("kvintor")));
    EXPECT_FALSE(usesDbfVariant(QStringLiteral("Mesto Horná Lúka")));
    // The installation folder is joined with backslashes, and the DBF variant changes only the
    // file name.
    EXPECT_EQ(drawingItemsTemplate(QStringLiteral("C:\\RO_data"), false),
              QStringLiteral("C:\\RO_data\\pr\\VzoryZostav\\rozpocet_ro.rpt"));
    EXPECT_EQ(drawingItemsTemplate(QStringLiteral("C:\\RO_data"), true),
              QStringLiteral("C:\\RO_data\\pr\\VzoryZostav\\ROZPOCET_RO_DBF.RPT"));
}

} // namespace
} // namespace pr::budget
