#pragma once
// The employee dialog "Zamestnanec - podrobnosti": a new employee, a change
// of one, or its deletion, on the list's record; its mode is the record's
// C_AKCIA. The login is chosen among the users of the accounting database,
// and "Autorizácia - nový užívateľ" creates one there.
//
// A save that is refused or fails keeps the dialog open with the input;
// after a saved change the list loads again, goes back to the record's row
// and the dialog closes ("Návrat" does the same without saving).

#include <QDialog>
#include <QPointer>
#include <QString>

#include <memory>

namespace Ui { class W_PR_ADRESY_DIALOG; }

namespace pr::admin {

class C_PR_ADRESY;
class CodeListWindow;

class W_PR_ADRESY_DIALOG : public QDialog {
    Q_OBJECT
public:
    W_PR_ADRESY_DIALOG(CodeListWindow* owner, C_PR_ADRESY& record);
    ~W_PR_ADRESY_DIALOG() override;

    // The controls' values.
    QString CMB_ID_ZAM() const;
    void CMB_ID_ZAM(const QString& login);
    QString POPIS_ZAM() const;
    void POPIS_ZAM(const QString& name);
    bool CHB_TEXT() const;
    void CHB_TEXT(bool on);
    bool CHB_CISLO() const;
    void CHB_CISLO(bool on);

public Q_SLOTS:
    // Fills the login list again from the accounting database's users; the
    // login shown stays. False after a failed read (shown; the list keeps
    // its items).
    bool NAPLN_CMB_ID_ZAM();
    void BTN_OK();
    void BTN_USERS();
    // Loads the list again, goes back to the record's row, and closes.
    void FILEEXIT();

private:
    void POSTINIT();
    void SELECT_PR_ADRESY();
    void UPDATE_PR_ADRESY();
    bool KONTROLASPRAVNOSTI();
    // The statement of the mode; true when it went through.
    bool save();

    std::unique_ptr<Ui::W_PR_ADRESY_DIALOG> ui;
    QPointer<CodeListWindow> owner_;
    C_PR_ADRESY& record_;
};

} // namespace pr::admin
