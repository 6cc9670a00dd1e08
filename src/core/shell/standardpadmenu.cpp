/*
 * Builds the editor windows' menu bar, toolbar and accelerators from constant tables, and a small
 * popup menu with its one-button toolbar, registering every command with a CommandRouter. The
 * STANDARDPADMENU constructor walks kMenu as a flat list in which Menu and Submenu open a level
 * and End closes it. It then adds toolbar buttons from kToolBar and tooltips from kTips, looking
 * each action up in the router by id. Every menu item's trigger also reaches windowOperation,
 * which acts only when the router's target lacks the named method. Icons come from the style or
 * the icon theme, with hand-drawn pixmaps as the last resort.
 */
#include "core/shell/standardpadmenu.h"

#include "platform/ui/commandrouter.h"
#include "platform/ui/richeditor.h"

#include <QApplication>
#include <QIcon>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QToolBar>

namespace pr::core {

namespace {

// Tells the constructor's loop whether an entry adds an action or a separator, opens a menu level,
// or closes the current level.
enum class Kind { Item, Separator, Menu, Submenu, End };

// One row of kMenu; only Item rows use method and key, and the other kinds leave them at their
// defaults.
struct Entry {
    Kind kind;
    int id = 0;
    const char* text = nullptr;
    const char* method = nullptr;
    int key = 0;   // the accelerator as a combined key code, 0 for none
};

// An empty QKeyCombination means no accelerator and is stored as 0, which the constructor turns
// into an empty QKeySequence; Qt::CTRL | Qt::Key_X is stored as its combined int.
constexpr Entry item(int id, const char* text, const char* method, QKeyCombination key = {})
{
    return {Kind::Item, id, text, method, key == QKeyCombination() ? 0 : key.toCombined()};
}
constexpr Entry separator()
{
    return {Kind::Separator};
}
constexpr Entry menu(int id, const char* text)
{
    return {Kind::Menu, id, text};
}
constexpr Entry submenu(int id, const char* text)
{
    return {Kind::Submenu, id, text};
}
constexpr Entry end()
{
    return {Kind::End};
}

// These ids have names because drawnIcon, toolBarIcon, windowOperation or the submenu lookup
// switch on them; the other ids appear only in the tables.
constexpr int kAlignmentMenu = 20780;
constexpr int kAlignLeft = 20781;
constexpr int kAlignCenter = 20782;
constexpr int kAlignRight = 20783;
constexpr int kCut = 20785;
constexpr int kCopy = 20786;
constexpr int kPaste = 20787;
constexpr int kClose = 20795;

// The menu bar from left to right, each menu from top to bottom.
const Entry kMenu[] = {
    menu(20766, "&File"),
        item(20767, "&New", "FILENEW"),
        item(20768, "&Save", "RTFSAVE"),
        item(20769, "&Open...", "FILEOPEN"),
        separator(),
        item(20771, "&Print...", "FILEPRINT"),
        item(20772, "P&rint Setup...", "FILEPRINTERSETUP"),
        item(20773, "Page Set&up", "RTFPAGESETUP"),
        separator(),
        item(20775, "E&xit", "FILEEXIT", Qt::ALT | Qt::Key_F4),
    end(),
    menu(20776, "&Edit"),
        item(20777, "F&ont", "SETFONT"),
        separator(),
        item(20779, "&Margins", "SETMARGINS"),
        submenu(kAlignmentMenu, "&AlignMent"),
            item(kAlignLeft, "Left", "EDIT_ALIGNMENT_LEFT"),
            item(kAlignCenter, "Center", "EDIT_ALIGNMENT_CENTER"),
            item(kAlignRight, "Right", "EDIT_ALIGNMENT_RIGHT"),
        end(),
        separator(),
        item(kCut, "Cu&t", "CUT", Qt::CTRL | Qt::Key_X),
        item(kCopy, "&Copy", "COPY", Qt::CTRL | Qt::Key_C),
        item(kPaste, "&Paste", "PASTE", Qt::CTRL | Qt::Key_V),
        separator(),
        item(20789, "&Find", "EDIT_FIND", Qt::ALT | Qt::Key_F3),
        item(20790, "Find Ne&xt", "EDIT_FIND_NEXT", QKeyCombination(Qt::Key_F3)),
    end(),
    menu(20791, "&Window"),
        item(20792, "&Cascade", "WINDOWCASCADE"),
        item(20793, "&Tile", "WINDOWTILE"),
        separator(),
        item(kClose, "C&lose", "CLOSE"),
        item(20796, "Close &All", "CLOSEALL"),
    end(),
    menu(20797, "&Help"),
        item(20798, "&Index", "HELPINDEX"),
        separator(),
        item(20800, "&About...", "HELPABOUT"),
    end(),
};

// The toolbar; 0 is a gap.
const int kToolBar[] = {20775, 0, 20769, 20768, 0, 20771, 0, 20777, 0,
                        kCut, kCopy, kPaste, kAlignLeft, kAlignCenter, kAlignRight};

// Applied after the toolbar is built; an id for which the router has no action is skipped.
struct Tip {
    int id;
    const char* text;
};
const Tip kTips[] = {
    {20775, "Close File"}, {20769, "Načítanie textu zo súboru (RTF,TXT)"},
    {20768, "Uloženie textu do súboru (RTF,TXT)"}, {20771, "Print"}, {20777, "Font"},
    {kCut, "Cut"}, {kCopy, "Copy"}, {kPaste, "Paste"},
    {kAlignLeft, "Left"}, {kAlignCenter, "Center"}, {kAlignRight, "Right"},
};

// A small picture for buttons the style has no icon for.
QIcon drawnIcon(int id)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setPen(QPen(Qt::black, 1));
    // Draws four horizontal strokes three pixels apart, starting at y=3, with x chosen by
    // alignment. For width 9, right alignment gives x=15-9=6 through 14, and centring gives
    // x=(16-9)/2=3 through 11.
    auto lines = [&p](const int (&widths)[4], Qt::Alignment align) {
        for (int i = 0; i < 4; ++i) {
            const int w = widths[i];
            const int x = align == Qt::AlignLeft ? 1 : align == Qt::AlignRight ? 15 - w : (16 - w) / 2;
            p.drawLine(x, 3 + i * 3, x + w - 1, 3 + i * 3);
        }
    };
    // The font only matters for the letter icons (A, P, X); the line and rectangle cases ignore
    // it.
    QFont font = QApplication::font();
    font.setPixelSize(12);
    font.setBold(true);
    p.setFont(font);
    switch (id) {
    case kAlignLeft: lines({14, 9, 14, 9}, Qt::AlignLeft); break;
    case kAlignCenter: lines({14, 9, 14, 9}, Qt::AlignHCenter); break;
    case kAlignRight: lines({14, 9, 14, 9}, Qt::AlignRight); break;
    case 20777: p.drawText(pixmap.rect(), Qt::AlignCenter, QStringLiteral("A")); break;
    case 20771: p.drawText(pixmap.rect(), Qt::AlignCenter, QStringLiteral("P")); break;
    case kCut: p.drawText(pixmap.rect(), Qt::AlignCenter, QStringLiteral("X")); break;
    case kCopy: p.drawRect(2, 2, 8, 9); p.drawRect(6, 5, 8, 9); break;
    case kPaste: p.drawRect(3, 2, 10, 12); p.fillRect(6, 1, 4, 3, Qt::black); break;
    // An id not listed here yields a fully transparent 16x16 pixmap.
    default: break;
    }
    return QIcon(pixmap);
}

// Close, open and save use the style's standard icons; the rest ask the icon theme by name and
// fall back to drawnIcon. An id not listed gets a null icon.
QIcon toolBarIcon(int id)
{
    QStyle* style = QApplication::style();
    switch (id) {
    case 20775: return style->standardIcon(QStyle::SP_DialogCloseButton);
    case 20769: return style->standardIcon(QStyle::SP_DialogOpenButton);
    case 20768: return style->standardIcon(QStyle::SP_DialogSaveButton);
    case 20771: return QIcon::fromTheme(QStringLiteral("document-print"), drawnIcon(id));
    case 20777: return QIcon::fromTheme(QStringLiteral("preferences-desktop-font"), drawnIcon(id));
    case kCut: return QIcon::fromTheme(QStringLiteral("edit-cut"), drawnIcon(id));
    case kCopy: return QIcon::fromTheme(QStringLiteral("edit-copy"), drawnIcon(id));
    case kPaste: return QIcon::fromTheme(QStringLiteral("edit-paste"), drawnIcon(id));
    case kAlignLeft: return QIcon::fromTheme(QStringLiteral("format-justify-left"), drawnIcon(id));
    case kAlignCenter: return QIcon::fromTheme(QStringLiteral("format-justify-center"), drawnIcon(id));
    case kAlignRight: return QIcon::fromTheme(QStringLiteral("format-justify-right"), drawnIcon(id));
    default: return {};
    }
}

// A null receiver gives false. The signature must match exactly, for example "cut()", because
// indexOfMethod compares whole signature strings.
bool hasMethod(const QObject* receiver, const char* signature)
{
    return receiver && receiver->metaObject()->indexOfMethod(signature) >= 0;
}

} // namespace

