#pragma once
// The seven code lists of the working year the budget page keeps in memory:
// economic classification (EK), functional classification (FK), cost
// centres, sources, and the programs, subprograms and elements of the
// structure. They give the budget rows their texts without a query per
// line, and the budget record dialog fills its combo boxes from the first
// four and converts between codes and texts through them.
//
// The lists are loaded at fixed moments (page creation and year change for
// the four classifications, every page fill for the structure) and never by
// a look-up. Codes and texts are kept as the database delivers them.
//
// Two kinds of look-up:
//  - the page's own (rows, summary, report lines): the trimmed code matched
//    exactly through hash maps; an empty code gives an empty text;
//  - the record dialog's (by code or by text): the first entry, in list
//    order, whose code or text begins with the given text (blanks count,
//    case counts), so a part of an FK code typed so far finds the first
//    entry that begins with it.
// Every look-up gives an empty text when nothing matches.

#include <QHash>
#include <QList>
#include <QString>
#include <QStringView>

namespace pr::budget {

// One entry of a classification list: the code and its text.
struct CodeEntry {
    QString code;
    QString text;
};

// One node of a structure list.
struct NodeEntry {
    int kod1 = 0;
    int kod2 = 0;
    int kod3 = 0;
    QString typ;     // PR_PROGRAM.TYP as stored ("1", "2", "3")
    QString popis;
};

// The code, exactly one blank, and the text without its leading and
// trailing blanks: how EK and FK entries show ("611000 Tarifný plat").
QString codeAndText(const CodeEntry& entry);

class CodeLists {
public:
    enum class Reload {
        Loaded,   // the list holds the year's entries
        Empty,    // the year has none: the list is empty now (and the user was told)
        Failed,   // the read failed (shown); the list keeps what it held
    };

    // Reloads for the working year DEF_AKT_ROK.
    Reload NAPLNCISEK();
    Reload NAPLNCISFK();
    Reload NAPLNCISSTREDISK();
    Reload NAPLNCISZDROJ();
    Reload NAPLNCISPROGRAM();
    Reload NAPLNCISPODPROGRAM();
    Reload NAPLNCISPRVOK();
    // Cost centres, EK, FK and sources, in this order (page creation, year change).
    void reloadClassifications();
    // Programs, subprograms and elements, in this order (every page fill).
    void reloadStructure();

    // The lists as loaded: EK {POL, TEXTS} by POL, FK {OD+SK+TR+PT, TEXTS},
    // cost centres {HS, NAZSTR} by HS, sources {KOD, NAZOV} by KOD.
    const QList<CodeEntry>& ACISEK() const { return ek_; }
    const QList<CodeEntry>& ACISFK() const { return fk_; }
    const QList<CodeEntry>& ACISSTREDISK() const { return costCentres_; }
    const QList<CodeEntry>& ACISZDROJ() const { return sources_; }
    const QList<NodeEntry>& programs() const { return programs_; }
    const QList<NodeEntry>& subprograms() const { return subprograms_; }
    const QList<NodeEntry>& elements() const { return elements_; }

    // The record dialog's look-ups (prefix rule, first entry in list order).
    QString ekByCode(QStringView code) const;        // the code-and-text form
    QString ekByText(QStringView text) const;        // the POL of the entry whose form begins with it
    QString fkByCode(QStringView code) const;        // the code-and-text form
    QString fkByText(QStringView text) const;        // the FK code
    QString costCentreByCode(QStringView code) const; // NAZSTR as stored
    QString costCentreByName(QStringView name) const; // HS
    QString sourceByCode(QStringView code) const;     // NAZOV as stored
    QString sourceByName(QStringView name) const;     // KOD

    // Node names: " " + POPIS of the program; POPIS of the subprogram and
    // of the element (the last of equal entries). Empty when the last code
    // is 0 or nothing matches.
    QString programName(int kod1) const;
    QString subprogramName(int kod1, int kod2) const;
    QString elementName(int kod1, int kod2, int kod3) const;

    // The page's look-ups: the trimmed code matched exactly.
    QString ekForm(QStringView pol) const;           // code-and-text form
    QString costCentreName(QStringView hs) const;    // NAZSTR as stored

private:
    void indexClassifications();

    QList<CodeEntry> ek_;
    QList<CodeEntry> fk_;
    QList<CodeEntry> costCentres_;
    QList<CodeEntry> sources_;
    QList<NodeEntry> programs_;
    QList<NodeEntry> subprograms_;
    QList<NodeEntry> elements_;

    QHash<QString, QString> ekFormByCode_;
    QHash<QString, QString> costCentreByCode_;
    QHash<int, QString> programByCode_;
    QHash<qint64, QString> subprogramByCode_;
    QHash<qint64, QString> elementByCode_;
};

} // namespace pr::budget
