#pragma once
// One monthly monitored value of an indicator (table PR_MONITOR): the value,
// its text and a verbal assessment of one month of one year. One row per
// indicator, year and month, which the monitoring dialog upholds: a new row
// only for a month that has none, and a row's month never changes.
//
// Years and transactions as for the goal record (c_pr_ciel.h): the year is
// the argument (a new row takes ROK), the writes never commit, and a failed
// write has shown why, rolled the connection back and answers false.

#include "goals/c_pr_ciel.h"
#include "platform/text/money.h"

#include <QString>

#include <optional>

namespace pr::goals {

class C_PR_MONITOR : public records::NodeRow {
public:
    static constexpr int kMaxText = 250;   // HODNOTA_TEXT, HOD_SLOVNE varchar(250)

    // The answer of the check before a new row.
    enum class MonthCheck { Free, Taken, Failed };

    C_PR_MONITOR() : NodeRow("PR_MONITOR") {}

    // --- fields (and those of every row, see records::NodeRow; ID is the
    // row's, a new row gets its own at the insert)
    int MESIAC() const { return mesiac_; }
    void MESIAC(int value) { mesiac_ = value; }
    pr::text::Money HODNOTA() const { return hodnota_; }
    void HODNOTA(pr::text::Money value) { hodnota_ = value; }
    QString HODNOTA_TEXT() const { return hodnotaText_; }
    void HODNOTA_TEXT(const QString& value) { hodnotaText_ = value; }
    QString HOD_SLOVNE() const { return hodSlovne_; }
    void HOD_SLOVNE(const QString& value) { hodSlovne_ = value; }
    QString ID_UKAZOVATEL() const { return idUkazovatel_; }
    void ID_UKAZOVATEL(const QString& value) { idUkazovatel_ = value; }

    // --- reads
    // Row ID of `year` into the fields. False without a row (silently) or
    // after a failed read (shown with "SELECT_PR_MONITOR - ").
    bool SELECT_PR_MONITOR(int year);
    // The value and texts of the indicator's (ID_UKAZOVATEL) latest month of
    // `year` at the record's node; nothing changes when it has none. False
    // only after a failed read (shown).
    bool SELECT_PR_MONITOR_POSLEDNY_MESIAC(int year);
    // Whether the indicator has no row yet for `month` of `year` at the
    // record's node. Failed: the read failed (shown), which is not a taken month.
    MonthCheck KONTROLA_NOVY_PR_MONITOR(int year, int month);
    // Next order number of the indicator in `year`: highest + 1, 1 for its
    // first row; nullopt after a failed read (shown).
    std::optional<int> nextPorcis(int year);
    int NAPLNPARADOVECISLO(int year);

    // --- writes
    // The record as a new row of ROK with a new ID (kept in the record) and
    // the next order number.
    bool INSERT_PR_MONITOR();
    // Value, texts and month of row ID in `year`.
    bool UPDATE_PR_MONITOR(int year);
    // Row ID of `year`.
    bool DELETE_PR_MONITOR(int year);

private:
    bool textsFit() const;

    int mesiac_ = 0;
    pr::text::Money hodnota_;
    QString hodnotaText_;
    QString hodSlovne_;
    QString idUkazovatel_;
};

} // namespace pr::goals
