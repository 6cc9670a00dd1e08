#pragma once
// A window with grids that answers the grid events by name, as the pages do.

#include "platform/grid/grid.h"

#include <QString>
#include <QStringList>
#include <QWidget>

class CellOwner : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

    QStringList calls;        // "CELLCLICK BBROWSER_CIEL 3 2"
    QList<int> recNoAtCall;   // the grid's current row when the call came

public slots:
    void CELLCLICK(const QString& gridName)
    {
        calls << QStringLiteral("CELLCLICK ") + gridName;
        note(gridName);
    }
    void CELLDOUBLECLICK(const QString& gridName, int recNo, int column)
    {
        calls << QStringLiteral("CELLDOUBLECLICK %1 %2 %3").arg(gridName).arg(recNo).arg(column);
        note(gridName);
    }

private:
    void note(const QString& gridName)
    {
        auto* grid = findChild<pr::grid::Grid*>(gridName);
        recNoAtCall << (grid ? grid->RECNO() : -1);
    }
};
