/*
 * Draws every named icon and bitmap of the shell with QPainter at run time. Small drawing routines
 * paint on a 16-unit grid, and iconOf and drawIconPixmap scale that grid to 16 or 32 pixels.
 * labelledBitmap puts a picture beside a word on an opaque button-face background. namedImages
 * ties each resource name to a factory, so loadImageResource can look a picture up by its name.
 * TreeImageList turns four of the icons into the tree's normal and selected item icons, and every
 * public function draws a new picture on each call.
 */
#include "core/shell/images.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <functional>

namespace pr::core {

namespace {

// Bitmaps are opaque pictures on the button face; icons are transparent.
const QColor kButtonFace(212, 208, 200);

using Draw = std::function<void(QPainter&, qreal)>;

// Draws on a square of `size` pixels; the drawing functions work on a
// 16-unit grid scaled to the size, so one drawing serves both icon sizes.
QPixmap drawIconPixmap(int size, const Draw& draw)
{
    QPixmap pixmap(size, size);
    // A new QPixmap has undefined contents, so the transparent fill keeps every pixel outside the
    // drawing see-through.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // At 32 pixels the unit is 2, so grid point (8, 8) lands on pixel (16, 16); the unit is passed
    // on so pens can be held to one pixel.
    const qreal unit = size / 16.0;
    p.scale(unit, unit);
    draw(p, unit);
    return pixmap;
}

// The icon holds only the one pixmap drawn at `size`, so it has a single native size.
QIcon iconOf(int size, const Draw& draw)
{
    return QIcon(drawIconPixmap(size, draw));
}

// A width of 1/unit grid units, which the painter's scale turns back into one device pixel: at
// unit 2 the width is 0.5 units, i.e. 1 pixel, so outlines stay equally thin at 16 and 32 pixels.
QPen thinPen(const QColor& color, qreal unit)
{
    QPen pen(color);
    pen.setWidthF(1.0 / unit);
    return pen;
}

void drawOpenBook(QPainter& p, qreal unit)
{
    p.setPen(thinPen(QColor(90, 50, 20), unit));
    p.setBrush(QColor(150, 80, 30));
    p.drawPolygon(QPolygonF({{0.5, 4}, {8, 5.5}, {15.5, 4}, {15.5, 14}, {8, 15.5}, {0.5, 14}}));
    p.setPen(thinPen(Qt::darkGray, unit));
    p.setBrush(Qt::white);
    p.drawPolygon(QPolygonF({{1.5, 2}, {8, 3.5}, {8, 14}, {1.5, 12.5}}));
    p.drawPolygon(QPolygonF({{14.5, 2}, {8, 3.5}, {8, 14}, {14.5, 12.5}}));
    p.setPen(thinPen(QColor(70, 100, 200), unit));
    // Text lines at y 5.5, 7.5, 9.5 and 11.5 on each page (13.5 fails y < 12), both sloping 0.7
    // units down toward the spine at x 8.
    for (qreal y = 5.5; y < 12; y += 2) {
        p.drawLine(QPointF(3, y), QPointF(6.5, y + 0.7));
        p.drawLine(QPointF(9.5, y + 0.7), QPointF(13, y));
    }
}

void drawClosedBook(QPainter& p, qreal unit)
{
    // Painting order gives the depth: the page block first, then the cover over it shifted up and
    // left so the pages show along its right and bottom edges, then the darker spine strip on the
    // cover's left edge.
    p.setPen(thinPen(QColor(60, 20, 20), unit));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(4, 2.5, 10, 12));            // page block
    p.setBrush(QColor(170, 30, 30));
    p.drawRect(QRectF(2.5, 1.5, 10, 12));          // cover
    p.setBrush(QColor(110, 15, 15));
    p.drawRect(QRectF(2.5, 1.5, 2, 12));           // spine
    p.setPen(thinPen(QColor(240, 200, 80), unit));
    p.drawLine(QPointF(6.5, 5), QPointF(11, 5));
    p.drawLine(QPointF(6.5, 7), QPointF(11, 7));
}

void drawRuledSheet(QPainter& p, qreal unit)
{
    p.setPen(thinPen(Qt::darkGray, unit));
    p.setBrush(Qt::white);
    // A sheet with its top right corner cut off; the grey triangle drawn next is the folded-over
    // corner.
    p.drawPolygon(QPolygonF({{3, 0.5}, {10.5, 0.5}, {13.5, 3.5}, {13.5, 15.5}, {3, 15.5}}));
    p.setBrush(QColor(220, 220, 220));
    p.drawPolygon(QPolygonF({{10.5, 0.5}, {10.5, 3.5}, {13.5, 3.5}}));
    p.setPen(thinPen(QColor(50, 80, 190), unit));
    // Five ruled lines, at y 5.5 to 13.5 in steps of 2.
    for (qreal y = 5.5; y < 15; y += 2)
        p.drawLine(QPointF(4.5, y), QPointF(12, y));
}

void drawBlankSheet(QPainter& p, qreal unit)
{
    // Same outline and fold as drawRuledSheet, without the lines; the 32-pixel NEW icon and the
    // BMPNEW bitmap both use it.
    p.setPen(thinPen(Qt::darkGray, unit));
    p.setBrush(Qt::white);
    p.drawPolygon(QPolygonF({{3, 0.5}, {10.5, 0.5}, {13.5, 3.5}, {13.5, 15.5}, {3, 15.5}}));
    p.setBrush(QColor(220, 220, 220));
    p.drawPolygon(QPolygonF({{10.5, 0.5}, {10.5, 3.5}, {13.5, 3.5}}));
}

void drawCardIndex(QPainter& p, qreal unit)
{
    // The drawn-out card stands above the others.
    p.setPen(thinPen(Qt::darkGray, unit));
    p.setBrush(QColor(255, 250, 210));
    p.drawRect(QRectF(4, 1, 8, 7));
    p.setPen(thinPen(QColor(50, 80, 190), unit));
    p.drawLine(QPointF(5, 3), QPointF(11, 3));
    p.drawLine(QPointF(5, 5), QPointF(10, 5));
    p.setPen(thinPen(Qt::darkGray, unit));
    p.setBrush(QColor(240, 240, 240));
    // Three cards behind the drawn-out one, at x 2, 3.5 and 5; they cover its bottom edge, and the
    // box painted afterwards hides their lower part.
    for (qreal x = 2; x <= 5; x += 1.5)
        p.drawRect(QRectF(x, 6.5, 9, 4));
    p.setPen(thinPen(QColor(70, 40, 10), unit));
    p.setBrush(QColor(180, 120, 60));
    p.drawPolygon(QPolygonF({{1, 9}, {15, 9}, {14, 15}, {2, 15}}));
    p.setBrush(QColor(220, 220, 220));
    // Label holder on the front of the box.
    p.drawRect(QRectF(6.5, 11, 3, 2));
}

void drawLetter(QPainter& p, QChar letter, const QColor& color)
{
    // The unit is not needed: the painter is already scaled, so the 15-unit pixel size gives a
    // 15-pixel letter at 16 pixels and a 30-pixel letter at 32.
    QFont font(QStringLiteral("Serif"));
    font.setStyleHint(QFont::Serif);
    font.setBold(true);
    font.setPixelSize(15);
    p.setFont(font);
    p.setPen(color);
    p.drawText(QRectF(0, 0, 16, 16), Qt::AlignCenter, QString(letter));
}

void drawEnvelope(QPainter& p, qreal unit, const QRectF& r)
{
    p.setPen(thinPen(QColor(90, 90, 90), unit));
    p.setBrush(QColor(250, 245, 225));
    p.drawRect(r);
    // The flap runs from both top corners to a point an eighth of the height below the centre: for
    // UNREADICO's rectangle (1, 3.5, 14, 9) that point is (8, 9.125).
    p.drawPolyline(QPolygonF({r.topLeft(), QPointF(r.center().x(), r.center().y() + r.height() / 8), r.topRight()}));
}

void drawGlobeWithLetter(QPainter& p, qreal unit)
{
    // Globe, then an outline-only meridian ellipse and the equator, then a green land patch; the
    // envelope at the lower right is drawn last, over the globe.
    p.setPen(thinPen(QColor(20, 60, 120), unit));
    p.setBrush(QColor(90, 150, 230));
    p.drawEllipse(QRectF(1, 1, 12, 12));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(4, 1, 6, 12));
    p.drawLine(QPointF(1, 7), QPointF(13, 7));
    p.setBrush(QColor(80, 170, 80));
    p.drawEllipse(QRectF(3, 3, 3, 2.5));
    drawEnvelope(p, unit, QRectF(7.5, 9, 8, 5.5));
}

