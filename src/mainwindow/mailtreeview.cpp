#include "mainwindow/mailtreeview.h"

#include <QHeaderView>
#include <QPainter>
#include <QProxyStyle>
#include <QStyledItemDelegate>

namespace pr::mainwindow {

namespace {

// Paints the selection itself: styles differ in how (and whether) they show
// the selection of an unfocused view, the tree must not.
class SelectionDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem opt(option);
        initStyleOption(&opt, index);
        if (opt.state & QStyle::State_Selected) {
            painter->fillRect(opt.rect, MAILTREEVIEW::selectedBackground());
            opt.state &= ~QStyle::State_Selected;
            opt.state &= ~QStyle::State_HasFocus;
            opt.backgroundBrush = QBrush(MAILTREEVIEW::selectedBackground());
            opt.palette.setColor(QPalette::Text, MAILTREEVIEW::selectedText());
            // The selected image shows although the state flag is dropped.
            opt.icon = QIcon(opt.icon.pixmap(opt.decorationSize, QIcon::Selected));
        } else {
            opt.palette.setColor(QPalette::Text, MAILTREEVIEW::itemText());
        }
        const QWidget* widget = opt.widget;
        QStyle* style = widget ? widget->style() : nullptr;
        if (style)
            style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
        else
            QStyledItemDelegate::paint(painter, opt, index);
    }
};

// The selection covers the node's text only, never the branch area left of
// it: the expand arrow of the selected node must stay visible on white.
class TextOnlySelectionStyle final : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        if (hint == SH_ItemView_ShowDecorationSelected)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

} // namespace

MAILTREEVIEW::MAILTREEVIEW(QWidget* parent)
    : QTreeWidget(parent)
{
    setHeaderHidden(true);
    setColumnCount(1);
    // A long node name widens the column and brings a scroll bar rather
    // than being cut off in the narrow tree pane.
    header()->setStretchLastSection(false);
    header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    setRootIsDecorated(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setItemDelegate(new SelectionDelegate(this));
    auto* style = new TextOnlySelectionStyle;
    style->setParent(this);
    setStyle(style);
    // The palette too, for whatever the style paints outside the delegate.
    QPalette p = palette();
    for (auto group : {QPalette::Active, QPalette::Inactive}) {
        p.setColor(group, QPalette::Highlight, selectedBackground());
        p.setColor(group, QPalette::HighlightedText, selectedText());
        p.setColor(group, QPalette::Text, itemText());
    }
    setPalette(p);
}

} // namespace pr::mainwindow
