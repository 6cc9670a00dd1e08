#pragma once
// The tree control of the program trees: the selected item stays white on
// navy also while another control has the focus, so the user always sees
// which node the pages show.

#include <QColor>
#include <QTreeWidget>

namespace pr::mainwindow {

class MAILTREEVIEW : public QTreeWidget {
    Q_OBJECT
public:
    explicit MAILTREEVIEW(QWidget* parent = nullptr);

    static QColor selectedText() { return QColor(255, 255, 255); }
    static QColor selectedBackground() { return QColor(0, 0, 128); }
    static QColor itemText() { return QColor(0, 0, 0); }
};

} // namespace pr::mainwindow
