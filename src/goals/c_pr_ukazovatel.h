#pragma once
// One measurable indicator of a goal (table PR_UKAZOVATEL): its rich-text
// description, the planned value and text of the working year and, in
// three-year work, of the two following years, and its actual value and
// text. Every year of an indicator is one row; all share the indicator's ID.
//
// Years and transactions as for the goal record (c_pr_ciel.h): the year is
// the argument, the writes never commit, and a failed write has shown why,
// rolled the connection back and answers false.

#include "goals/c_pr_ciel.h"
#include "platform/text/money.h"

#include <QString>

#include <optional>

namespace pr::goals {

class C_PR_UKAZOVATEL : public records::NodeRow {
public:
    static constexpr int kMaxValueText = 50;   // PLAN_TEXT, SKUT_TEXT varchar(50)

    C_PR_UKAZOVATEL() : NodeRow("PR_UKAZOVATEL") {}

    // --- fields (and those of every row, see records::NodeRow)
    // The description as RTF, single quotes as the user wrote them.
    QString POPIS() const { return popis_; }
    void POPIS(const QString& value) { popis_ = value; }
    QString POPIS_TXT() const { return popisTxt_; }
    void POPIS_TXT(const QString& value) { popisTxt_ = value; }
    // Planned value and text of the year, of year + 1 and of year + 2.
    pr::text::Money PLAN_HODNOTA() const { return plan_[0].value; }
    void PLAN_HODNOTA(pr::text::Money value) { plan_[0].value = value; }
    QString PLAN_TEXT() const { return plan_[0].text; }
    void PLAN_TEXT(const QString& value) { plan_[0].text = value; }
    pr::text::Money PLAN_HODNOTA1() const { return plan_[1].value; }
    void PLAN_HODNOTA1(pr::text::Money value) { plan_[1].value = value; }
    QString PLAN_TEXT1() const { return plan_[1].text; }
    void PLAN_TEXT1(const QString& value) { plan_[1].text = value; }
    pr::text::Money PLAN_HODNOTA2() const { return plan_[2].value; }
    void PLAN_HODNOTA2(pr::text::Money value) { plan_[2].value = value; }
    QString PLAN_TEXT2() const { return plan_[2].text; }
    void PLAN_TEXT2(const QString& value) { plan_[2].text = value; }
    pr::text::Money SKUT_HODNOTA() const { return skutHodnota_; }
    void SKUT_HODNOTA(pr::text::Money value) { skutHodnota_ = value; }
    QString SKUT_TEXT() const { return skutText_; }
    void SKUT_TEXT(const QString& value) { skutText_ = value; }
    QString ID_CIEL() const { return idCiel_; }
    void ID_CIEL(const QString& value) { idCiel_ = value; }

    // --- reads
    // Row ID of `year` into the fields and, in three-year work, the planned
    // value and text of the two following years (0 and empty where a year
    // has no row). False without a row (silently) or after a failed read
    // (shown with "SELECT_PR_UKAZOVATEL - ").
    bool SELECT_PR_UKAZOVATEL(int year);
    // Next order number within the goal (ID_CIEL) in `year`: highest + 1, 1
    // for the goal's first indicator; nullopt after a failed read (shown).
    std::optional<int> nextPorcis(int year);
    // The same; 0 after a failed read.
    int NAPLNPARADOVECISLO(int year);
    // Whether the indicator may be deleted: no monitoring row of it in the
    // years the delete reaches (`year`, and in three-year work every later
    // year). nullopt after a failed read (shown).
    std::optional<bool> deletable(int year);
    bool KONTROLA_DELETE_PR_UKAZOVATEL(int year);

    // --- writes
    // The row of `year` with planned pair n (1 the year's, 2 and 3 the
    // following years'; anything else the year's) and the next order number.
    bool INSERT_PR_UKAZOVATEL(int year, int n);
    // A new indicator: a new ID and the row of `year`; in three-year work
    // also the rows of the two following years where the indicator is not
    // yet, its goal carried into those years where it is missing. Without a
    // program (KOD1 0) only the box "Nie je určený program, operácia bude
    // ukončená ... " and true, nothing written.
    bool INSERT_PR_UKAZOVATEL_TRI_ROKY(int year);
    // Description, planned and actual value and text of the row of `year`.
    // In three-year work also the description and planned pair of the two
    // following years, whose missing goal and indicator rows are copied
    // first; a copied row starts without an actual value, an existing row
    // keeps its own.
    bool UPDATE_PR_UKAZOVATEL(int year);
    // The indicator in `year` (three-year work: and every later year).
    bool DELETE_PR_UKAZOVATEL(int year);

private:
    struct Plan {
        pr::text::Money value;
        QString text;
    };
    const Plan& plan(int n) const;
    // Texts the columns cannot hold are refused before anything is written.
    bool textsFit() const;
    // The goal and the indicator into `target` from the year before, where
    // they are missing, then the description and planned pair n there.
    bool carryInto(int target, int n);
    // The goal (ID_CIEL) into `target` from the year before, where missing.
    bool carryGoalInto(int target);

    QString popis_;
    QString popisTxt_;
    Plan plan_[3];
    pr::text::Money skutHodnota_;
    QString skutText_;
    QString idCiel_;
};

} // namespace pr::goals
