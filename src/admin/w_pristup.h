#pragma once
// "Prístupové práva - podrobnosti": what an employee may change at one
// granted node in the working year (texts, budget figures, both or
// neither), for the node chosen in the access window's tree of granted
// nodes. The access window's employee record carries the login and the node.

#include <QDialog>
#include <QString>

#include <memory>

namespace Ui { class W_PRISTUP; }

namespace pr::admin {

class W_PR_PRISTUP;

class W_PRISTUP : public QDialog {
    Q_OBJECT
public:
    // Reads the node's kind at once.
    W_PRISTUP(W_PR_PRISTUP* owner, const QString& treeCode);
    ~W_PRISTUP() override;

    // False when the kind could not be read or the grant is gone (told):
    // the opener drops the dialog unshown, so nothing is written on a guess.
    bool isPrepared() const { return prepared_; }

    bool CHB_TEXT() const;
    void CHB_TEXT(bool on);
    bool CHB_CISLO() const;
    void CHB_CISLO(bool on);

public Q_SLOTS:
    // Stores the kind the boxes show; the access window shows it and the
    // dialog closes. A failed store keeps the dialog open.
    void BTN_OK();
    void FILEEXIT();

private:
    bool NAPLNPRISTUP();
    void UPDATE_P_PRISTUP();

    std::unique_ptr<Ui::W_PRISTUP> ui;
    W_PR_PRISTUP* owner_;
    bool prepared_ = false;
};

} // namespace pr::admin
