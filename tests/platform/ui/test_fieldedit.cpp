/*
 * Tests how values of a field spec are shown, parsed and edited. The free functions formatValue
 * and parseValue are tested first. Then FieldEdit and FieldTextEdit are driven inside a shown
 * window, where a second line edit takes the focus away. Numbers come out as decimal text with the
 * spec's decimals, dates as QDate, and texts as strings. Refusals are expected to reach the
 * fixture's ScriptedPromptService as boxes, so each case clears the prompts before it acts.
 */
#include "platform/ui/fieldedit.h"
#include "platform/ui/fieldspec.h"
#include "platform/ui/fieldtextedit.h"
#include "platform/ui/scriptedpromptservice.h"
#include "support/qtprinters.h"

#include <QApplication>
#include <QClipboard>
#include <QDate>
#include <QKeyEvent>
#include <QLocale>
#include <QTextCursor>
#include <QTextDocument>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

using namespace pr::ui;

namespace {

// Type 'N' spec. The cases imply that the allowed integer digits are length minus decimals minus
// one for the mark: 14 and 2 give the 11 that the refusal text names, and 3 and 0 give three.
FieldSpec numberField(int length, int decimals, const QString& picture = QString())
{
    FieldSpec spec;
    spec.type = u'N';
    spec.length = length;
    spec.decimals = decimals;
    spec.picture = picture;
    return spec;
}

// Date spec; the cases below show it as dd/mm/yyyy with leading zeros.
FieldSpec dateField()
{
    FieldSpec spec;
    spec.type = u'D';
    spec.length = 8;
    return spec;
}

FieldSpec textField(int length)
{
    FieldSpec spec;
    spec.type = u'C';
    spec.length = length;
    return spec;
}

// Groups of three digits split by blanks, with two decimals; PictureWidth pads to its 17
// characters, so 1 234 567.50 gets five leading blanks.
const QString kMoneyPicture = QStringLiteral("99 999 999 999.99");

struct FormatCase {
    FieldSpec spec;
    QVariant value;
    FormatWidth width;
    QString expected;
};

TEST(FieldFormat, ValuesReadAsTheUserSeesThem)
{
    const FieldSpec money = numberField(14, 2, kMoneyPicture);
    // Strings, integers and doubles are all accepted as values. An invalid QVariant and an empty
    // string both give empty text. numberField(3, 0) rounds 12.5 up to 13, and the string 5.3.2024
    // is read day first.
    const FormatCase cases[] = {
        {money, QStringLiteral("1234567.5"), FormatWidth::Trimmed, QStringLiteral("1 234 567.50")},
        {money, QStringLiteral("1234567.5"), FormatWidth::PictureWidth, QStringLiteral("     1 234 567.50")},
        {money, qlonglong(1234567), FormatWidth::Trimmed, QStringLiteral("1 234 567.00")},
        {money, -12.5, FormatWidth::Trimmed, QStringLiteral("-12.50")},
        {money, 0, FormatWidth::Trimmed, QStringLiteral("0.00")},
        {money, QVariant(), FormatWidth::Trimmed, QString()},
        {money, QString(), FormatWidth::Trimmed, QString()},
        {numberField(3, 0), 12, FormatWidth::Trimmed, QStringLiteral("12")},
        {numberField(3, 0), 12, FormatWidth::PictureWidth, QStringLiteral(" 12")},
        {numberField(3, 0), QStringLiteral("12.5"), FormatWidth::Trimmed, QStringLiteral("13")},
        {numberField(12, 0), QStringLiteral("1234567"), FormatWidth::Trimmed, QStringLiteral("1234567")},
        // the decimal digits of the double, not its binary neighbour, are rounded
        {numberField(5, 2), 2.675, FormatWidth::Trimmed, QStringLiteral("2.68")},
        {numberField(5, 2), 0.1 + 0.2, FormatWidth::Trimmed, QStringLiteral("0.30")},
        {dateField(), QDate(2024, 3, 5), FormatWidth::Trimmed, QStringLiteral("05/03/2024")},
        {dateField(), QStringLiteral("5.3.2024"), FormatWidth::Trimmed, QStringLiteral("05/03/2024")},
        {dateField(), QDate(), FormatWidth::Trimmed, QString()},
        {textField(30), QStringLiteral("Údržba miestnych komunikácií"), FormatWidth::Trimmed,
         QStringLiteral("Údržba miestnych komunikácií")},
    };
    for (const FormatCase& c : cases)
        EXPECT_EQ(formatValue(c.spec, c.value, c.width), c.expected) << c.value.toString().toStdString();
}

// ok is the flag parseValue must report; expected is the value it must return, which for an
// over-long text is the text itself even though ok is false.
struct ParseCase {
    FieldSpec spec;
    const char16_t* typed;
    bool ok;
    QVariant expected;
};

TEST(FieldParse, TypedTextBecomesAnExactValue)
{
    const FieldSpec money = numberField(14, 2, kMoneyPicture);
    // Empty or blank input is valid with no value. Repeated separators of one kind mark thousands,
    // and a different final one marks the decimals. Groups after a thousands mark must have three
    // digits, so 1.23.456 fails. In an integer field 1.234 is a thousand, while 1,5 is refused as
    // a fraction.
    const ParseCase cases[] = {
        {money, u"1234567,5", true, QStringLiteral("1234567.50")},
        {money, u" 1 234 567.50 ", true, QStringLiteral("1234567.50")},
        {money, u"-0", true, QStringLiteral("0.00")},
        // A third decimal is no value, never a rounded one; three digits after
        // a lone separator may as well be a thousand.
        {money, u"-12,345", false, QVariant()},
        {money, u"12,3456", false, QVariant()},
        {money, u"1.234,56", true, QStringLiteral("1234.56")},
        {money, u"1,234.56", true, QStringLiteral("1234.56")},
        {money, u"1\u00A0234,56", true, QStringLiteral("1234.56")},
        {money, u"1.234.567", true, QStringLiteral("1234567.00")},
        {money, u"1.23.456", false, QVariant()},
        {money, u"1.234,5.6", false, QVariant()},
        {money, u"1e308", false, QVariant()},
        {numberField(5, 0), u"1.234", true, QStringLiteral("1234")},
        {numberField(5, 0), u"1,5", false, QVariant()},
        {money, u"99999999999.99", true, QStringLiteral("99999999999.99")},
        {money, u"123456789012", false, QVariant()},
        {money, u"12a", false, QVariant()},
        {money, u"", true, QVariant()},
        {money, u"   ", true, QVariant()},
        {numberField(3, 0), u"12", true, QStringLiteral("12")},
        {numberField(3, 0), u"1234", false, QVariant()},
        {dateField(), u"5.3.2024", true, QDate(2024, 3, 5)},
        {dateField(), u"31/02/2024", false, QDate()},
        {dateField(), u"", true, QDate()},
        {textField(5), u"Žltý", true, QStringLiteral("Žltý")},
        {textField(5), u"Žltučký", false, QStringLiteral("Žltučký")},
    };
    for (const ParseCase& c : cases) {
        const QString typed = QString::fromUtf16(c.typed);
        // Preset to the opposite of the expectation, so a parseValue that never writes the flag
        // fails the check.
        bool ok = !c.ok;
        const QVariant value = parseValue(c.spec, typed, &ok);
        EXPECT_EQ(ok, c.ok) << typed.toStdString();
        EXPECT_EQ(value, c.expected) << typed.toStdString();
    }
}

// A window with the edit and a neighbour to take the focus away.
class FieldEditTest : public ::testing::Test {
protected:
    // The window must be active before focus is moved, because every focus helper asserts hasFocus
    // right after setting it.
    void SetUp() override
    {
        auto* layout = new QVBoxLayout(&window);
        edit = new FieldEdit(&window);
        edit->setObjectName(QStringLiteral("EDIT"));
        other = new QLineEdit(&window);
        layout->addWidget(edit);
        layout->addWidget(other);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    void focusEdit()
    {
        // With Tab as the reason, the first test expects the whole text to be selected once focus
        // arrives.
        edit->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(edit->hasFocus());
    }
    void leaveEdit()
    {
        // Moving focus to the neighbour gives the edit a focus-out, which the tests expect to
        // switch it to the pictured display.
        other->setFocus(Qt::TabFocusReason);
        ASSERT_FALSE(edit->hasFocus());
    }
    // Key by key, with Slovak letters that QTest::keyClicks cannot send.
    void type(const QString& text)
    {
        for (const QChar c : text) {
            // The key code is Key_unknown, so the edit has only the event's text to go by; each
            // character is sent as one press and one release.
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(edit, &press);
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(edit, &release);
        }
    }

    // Types `text` with the selection replaced, then lets the refusals be told.
    void typeTold(const QString& text)
    {
        type(text);
        QCoreApplication::processEvents();
    }
    // Pastes `text` from the clipboard into `target` (the edit when none),
    // as the user does with Ctrl+V.
    void paste(const QString& text, QWidget* target = nullptr)
    {
        QGuiApplication::clipboard()->setText(text);
        // Sent as Ctrl+V so the paste goes through the widget's own key handling rather than a
        // direct call.
        QTest::keyClick(target ? target : edit, Qt::Key_V, Qt::ControlModifier);
        QCoreApplication::processEvents();
    }

    // Declared before the window so it is destroyed after the widgets; it collects each box's
    // request for the tests to read.
    ScriptedPromptService prompts;
    QWidget window;
    FieldEdit* edit = nullptr;
    QLineEdit* other = nullptr;
};

TEST_F(FieldEditTest, NumberIsPlainWhileTypedAndPicturedAfterwards)
{
    edit->setFieldSpec(numberField(14, 2, kMoneyPicture));
    focusEdit();
    type(QStringLiteral("1234567,5"));
    EXPECT_EQ(edit->text(), QStringLiteral("1234567,5"));
    // The value is decimal text with two decimals, not a double, so binary rounding never enters
    // the stored amount.
    EXPECT_EQ(edit->value(), QVariant(QStringLiteral("1234567.50")));
    EXPECT_EQ(edit->value().metaType().id(), QMetaType::QString);

    leaveEdit();
    // The decimal mark follows the default locale, as the locale test shows; these expectations
    // hold for a locale that writes a point.
    EXPECT_EQ(edit->text(), QStringLiteral("1 234 567.50"));
    EXPECT_TRUE(edit->alignment() & Qt::AlignRight);
    EXPECT_EQ(edit->value(), QVariant(QStringLiteral("1234567.50")));

    focusEdit();
    // Focus back shows the stored value in plain form, 1234567.50 rather than the typed 1234567,5.
    EXPECT_EQ(edit->text(), QStringLiteral("1234567.50"));
    EXPECT_EQ(edit->selectedText(), edit->text());
}

// What no number of the field can start with is refused key by key: the
// field keeps what it had and a box says why, naming the character.
TEST_F(FieldEditTest, NumberRefusesWhatCannotBecomeANumberAndSaysWhy)
{
    const FieldSpec money = numberField(14, 2, kMoneyPicture);
    struct {
        FieldSpec spec;
        const char16_t* typed;
        const char16_t* shown;
        QVariant value;
        const char16_t* told; // the first refusal; empty when none
    } cases[] = {
        {money, u"12a3b", u"123", QStringLiteral("123.00"), u"Znak „a“ nie je možné zadať do čísla."},
        {money, u"1e308", u"1308", QStringLiteral("1308.00"), u"Znak „e“ nie je možné zadať do čísla."},
        {money, u"1.2.3", u"1.23", QStringLiteral("1.23"), u"Oddeľovač tisícov musí deliť číslice po troch."},
        {money, u"5-", u"5", QStringLiteral("5.00"), u"Znamienko „-“ môže stáť len na začiatku čísla."},
        {money, u"123456789012345", u"12345678901", QStringLiteral("12345678901.00"),
         u"Číslo môže mať najviac 11 číslic pred desatinnou čiarkou."},
        {money, u"1,2345", u"1,234", QVariant(), u"Číslo môže mať najviac 2 desatinné miesta."},
        {money, u"1.234,56", u"1.234,56", QStringLiteral("1234.56"), u""},
        {money, u"1 234,5", u"1 234,5", QStringLiteral("1234.50"), u""},
        {numberField(3, 0), u"12,5", u"125", QStringLiteral("125"), u"Do poľa sa zadáva celé číslo."},
        {numberField(3, 0), u"0012", u"0012", QStringLiteral("12"), u""},
        {numberField(3, 0), u"1234", u"123", QStringLiteral("123"),
         u"Číslo môže mať najviac 3 číslice pred desatinnou čiarkou."},
        {numberField(3, 0), u"-12", u"-12", QStringLiteral("-12"), u""},
        {numberField(3, 0), u"0", u"0", QStringLiteral("0"), u""},
        {numberField(7, 4), u"-0,12345", u"-0,1234", QStringLiteral("-0.1234"),
         u"Číslo môže mať najviac 4 desatinné miesta."},
    };
    // Each case starts from an empty field with no boxes. Although 12a3b has two refused letters,
    // exactly one box is expected per typed run.
    for (const auto& c : cases) {
        const QString typed = QString::fromUtf16(c.typed);
        SCOPED_TRACE(typed.toStdString());
        edit->setFieldSpec(c.spec);
        edit->setValue(QVariant());
        prompts.clear();
        focusEdit();
        typeTold(typed);
        // 1,2345 stops at 1,234, where three digits follow a lone separator, so it has no value,
        // as in the ambiguous case below.
        EXPECT_EQ(edit->text(), QString::fromUtf16(c.shown));
        EXPECT_EQ(edit->value(), c.value);
        const QString told = QString::fromUtf16(c.told);
        EXPECT_EQ(prompts.texts(), told.isEmpty() ? QStringList() : QStringList{told});
        if (!told.isEmpty()) {
            EXPECT_EQ(prompts.captions(), QStringList{QStringLiteral("Upozornenie")});
        }
        leaveEdit();
    }
}

// The box that tells a refusal takes the focus for a moment: the field
// keeps the text as typed, so the next key goes on where the user was.
TEST_F(FieldEditTest, ABoxOverTheFieldLeavesTheTypedTextAlone)
{
    edit->setFieldSpec(numberField(14, 2, kMoneyPicture));
    focusEdit();
    typeTold(QStringLiteral("12x"));
    // A focus-out and focus-in with ActiveWindowFocusReason stand for the box; unlike the tab
    // changes, this pair must leave the typed 12 as it is.
    QFocusEvent out(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(edit, &out);
    QFocusEvent in(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(edit, &in);
    typeTold(QStringLiteral(",5"));
    EXPECT_EQ(edit->text(), QStringLiteral("12,5"));
    EXPECT_EQ(edit->value(), QVariant(QStringLiteral("12.50")));
    // Only the refused x was told; the focus pair adds no box.
    EXPECT_EQ(prompts.texts().size(), 1);
}

// "1.234" may be 1.234 or a thousand and more: it stays as typed, with no
// value until the user makes it one, so nothing other than the typed number
// can be saved.
TEST_F(FieldEditTest, AmbiguousNumberHasNoValue)
{
    edit->setFieldSpec(numberField(14, 2, kMoneyPicture));
    focusEdit();
    typeTold(QStringLiteral("1.234"));
    EXPECT_EQ(edit->text(), QStringLiteral("1.234"));
    EXPECT_FALSE(edit->hasValidInput());
    EXPECT_FALSE(edit->value().isValid());
    // With the decimal comma added, the point can only be a thousands mark, so 1.234,5 becomes
    // 1234.50.
    typeTold(QStringLiteral(",5"));
    EXPECT_TRUE(edit->hasValidInput());
    EXPECT_EQ(edit->value(), QVariant(QStringLiteral("1234.50")));
    EXPECT_TRUE(prompts.shown().isEmpty());
}

// A pasted amount is taken whole, its thousands separators read as such, or
// refused whole with the reason; the field keeps what it had.
TEST_F(FieldEditTest, PastedNumberIsTakenOrRefusedWhole)
{
    const struct {
        const char16_t* pasted;
        QVariant value;
        const char16_t* told; // empty: taken
    } cases[] = {
        {u"1 234,56", QStringLiteral("1234.56"), u""},
        {u"1.234,56", QStringLiteral("1234.56"), u""},
        {u"1,234,567.5", QStringLiteral("1234567.50"), u""},
        {u"1e308", QStringLiteral("15.00"), u"Znak „e“ nie je možné zadať do čísla."},
        {u"123456789012345", QStringLiteral("15.00"), u"Číslo môže mať najviac 11 číslic pred desatinnou čiarkou."},
        {u"12,3456", QStringLiteral("15.00"), u"Číslo môže mať najviac 2 desatinné miesta."},
    };
    edit->setFieldSpec(numberField(14, 2, kMoneyPicture));
    for (const auto& c : cases) {
        const QString pasted = QString::fromUtf16(c.pasted);
        const QString told = QString::fromUtf16(c.told);
        SCOPED_TRACE(pasted.toStdString());
        prompts.clear();
        // Every case starts from 15 selected, so a refused paste can be seen to leave both text
        // and value untouched.
        edit->setValue(QStringLiteral("15"));
        focusEdit();
        const QString before = edit->text();
        edit->selectAll();
        paste(pasted);
        // A taken paste stays as pasted while focused and is not regrouped.
        EXPECT_EQ(edit->text(), told.isEmpty() ? pasted : before);
        EXPECT_EQ(edit->value(), c.value);
        EXPECT_EQ(prompts.texts(), told.isEmpty() ? QStringList() : QStringList{told});
        leaveEdit();
    }
}

TEST_F(FieldEditTest, EmptyOrUnfinishedNumberHasNoValue)
{
    edit->setFieldSpec(numberField(14, 2, kMoneyPicture));
    edit->setValue(QStringLiteral("15"));
    focusEdit();
    edit->selectAll();
    // A lone minus typed over the selected 15 leaves input that is not valid and has no value.
    type(QStringLiteral("-"));
    EXPECT_FALSE(edit->hasValidInput());
    EXPECT_FALSE(edit->value().isValid());
    leaveEdit();
    EXPECT_EQ(edit->text(), QStringLiteral("-")); // left for the user to see

    focusEdit();
    // Removing the minus leaves empty input, which is valid yet still holds no value.
    QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_TRUE(edit->hasValidInput());
    EXPECT_FALSE(edit->value().isValid());
    leaveEdit();
    EXPECT_EQ(edit->text(), QString());
}

TEST_F(FieldEditTest, SetValueShowsThroughThePictureAndStaysExact)
{
    edit->setFieldSpec(numberField(17, 2, kMoneyPicture));
    // Focus goes away first, so the text checked below is the pictured form.
    leaveEdit();
    edit->setValue(QStringLiteral("1234567.5"));
    EXPECT_EQ(edit->text(), QStringLiteral("1 234 567.50"));
    EXPECT_EQ(edit->value(), QVariant(QStringLiteral("1234567.50")));

    // wider than the picture: asterisks on screen, the number untouched
    edit->setValue(QStringLiteral("123456789012345.67"));
    EXPECT_EQ(edit->text(), QStringLiteral("** *** *** ***.**"));
    EXPECT_EQ(edit->value(), QVariant(QStringLiteral("123456789012345.67")));

    // 0.1 + 0.2 is stored as 0.30, with no binary tail in the text.
    edit->setValue(0.1 + 0.2);
    EXPECT_EQ(edit->value(), QVariant(QStringLiteral("0.30")));

    // a new format keeps the value and shows it its way
    edit->setFieldSpec(numberField(3, 0));
    // The stored 0.30 rounded to no decimals gives 0.
    EXPECT_EQ(edit->value(), QVariant(QStringLiteral("0")));
    EXPECT_EQ(edit->text(), QStringLiteral("0"));
}

TEST_F(FieldEditTest, DateTakesOnlyDates)
{
    edit->setFieldSpec(dateField());
    focusEdit();
    // The letters, the blank and the trailing x are refused, which leaves 5.3.2024; the single
    // expected box is the first refusal, m.
    typeTold(QStringLiteral("5.marca 3.2024x"));
    EXPECT_EQ(edit->text(), QStringLiteral("5.3.2024"));
    EXPECT_EQ(prompts.texts(),
              QStringList{QStringLiteral("Znak „m“ nie je možné zadať do dátumu, dátum sa píše ako dd/mm/rrrr.")});
    EXPECT_EQ(edit->value(), QVariant(QDate(2024, 3, 5)));
    leaveEdit();
    EXPECT_EQ(edit->text(), QStringLiteral("05/03/2024"));

    edit->setValue(QVariant());
    focusEdit();
    // Every character may belong to a date, so all of it is typed, but 31 February is no date.
    type(QStringLiteral("31/02/2024"));
    EXPECT_FALSE(edit->hasValidInput());
    // Invalid date input gives an invalid QDate, not an empty QVariant.
    EXPECT_EQ(edit->value(), QVariant(QDate()));

    // setValue replaces the invalid input and makes it valid again.
    edit->setValue(QDate(2023, 12, 31));
    EXPECT_TRUE(edit->hasValidInput());
    EXPECT_EQ(edit->text(), QStringLiteral("31/12/2023"));
}

// Numbers read and are typed with the decimal point of the user's locale;
// the value handed out keeps the point, as SQL text needs it.
TEST_F(FieldEditTest, NumbersFollowTheLocale)
{
    struct Case {
        QLocale::Language language;
        QLocale::Territory territory;
        const char* shown;
        const char* whileTyping;
    };
    const Case cases[] = {
        {QLocale::Slovak, QLocale::Slovakia, "2 800,00", "2800,00"},
        {QLocale::English, QLocale::UnitedStates, "2 800.00", "2800.00"},
    };
    // Holds the default locale, so it can be restored after the loop for later tests.
    const QLocale before;
    for (const Case& c : cases) {
        QLocale::setDefault(QLocale(c.language, c.territory));
        const FieldSpec money = numberField(14, 2, kMoneyPicture);
        // In both locales the picture groups with a blank; only the decimal mark changes.
        EXPECT_EQ(formatValue(money, QStringLiteral("2800")), QString::fromUtf8(c.shown));
        EXPECT_EQ(formatValue(numberField(6, 2), QStringLiteral("-1.5")),
                  QString::fromUtf8(c.shown).contains(u',') ? QStringLiteral("-1,50") : QStringLiteral("-1.50"));

        // Focus leaves before the new spec and value, so the text checked is the pictured form.
        leaveEdit();
        edit->setFieldSpec(money);
        edit->setValue(QStringLiteral("2800"));
        EXPECT_EQ(edit->text(), QString::fromUtf8(c.shown));
        focusEdit();
        EXPECT_EQ(edit->text(), QString::fromUtf8(c.whileTyping));
        // 10,5 and 10.5 are each expected to give 10.50 in either locale, because a lone separator
        // followed by fewer than three digits reads as the decimal mark.
        for (const char* typed : {"10,5", "10.5"}) {
            edit->clear();
            type(QString::fromLatin1(typed));
            EXPECT_EQ(edit->value(), QVariant(QStringLiteral("10.50"))) << typed;
        }
        leaveEdit();
    }
    QLocale::setDefault(before);
}

TEST_F(FieldEditTest, MultiLineTextIsLimitedToItsLength)
{
    FieldTextEdit text(&window);
    text.setPlainText(QStringLiteral("Hodnotenie, ktoré je dlhšie"));
    // Applying the spec cuts existing text to its 10 characters.
    text.setFieldSpec(textField(10));
    EXPECT_EQ(text.toPlainText(), QStringLiteral("Hodnotenie"));

    // What comes in past the limit is dropped; the text around it stays.
    QTextCursor at(text.document());
    at.setPosition(4);
    // Inserting into a full text drops the new characters, not the tail after them.
    at.insertText(QStringLiteral("XYZ"));
    EXPECT_EQ(text.toPlainText(), QStringLiteral("Hodnotenie"));
    text.clear();
    text.insertPlainText(QStringLiteral("ab\ncdefghijklm"));
    // The newline counts as one character: ab, the newline and seven more make 10.
    EXPECT_EQ(text.toPlainText(), QStringLiteral("ab\ncdefghi"));
    EXPECT_EQ(text.toPlainText().size(), 10);
}

TEST_F(FieldEditTest, TextIsLimitedToItsLength)
{
    edit->setFieldSpec(textField(8));
    EXPECT_EQ(edit->maxLength(), 8);
    focusEdit();
    // The first eight characters are kept, and one box tells of the rest.
    typeTold(QStringLiteral("Rozpočet obce"));
    EXPECT_EQ(edit->value(), QVariant(QStringLiteral("Rozpočet")));
    EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("Pole prijme najviac 8 znakov.")});
    // setValue is cut to eight characters as well.
    edit->setValue(QStringLiteral("Ľubovoľný dlhý text"));
    EXPECT_EQ(edit->value(), QVariant(QStringLiteral("Ľubovoľn")));
    edit->clear();
    // Cleared text gives an empty string, where an empty number gives an invalid QVariant.
    EXPECT_EQ(edit->value(), QVariant(QString()));
}

// The texts are stored in code page 1250: what it cannot hold is refused as
// it is typed or pasted, and the box names it.
TEST_F(FieldEditTest, TextRefusesWhatCodePage1250CannotHold)
{
    edit->setFieldSpec(textField(40));
    focusEdit();
    // The check mark is dropped, and the blanks on both sides of it stay.
    typeTold(QStringLiteral("Oprava ✓ ciest"));
    EXPECT_EQ(edit->text(), QStringLiteral("Oprava  ciest"));
    EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("Znak „✓“ (U+2713) nie je možné uložiť, texty sa "
                                                          "ukladajú v kódovej stránke 1250.")});