// The toolbar is parented to owner, so the owner deletes it. It can be neither moved nor floated,
// so it stays wherever the owner places it.
QToolBar* flatToolBar(QWidget* owner, const QString& name)
{
    auto* bar = new QToolBar(owner);
    bar->setObjectName(name);
    bar->setMovable(false);
    bar->setFloatable(false);
    bar->setIconSize(QSize(16, 16));
    bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    return bar;
}

STANDARDPADMENU::STANDARDPADMENU(QWidget* owner, pr::ui::CommandRouter* router)
    : QObject(owner), m_owner(owner), m_router(router)
{
    // A router made here is parented to this object and dies with it. Its target is the owner, so
    // the method names in the table are looked up on the owner window.
    if (!m_router) {
        m_router = new pr::ui::CommandRouter(this);
        m_router->setTarget(owner);
    }
    m_menuBar = new QMenuBar(owner);
    m_menuBar->setObjectName(QStringLiteral("StandardPadMenu"));
    // open is a stack whose last menu receives entries: Menu replaces the whole stack, Submenu
    // pushes, and End pops. The table must therefore start with a Menu and keep its levels
    // balanced, because the other kinds call last() or removeLast().
    QList<QMenu*> open;
    for (const Entry& e : kMenu) {
        switch (e.kind) {
        case Kind::Menu:
            open = {m_menuBar->addMenu(QString::fromLatin1(e.text))};
            // The object name is the id in decimal, for example "20766", so a menu can be found
            // with findChild.
            open.last()->setObjectName(QString::number(e.id));
            break;
        case Kind::Submenu: {
            QMenu* sub = open.last()->addMenu(QString::fromLatin1(e.text));
            sub->setObjectName(QString::number(e.id));
            open << sub;
            // This keeps a pointer to the one submenu that is disabled once the loop ends.
            if (e.id == kAlignmentMenu)
                m_alignment = sub;
            break;
        }
        case Kind::End:
            open.removeLast();
            break;
        case Kind::Separator:
            open.last()->addSeparator();
            break;
        case Kind::Item: {
            // The item is registered under its id together with its method name; a stored key of 0
            // becomes an empty shortcut.
            QAction* action = m_router->addCommand(open.last(), e.id, QString::fromLatin1(e.text), e.method,
                                                   e.key ? QKeySequence(e.key) : QKeySequence());
            // The accelerators belong to the window, also while the menu bar
            // is not on screen.
            if (owner && !action->shortcut().isEmpty())
                owner->addAction(action);
            const int id = e.id;
            // Every trigger also runs windowOperation with the item's id, which returns at once
            // when the target answers the method itself.
            connect(action, &QAction::triggered, this, [this, id] { windowOperation(id); });
            break;
        }
        }
    }
    // The alignment commands come from the toolbar; the submenu stays off.
    if (m_alignment)
        m_alignment->menuAction()->setEnabled(false);

    // Every nonzero id in kToolBar also occurs in kMenu; a 0 becomes a toolbar separator.
    m_toolBar = flatToolBar(owner, QStringLiteral("StandardPadMenuToolBar"));
    for (const int id : kToolBar) {
        if (id == 0) {
            m_toolBar->addSeparator();
            continue;
        }
        m_router->addToolButton(m_toolBar, id, toolBarIcon(id));
    }
    // An id for which the router returns no action gets no tooltip.
    for (const Tip& tip : kTips)
        if (QAction* action = m_router->action(tip.id))
            action->setToolTip(QString::fromUtf8(tip.text));

    if (auto* window = qobject_cast<QMainWindow*>(owner)) {
        window->setMenuBar(m_menuBar);
        window->addToolBar(Qt::TopToolBarArea, m_toolBar);
    }
}

