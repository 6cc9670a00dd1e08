#pragma once
// The application's own pictures: the icons and bitmaps that have a name of
// their own, drawn at run time, and the picture set of the program-structure
// trees. Each call yields a new picture.

#include <QIcon>
#include <QList>
#include <QPixmap>
#include <QSize>
#include <QStringList>
#include <QStringView>

namespace pr::core {

// Icons (16x16 or 32x32, as stored).
QIcon OPENBOOK();         // open book, 16x16
QIcon BOOK();             // closed book, 16x16
QIcon READ1();            // ruled sheet, 16x16
QIcon CARDSELECT_ICO();   // card index with one card drawn out, 32x32
QIcon SENTICO();          // red letter S, 16x16
QIcon AAP_EMAIL_ICON();   // globe with a letter, 32x32
QIcon BOX_ICON();         // empty check box, 16x16
QIcon UNREADICO();        // closed envelope, 32x32
QIcon PREVIEW();          // binoculars, 32x32
QIcon NEW();              // blank sheet, 32x32
QIcon BOXTICK_ICON();     // blue tick, 32x32
QIcon UNREAD1();          // small closed envelope, 16x16
QIcon READICO();          // ruled sheet, 32x32
QIcon SEND1();            // envelope in flight, 32x32
QIcon BOXTICK1();         // red tick, 32x32
QIcon ARCHIV();           // red letter A, 32x32

// Bitmaps.
QPixmap BMPNAVRAT();      // folder with an upward arrow beside "Návrat", 66x21
QPixmap BMPNEW();         // blank sheet beside "Nový", 55x16
QPixmap BMPDELETE();      // red cross, 16x16

// The application icon of the shell window.
QIcon applicationIcon();

// A picture by its resource name, whatever its case ("bmpNavrat" finds
// BMPNAVRAT), at its stored size; a null pixmap for an unknown name.
QPixmap loadImageResource(QStringView name);
// Every name loadImageResource knows, in upper case.
QStringList imageResourceNames();

// The picture set of the program-structure trees: images 1 to 4 are the
// open book, the closed book, the ruled sheet and the card index, each at
// 16x16 (the 32x32 card index is scaled down).
class TreeImageList {
public:
    TreeImageList();
    static constexpr int SelectedImage = 1;

    int count() const { return int(m_images.size()); }
    QSize imageSize() const { return {16, 16}; }
    // 1-based like the tree's image numbers; null outside 1..count().
    QPixmap image(int index) const;
    // The icon of a tree item at level (kod1, kod2, kod3): the image of its
    // level normally and the open book while the item is selected, so the
    // tree switches back by itself when the selection moves on.
    QIcon itemIcon(int kod1, int kod2, int kod3) const;

private:
    QList<QPixmap> m_images;
    // One icon per image number, shared by every item of that level.
    QList<QIcon> m_itemIcons;
};

// The tree image of a node: 4 for a program (only the first code set),
// 3 for a subprogram (third code zero), 2 for an element (third code set).
int treeImageIndex(int kod1, int kod2, int kod3);

} // namespace pr::core
