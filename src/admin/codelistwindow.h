#pragma once
// The frame of the administration's code-list windows (employees,
// parameters): a modeless child of the shell with the code-list menu and its
// toolbar, one grid over the rows last loaded, the rule that the commands
// needing a row are off while the list is empty, and what a child dialog
// asks of its list when it closes: load again (REFRESOKNA), then go back to
// a row (NASTAVRECNO).

#include "platform/grid/dataserver.h"

#include <QMainWindow>
#include <QString>

#include <memory>

class QVBoxLayout;

namespace pr::core { class MENU_CISELNIK; }
namespace pr::grid { class Grid; }
namespace pr::sql { class SqlSelect; }

namespace pr::admin {

class CodeListWindow : public QMainWindow {
    Q_OBJECT
public:
    ~CodeListWindow() override;

    pr::grid::Grid* BBROWSER1() const { return grid_; }
    pr::core::MENU_CISELNIK* menu() const { return menu_; }
    // The rows last loaded; null before the first load and after a failed one.
    const std::shared_ptr<pr::grid::DataServer>& rows() const { return rows_; }
    // The current row, 1-based; 0 without one.
    int currentRecNo() const;

    // Shows the window as a modeless child of the shell (DEF_SHELL), in its
    // MDI area when it is the program's shell; it is deleted when it closes.
    static void showInShell(CodeListWindow* window);

    QSize sizeHint() const override { return preferredSize_; }

public Q_SLOTS:
    // Loads the list again; true when new rows stand. The grid then stands
    // on the first row.
    bool REFRESOKNA();
    // Moves to that row (the last one when the list got shorter); 0 and an
    // empty list change nothing.
    void NASTAVRECNO(int recNo);
    void FILEEXIT();

protected:
    // `size` is the window's size when it opens.
    CodeListWindow(QWidget* owner, const QString& caption, const QSize& size);

    // The opening: asks for the administrator's right and loads the list.
    // False, after the boxes, when the window cannot stand: its opener
    // deletes it unshown.
    bool open();

    // The rows of the list; nullptr after a failure that has been shown.
    virtual std::shared_ptr<pr::grid::DataServer> load() = 0;
    // The columns and look of the grid, made at the first load.
    virtual void defineColumns(pr::grid::Grid* grid) = 0;
    // Menu items that need a row: off while the list is empty.
    virtual QList<int> rowCommands() const = 0;

    // The list's select run directly on the shared connection (the trace
    // does not show it). nullptr after the box of the failure.
    std::unique_ptr<pr::sql::SqlSelect> runListQuery(const QString& sql, const QList<QVariant>& params);
    // Row height, resizable rows, the row selector and the caption height of
    // both lists; then the layout is recalculated.
    static void standardLook(pr::grid::Grid* grid);

    QVBoxLayout* body() const { return body_; }

private:
    pr::grid::Grid* grid_ = nullptr;
    pr::core::MENU_CISELNIK* menu_ = nullptr;
    QVBoxLayout* body_ = nullptr;
    std::shared_ptr<pr::grid::DataServer> rows_;
    QSize preferredSize_;
};

} // namespace pr::admin
