/*
 * Exercises the message-box helpers and MAXDENVMESIACI through a scripted prompt service that
 * records each box as a request instead of showing it. The fixture resets the global user settings
 * and points their shell at a local widget, so a test can tell boxes owned by the shell from
 * ownerless ones. Each case clears the recorded boxes, queues an answer when one is needed, and
 * calls one helper. It then checks the helper's return value and the caption, text, icon, buttons
 * and owner of the single recorded request.
 */
#include "core/messages/messages.h"
#include "core/config/userinfo.h"
#include "platform/ui/scriptedpromptservice.h"

#include <QDate>
#include <QWidget>

#include <gtest/gtest.h>

using namespace pr::core;
using pr::ui::BoxButtons;
using pr::ui::BoxIcon;
using pr::ui::IDCANCEL;
using pr::ui::IDNO;
using pr::ui::IDOK;
using pr::ui::IDYES;

namespace {

class Messages : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Starting from a fresh UserInfo keeps settings left by another test out of the way; the
        // shell is then this fixture's widget, which the owner checks compare against.
        aUserInfo() = UserInfo{};
        aUserInfo().DEF_SHELL = &shell;
    }
    // Reset again so no later test finds DEF_SHELL pointing at this fixture's widget after it is
    // destroyed.
    void TearDown() override { aUserInfo() = UserInfo{}; }

    // EXPECT_EQ only marks the test failed and goes on, so a call that recorded two boxes is
    // reported while the field checks still run on the latest one.
    const pr::ui::PromptRequest& onlyBox() const
    {
        EXPECT_EQ(boxes.shown().size(), 1);
        return boxes.shown().constLast();
    }

    QWidget shell;
    pr::ui::ScriptedPromptService boxes;
};

} // namespace

TEST_F(Messages, OztShowsEachKindOfValueInItsRuntimeText)
{
    // A null QVariant and a null QString both show as NIL, while an empty QString stays empty.
    // Numbers get an [N] prefix and are right-aligned in ten characters, with two decimals for
    // doubles: 5 becomes nine blanks and 5, and 1234.5 becomes 1234.50 after three blanks. Dates
    // get a [D] prefix in day/month/year order.
    struct Case { QVariant title; QVariant text; QString caption; QString message; };
    const Case cases[] = {
        {QStringLiteral("Výsledok úlohy"), QVariant(), QStringLiteral("Výsledok úlohy"), QStringLiteral("NIL")},
        {QVariant(), QVariant(), QStringLiteral("NIL"), QStringLiteral("NIL")},
        {QString(), QStringLiteral("Žiadny záznam"), QStringLiteral("NIL"), QStringLiteral("Žiadny záznam")},
        {QStringLiteral(""), QStringLiteral("  ťava  "), QString(), QStringLiteral("  ťava  ")},
        {5, QStringLiteral("x"), QStringLiteral("[N]         5"), QStringLiteral("x")},
        {QStringLiteral("Počet"), qint64(-1234567), QStringLiteral("Počet"), QStringLiteral("[N]  -1234567")},
        {QStringLiteral("Suma"), 1234.5, QStringLiteral("Suma"), QStringLiteral("[N]   1234.50")},
        {QStringLiteral("Podiel"), 3.14159, QStringLiteral("Podiel"), QStringLiteral("[N]      3.14")},
        {QDate(2024, 3, 5), QStringLiteral("Dátum"), QStringLiteral("[D]05/03/2024"), QStringLiteral("Dátum")},
        {QStringLiteral("Dátum"), QDate(1999, 12, 31), QStringLiteral("Dátum"), QStringLiteral("[D]31/12/1999")},
    };
    for (const Case& c : cases) {
        // Each row starts from an empty record so onlyBox sees just this call's box.
        boxes.clear();
        OZT(c.title, c.text);
        const pr::ui::PromptRequest& box = onlyBox();
        EXPECT_EQ(box.caption, c.caption);
        EXPECT_EQ(box.text, c.message);
    }
}

TEST_F(Messages, OztIsAnOwnerlessInformationBoxWithOk)
{
    boxes.answer(IDOK);
    // With only a title, the text falls back to NIL, and the return value is the queued answer
    // passed through.
    EXPECT_EQ(OZT(QStringLiteral("Chyba")), IDOK);
    const pr::ui::PromptRequest& box = onlyBox();
    EXPECT_EQ(box.caption, QStringLiteral("Chyba"));
    EXPECT_EQ(box.text, QStringLiteral("NIL"));
    // It tells, it does not ask: no question mark.
    EXPECT_EQ(box.icon, BoxIcon::Information);
    EXPECT_EQ(box.buttons, BoxButtons::Ok);
    EXPECT_EQ(box.owner.data(), nullptr);
}

