#pragma once
// "Nastavenie parametrov": the rows of one key family of the parameter
// table, year by year, whose value and description "Zmena" changes. Rows
// are neither added nor deleted here. A modeless child of the shell; every
// pick of a menu item opens one more.

#include "admin/c_pr_paramvex.h"
#include "admin/codelistwindow.h"

namespace pr::admin {

class W_PR_PARAMVEX : public CodeListWindow {
    Q_OBJECT
public:
    // Creates the editor of the family (owner: the shell) and shows it;
    // nullptr when it could not stand (the user was told).
    static W_PR_PARAMVEX* open(const QString& family);

    W_PR_PARAMVEX(QWidget* owner, const QString& family);
    ~W_PR_PARAMVEX() override;

    C_PR_PARAMVEX& OC_PR_PARAMVEX() { return record_; }

public Q_SLOTS:
    void ZMENA();
    // Not offered: rows are only changed.
    void NOVY() {}
    void VYMAZ() {}
    void TLAC() {}
    void PRENOS() {}

protected:
    std::shared_ptr<pr::grid::DataServer> load() override;
    void defineColumns(pr::grid::Grid* grid) override;
    QList<int> rowCommands() const override;

private:
    int keyColumnWidth(const pr::grid::Grid* grid) const;

    C_PR_PARAMVEX record_;
};

} // namespace pr::admin
