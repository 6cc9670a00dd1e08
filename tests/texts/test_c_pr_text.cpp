// The text record of every kind: order numbers, insert, change and delete
// by ID and year, the stored forms, the vision's three-year family and the
// monthly kinds' month rule.

#include "textsfixture.h"

#include "texts/c_pr_text.h"

using pr::core::aUserInfo;
using pr::texts::C_PR_TEXT;
using pr::texts::TextKind;
namespace kinds = pr::texts::kinds;

namespace {

// Fixture for the record tests: its two helpers build the input the tests vary, a record ready to
// insert and a stored row of the same node, so each test states only the order number, month and
// year.
class TextRecord : public TextsDb {
protected:
    // A new text of the kind for node 5/1/0, month 3 where it has months.
    C_PR_TEXT fresh(const TextKind& kind, const QString& text = QStringLiteral("Nový text"))
    {
        C_PR_TEXT r(kind);
        // place sets the node and the working year, which are what INSERT numbers against, so
        // every record from fresh is numbered among the rows of node 5/1/0 in year Y.
        r.place({5, 1, 0}, Y);
        // Kinds without months keep month 0, the same as row() stores for them, so the month
        // checks hold for every kind.
        r.MESIAC(kind.isMonthly() ? 3 : 0);
        r.SKR_POPIS(QStringLiteral("Popis"));
        // POPIS holds the rich text and POPIS_TXT the plain copy; the tests read them back
        // separately to tell which one a write changed.
        r.POPIS(rtfOf(text));
        r.POPIS_TXT(text);
        return r;
    }
    // A stored text of the kind under KOD2 1 in the given year; the default month 1 differs from
    // fresh's month 3, so a default row never takes the month a fresh insert wants.
    TextRow row(const TextKind& kind, int porcis, int mesiac = 1, int year = Y)
    {
        TextRow t;
        t.kind = &kind;
        t.kod2 = 1;
        t.rok = year;
        t.porcis = porcis;
        // The month argument counts only for monthly kinds; every other kind stores 0.
        t.mesiac = kind.isMonthly() ? mesiac : 0;
        return t;
    }
};

// Every kind through the same operations.
TEST_F(TextRecord, EveryKindNumbersInsertsChangesAndDeletesItsOwnRows)
{
    // allKinds yields every kind, so each one goes through the same steps; SCOPED_TRACE names the
    // kind in any failure.
    for (const TextKind* kind : pr::texts::allKinds()) {
        SCOPED_TRACE(kind->pageClass);
        // The first text of the node and year is number 1.
        C_PR_TEXT first = fresh(*kind);
        // INSERT fills in the record's ID and PORCIS; the checks below read both from the record
        // after the commit.
        ASSERT_TRUE(first.INSERT_PR_TEXT(Y));
        commit();
        EXPECT_EQ(first.PORCIS(), 1);
        // Every kind's ID is 24 characters long.
        EXPECT_EQ(first.ID().size(), 24);
        EXPECT_EQ(textColumn(*kind, QStringLiteral("KOD2"), first.ID()).toInt(), 1);
        if (kind->isMonthly()) {
            EXPECT_EQ(textColumn(*kind, QStringLiteral("MESIAC"), first.ID()).toInt(), 3);
        }

        // With numbers 1 and 3 the next one is 4, also across months.
        addTextRow(row(*kind, 3, 5));
        // Stored numbers are 1 (first) and 3 (month 5), so the next is the highest plus one, 4,
        // not the gap 2; month 7 shows that numbering ignores months.
        C_PR_TEXT next = fresh(*kind);
        next.MESIAC(kind->isMonthly() ? 7 : 0);
        ASSERT_TRUE(next.INSERT_PR_TEXT(Y));
        commit();
        EXPECT_EQ(next.PORCIS(), 4);

        // A change addressed by ID and year leaves the same ID of another year.
        TextRow copy = row(*kind, 1, 3, Y + 1);
        // Reusing first's ID in Y+1 gives two rows with one ID, so the change and the delete below
        // must touch only the row of year Y.
        copy.id = first.ID();
        addTextRow(copy);
        C_PR_TEXT change(*kind);
        change.ID(first.ID());
        // SELECT reads the year-Y row of the ID set just before; the month check shows the stored
        // values were loaded.
        ASSERT_TRUE(change.SELECT_PR_TEXT(Y));
        EXPECT_EQ(change.MESIAC(), kind->isMonthly() ? 3 : 0);
        change.SKR_POPIS(QStringLiteral("Zmenený"));
        change.POPIS(rtfOf(QStringLiteral("Zmenený text")));
        change.POPIS_TXT(QStringLiteral("Zmenený text"));
        ASSERT_TRUE(change.UPDATE_PR_TEXT(Y));
        commit();
        // storedPlain turns the stored rich text back into plain text; the next check reads the
        // plain column on its own.
        EXPECT_EQ(storedPlain(*kind, first.ID()), QStringLiteral("Zmenený text"));
        EXPECT_EQ(textColumn(*kind, QStringLiteral("POPIS_TXT"), first.ID()).toString(), QStringLiteral("Zmenený text"));
        // The Y+1 copy keeps the short description addTextRow stores, so the change did not reach
        // it.
        EXPECT_EQ(textColumn(*kind, QStringLiteral("SKR_POPIS"), first.ID(), Y + 1).toString(),
                  QStringLiteral("Krátky popis"));

        // "#RICHEDIT" in the plain text keeps the stored copy.
        change.POPIS_TXT(QStringLiteral("#RICHEDIT"));
        // With the marker in POPIS_TXT only POPIS is written; the plain column still holds the
        // previous change's text.
        change.POPIS(rtfOf(QStringLiteral("Tretí text")));
        ASSERT_TRUE(change.UPDATE_PR_TEXT(Y));
        commit();
        EXPECT_EQ(storedPlain(*kind, first.ID()), QStringLiteral("Tretí text"));
        EXPECT_EQ(textColumn(*kind, QStringLiteral("POPIS_TXT"), first.ID()).toString(), QStringLiteral("Zmenený text"));

        // The delete is by ID and year: the Y row goes, the Y+1 row with the same ID stays.
        ASSERT_TRUE(change.DELETE_PR_TEXT(Y));
        commit();
        EXPECT_EQ(rowsOf(kind->tableName(), first.ID(), Y), 0);
        EXPECT_EQ(rowsOf(kind->tableName(), first.ID(), Y + 1), 1);
        // An ID that has no row in the year reads nothing and shows nothing.
        EXPECT_FALSE(change.SELECT_PR_TEXT(Y));
        // None of the steps may raise a box; the failure message lists the texts of any that did.
        EXPECT_TRUE(prompts.shown().isEmpty()) << prompts.texts().join('|').toStdString();
    }
}

TEST_F(TextRecord, TextsKeepQuotesSlovakLettersAndLengthTheWayTheyAreStored)
{
    // Apostrophe, quotes and Slovak letters plus 6000 of 'č': longer than the 5000 the plain
    // column keeps, so that column gets cut while the rich text stays whole.
    const QString rich = QStringLiteral("Mesto's \"nové\" cesty – Žilina, Ďumbier, ôsmy\n") + QString(6000, u'č');
    C_PR_TEXT r = fresh(kinds::ZAMER(), rich);
    // Spaces at both ends of the short description and the plain text show that both are trimmed
    // before they are stored.
    r.SKR_POPIS(QStringLiteral("  Krátky 'popis' so ž  "));
    r.POPIS_TXT(QStringLiteral("  ") + rich + QStringLiteral("  "));
    ASSERT_TRUE(r.INSERT_PR_TEXT(Y));
    commit();

    const QString stored = textColumn(kinds::ZAMER(), QStringLiteral("POPIS"), r.ID()).toString();
    // The stored RTF holds no apostrophe, yet the plain text read back from it still has it.
    EXPECT_FALSE(stored.contains(u'\'')) << "single quotes are stored as double quotes";
    EXPECT_EQ(storedPlain(kinds::ZAMER(), r.ID()), rich);
    EXPECT_EQ(textColumn(kinds::ZAMER(), QStringLiteral("SKR_POPIS"), r.ID()).toString(),
              QStringLiteral("Krátky 'popis' so ž"));
    // The padded plain text is trimmed to rich and then cut to its first 5000 characters.
    EXPECT_EQ(textColumn(kinds::ZAMER(), QStringLiteral("POPIS_TXT"), r.ID()).toString(), rich.left(5000));

    C_PR_TEXT back(kinds::ZAMER());
    back.ID(r.ID());
    ASSERT_TRUE(back.SELECT_PR_TEXT(Y));
    QTextDocument doc;
    // POPIS comes back as RTF in Latin-1 bytes; reading it must give the full text, all 6000
    // letters included.
    ASSERT_TRUE(pr::richtext::readRtf(back.POPIS().toLatin1(), &doc));
    EXPECT_EQ(doc.toPlainText(), rich);
}

TEST_F(TextRecord, RefusedWritesRollBackAndSayWhy)
{
    // Each case pairs a write that has to fail with the box text it must show, or null where the
    // text comes from the database.
    struct Case {
        const char* what;
        std::function<bool(C_PR_TEXT&)> write;
        const char* box;   // nullptr: the database's own error
    };
    // One stored comment of node 5/1/0 in Y; every case must leave exactly this row and no other.
    const QString id = addTextRow(row(kinds::KOMENTAR(), 1));
    const Case cases[] = {
        {"a short description over 100 characters",
         [](C_PR_TEXT& r) {
             // 101 characters, one over the limit of 100.
             r.SKR_POPIS(QString(101, u'š'));
             return r.INSERT_PR_TEXT(Y);
         },
         "Skrátený popis môže mať najviac 100 znakov."},
        {"a change of a text deleted meanwhile",
         [](C_PR_TEXT& r) {
             // No row has this ID, so the change writes nothing and is reported as deleted by
             // another user.
             r.ID(QStringLiteral("nie je"));
             return r.UPDATE_PR_TEXT(Y);
         },
         "Záznam medzitým vymazal iný používateľ, zmena nebola zapísaná."},
        {"a delete in a year without the text",
         [id](C_PR_TEXT& r) {
             // The stored comment exists only in Y, so a delete in Y+1 finds no row.
             r.ID(id);
             return r.DELETE_PR_TEXT(Y + 1);
         },
         "Záznam medzitým vymazal iný používateľ, zmena nebola zapísaná."},
        {"an insert the database refuses",
         [this](C_PR_TEXT& r) {
             // refuse makes the database reject inserts into PR_Komentar in year Y, so the box
             // carries the database's own error.
             refuse(QStringLiteral("PR_Komentar"), QStringLiteral("INSERT"), Y);
             return r.INSERT_PR_TEXT(Y);
         },
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Boxes of the previous case are cleared, so the count of one belongs to this case alone.
        prompts.clear();
        C_PR_TEXT r = fresh(kinds::KOMENTAR());
        EXPECT_FALSE(c.write(r));
        // A failed write must not leave a transaction open.
        EXPECT_FALSE(conn->inTransaction());
        ASSERT_EQ(prompts.shown().size(), 1) << prompts.texts().join('|').toStdString();
        if (c.box) {
            EXPECT_EQ(prompts.texts().constFirst(), QString::fromUtf8(c.box));
        }
        // Node 5/1/0 still has only the stored comment: nothing of the failed write remains.
        EXPECT_EQ(textsOf(kinds::KOMENTAR(), 5, 1, 0), 1);
    }
}

TEST_F(TextRecord, VisionIsWrittenAsAFamilyOfYearsInThreeYearWork)
{
    // Per case: whether three-year work is on, the years where the node already has a vision, and
    // the years the new vision must be written in.
    struct Case {
        const char* what;
        bool triRoky;
        QList<int> visionBefore;   // years where the node already has a vision
        QList<int> writtenIn;      // years the new vision is written in
    };
    const Case cases[] = {
        {"one year without three-year work", false, {}, {Y}},
        {"the two following years", true, {}, {Y, Y + 1, Y + 2}},
        {"a year that has one already is skipped", true, {Y + 1}, {Y, Y + 2}},
        {"both following years have one", true, {Y + 1, Y + 2}, {Y}},
    };
    const TextKind& vizia = kinds::VIZIA();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from an empty vision table.
        exec(QStringLiteral("DELETE FROM PR_VIZIA"));
        // Two visions of the working year, numbered 1 and 2.
        addTextRow(row(vizia, 1));
        addTextRow(row(vizia, 2));
        // A vision already stored in a following year keeps the new one out of that year.
        for (int year : c.visionBefore)
            addTextRow(row(vizia, 1, 0, year));
        // DEF_TRI_ROKY lives in the shared user info and persists between cases, so each case sets
        // it again.
        aUserInfo().DEF_TRI_ROKY = c.triRoky;

        C_PR_TEXT r = fresh(vizia);
        ASSERT_TRUE(r.INSERT_PR_TEXT(Y));
        commit();
        // The two visions of Y, numbered 1 and 2, make the new one 3 in every case.
        EXPECT_EQ(r.PORCIS(), 3);
        for (int year : {Y, Y + 1, Y + 2}) {
            const bool written = c.writtenIn.contains(year);
            EXPECT_EQ(rowsOf(QStringLiteral("PR_VIZIA"), r.ID(), year), written ? 1 : 0) << year;
            // Copies in Y+1 and Y+2 are numbered within their own year, where no vision exists, so
            // each gets 1.
            if (written && year > Y) {
                EXPECT_EQ(textColumn(vizia, QStringLiteral("PORCIS"), r.ID(), year).toInt(), 1) << year;
            }
        }
    }

    // The family changes and goes from the working year on; earlier years stay.
    aUserInfo().DEF_TRI_ROKY = true;
    // One family: the same ID in the four years Y-1 to Y+2, as an earlier save with three-year
    // work would leave it.
    exec(QStringLiteral("DELETE FROM PR_VIZIA"));
    TextRow family = row(vizia, 1, 0, Y - 1);
    // nextId gives a fresh ID that all four rows share.
    family.id = nextId();
    for (int year : {Y - 1, Y, Y + 1, Y + 2}) {
        family.rok = year;
        addTextRow(family);
    }
    C_PR_TEXT r(vizia);
    r.ID(family.id);
    ASSERT_TRUE(r.SELECT_PR_TEXT(Y));
    r.POPIS(rtfOf(QStringLiteral("Nová vízia")));
    r.POPIS_TXT(QStringLiteral("Nová vízia"));
    // One update of year Y writes Y, Y+1 and Y+2; the Y-1 row keeps the text addTextRow stored.
    ASSERT_TRUE(r.UPDATE_PR_TEXT(Y));
    commit();
    EXPECT_EQ(storedPlain(vizia, family.id, Y - 1), QStringLiteral("Uložený text"));
    for (int year : {Y, Y + 1, Y + 2})
        EXPECT_EQ(storedPlain(vizia, family.id, year), QStringLiteral("Nová vízia")) << year;
    // The delete removes the family from Y on, so of the four rows only the Y-1 one remains.
    ASSERT_TRUE(r.DELETE_PR_TEXT(Y));
    commit();
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM PR_VIZIA WHERE ID = ?"), {family.id}), 1);
    EXPECT_EQ(rowsOf(QStringLiteral("PR_VIZIA"), family.id, Y - 1), 1);
}

TEST_F(TextRecord, ARefusedCopyLeavesNoRowOfTheNewVision)
{
    // With three-year work a new vision goes to Y, Y+1 and Y+2; the refusal in Y+2 comes after the
    // first two were written.
    aUserInfo().DEF_TRI_ROKY = true;
    refuse(QStringLiteral("PR_VIZIA"), QStringLiteral("INSERT"), Y + 2);
    C_PR_TEXT r = fresh(kinds::VIZIA());
    EXPECT_FALSE(r.INSERT_PR_TEXT(Y));
    EXPECT_FALSE(conn->inTransaction());
    // Everything is rolled back: no vision row in any year, not even Y.
    EXPECT_EQ(rows(QStringLiteral("PR_VIZIA")), 0);
    EXPECT_EQ(prompts.shown().size(), 1);
}

TEST_F(TextRecord, MonthlyKindsKeepOneTextAMonthAndStartFromTheLatest)
{
    // Only the two monthly kinds.
    for (const TextKind* kind : {&kinds::KOMENTAR_MONITOR(), &kinds::KOMENTAR_PLNENIE()}) {
        SCOPED_TRACE(kind->pageClass);
        // February holds order number 1 and May number 2, so month 3 is free and month 5 taken.
        TextRow feb = row(*kind, 1, 2);
        feb.popis = QStringLiteral("Február");
        addTextRow(feb);
        TextRow may = row(*kind, 2, 5);
        may.popis = QStringLiteral("Máj");
        may.skrPopis = QStringLiteral("K máju");
        addTextRow(may);

        C_PR_TEXT r(*kind);
        r.place({5, 1, 0}, Y);
        // Free and Taken are results of a query that worked; a query that fails gives Failed,
        // tested below.
        EXPECT_EQ(r.KONTROLA_NOVY_PR_TEXT(Y, 3), C_PR_TEXT::MonthCheck::Free);
        EXPECT_EQ(r.KONTROLA_NOVY_PR_TEXT(Y, 5), C_PR_TEXT::MonthCheck::Taken);
        // The latest month, even one after the current month.
        ASSERT_TRUE(r.SELECT_PR_TEXT_POSLEDNY_MESIAC(Y));
        // The short description and the rich text both come from May's row.
        EXPECT_EQ(r.SKR_POPIS(), QStringLiteral("K máju"));
        QTextDocument doc;
        pr::richtext::readRtf(r.POPIS().toLatin1(), &doc);
        EXPECT_EQ(doc.toPlainText(), QStringLiteral("Máj"));

        // Nothing in the year: nothing changes.
        C_PR_TEXT empty(*kind);
        empty.place({5, 1, 0}, Y + 1);
        // An empty year is no error: the call succeeds and POPIS stays empty.
        ASSERT_TRUE(empty.SELECT_PR_TEXT_POSLEDNY_MESIAC(Y + 1));
        EXPECT_TRUE(empty.POPIS().isEmpty());

        // A month taken meanwhile is refused inside the save.
        C_PR_TEXT second = fresh(*kind);
        // May is stored, so the insert must check the month inside its own save and refuse.
        second.MESIAC(5);
        EXPECT_FALSE(second.INSERT_PR_TEXT(Y));
        EXPECT_FALSE(conn->inTransaction());
        // The only box names the month and points to a change instead.
        EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("Hodnotenie (monitoring) k mesiacu 5 už existuje. "
                                                              "Použite voľbu Zmena.")});
        // Still just the February and May rows.
        EXPECT_EQ(textsOf(*kind, 5, 1, 0), 2);
        // Cleared so the second kind starts with no boxes.
        prompts.clear();
    }
}

TEST_F(TextRecord, AFailedMonthCheckIsAnErrorNotATakenMonth)
{
    // With the table renamed the month query fails, which must give Failed with a box, not Taken.
    exec(QStringLiteral("ALTER TABLE PR_Komentar_Monitor RENAME TO PR_INE"));
    commit();
    C_PR_TEXT r(kinds::KOMENTAR_MONITOR());
    r.place({5, 1, 0}, Y);
    EXPECT_EQ(r.KONTROLA_NOVY_PR_TEXT(Y, 3), C_PR_TEXT::MonthCheck::Failed);
    ASSERT_EQ(prompts.shown().size(), 1);
    // The box text begins with the name of the statement that failed.
    EXPECT_TRUE(prompts.texts().constFirst().startsWith(QStringLiteral("SELECT_PR_Komentar_Monitor - ")));
}

} // namespace