STANDARDPADMENU::~STANDARDPADMENU() = default;

// The zeros are separators and are dropped, so the table above yields 11 ids.
QList<int> STANDARDPADMENU::toolBarIds()
{
    QList<int> ids;
    for (const int id : kToolBar)
        if (id != 0)
            ids << id;
    return ids;
}

void STANDARDPADMENU::windowOperation(int id)
{
    QWidget* owner = m_owner.data();
    // The QPointer is null once the owner has been deleted. A command the router reports as
    // disabled does nothing here either.
    if (!owner || !m_router->isEnabled(id))
        return;
    const QByteArray method = m_router->method(id);
    if (pr::ui::CommandRouter::answers(m_router->target(), method))
        return;   // the window has its own
    switch (id) {
    case kCut:
    case kCopy:
    case kPaste: {
        // The clipboard operation acts on the focused widget, but only when that widget sits in
        // the owner's top-level window, so this menu never edits a control in another window.
        QWidget* focused = QApplication::focusWidget();
        if (!focused || focused->window() != owner->window())
            return;
        // The name is first checked as a full signature such as "copy()". Then chopped(2) strips
        // "()" to give the bare name "copy" that invokeMethod expects.
        const char* slot = id == kCut ? "cut()" : id == kCopy ? "copy()" : "paste()";
        if (hasMethod(focused, slot))
            QMetaObject::invokeMethod(focused, QByteArray(slot).chopped(2).constData());
        return;
    }
    case kClose:
        // Inside an MDI frame the owner's parent is its QMdiSubWindow, and closing that removes
        // the frame as well. Otherwise the owner closes itself.
        if (auto* sub = qobject_cast<QMdiSubWindow*>(owner->parentWidget()))
            sub->close();
        else
            owner->close();
        return;
    case kAlignLeft:
    case kAlignCenter:
    case kAlignRight: {
        QObject* target = m_router->target();
        if (hasMethod(target, "RTFALIGN(int)")) {
            // Left maps to 1, right to 2 and centre to 3; for example, kAlignCenter calls
            // RTFALIGN(3). A target without RTFALIGN(int) gets nothing.
            const int code = id == kAlignLeft ? 1 : id == kAlignRight ? 2 : 3;
            QMetaObject::invokeMethod(target, "RTFALIGN", Q_ARG(int, code));
        }
        return;
    }
    default:
        return;
    }
}

