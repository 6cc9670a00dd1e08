/*
 * Checks the catalogue that maps a picture class name to a field format: its type letter, length,
 * decimals, display picture and label. Expected rows are compared field by field. The integer 9s
 * of the grouped pictures are counted against integerDigits, and the full list from
 * pictureSpecNames is checked for size, order, uniqueness and consistency. Unknown names are
 * checked to fall back to an empty text format. Finally two FieldEdit widgets built from catalogue
 * entries show how values are formatted while typing and after focus leaves.
 */
#include "core/messages/picturespecs.h"
#include "platform/ui/fieldedit.h"
#include "support/qtprinters.h"

#include <QSet>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

using pr::core::pictureSpec;
using pr::core::pictureSpecNames;

namespace {

// Expected values of one catalogue entry, kept as char16_t literals so the table can be a plain
// array; the checks turn them into QString with fromUtf16.
struct SpecRow {
    const char16_t* className;
    char type;
    int length;
    int decimals;
    const char16_t* picture;
    const char16_t* name;
    const char16_t* caption;
    const char16_t* helpContext;
};

TEST(PictureCatalogue, RepresentativeRows)
{
    // An empty picture means the format has no grouping mask. PICTURE_NUM17_2 carries the same
    // picture as PICTURE_NUM14_2, so its picture holds fewer 9s than its length allows.
    const SpecRow rows[] = {
        {u"PICTURE_DATUM", 'D', 8, 0, u"", u"DATUM", u"Datum", u"Picture_DATUM"},
        {u"PICTURE_CHAR1", 'C', 1, 0, u"", u"CHAR1", u"CHAR1", u""},
        {u"PICTURE_CHAR50", 'C', 50, 0, u"", u"CHAR50", u"", u""},
        {u"PICTURE_CHAR100", 'C', 100, 0, u"", u"CHAR100", u"CHAR100", u""},
        {u"PICTURE_CHAR250", 'C', 250, 0, u"", u"CHAR250", u"", u""},
        {u"PICTURE_CHAR500", 'C', 500, 0, u"", u"CHAR500", u"", u""},
        {u"PICTURE_NUM3", 'N', 3, 0, u"", u"NUM3", u"NUM3", u""},
        {u"PICTURE_NUM5_1", 'N', 5, 1, u"", u"NUM5_1", u"NUM5_1", u""},
        {u"PICTURE_NUM7_4", 'N', 7, 4, u"", u"NUM7_4", u"NUM7_4", u""},
        {u"PICTURE_NUM10", 'N', 10, 0, u"9 999 999 999", u"NUM10", u"NUM10", u""},
        {u"PICTURE_NUM10_2", 'N', 10, 2, u"9 999 999.99", u"NUM10_2", u"NUM10_2", u""},
        {u"PICTURE_NUM12", 'N', 12, 0, u"", u"NUM12", u"NUM12", u""},
        {u"PICTURE_NUM12_2", 'N', 12, 2, u"999 999 999.99", u"NUM12_2", u"NUM12_2", u""},
        {u"PICTURE_NUM14_2", 'N', 14, 2, u"99 999 999 999.99", u"NUM14_2", u"NUM14_2", u""},
        {u"PICTURE_NUM17_2", 'N', 17, 2, u"99 999 999 999.99", u"NUM17_2", u"NUM17_2", u""},
    };
    for (const SpecRow& row : rows) {
        const QString className = QString::fromUtf16(row.className);
        // The class name is attached to any failure inside this row.
        SCOPED_TRACE(className.toStdString());
        const pr::ui::FieldSpec& spec = pictureSpec(className);
        EXPECT_EQ(spec.type, QChar::fromLatin1(row.type));
        EXPECT_EQ(spec.length, row.length);
        EXPECT_EQ(spec.decimals, row.decimals);
        EXPECT_EQ(spec.picture, QString::fromUtf16(row.picture));
        EXPECT_EQ(spec.label.name, QString::fromUtf16(row.name));
        EXPECT_EQ(spec.label.caption, QString::fromUtf16(row.caption));
        EXPECT_EQ(spec.label.helpContext, QString::fromUtf16(row.helpContext));
        // None of these rows carries a label description.
        EXPECT_TRUE(spec.label.description.isEmpty());
    }
}

// The pictures must hold as many integer digits as their fields.
TEST(PictureCatalogue, PicturesHoldTheFieldsIntegerDigits)
{
    // The length counts the decimal point: for PICTURE_NUM12_2, 12 is 9 integer digits, the point
    // and 2 decimals, and the picture before its point holds exactly nine 9s.
    const struct {
        const char16_t* className;
        int digits;
    } rows[] = {{u"PICTURE_NUM10", 10}, {u"PICTURE_NUM10_2", 7}, {u"PICTURE_NUM12_2", 9}, {u"PICTURE_NUM14_2", 11}};
    for (const auto& row : rows) {
        const QString picture = pictureSpec(QString::fromUtf16(row.className)).picture;
        // section() takes the text before the first point, or the whole picture when there is
        // none, as in PICTURE_NUM10.
        const QString integerPart = picture.section(u'.', 0, 0);
        EXPECT_EQ(integerPart.count(u'9'), row.digits) << picture.toStdString();
        // integerDigits must agree with the digits the picture shows.
        EXPECT_EQ(pr::ui::integerDigits(pictureSpec(QString::fromUtf16(row.className))), row.digits);
    }
}

TEST(PictureCatalogue, CatalogueHasEveryMemberOnceInOrder)
{
    const QStringList names = pictureSpecNames();
    // ASSERT stops here because the index checks below would read outside a shorter list.
    ASSERT_EQ(names.size(), 48);
    EXPECT_EQ(names.first(), QStringLiteral("PICTURE_DATUM"));
    EXPECT_EQ(names.at(1), QStringLiteral("PICTURE_CHAR1"));
    // Index 25 and index 26 are where the PICTURE_CHAR names end and the PICTURE_NUM names begin.
    EXPECT_EQ(names.at(25), QStringLiteral("PICTURE_CHAR500"));
    EXPECT_EQ(names.at(26), QStringLiteral("PICTURE_NUM1"));
    EXPECT_EQ(names.last(), QStringLiteral("PICTURE_NUM17_2"));
    // A set of 48 from a list of 48 means no name is repeated.
    EXPECT_EQ(QSet<QString>(names.begin(), names.end()).size(), 48);
    for (const QString& name : names) {
        const pr::ui::FieldSpec& spec = pictureSpec(name);
        // Each entry's label name is its class name without the PICTURE_ prefix.
        EXPECT_EQ(QStringLiteral("PICTURE_") + spec.label.name, name);
        EXPECT_GT(spec.length, 0) << name.toStdString();
        EXPECT_LT(spec.decimals, spec.length) << name.toStdString();
    }
}

TEST(PictureCatalogue, UnknownNamesGetAnEmptyTextFormat)
{
    // An unknown name, the empty name and a label name without its prefix all get type C, length
    // 0, no picture and no label.
    for (const char16_t* name : {u"PICTURE_ŽIADNY", u"", u"NUM14_2"}) {
        const pr::ui::FieldSpec& spec = pictureSpec(QString::fromUtf16(name));
        EXPECT_EQ(spec.type, u'C');
        EXPECT_EQ(spec.length, 0);
        EXPECT_TRUE(spec.picture.isEmpty());
        EXPECT_TRUE(spec.label.name.isEmpty());
    }
    // The lookup ignores letter case: the lower-case name still finds the 14-character format.
    EXPECT_EQ(pictureSpec(u"picture_num14_2").length, 14);
}

// The money format of the budget windows and a small count, in real edits.
TEST(PictureCatalogue, EditsShowThroughTheCatalogue)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* amount = new pr::ui::FieldEdit(pictureSpec(u"PICTURE_NUM17_2"), &window);
    auto* count = new pr::ui::FieldEdit(pictureSpec(u"PICTURE_NUM3"), &window);
    layout->addWidget(amount);
    layout->addWidget(count);
    window.show();
    window.activateWindow();
    // The focus changes below need an active window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    // With focus on count, amount shows its unfocused, grouped form.
    count->setFocus(Qt::TabFocusReason);
    amount->setValue(QStringLiteral("1234567.5"));
    // 1234567.5 is grouped by thousands with blanks and padded to the two decimals of the format.
    EXPECT_EQ(amount->text(), QStringLiteral("1 234 567.50"));

    amount->setFocus(Qt::TabFocusReason);
    amount->clear();
    EXPECT_FALSE(amount->value().isValid());
    QTest::keyClicks(amount, QStringLiteral("1234567,5"));
    // While the field has focus, its text stays as typed, comma included.
    EXPECT_EQ(amount->text(), QStringLiteral("1234567,5"));
    count->setFocus(Qt::TabFocusReason);
    // Leaving the field turns the comma into a point and pads the decimals, giving the value as a
    // string; the text is then regrouped.
    EXPECT_EQ(amount->value(), QVariant(QStringLiteral("1234567.50")));
    EXPECT_EQ(amount->text(), QStringLiteral("1 234 567.50"));

    count->setValue(12);
    amount->setFocus(Qt::TabFocusReason);
    // PICTURE_NUM3 has no picture and no decimals, so 12 shows as plain 12.
    EXPECT_EQ(count->text(), QStringLiteral("12"));
    EXPECT_EQ(count->value(), QVariant(QStringLiteral("12")));
}

} // namespace
