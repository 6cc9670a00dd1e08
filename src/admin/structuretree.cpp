/*
 * Fills a QTreeWidget with structure nodes under one bold root named after the program, and reads
 * back the selected node's code. Each row becomes an item under its parent node's item when that
 * parent was placed earlier, and under the root otherwise. Items carry the node's code and the
 * 1-based row number in two user roles. selectedNodeCode uses the row-number role to tell nodes
 * from the root.
 */
#include "admin/structuretree.h"

#include "admin/accessrules.h"
#include "core/config/programname.h"
#include "core/shell/images.h"
#include "structure/nodeaccess.h"

#include <QHash>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace pr::admin {

using pr::structure::NodeKey;

namespace {

constexpr int kNameRole = Qt::UserRole;
constexpr int kValueRole = Qt::UserRole + 1;

qint64 keyOf(const NodeKey& node)
{
    // Each code takes its own 20-bit field. Example: kod1 2, kod2 5, kod3 0 give (2<<40)|(5<<20).
    return (qint64(node.kod1) << 40) | (qint64(node.kod2) << 20) | qint64(node.kod3);
}

} // namespace

void fillStructureTree(QTreeWidget* tree, const QList<TreeRow>& rows, bool tagged, bool expandAll,
                       const QString& selected)
{
    // Static: built on the first call and kept for every later one.
    static const pr::core::TreeImageList images;
    tree->clear();
    // Built apart from the view and handed over in one piece.
    auto* root = new QTreeWidgetItem;
    root->setText(0, pr::core::programName());
    root->setData(0, kNameRole, QStringLiteral("PR"));
    QFont bold = tree->font();
    bold.setBold(true);
    root->setFont(0, bold);

    QHash<qint64, QTreeWidgetItem*> byKey;
    byKey.reserve(rows.size());
    QTreeWidgetItem* remembered = nullptr;
    int rowNumber = 0;
    for (const TreeRow& row : rows) {
        ++rowNumber;
        const NodeKey& n = row.node;
        const auto code = pr::structure::treeCodeOf(n.kod1, n.kod2, n.kod3);
        // Skipped rows have already been counted, so the stored numbers still match positions in
        // rows.
        if (!code || pr::structure::levelOf(n.kod1, n.kod2, n.kod3).isEmpty())
            continue;
        QTreeWidgetItem* parent = root;
        // A node whose parent is not in the list hangs under the root.
        if (const auto up = pr::structure::parentOf(n))
            parent = byKey.value(keyOf(*up), root);
        // The deepest nonzero code is shown, e.g. codes 3, 7, 0 show "7- ".
        const int shown = n.kod3 != 0 ? n.kod3 : n.kod2 != 0 ? n.kod2 : n.kod1;
        QString text = QString::number(shown) + QStringLiteral("- ");
        if (tagged)
            text += QLatin1Char('(') + accessTag(row.par1) + QStringLiteral(") ");
        auto* item = new QTreeWidgetItem(parent);
        item->setText(0, text + row.popis.trimmed());
        item->setData(0, kNameRole, *code);
        item->setData(0, kValueRole, rowNumber);
        item->setIcon(0, images.itemIcon(n.kod1, n.kod2, n.kod3));
        byKey.insert(keyOf(n), item);
        // When several rows carry the same code, the last one is remembered.
        if (*code == selected)
            remembered = item;
    }
    tree->addTopLevelItem(root);
    if (expandAll)
        tree->expandAll();
    else
        root->setExpanded(true);
    tree->setCurrentItem(remembered ? remembered : root);
    if (remembered)
        tree->scrollToItem(remembered);
}

QString selectedNodeCode(const QTreeWidget* tree)
{
    const QTreeWidgetItem* item = tree->currentItem();
    // The root has no kValueRole, so selecting it answers empty, just like having no current item.
    if (!item || !item->data(0, kValueRole).isValid())
        return QString();
    return item->data(0, kNameRole).toString();
}

} // namespace pr::admin
