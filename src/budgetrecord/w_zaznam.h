#pragma once
// The budget record dialog "Rozpočet": one budget line of the working
// year's budget table, new, changed, deleted or viewed, and the start of a
// bulk change of the lines the budget page lists. Modal over the budget
// page, which opens it with the line's ID (for New the current line as a
// template, or -1) and reads E_ID_PROGROZPOCET after it has closed: -1
// nothing to reload, -2 reload without positioning, otherwise the line to
// reload at.
//
// The dialog reads its page through RecordOwner (operation, three-year
// mode, selection, code lists); it writes nothing into the page. "OK"
// hands the fields to RecordSave (or BulkChange); a refused or failed save
// leaves the dialog open with the input.

#include "budgetrecord/budgetline.h"

#include <QDialog>
#include <QSet>
#include <QString>
#include <QVariant>

#include <memory>

class QComboBox;
class QLineEdit;

namespace Ui {
class W_ZAZNAM;
}
namespace pr::ui {
class FieldEdit;
}

namespace pr::budgetrecord {

class RecordOwner;
struct LoadedLine;

class W_ZAZNAM : public QDialog {
    Q_OBJECT
public:
    // `page` is the budget page the dialog reads; `parent` its window.
    W_ZAZNAM(QWidget* parent, const RecordOwner& page, qint64 id);
    ~W_ZAZNAM() override;

    // The answer for the page; the line's copies in the later working years
    // (0 when none).
    qint64 E_ID_PROGROZPOCET() const { return idProgrozpocet_; }
    qint64 E_ID_PROGROZPOCET_2011() const { return id2011_; }
    qint64 E_ID_PROGROZPOCET_2012() const { return id2012_; }
    // The name of the edit field that last received the focus.
    const QString& E_AKTIVNE_POLE() const { return aktivnePole_; }

    // A field by its control's name: an edit's text (an amount or date
    // field: its value), a combo box's chosen text, a check box's state.
    QVariant field(const QString& name) const;
    // Sets a field: a combo box chooses the entry of that text and shows
    // none when there is none.
    void setField(const QString& name, const QVariant& value);

    // The line in the fields.
    BudgetLine line() const;

public Q_SLOTS:
    void BTN_OK();
    void BTN_NAVRAT();
    void BTNNULUJEK();
    void BTNNULUJFK();
    void BTNNULUJZDROJ();
    void BTNNULUJHS();
    // The clear operation.
    void NULUJ_W_ZAZNAM();
    // The user chose an entry of a combo box.
    void LISTBOXSELECT(QComboBox* control);
    // The user clicked one of the two check boxes.
    void BUTTONCLICK(QWidget* control);
    // Runs what leaving a changed field does (the amount marker and the
    // later years' amounts, the FK text) for the field last entered.
    void PREVALIDATE();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Opening.
    void setUpControls();
    void POSTINIT();
    bool SELECT_W_ZAZNAM();
    void SELECT_W_ZAZNAM_IBAPROGRAM();
    void showLine(const LoadedLine& loaded, bool asNew);
    void loadLaterYears(const BudgetLine& loaded);
    void layOutThreeYears();
    void setCaption();
    void showOnly();

    // Code lists (w_zaznam_fields.cpp).
    void NAPLNSLE_PROGRAM();
    void NAPLNSLE_PODPROGRAM();
    void NAPLNSLE_PRVOK();
    void NAPLNSLE_HS();
    void NAPLNSLE_EK();
    void NAPLNSLE_FK();
    void NAPLNSLE_ZDROJ();
    void NAPLNSLE_DRUH();
    void NAPLNSLE_ORG();
    void chooseText(QComboBox* combo, const QString& text);
    // Shows a stored code even when this year's list lacks it, so saving
    // keeps it.
    void showCode(QComboBox* combo, const QString& code);
    void showNode(int kod1, int kod2, int kod3);
    void ekChosen();
    void prevalidate(const QString& name);

    QComboBox* combo(const QString& name) const;
    pr::ui::FieldEdit* amountEdit(const QString& name) const;
    bool amountsValid();
    bool threeYears() const;
    QString operation() const;

    std::unique_ptr<Ui::W_ZAZNAM> ui;
    const RecordOwner& page_;
    qint64 idProgrozpocet_ = -1;
    qint64 id2011_ = 0;
    qint64 id2012_ = 0;
    QString aktivnePole_;
    // The fields the user changed and has not left since.
    QSet<QString> pending_;
    // The node the loaders show: the line's, or the tree's without one.
    pr::structure::NodeKey shownNode_;
    // The node codes as loading left them.
    QString povodnyProgram_;
    QString povodnyPodprogram_;
    QString povodnyPrvok_;
    // A read of the line failed: nothing may be saved from the fields.
    bool loadFailed_ = false;
    // The drawing field shows a loaded organisation line's drawing until
    // the clear operation empties it.
    bool cerpanieLoaded_ = false;
};

} // namespace pr::budgetrecord
