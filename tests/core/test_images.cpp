/*
 * Checks the named picture resources. Each name in imageResourceNames must load in any letter case
 * with its expected size, be really drawn, and match the picture its direct accessor returns.
 * Further tests cover the four-image tree list, how treeImageIndex picks an image from an item's
 * three codes, the return button picture and the application icon. Pictures are compared pixel by
 * pixel after both are converted to ARGB32, so a difference in storage format alone does not
 * matter.
 */
#include "core/shell/images.h"

#include <QImage>
#include <QSet>

#include <functional>
#include <gtest/gtest.h>

using namespace pr::core;

namespace {

// More than one colour: something was drawn, not just a filled square.
bool hasDrawing(const QPixmap& pixmap)
{
    const QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            colours.insert(image.pixel(x, y));
    // The count must be greater than two, so at least three distinct pixel values are needed: a
    // fill with one other colour, such as a plain frame, is not enough.
    return colours.size() > 2;
}

bool samePicture(const QPixmap& a, const QPixmap& b)
{
    // Converting both sides to one format first lets pictures stored differently compare equal
    // when their pixels match.
    return a.toImage().convertToFormat(QImage::Format_ARGB32) == b.toImage().convertToFormat(QImage::Format_ARGB32);
}

} // namespace

TEST(Images, EveryNamedPictureHasItsSizeAndIsFoundWhateverTheCase)
{
    struct Case {
        const char* askedAs;
        QSize size;
        std::function<QPixmap()> direct;
    };
    // Turns an accessor that returns a QIcon into a function that renders it at the given side, so
    // icons and bitmaps compare through the same callable.
    const auto icon = [](QIcon (*make)(), int side) { return [=] { return make().pixmap(side, side); }; };
    const Case cases[] = {
        {"OPENBOOK", {16, 16}, icon(OPENBOOK, 16)},
        {"book", {16, 16}, icon(BOOK, 16)},
        {"Read1", {16, 16}, icon(READ1, 16)},
        {"CardSelect_Ico", {32, 32}, icon(CARDSELECT_ICO, 32)},
        {"SENTICO", {16, 16}, icon(SENTICO, 16)},
        {"aap_email_icon", {32, 32}, icon(AAP_EMAIL_ICON, 32)},
        {"BOX_ICON", {16, 16}, icon(BOX_ICON, 16)},
        {"UNREADICO", {32, 32}, icon(UNREADICO, 32)},
        {"Preview", {32, 32}, icon(PREVIEW, 32)},
        {"NEW", {32, 32}, icon(NEW, 32)},
        {"BOXTICK_ICON", {32, 32}, icon(BOXTICK_ICON, 32)},
        {"UNREAD1", {16, 16}, icon(UNREAD1, 16)},
        {"READICO", {32, 32}, icon(READICO, 32)},
        {"SEND1", {32, 32}, icon(SEND1, 32)},
        {"BoxTick1", {32, 32}, icon(BOXTICK1, 32)},
        {"ARCHIV", {32, 32}, icon(ARCHIV, 32)},
        // The bitmap members ask in mixed case for upper-case resources.
        {"bmpNavrat", {66, 21}, BMPNAVRAT},
        {"bmpNew", {55, 16}, BMPNEW},
        {"bmpDelete", {16, 16}, BMPDELETE},
    };
    // The case table must list every resource name, so a resource added without a row here fails
    // the count.
    EXPECT_EQ(imageResourceNames().size(), int(std::size(cases)));
    for (const Case& c : cases) {
        const QPixmap found = loadImageResource(QString::fromLatin1(c.askedAs));
        ASSERT_FALSE(found.isNull()) << c.askedAs;
        EXPECT_EQ(found.size(), c.size) << c.askedAs;
        EXPECT_TRUE(hasDrawing(found)) << c.askedAs;
        EXPECT_TRUE(samePicture(found, c.direct())) << c.askedAs;
    }
    // A name only similar to a known one, and the empty name, both load nothing.
    EXPECT_TRUE(loadImageResource(u"BMPNAVRAT2").isNull());
    EXPECT_TRUE(loadImageResource(u"").isNull());
}

TEST(Images, PicturesOfDifferentSubjectsDiffer)
{
    // The four tree images must be told apart at a glance.
    const TreeImageList list;
    // Images are indexed from 1 to 4; indices 0 and 5 fall outside that range and give null
    // pictures.
    ASSERT_EQ(list.count(), 4);
    for (int a = 1; a <= 4; ++a) {
        EXPECT_EQ(list.image(a).size(), QSize(16, 16)) << a;
        for (int b = a + 1; b <= 4; ++b)
            EXPECT_FALSE(samePicture(list.image(a), list.image(b))) << a << " " << b;
    }
    EXPECT_TRUE(samePicture(list.image(1), OPENBOOK().pixmap(16, 16)));
    EXPECT_TRUE(samePicture(list.image(2), BOOK().pixmap(16, 16)));
    EXPECT_TRUE(samePicture(list.image(3), READ1().pixmap(16, 16)));
    EXPECT_TRUE(samePicture(list.image(4), CARDSELECT_ICO().pixmap(16, 16)));
    EXPECT_TRUE(list.image(0).isNull());
    EXPECT_TRUE(list.image(5).isNull());
    // The two box-tick icons are separate pictures, not one picture under two names.
    EXPECT_FALSE(samePicture(BOXTICK_ICON().pixmap(32, 32), BOXTICK1().pixmap(32, 32)));
}

TEST(Images, TreeItemShowsItsLevelAndTheOpenBookWhileSelected)
{
    struct Case {
        int kod1, kod2, kod3;
        int image;
    };
    // The image depends on how many codes are set: only the first gives 4, the first two give 3,
    // and all three give 2.
    const Case cases[] = {
        {1, 0, 0, 4},   // program
        {12, 0, 0, 4},
        {1, 2, 0, 3},   // subprogram
        {12, 10, 0, 3},
        {1, 2, 3, 2},   // element
        {12, 10, 99, 2},
    };
    const TreeImageList list;
    for (const Case& c : cases) {
        EXPECT_EQ(treeImageIndex(c.kod1, c.kod2, c.kod3), c.image) << c.kod1 << "." << c.kod2 << "." << c.kod3;
        const QIcon icon = list.itemIcon(c.kod1, c.kod2, c.kod3);
        EXPECT_TRUE(samePicture(icon.pixmap(16, 16, QIcon::Normal), list.image(c.image)));
        // For every level, the Selected mode shows image SelectedImage, while the Normal mode
        // shows the level's own image.
        EXPECT_TRUE(samePicture(icon.pixmap(16, 16, QIcon::Selected), list.image(TreeImageList::SelectedImage)));
    }
}

TEST(Images, ReturnButtonPictureCarriesTheWord)
{
    // The word takes most of the picture: its right part is not plain face.
    const QImage picture = BMPNAVRAT().toImage();
    // From x=24, a width of 42 reaches the right edge of the 66-pixel picture (24+42=66) and
    // covers all 21 rows.
    const QImage wordPart = picture.copy(24, 0, 42, 21);
    QSet<QRgb> colours;
    for (int y = 0; y < wordPart.height(); ++y)
        for (int x = 0; x < wordPart.width(); ++x)
            colours.insert(wordPart.pixel(x, y));
    EXPECT_GT(colours.size(), 2);
    // The application icon must exist and show a drawing at 32 pixels.
    EXPECT_FALSE(applicationIcon().isNull());
    EXPECT_TRUE(hasDrawing(applicationIcon().pixmap(32, 32)));
}
