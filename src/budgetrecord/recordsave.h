#pragma once
// What "OK" of the budget record dialog does with the line in its fields:
// the rights asked again, the duplicate and version checks, the program
// limit of every year it writes, then the insert, change or delete of the
// line (in three-year mode in each working year where it applies), all in
// one transaction. A refusal or a failure writes nothing and leaves the
// dialog open with the input; a later year whose copy is missing or would
// duplicate another line is skipped with a notice.

#include "budgetrecord/budgetline.h"
#include "budgetrecord/linechecks.h"
#include "budgetrecord/recordsql.h"
#include "structure/nodecodes.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

namespace pr::budgetrecord {

class RecordOwner;

struct SaveRequest {
    QString operation; // "NOVY", "ZMENA" or "VYMAZ"
    BudgetLine line; // the fields now
    bool threeYears = false;
    qint64 id = -1; // the line opened (a template for New)
    qint64 id2 = 0; // its copies in the second and third year, 0 for none
    qint64 id3 = 0;
    pr::structure::NodeKey loadedNode; // the node codes as loaded
    bool writeCerpanie = false; // the drawing field was shown and not cleared
};

struct SaveOutcome {
    bool close = false; // false: the dialog stays open with the input
    qint64 answer = -1; // E_ID_PROGROZPOCET for the page when it closes
};

class RecordSave {
public:
    RecordSave(QWidget* dialog, const RecordOwner& page);

    SaveOutcome run(const SaveRequest& request);

private:
    // One working year the save writes.
    struct YearWrite {
        int index = 0; // 0, 1, 2: first, second, third working year
        int year = 0;
        qint64 row = 0; // the line's row in that year (Change, Delete)
    };

    QList<YearWrite> years(const SaveRequest& request) const;
    bool rightsAllow(const SaveRequest& request);
    // A new line, or one moved to another node, only where New makes lines.
    bool placementAllows(const SaveRequest& request);
    // Duplicate and version checks; drops the later years to skip. False
    // when the save must stop.
    bool checkNew(const SaveRequest& request, QList<YearWrite>& years);
    bool checkChange(const SaveRequest& request, QList<YearWrite>& years);
    // The duplicate check of each year written: a duplicate in the first
    // year stops the save, one in a later year drops only that year.
    bool dropDuplicates(const SaveRequest& request, QList<YearWrite>& years, bool yearInMessage,
                        const std::function<DateRule(const YearWrite&)>& dateOf);
    bool limitsAllow(const SaveRequest& request, const QList<YearWrite>& years);

    std::optional<qint64> insert(const SaveRequest& request, const QList<YearWrite>& years);
    bool update(const SaveRequest& request, const QList<YearWrite>& years);
    bool remove(const QList<YearWrite>& years);

    QWidget* dialog_;
    const RecordOwner& page_;
    QString table_;
    RecordSql sql_;
};

} // namespace pr::budgetrecord