TEST_F(Messages, OznamotazkaAsksOverTheShellAndIsTrueOnlyForYes)
{
    struct Case { int answer; bool expected; };
    // Every answer other than IDYES gives false, including IDCANCEL, which a Yes/No box does not
    // even offer.
    const Case cases[] = {{IDNO, false}, {IDYES, true}, {IDCANCEL, false}};
    for (const Case& c : cases) {
        boxes.clear();
        boxes.answer(c.answer);
        EXPECT_EQ(OZNAMOTAZKA(), c.expected) << c.answer;
        const pr::ui::PromptRequest& box = onlyBox();
        EXPECT_EQ(box.caption, QStringLiteral("Upozornenie"));
        EXPECT_EQ(box.text, QStringLiteral("Chceš pokračovať ?"));
        EXPECT_EQ(box.icon, BoxIcon::Question);
        EXPECT_EQ(box.buttons, BoxButtons::YesNo);
        // Unlike OZT and POTVRDOK, this box is owned by the shell set in SetUp.
        EXPECT_EQ(box.owner.data(), &shell);
    }
    boxes.clear();
    // With nothing queued the scripted box counts as closed without an answer, which also gives
    // false.
    EXPECT_FALSE(OZNAMOTAZKA()) << "a box closed without answer";
}

TEST_F(Messages, OznamotazkaReplacesOnlyMissingTexts)
{
    OZNAMOTAZKA(QStringLiteral("Zmazanie"), QStringLiteral(""));
    OZNAMOTAZKA(QString(), QStringLiteral("Zmazať cieľ ?"));
    EXPECT_EQ(boxes.captions(), QStringList({QStringLiteral("Zmazanie"), QStringLiteral("Upozornenie")}));
    // QString equality does not tell null from empty, so QString() here matches the empty text
    // that was passed: it was kept and not replaced by the default, while the null caption of the
    // second call was.
    EXPECT_EQ(boxes.texts(), QStringList({QString(), QStringLiteral("Zmazať cieľ ?")}));
}

TEST_F(Messages, PotvrdokAnswersAnoOnlyForYes)
{
    // queued false leaves no answer queued, so the box closes unanswered; the 0 in that row is
    // never used.
    struct Case { int answer; bool queued; QString expected; };
    const Case cases[] = {
        {IDNO, true, QStringLiteral("NIE")},
        {IDYES, true, QStringLiteral("ANO")},
        {0, false, QStringLiteral("NIE")},   // closed without an answer
    };
    for (const Case& c : cases) {
        boxes.clear();
        if (c.queued)
            boxes.answer(c.answer);
        // The result is the text ANO or NIE, not a bool.
        EXPECT_EQ(POTVRDOK(QStringLiteral("Potvrdenie"), QStringLiteral("Uzavrieť rozpočet ?")), c.expected);
        const pr::ui::PromptRequest& box = onlyBox();
        EXPECT_EQ(box.caption, QStringLiteral("Potvrdenie"));
        EXPECT_EQ(box.text, QStringLiteral("Uzavrieť rozpočet ?"));
        EXPECT_EQ(box.icon, BoxIcon::Question);
        EXPECT_EQ(box.buttons, BoxButtons::YesNo);
        EXPECT_EQ(box.owner.data(), nullptr);
    }
}

TEST_F(Messages, MaxdenvmesiaciGivesTheLastDayOfThatYearsMonth)
{
    struct Case { int month; int year; QString expected; };
    const Case cases[] = {
        {2, 2024, QStringLiteral("29")}, {2, 2000, QStringLiteral("29")},
        {2, 2023, QStringLiteral("28")}, {2, 2100, QStringLiteral("28")},
        {1, 2023, QStringLiteral("31")}, {4, 2023, QStringLiteral("30")},
        {4, 2024, QStringLiteral("30")}, {9, 2025, QStringLiteral("30")},
        {12, 2023, QStringLiteral("31")}, {12, 2024, QStringLiteral("31")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MAXDENVMESIACI(c.month, c.year), c.expected) << c.month << "/" << c.year;
    // Valid months never show a box.
    EXPECT_TRUE(boxes.shown().isEmpty());
}

TEST_F(Messages, MaxdenvmesiaciReportsAnImpossibleMonth)
{
    // Each month outside 1 to 12 gives an empty string and one OK box, whose caption ends in the
    // number, e.g. Mesiac:13.
    for (int month : {13, 0, -1}) {
        boxes.clear();
        const QString result = MAXDENVMESIACI(month, 2024);
        EXPECT_TRUE(result.isEmpty());
        const pr::ui::PromptRequest& box = onlyBox();
        EXPECT_EQ(box.caption, QStringLiteral("Mesiac:") + QString::number(month));
        EXPECT_EQ(box.text, QStringLiteral("Neexistujúci mesiac"));
        EXPECT_EQ(box.buttons, BoxButtons::Ok);
    }
}
