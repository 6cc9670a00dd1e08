#pragma once
// The tab page of one text kind (W_KOMENTAR, W_ZAMER, W_VIZIA, W_POSLANIE,
// W_ZODPOVEDNY, W_KOMENTAR_ROZ, W_KOMENTAR_MONITOR, W_KOMENTAR_PLNENIE): the
// texts of the node selected in the tree for the working year in one grid -
// by order number with the row's position, text and short description, or
// for a monthly kind by month with the month and the text. The page only
// reads; the kind's editor (W_TEXT_DIALOG) writes and refills the page that
// opened it after a save.
//
// The start window knows the page by its class name (the object name) and
// calls its slots by name: NAPLNBBROWSER at every fill, REFRESOKNA, ZMENA,
// VYMAZ, POHLAD (vision and mission have no view) and the navigation.

#include "texts/textkind.h"

#include <QString>
#include <QWidget>

#include <memory>

namespace Ui { class W_TEXT; }
namespace pr::grid { class Grid; }
namespace pr::sql { class SqlSelect; }

namespace pr::texts {

class W_TEXT : public QWidget {
    Q_OBJECT
public:
    explicit W_TEXT(const TextKind& kind, QWidget* owner = nullptr);
    ~W_TEXT() override;

    const TextKind& kind() const { return *kind_; }

    // The result the grid shows; null before the first fill and after a
    // failed one (the grid then still shows the earlier rows, but no command
    // acts on them). Its current row is the grid's.
    pr::sql::SqlSelect* OSEL() const { return osel_.get(); }
    // ID of the current row; empty when there is none.
    QString currentId() const;
    pr::grid::Grid* BBROWSER1() const;

    // The row Change and View remembered for NASTAVRECNO.
    int IRECNO() const { return irecno_; }
    void IRECNO(int value) { irecno_ = value; }

public Q_SLOTS:
    // Reads the texts of the selected node in the working year; the grid
    // stands on the first row. False after a failed read (shown).
    bool NAPLNBBROWSER();
    void REFRESOKNA();
    // Back to the row IRECNO (the last one when the list got shorter).
    void NASTAVRECNO();

    // The kind's editor on the current row; nothing without one.
    void ZMENA();
    void VYMAZ();
    void POHLAD();

    void GOTOP();
    void GOBOTTOM();
    void SKIPNEXT();
    void SKIPPREVIOUS();

    // A double click changes the current text when the page may be written.
    void CELLDOUBLECLICK();

private:
    void ZADEFINUJBBROWSER();
    void defineColumns();
    void openEditor(const QString& mode);

    std::unique_ptr<Ui::W_TEXT> ui;
    const TextKind* kind_;
    std::shared_ptr<pr::sql::SqlSelect> osel_;
    int irecno_ = 0;
};

} // namespace pr::texts
