#pragma once
// The limits window "Zmena limitu": the PR_LIMIT rows of the working year
// under the node selected in the tree, each limit in the column of its
// level, the sums of the listed limits per level and, for administrators,
// the year total. "Zmena limitu" opens the limit record dialog on the
// current row, "Celkový rozpočet pre rok " on the year total; while "Súčet
// limitov" is ticked every refresh first rolls the positive limits of the
// selected node's program up into its subprograms and the program. Modal
// over the budget page, which reloads after it has closed.

#include "budgetrecord/c_pr_limit.h"

#include <QDialog>
#include <QString>

#include <memory>

namespace Ui {
class W_LIMIT;
}
namespace pr::grid {
class ArrayServer;
}

namespace pr::budgetrecord {

class W_LIMIT : public QDialog {
    Q_OBJECT
public:
    explicit W_LIMIT(QWidget* owner);
    ~W_LIMIT() override;

    // The field list of the rows.
    static QStringList fieldList();
    const std::shared_ptr<pr::grid::ArrayServer>& rows() const { return rows_; }
    // The three sums and the year total as the window shows them.
    pr::text::Money LIMITPROGRAMSUCET() const;
    pr::text::Money LIMITPODPROGRAMSUCET() const;
    pr::text::Money LIMITPRVOKSUCET() const;
    pr::text::Money LIMITCELKOMPREROK() const;

public Q_SLOTS:
    // The refresh; false when the rows could not be read (the window keeps
    // what it showed).
    bool NAPLNDATABROWSERLIMIT();
    void BTN_ZMENA();
    void BTN_LIMIT_CELKOM();
    void BTN_NAVRAT();
    void BUTTONCLICK(QWidget* control);

private:
    void POSTINIT();
    void ZADEFINUJBBROWSER();
    // The roll-up of the selected node's program, when the user may write it.
    void rollUp();
    QString currentRowCode() const;
    void openLimit(const QString& mode, const QString& rowCode);

    std::unique_ptr<Ui::W_LIMIT> ui;
    std::shared_ptr<pr::grid::ArrayServer> rows_;
};

} // namespace pr::budgetrecord
