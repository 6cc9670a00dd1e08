#pragma once
// The monitoring dialog "Monitoring - podrobnosti": the actual value of one
// indicator for one month (a number, a text and a verbal assessment), new,
// changed or deleted. Modal; the goals page opens it and is refreshed by it
// after a save.
//
// The month rules: a new row is always for the current monitoring month
// DEF_CERPANIE_MES and only while that month has none; a row's month never
// changes. A user who is not an administrator may write only the row of the
// current monitoring month, not while monitoring is locked
// (DEF_BLOKUJ_MONITOR) and not with read-only access. The dialog checks
// these again at "Zápis"; a refusal is told and nothing is written. Saving
// is as in the indicator dialog (w_ukazovatel_dialog.h).

#include "goals/c_pr_monitor.h"
#include "structure/nodeheader.h"

#include <QDialog>
#include <QPointer>
#include <QString>

#include <memory>

namespace Ui { class W_MONITOR_DIALOG; }

namespace pr::goals {

class W_MONITOR_DIALOG : public QDialog {
    Q_OBJECT
public:
    // `owner` is the goals page; `mode` "NOVY", "ZMENA" or "VYMAZ"; `id` the
    // indicator for "NOVY", the monitoring row otherwise. Runs the whole
    // preparation: a month that already has a row, a row that cannot be read
    // or a failed read leaves the dialog unprepared, and its opener does not
    // show it.
    W_MONITOR_DIALOG(QWidget* owner, const QString& id, const QString& mode);
    ~W_MONITOR_DIALOG() override;

    C_PR_MONITOR& OC_PR_MONITOR() { return record_; }
    bool isPrepared() const { return prepared_; }

    // The node and year the dialog writes, fixed when it opened.
    const pr::structure::NodeKey& node() const { return node_; }
    int year() const { return year_; }

    // The form. A value whose text is no number reads as 0.
    pr::text::Money HODNOTA() const;
    void HODNOTA(pr::text::Money value);
    QString HODNOTA_TEXT() const;
    void HODNOTA_TEXT(const QString& value);
    QString HOD_SLOVNE() const;
    void HOD_SLOVNE(const QString& value);
    // The month 1..12.
    int CMB_MESIAC() const;
    void CMB_MESIAC(int month);
    int KOD1() const { return header_.codes().kod1; }
    int KOD2() const { return header_.codes().kod2; }
    int KOD3() const { return header_.codes().kod3; }
    int ROK() const { return header_.year(); }

    // Form -> record (codes, year, value, texts, month) and back.
    void UPDATE_PR_MONITOR();
    void SELECT_PR_MONITOR();

public Q_SLOTS:
    // "Zápis": true when the save was committed (the dialog has closed).
    bool ZAPIS();
    // "Návrat": closes without saving.
    void FILEEXIT();

private:
    void prepare(const QString& id, const QString& mode);
    void NAPLNCOMBOMESIAC();
    void NULUJ_PR_MONITOR();
    // Why this user may not write the row now (Slovak), or empty.
    QString refusal() const;
    // "Hodnotenie (monitoring) k mesiacu N už existuje. Použite voľbu Zmena."
    void tellMonthTaken();

    std::unique_ptr<Ui::W_MONITOR_DIALOG> ui;
    pr::structure::NodeHeader header_;
    QPointer<QObject> owner_;
    C_PR_MONITOR record_;
    pr::structure::NodeKey node_;
    int year_ = 0;
    int month_ = 0;   // the monitoring month when the dialog opened
    bool prepared_ = true;
};

} // namespace pr::goals
