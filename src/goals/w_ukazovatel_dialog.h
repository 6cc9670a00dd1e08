#pragma once
// The indicator dialog "Ukazovateľ - podrobnosti": one measurable indicator
// of the goal selected on the goals page, new, changed or deleted, with its
// description as rich text and the planned value and text of the working
// year and, in three-year work, of the two following years. Modal; the
// goals page opens it and is refreshed by it after a save.
//
// The dialog keeps the node and year it was opened for. At "Zápis" it
// checks again that the user may still change indicators there; a refusal
// is told and nothing is written. One save is one transaction through the
// indicator record; a save that fails, changes no row or whose commit fails
// leaves the dialog open with the input. After a committed save the owner
// refreshes (REFRESOKNA), the start window rebuilds the combined text
// (NAPLN_RICHEDIT_KOMPLET) and the dialog closes.

#include "core/messages/textfilecommands.h"
#include "goals/c_pr_ukazovatel.h"
#include "mainwindow/editorsupport.h"
#include "mainwindow/screenrights.h"
#include "structure/nodeheader.h"

#include <QColor>
#include <QDialog>
#include <QPalette>
#include <QPointer>
#include <QString>

#include <memory>

namespace Ui { class W_UKAZOVATEL_DIALOG; }
namespace pr::core { class MENUFONT; }
namespace pr::ui { class FieldEdit; class RichEditor; }

namespace pr::goals {

// ---------------------------------------------------------------------------
// Shared by the goal, indicator and monitoring dialogs; what every record
// editor shares is in mainwindow/editorsupport.h.

namespace dialogs {

using pr::mainwindow::editors::announceSave;
using pr::mainwindow::editors::commitSave;
using pr::mainwindow::editors::kChange;
using pr::mainwindow::editors::kDelete;
using pr::mainwindow::editors::kNew;
using pr::mainwindow::editors::kView;
using pr::mainwindow::editors::newRowPlace;
using pr::mainwindow::editors::NewRowPlace;
using pr::mainwindow::editors::parameterFlag;
using pr::mainwindow::editors::setUpForm;
using pr::mainwindow::editors::showDeleteMode;

// The settings of the moment for the goals page of `node` in `year`.
pr::mainwindow::RightsInput rightsFor(const pr::structure::NodeKey& node, int year);

// A value field's amount; nullopt while its text is no number.
std::optional<pr::text::Money> moneyIn(const pr::ui::FieldEdit* edit);
void showMoney(pr::ui::FieldEdit* edit, pr::text::Money value);

} // namespace dialogs

// ---------------------------------------------------------------------------

class W_UKAZOVATEL_DIALOG : public QDialog {
    Q_OBJECT
public:
    // `owner` is the goals page; `id` the indicator (empty for a new one);
    // `mode` "NOVY", "ZMENA" or "VYMAZ". Runs the whole preparation: an
    // indicator that cannot be read leaves the dialog unprepared, and its
    // opener does not show it. For "NOVY" the opener then sets the goal
    // (OC_PR_UKAZOVATEL().ID_CIEL).
    W_UKAZOVATEL_DIALOG(QWidget* owner, const QString& id, const QString& mode);
    ~W_UKAZOVATEL_DIALOG() override;

    C_PR_UKAZOVATEL& OC_PR_UKAZOVATEL() { return record_; }
    bool isPrepared() const { return prepared_; }

    // The node and year the dialog writes, fixed when it opened.
    const pr::structure::NodeKey& node() const { return node_; }
    int year() const { return year_; }
    const QString& CMIESTOULOZENIA() const { return files_.CMIESTOULOZENIA(); }
    const QString& CFNAME() const { return files_.CFNAME(); }
    pr::ui::RichEditor* editor() const;

    // The form. POPIS is the description as RTF. A value field whose text
    // is no number reads as 0.
    QString POPIS() const;
    void POPIS(const QString& rtf);
    pr::text::Money PLAN_HODNOTA() const;
    void PLAN_HODNOTA(pr::text::Money value);
    QString PLAN_TEXT() const;
    void PLAN_TEXT(const QString& value);
    pr::text::Money PLAN_HODNOTA1() const;
    void PLAN_HODNOTA1(pr::text::Money value);
    QString PLAN_TEXT1() const;
    void PLAN_TEXT1(const QString& value);
    pr::text::Money PLAN_HODNOTA2() const;
    void PLAN_HODNOTA2(pr::text::Money value);
    QString PLAN_TEXT2() const;
    void PLAN_TEXT2(const QString& value);
    pr::text::Money SKUT_HODNOTA() const;
    void SKUT_HODNOTA(pr::text::Money value);
    QString SKUT_TEXT() const;
    void SKUT_TEXT(const QString& value);
    int KOD1() const { return header_.codes().kod1; }
    int KOD2() const { return header_.codes().kod2; }
    int KOD3() const { return header_.codes().kod3; }
    int ROK() const { return header_.year(); }

    // Form -> record (codes, year, texts, values, the plain text) and back.
    void UPDATE_PR_UKAZOVATEL();
    void SELECT_PR_UKAZOVATEL();

public Q_SLOTS:
    // "Zápis": true when the save was committed (the dialog has closed).
    bool ZAPIS();
    // "Návrat": closes without saving.
    void FILEEXIT();
    bool RTFSAVE();
    bool ZOBRAZ_WORD_RTF();
    bool FILEOPEN();
    bool DOOPENFILE(const QString& name);
    void SETFONT();
    // Margins 0 and Tahoma 10.
    void SETMARGINS();
    // The text without its line breaks, unformatted.
    void ODSTRANENTER();

private:
    void prepare(const QString& id, const QString& mode);
    void NULUJ_PR_UKAZOVATEL();
    bool rightsAllow();
    // The value fields whose text is no number are told; false then.
    bool valuesReadable();

    std::unique_ptr<Ui::W_UKAZOVATEL_DIALOG> ui;
    pr::structure::NodeHeader header_;
    pr::core::TextFileCommands files_;
    pr::core::MENUFONT* fontMenu_ = nullptr;
    QPointer<QObject> owner_;
    C_PR_UKAZOVATEL record_;
    pr::structure::NodeKey node_;
    int year_ = 0;
    bool prepared_ = true;
};

} // namespace pr::goals
