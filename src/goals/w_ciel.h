#pragma once
// The tab page "Ciele a ukazovatele": the goals of the node selected in the
// tree for the working year, the measurable indicators of the current goal
// and the monthly monitored values of the current indicator, in three
// read-only grids one above the other. The page only reads; the goal editor
// and the indicator and monitoring dialogs write.
//
// The grids are coupled: whenever the current goal changes - a click, the
// keyboard, the start window's navigation, a refill - the indicator grid
// shows that goal's indicators and the monitoring grid the values of the
// current indicator, so a new indicator always belongs to the goal whose
// indicators are on screen.
//
// The start window knows the page by name and calls its slots by name
// (REFRESOKNA for every fill, ZMENA, VYMAZ, POHLAD, the navigation, the
// rights push PRISTUP and PRISTUPMONITOR); the editors call NAPLNBBROWSER or
// REFRESOKNA after a save.

#include <QString>
#include <QWidget>

#include <memory>

namespace Ui { class W_CIEL; }
namespace pr::grid { class Grid; }
namespace pr::sql { class SqlSelect; }

namespace pr::goals {

class W_CIEL : public QWidget {
    Q_OBJECT
public:
    explicit W_CIEL(QWidget* owner = nullptr);
    ~W_CIEL() override;

    // The three results the grids show; null before the first fill and
    // after a failed one. Their current rows are the grids' current rows.
    pr::sql::SqlSelect* OSEL() const { return osel_.get(); }
    pr::sql::SqlSelect* OSELUKAZOVATEL() const { return oselUkazovatel_.get(); }
    pr::sql::SqlSelect* OSELMONITOR() const { return oselMonitor_.get(); }

    // The goal row a command remembered before it opened an editor.
    int IRECNO() const { return irecno_; }
    void IRECNO(int value) { irecno_ = value; }
    // The rows REFRESOKNA remembered and the goal fill returns to.
    int IRECNOCIEL() const { return irecnoCiel_; }
    int IRECNOUKAZOVATEL() const { return irecnoUkazovatel_; }
    int IRECNOMONITOR() const { return irecnoMonitor_; }

    // ID of the current goal, indicator or monitoring row; empty when
    // there is none.
    QString currentGoalId() const;
    QString currentIndicatorId() const;
    QString currentMonitorId() const;

    pr::grid::Grid* BBROWSER_CIEL() const;
    pr::grid::Grid* BBROWSER_UKAZOVATEL() const;
    pr::grid::Grid* BBROWSER_MONITOR() const;

public Q_SLOTS:
    // Remembers the rows of the three grids, then the goal fill.
    void REFRESOKNA();
    // Re-reads the three grids and goes back to the remembered rows.
    bool NAPLNBBROWSER();
    // Re-read the indicators of the current goal, or the values of the
    // current indicator, standing on the first row.
    bool NAPLNBBROWSER_UKAZOVATEL();
    bool NAPLNBBROWSER_MONITOR();
    // Back to the goal row IRECNO.
    void NASTAVRECNO();

    // The goal editor on the current goal (nothing without one).
    void ZMENA();
    void VYMAZ();
    void POHLAD();

    // The current goal: first, last, next (the last when past the end),
    // previous. The indicator and monitoring grids follow.
    void GOTOP();
    void GOBOTTOM();
    void SKIPNEXT();
    void SKIPPREVIOUS();

    void BTN_NOVYUKAZOVATEL();
    void BTN_ZMENAUKAZOVATELA();
    void BTN_ZRUSENIEUKAZOVATELA();
    void BTN_NOVYMONITOR();
    void BTN_ZMENAMONITOR();
    void BTN_ZRUSENIEMONITOR();

    // The grids' events, told apart by the grid's name.
    void CELLCLICK(const QString& gridName);
    void CELLDOUBLECLICK(const QString& gridName);

    // The rights push: false disables the indicator buttons (true changes
    // nothing); the monitoring buttons are offered where the monitoring
    // dialog would save (not read only, not locked, not a node only read).
    void PRISTUP(bool allowed);
    void PRISTUPMONITOR();

private:
    struct Filling;

    void POSTINIT();
    void ZADEFINUJBBROWSER();
    void ZADEFINUJBBROWSER_UKAZOVATEL();
    void ZADEFINUJBBROWSER_MONITOR();
    // Binds a grid to its new result; the columns are built the first time.
    void bind(pr::grid::Grid* grid, const std::shared_ptr<pr::sql::SqlSelect>& result,
              void (W_CIEL::*columns)(pr::grid::Grid*));
    void goalColumns(pr::grid::Grid* grid);
    void indicatorColumns(pr::grid::Grid* grid);
    void monitorColumns(pr::grid::Grid* grid);
    static void look(pr::grid::Grid* grid, const QString& autoWidthColumn);

    // The current goal or indicator changed: the grids below follow.
    void goalMoved();
    void indicatorMoved();
    void openGoalEditor(const QString& mode);
    template <class Dialog, class Prepare>
    void runDialog(const QString& id, const QString& mode, Prepare prepare);
    void setIndicatorButtons(bool newOne, bool changeDelete);
    void setMonitorButtons(bool newOne, bool changeDelete);
    // Whether the user may write monitored values of the selected node now,
    // as the monitoring dialog decides when it saves.
    bool monitoringOpen() const;

    std::unique_ptr<Ui::W_CIEL> ui;
    std::shared_ptr<pr::sql::SqlSelect> osel_;
    std::shared_ptr<pr::sql::SqlSelect> oselUkazovatel_;
    std::shared_ptr<pr::sql::SqlSelect> oselMonitor_;
    int irecno_ = 0;
    int irecnoCiel_ = 1;
    int irecnoUkazovatel_ = 1;
    int irecnoMonitor_ = 1;
    // While a fill moves the grids itself, their moves are not followed.
    int filling_ = 0;
    // A click that moved the current row has been followed already.
    bool goalFollowed_ = false;
    bool indicatorFollowed_ = false;
};

} // namespace pr::goals
