#pragma once
// "Nastavenie parametrov - podrobnosti": the value and description of one
// parameter row. The value is one of those its family offers. A change that
// is refused or fails keeps the dialog open with the input; after a saved
// one the list loads again, goes back to the row and the dialog closes.

#include <QDialog>
#include <QString>

#include <memory>

namespace Ui { class W_PR_PARAMVEX_DIALOG; }

namespace pr::admin {

class C_PR_PARAMVEX;
class CodeListWindow;

class W_PR_PARAMVEX_DIALOG : public QDialog {
    Q_OBJECT
public:
    W_PR_PARAMVEX_DIALOG(CodeListWindow* owner, C_PR_PARAMVEX& record);
    ~W_PR_PARAMVEX_DIALOG() override;

    QString POPIS() const;
    void POPIS(const QString& text);
    // The stored value of the chosen item; empty when none is chosen.
    QString CMB_HODNOTA() const;
    void CMB_HODNOTA(const QString& value);

public Q_SLOTS:
    // True when the input passed its check (also when the save then failed).
    bool BTN_OK();
    void FILEEXIT();

private:
    void NAPLN_CMB_HODNOTA();
    void SELECT_PR_PARAMVEX();
    void UPDATE_PR_PARAMVEX();
    bool KONTROLASPRAVNOSTI();

    std::unique_ptr<Ui::W_PR_PARAMVEX_DIALOG> ui;
    CodeListWindow* owner_;
    C_PR_PARAMVEX& record_;
};

} // namespace pr::admin
