#pragma once
// "Nastavenie prístupových práv": the nodes of the working year an employee
// may see. On the left the whole structure of the year, on the right the
// nodes granted to the employee with their access kind. "Povoliť" grants the
// node chosen on the left together with its program and subprogram,
// "Zakázať" revokes the node chosen on the right with everything below it,
// and "Prístupové práva" (or the right tree's context menu) sets the kind
// of a granted node. Modal over the employee list, which it reloads and
// puts back on the employee's row when it closes, however it closes.

#include <QDialog>
#include <QPointer>
#include <QString>

#include <memory>

namespace Ui { class W_PR_PRISTUP; }
namespace pr::mainwindow { class MAILTREEVIEW; }

namespace pr::admin {

class C_PR_ADRESY;
class CodeListWindow;

class W_PR_PRISTUP : public QDialog {
    Q_OBJECT
public:
    // Fills the structure of the working year at once.
    W_PR_PRISTUP(CodeListWindow* owner, C_PR_ADRESY& record);
    ~W_PR_PRISTUP() override;

    // False when the structure could not be read (told): the opener drops
    // the window unshown.
    bool isPrepared() const { return prepared_; }

    C_PR_ADRESY& OC_PR_ADRESY() { return record_; }
    // The employee's login; the name is shown above the structure.
    QString SID_ZAM() const { return login_; }
    void SID_ZAM(const QString& login, const QString& name = QString());
    // The tree code of the node last granted, revoked or opened for its kind.
    QString rememberedCode() const { return remembered_; }
    int year() const { return year_; }

    pr::mainwindow::MAILTREEVIEW* TREEVIEWPROGRAM() const;
    pr::mainwindow::MAILTREEVIEW* TREEVIEWPROGRAM1() const;

public Q_SLOTS:
    // Reload the structure, or the granted nodes; false after a failed read (told).
    bool REFRESTREEVIEWPROGRAM();
    bool REFRESTREEVIEWPROGRAM1();
    void BTN_POVOL();
    void BTN_ZAKAZ();
    void ZMENAPRISTUPU();
    void FILEEXIT();

protected:
    void done(int result) override;

private:
    // The node a command works on: the chosen item's code remembered and
    // returned; empty for nothing, the root or an unnamed item.
    QString takeNode(const pr::mainwindow::MAILTREEVIEW* tree);
    // The question whether the parent left without granted children goes too.
    bool revokeParentToo(const QString& parentCode);

    std::unique_ptr<Ui::W_PR_PRISTUP> ui;
    QPointer<CodeListWindow> owner_;
    C_PR_ADRESY& record_;
    QString login_;
    QString remembered_;
    int year_ = 0;
    bool prepared_ = false;
    bool closing_ = false;
};

} // namespace pr::admin