    // The first paste is refused whole for its emoji; the second is expected to pass, since code
    // page 1250 holds its dash, quotes and section sign.
    const struct {
        const char16_t* pasted;
        const char16_t* told; // empty: taken
    } pastes[] = {
        {u"Ľadová plocha 😀", u"Znak „😀“ (U+1F600) nie je možné uložiť, texty sa ukladajú v kódovej stránke 1250."},
        {u"Ľadová plocha – „Štrbské“ §", u""},
    };
    for (const auto& p : pastes) {
        const QString told = QString::fromUtf16(p.told);
        prompts.clear();
        const QString before = edit->text();
        edit->selectAll();
        paste(QString::fromUtf16(p.pasted));
        EXPECT_EQ(edit->text(), told.isEmpty() ? QString::fromUtf16(p.pasted) : before);
        EXPECT_EQ(prompts.texts(), told.isEmpty() ? QStringList() : QStringList{told});
    }

    // No field spec is set on this one, yet the code page check is expected all the same.
    FieldTextEdit text(&window);
    text.setFocus();
    text.setPlainText(QStringLiteral("Hodnotenie"));
    text.moveCursor(QTextCursor::End);
    prompts.clear();
    for (const QChar c : QStringLiteral(" ✓"))
        QTest::sendKeyEvent(QTest::Click, &text, Qt::Key_unknown, QString(c), Qt::NoModifier);
    QCoreApplication::processEvents();
    EXPECT_EQ(text.toPlainText(), QStringLiteral("Hodnotenie "));
    EXPECT_EQ(prompts.texts().size(), 1);
    // A paste with one character the code page cannot hold is refused whole, so splnené is not
    // added either.
    paste(QStringLiteral("splnené ✓"), &text);
    EXPECT_EQ(text.toPlainText(), QStringLiteral("Hodnotenie "));
    EXPECT_EQ(prompts.texts().size(), 2);
    paste(QStringLiteral("splnené"), &text);
    // The same text without the check mark is taken.
    EXPECT_EQ(text.toPlainText(), QStringLiteral("Hodnotenie splnené"));
}

} // namespace