// Its ids 30197 and 30199 differ from every id in kMenu.
MENUFONT::MENUFONT(QWidget* owner, pr::ui::RichEditor* editor, pr::ui::CommandRouter* router)
    : QObject(owner), m_router(router)
{
    if (!m_router) {
        m_router = new pr::ui::CommandRouter(this);
        m_router->setTarget(owner);
    }
    m_menu = new QMenu(QStringLiteral("Edit"), owner);
    m_menu->setObjectName(QStringLiteral("MENUFONT"));
    m_router->addCommand(m_menu, 30197, QStringLiteral("F&ont"), "SETFONT");
    m_menu->addSeparator();
    m_router->addCommand(m_menu, 30199, QStringLiteral("Enter - odstránenie"), "ODSTRANENTER");

    m_toolBar = flatToolBar(owner, QStringLiteral("MenuFontToolBar"));
    // The button borrows the icon of the pad menu's font item (20777) but triggers the command
    // registered as 30197.
    m_router->addToolButton(m_toolBar, 30197, toolBarIcon(20777));
    if (QAction* font = m_router->action(30197))
        font->setToolTip(QStringLiteral("Font"));
    // The toolbar starts hidden; it appears only if the owner shows it.
    m_toolBar->hide();

    // Without an editor, the popup can be reached only through menu().
    if (editor)
        editor->setContextMenu(m_menu);
}

MENUFONT::~MENUFONT() = default;

} // namespace pr::core
