#pragma once
// The limit record dialog "Zmena limitu": one row of PR_LIMIT with its
// codes, description, type and year shown read-only and its limit to type.
// Opened by the limits window in the mode "ZMENA" (the limit of a program,
// subprogram or element) or "LIMIT_CELKOM" (the year total, whose row is
// created when the year has none). "OK" checks the rights again, holds a
// program's limit within the year total (both read from the database) and
// writes the limit alone; a refusal or failure keeps the dialog open.

#include "budgetrecord/budgetline.h"
#include "platform/text/money.h"
#include "structure/nodecodes.h"

#include <QDialog>
#include <QString>

#include <memory>

namespace Ui {
class D_LIMIT;
}

namespace pr::budgetrecord {

inline const QString kLimitChange = QStringLiteral("ZMENA");
inline const QString kLimitTotal = QStringLiteral("LIMIT_CELKOM");

// The row code of the limits window: KOD1 in 3 places, KOD2 and KOD3 in 2,
// a zero written "  0" / " 0"; the year total is "  0 0 0".
// nodeOfCode (budgetline.h) reads one back.
QString limitRowCode(const pr::structure::NodeKey& node);

class D_LIMIT : public QDialog {
    Q_OBJECT
public:
    D_LIMIT(QWidget* owner, const QString& mode, const QString& rowCode);
    ~D_LIMIT() override;

    const QString& P_KODEU() const { return kodeu_; }
    // The limit as it was loaded.
    pr::text::Money loadedLimit() const { return loadedLimit_; }
    bool saved() const { return saved_; }

public Q_SLOTS:
    void BTN_OK();
    void BTN_NAVRAT();

private:
    void SELECT_D_LIMIT();
    bool sumWithinTotal(pr::text::Money limit);

    std::unique_ptr<Ui::D_LIMIT> ui;
    QString mode_;
    QString kodeu_;
    pr::structure::NodeKey node_;
    pr::text::Money loadedLimit_;
    bool loaded_ = false;
    bool saved_ = false;
};

} // namespace pr::budgetrecord