void drawCheckBox(QPainter& p, qreal unit)
{
    p.setPen(thinPen(QColor(60, 60, 60), unit));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(2.5, 2.5, 11, 11));
}

void drawTick(QPainter& p, const QColor& color)
{
    // Width 2.6 is in grid units rather than a thin pen, so the tick grows with the icon: about 5
    // pixels wide at 32.
    QPen pen(color, 2.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(QPolygonF({{2.5, 8.5}, {6, 12.5}, {13.5, 3}}));
}

void drawBinoculars(QPainter& p, qreal unit)
{
    p.setPen(thinPen(Qt::black, unit));
    p.setBrush(QColor(50, 50, 50));
    p.drawRoundedRect(QRectF(2, 3, 4, 6), 1, 1);
    p.drawRoundedRect(QRectF(10, 3, 4, 6), 1, 1);
    p.drawRect(QRectF(6, 5, 4, 2));
    p.setBrush(QColor(120, 170, 230));
    p.drawEllipse(QRectF(0.5, 8, 7, 7));
    p.drawEllipse(QRectF(8.5, 8, 7, 7));
}

void drawEnvelopeInFlight(QPainter& p, qreal unit)
{
    p.setPen(thinPen(QColor(120, 120, 120), unit));
    p.drawLine(QPointF(0.5, 6), QPointF(4, 6));
    p.drawLine(QPointF(1, 8.5), QPointF(4, 8.5));
    p.drawLine(QPointF(0.5, 11), QPointF(4, 11));
    p.save();
    // The envelope's rectangle is centred on the origin, so after moving the origin to (10, 8.5)
    // the -15 degree rotation tilts it about its own centre; save and restore leave the caller's
    // painter as it was.
    p.translate(10, 8.5);
    p.rotate(-15);
    drawEnvelope(p, unit, QRectF(-5.5, -3.5, 11, 7));
    p.restore();
}

void drawRedCross(QPainter& p)
{
    // Drawn unscaled on a 16-pixel bitmap, so the 3-pixel pen width is fixed.
    QPen pen(QColor(210, 20, 20), 3, Qt::SolidLine, Qt::RoundCap);
    p.setPen(pen);
    p.drawLine(QPointF(3, 3), QPointF(13, 13));
    p.drawLine(QPointF(13, 3), QPointF(3, 13));
}

void drawFolderWithArrow(QPainter& p, qreal unit)
{
    p.setPen(thinPen(QColor(120, 90, 10), unit));
    p.setBrush(QColor(240, 200, 80));
    p.drawPolygon(QPolygonF({{0.5, 5}, {5, 5}, {6.5, 6.5}, {15.5, 6.5}, {15.5, 15}, {0.5, 15}}));
    // The arrow has no outline; it starts above the folder at y 0.5 and its shaft reaches into it
    // down to y 12.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(20, 110, 30));
    p.drawPolygon(QPolygonF({{8, 0.5}, {12, 5}, {9.5, 5}, {9.5, 12}, {6.5, 12}, {6.5, 5}, {4, 5}}));
}

// A bitmap with a small picture at the left and a word beside it.
QPixmap labelledBitmap(QSize size, const Draw& picture, const QString& word)
{
    QPixmap pixmap(size);
    pixmap.fill(kButtonFace);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // The picture is at most 16 pixels square and is centred vertically: BMPNAVRAT's height of 21
    // gives side 16 and an offset of (21 - 16) / 2 = 2.5, while a bitmap lower than 16 would
    // shrink the picture to its height.
    const int side = qMin(size.height(), 16);
    p.save();
    p.translate(2, (size.height() - side) / 2.0);
    const qreal unit = side / 16.0;
    p.scale(unit, unit);
    picture(p, unit);
    // restore drops the translation and scale before the text, so the 11-pixel font and the text
    // rectangle are in real pixels.
    p.restore();
    QFont font(QStringLiteral("Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(11);
    p.setFont(font);
    p.setPen(Qt::black);
    // The word starts 4 pixels right of the picture's side (2 pixels of margin plus a 2-pixel
    // gap): for BMPNAVRAT the text box starts at x 20 and is 66 - 16 - 5 = 45 wide.
    p.drawText(QRect(side + 4, 0, size.width() - side - 5, size.height()), Qt::AlignLeft | Qt::AlignVCenter, word);
    return pixmap;
}

QPixmap iconPixmap(const QIcon& icon, int size)
{
    // Each entry asks for its icon at the size it was drawn, so the named pixmaps keep their
    // stored size.
    return icon.pixmap(QSize(size, size));
}

// A resource name and a factory that draws a fresh picture for it.
struct Named {
    const char* name;
    std::function<QPixmap()> make;
};

const QList<Named>& namedImages()
{
    // Built once, on the first call; this order is the order imageResourceNames reports, and every
    // name appears once in upper case, so a lookup matches at most one entry.
    static const QList<Named> images = {
        {"OPENBOOK", [] { return iconPixmap(OPENBOOK(), 16); }},
        {"BOOK", [] { return iconPixmap(BOOK(), 16); }},
        {"READ1", [] { return iconPixmap(READ1(), 16); }},
        {"CARDSELECT_ICO", [] { return iconPixmap(CARDSELECT_ICO(), 32); }},
        {"SENTICO", [] { return iconPixmap(SENTICO(), 16); }},
        {"AAP_EMAIL_ICON", [] { return iconPixmap(AAP_EMAIL_ICON(), 32); }},
        {"BOX_ICON", [] { return iconPixmap(BOX_ICON(), 16); }},
        {"UNREADICO", [] { return iconPixmap(UNREADICO(), 32); }},
        {"PREVIEW", [] { return iconPixmap(PREVIEW(), 32); }},
        {"NEW", [] { return iconPixmap(NEW(), 32); }},
        {"BOXTICK_ICON", [] { return iconPixmap(BOXTICK_ICON(), 32); }},
        {"UNREAD1", [] { return iconPixmap(UNREAD1(), 16); }},
        {"READICO", [] { return iconPixmap(READICO(), 32); }},
        {"SEND1", [] { return iconPixmap(SEND1(), 32); }},
        {"BOXTICK1", [] { return iconPixmap(BOXTICK1(), 32); }},
        {"ARCHIV", [] { return iconPixmap(ARCHIV(), 32); }},
        {"BMPNAVRAT", [] { return BMPNAVRAT(); }},
        {"BMPNEW", [] { return BMPNEW(); }},
        {"BMPDELETE", [] { return BMPDELETE(); }},
    };
    return images;
}

} // namespace

// Each icon is drawn at a single size; READ1 and READICO share the ruled-sheet drawing at 16 and
// 32 pixels.
QIcon OPENBOOK() { return iconOf(16, drawOpenBook); }
QIcon BOOK() { return iconOf(16, drawClosedBook); }
QIcon READ1() { return iconOf(16, drawRuledSheet); }
QIcon CARDSELECT_ICO() { return iconOf(32, drawCardIndex); }
// The letter and tick drawings set their own pens, so these lambdas drop the unit.
QIcon SENTICO() { return iconOf(16, [](QPainter& p, qreal) { drawLetter(p, u'S', QColor(200, 0, 0)); }); }
QIcon AAP_EMAIL_ICON() { return iconOf(32, drawGlobeWithLetter); }
QIcon BOX_ICON() { return iconOf(16, drawCheckBox); }
QIcon UNREADICO() { return iconOf(32, [](QPainter& p, qreal u) { drawEnvelope(p, u, QRectF(1, 3.5, 14, 9)); }); }
QIcon PREVIEW() { return iconOf(32, drawBinoculars); }
QIcon NEW() { return iconOf(32, drawBlankSheet); }
QIcon BOXTICK_ICON() { return iconOf(32, [](QPainter& p, qreal) { drawTick(p, QColor(20, 60, 200)); }); }
QIcon UNREAD1() { return iconOf(16, [](QPainter& p, qreal u) { drawEnvelope(p, u, QRectF(1.5, 4, 13, 8)); }); }
QIcon READICO() { return iconOf(32, drawRuledSheet); }
QIcon SEND1() { return iconOf(32, drawEnvelopeInFlight); }
QIcon BOXTICK1() { return iconOf(32, [](QPainter& p, qreal) { drawTick(p, QColor(210, 20, 20)); }); }
QIcon ARCHIV() { return iconOf(32, [](QPainter& p, qreal) { drawLetter(p, u'A', QColor(200, 0, 0)); }); }

QPixmap BMPNAVRAT()
{
    return labelledBitmap(QSize(66, 21), drawFolderWithArrow, QStringLiteral("Návrat"));
}

QPixmap BMPNEW()
{
    return labelledBitmap(QSize(55, 16), drawBlankSheet, QStringLiteral("Nový"));
}

QPixmap BMPDELETE()
{
    // Drawn directly in pixels, since the 16-pixel bitmap needs no scaling.
    QPixmap pixmap(16, 16);
    pixmap.fill(kButtonFace);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    drawRedCross(p);
    return pixmap;
}

QIcon applicationIcon()
{
    // A budget book with a rising bar chart on its cover.
    const auto draw = [](QPainter& p, qreal unit) {
        // Three gold bars on the red cover stand on a common base at y 12 and are 3, 5 and 7.5
        // units high.
        drawClosedBook(p, unit);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(250, 220, 90));
        p.drawRect(QRectF(6, 9, 1.5, 3));
        p.drawRect(QRectF(8, 7, 1.5, 5));
        p.drawRect(QRectF(10, 4.5, 1.5, 7.5));
    };
    QIcon icon;
    // One pixmap per size, so the window system can take 16, 32 or 48 pixels without scaling one
    // up.
    for (const int size : {16, 32, 48})
        icon.addPixmap(drawIconPixmap(size, draw));
    return icon;
}

QPixmap loadImageResource(QStringView name)
{
    // Blanks are trimmed and the case is ignored, so " bmpNew " finds BMPNEW; the match is drawn
    // anew on each call.
    const QString wanted = name.trimmed().toString();
    for (const Named& image : namedImages()) {
        if (wanted.compare(QLatin1String(image.name), Qt::CaseInsensitive) == 0)
            return image.make();
    }
    return {};
}

QStringList imageResourceNames()
{
    QStringList names;
    for (const Named& image : namedImages())
        names << QLatin1String(image.name);
    return names;
}

TreeImageList::TreeImageList()
{
    // Asking for 16x16 scales the 32-pixel card index down; the other three are already drawn at
    // 16.
    for (const QIcon& icon : {OPENBOOK(), BOOK(), READ1(), CARDSELECT_ICO()})
        m_images << icon.pixmap(imageSize());
    // One icon per image number 1 to 4, stored at index number - 1; each shows its own image
    // normally and image SelectedImage, the open book, in the Selected mode.
    for (int index = 1; index <= count(); ++index) {
        QIcon icon;
        icon.addPixmap(image(index), QIcon::Normal);
        icon.addPixmap(image(SelectedImage), QIcon::Selected);
        m_itemIcons << icon;
    }
}

QPixmap TreeImageList::image(int index) const
{
    // image(0) and image(5) give a null pixmap; image(1) is m_images[0].
    return index >= 1 && index <= count() ? m_images.at(index - 1) : QPixmap();
}

QIcon TreeImageList::itemIcon(int kod1, int kod2, int kod3) const
{
    // treeImageIndex yields 2, 3 or 4, so the icon comes from m_itemIcons[1] to [3]: (7, 3, 0)
    // gives 3 and the ruled-sheet icon. value() returns an empty icon for an index outside the
    // list.
    return m_itemIcons.value(treeImageIndex(kod1, kod2, kod3) - 1);
}

int treeImageIndex(int /*kod1*/, int kod2, int kod3)
{
    // The third code wins over the second: (1, 2, 5) gives 2, (1, 2, 0) gives 3 and (1, 0, 0)
    // gives 4; kod1 never changes the result.
    if (kod3 != 0)
        return 2;
    if (kod2 != 0)
        return 3;
    return 4;
}

} // namespace pr::core
