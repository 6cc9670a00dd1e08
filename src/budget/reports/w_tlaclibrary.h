#pragma once
// The print library window: in the chooser the user picks the report to
// print, in the maintenance mode ("Servis") an administrator adds, changes
// and deletes the library's rows.

#include "budget/reports/tlaclibrary.h"

#include <QDialog>
#include <QList>

#include <functional>

class QPushButton;
class QTreeWidget;

namespace pr::budget {

// What the window needs of its owner.
struct PrintLibraryOwner {
    // The owner's E_UMIESTNENIE: the chosen template's full path, or empty.
    std::function<void(const QString&)> setLocation;
    // The owner's NAPLN_TAB_PROGR1 (expenditure-table flag); chooser only.
    std::function<bool(bool)> fillWorkTable;
};

class W_TLACLIBRARY : public QDialog {
    Q_OBJECT
public:
    // The mode "Servis" opens the maintenance mode, anything else the chooser.
    W_TLACLIBRARY(QWidget* owner, PrintLibraryOwner handle, const QString& mode = QString());

    bool isMaintenance() const { return m_maintenance; }
    QTreeWidget* listView() const { return m_view; }
    // The rows the list shows, in its order.
    const QList<TlacLibraryRow>& rows() const { return m_rows; }
    // The frame's close box and Escape leave without a choice, as "Návrat".
    void reject() override;

public Q_SLOTS:
    void REFRESOKNA();
    void BTN_VYBER();
    void BTN_NAVRAT();
    void BTN_NOVY();
    void BTN_ZMENA();
    void BTN_VYMAZANIE();

private:
    const TlacLibraryRow* selectedRow() const;
    void openRowDialog(const QString& id);

    PrintLibraryOwner m_owner;
    bool m_maintenance = false;
    QTreeWidget* m_view = nullptr;
    QList<TlacLibraryRow> m_rows;
};

} // namespace pr::budget
