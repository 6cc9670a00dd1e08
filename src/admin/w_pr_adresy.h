#pragma once
// The employee list "Zoznam zamestnancov": every employee of PR_ADRESY by
// name, with login and default access kind, kept through the employee
// dialog; "Prístup" opens the access of the current employee to the nodes
// of the working year. A modeless child of the shell; each pick of the menu
// item opens one more.

#include "admin/c_pr_adresy.h"
#include "admin/codelistwindow.h"

#include <QPointer>

class QPushButton;

namespace pr::admin {

class W_PR_ADRESY : public CodeListWindow {
    Q_OBJECT
public:
    // Creates the list (owner: the shell) and shows it; nullptr when it
    // could not stand (the user was told).
    static W_PR_ADRESY* open(QWidget* startWindow);

    W_PR_ADRESY(QWidget* owner, QWidget* startWindow);
    ~W_PR_ADRESY() override;

    C_PR_ADRESY& record() { return record_; }
    // The current result; null before the first load and after a failed one.
    pr::sql::SqlSelect* result() const { return result_.get(); }
    QPushButton* pristupButton() const { return pristup_; }

public Q_SLOTS:
    void NOVY();
    void ZMENA();
    void VYMAZ();
    void TLAC() {}
    void PRENOS() {}
    // The access window for the employee on the current row.
    void BTN_PRISTUP();

protected:
    std::shared_ptr<pr::grid::DataServer> load() override;
    void defineColumns(pr::grid::Grid* grid) override;
    QList<int> rowCommands() const override;

private:
    void openDialog();
    // The dialog in `mode` on the employee of the current row.
    void openOnRow(const QString& mode);
    bool onRow() const;

    QPointer<QWidget> startWindow_;
    QPushButton* pristup_ = nullptr;
    std::shared_ptr<pr::sql::SqlSelect> result_;
    C_PR_ADRESY record_;
};

} // namespace pr::admin
