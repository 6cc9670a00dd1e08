#pragma once
// The search dialog "Zadanie podmienky výberu": the user states which budget
// lines the list keeps (node numbers, classifications, text, source,
// amount, organisation). Every time it opens its fields are empty.
//  - OK turns the filled fields into search criteria,
//  - "Zruš filter" leaves no criteria,
//  - the return button and the close box change nothing.
// The caller reads criteria() after the dialog has closed.

#include "budget/data/searchcriteria.h"

#include <QDialog>

#include <memory>

namespace Ui { class W_HLADAJ; }

namespace pr::budget {

class W_HLADAJ : public QDialog {
    Q_OBJECT
public:
    explicit W_HLADAJ(QWidget* owner = nullptr);
    ~W_HLADAJ() override;

    enum class Answer { Return, Criteria, NoFilter };
    Answer answer() const { return answer_; }
    // The criteria OK built (empty for the other answers).
    const SearchCriteria& criteria() const { return criteria_; }

public Q_SLOTS:
    void BTN_OK();
    void BTN_ZRUS();
    void BTN_NAVRAT();
    // The filled fields, in the order of the dialog, as criteria.
    void FILTERPROGROZPOCET();

private:
    std::unique_ptr<Ui::W_HLADAJ> ui;
    SearchCriteria criteria_;
    Answer answer_ = Answer::Return;
};

} // namespace pr::budget
