#include "structure/conceptcopy.h"

#include "structure/budgetcondition.h"
#include "core/db/dbfunctions.h"
#include "core/messages/messages.h"
#include "core/startup/signon.h"
#include "core/db/sql_micro.h"
#include "core/config/userinfo.h"
#include "core/startup/uv_okno_ok.h"
#include "platform/sql/connection.h"
#include "platform/text/justify.h"

#include <QStringBuilder>

namespace pr::core {

namespace {

const QString kConcept = QStringLiteral("ROZP3R");

// The 26 columns before the identity, named: the embedded engine would not
// skip the identity in a positional insert.
const QString kColumns = QStringLiteral(
    "UCET,OD,SK,TR,PT,POL,HS,POPIS,CERP_RS,PERC_RS,PERC_RU,RS,RU,ROK,TRIED,DRUH,KODEU,PV,ZDROJ,ROK2,ROK1,UZIV,"
    "DAT_UCIN,ROKplus1,ROKplus2,ORG");

// Every column of the source line but the year, the owner and the date of
// effect. A line the target year already holds (same sort key and text, no
// owner) is left out: copying it again would count it twice and collide with
// the unique index on sort key, date, owner and text.
SqlCondition copyStatement(const QString& targetYear, const SqlCondition& sourceCondition)
{
    SqlCondition s;
    s.sql = QStringLiteral("insert into ROZP3R (") % kColumns
        % QStringLiteral(") select s.UCET,s.OD,s.SK,s.TR,s.PT,s.POL,s.HS,s.POPIS,s.CERP_RS,s.PERC_RS,s.PERC_RU,"
                         "s.RS,s.RU,?,s.TRIED,s.DRUH,s.KODEU,s.PV,s.ZDROJ,s.ROK2,s.ROK1,'',?,s.ROKplus1,"
                         "s.ROKplus2,s.ORG from ROZP3R s where")
        % sourceCondition.sql
        % QStringLiteral(" and not exists (select 1 from ROZP3R t where t.rok=? and len(t.uziv)=0"
                         " and t.tried=s.tried and t.popis=s.popis)");
    s.params << targetYear << QStringLiteral("01/01/") + targetYear;
    s.params += sourceCondition.params;
    s.params << targetYear;
    return s;
}

// The concept budget's lines of `year` under the budget list condition.
SqlCondition conceptCondition(const QString& year)
{
    BudgetConditionOptions options;
    options.year = year;
    options.table = kConcept;
    return NAPLNDATALISTWIEWPODMIENKA(options);
}

QString scopeText(const UserInfo& info)
{
    if (info.DEF_KOD1 == 0)
        return QStringLiteral(" celý tvoj rozpočet ");
    using pr::text::RIGHTJUSTIFY;
    return QStringLiteral(" rozpočet programu ") % RIGHTJUSTIFY(QString::number(info.DEF_KOD1), 3)
        % RIGHTJUSTIFY(QString::number(info.DEF_KOD2), 2) % RIGHTJUSTIFY(QString::number(info.DEF_KOD3), 2);
}

} // namespace

ConceptCopyOutcome KOPIAROZPOCTUROZPOCET(QWidget* owner)
{
    const UserInfo& info = aUserInfo();
    // The menu item is an administrator's; a greyed item alone does not guard it.
    if (!info.DEF_PRIVILEG || !hasRight(QStringLiteral("SPRAVCA")))
        return ConceptCopyOutcome::NotPermitted;
    if (info.DEF_ROZP2004.trimmed().compare(QLatin1String("ROZP2004"), Qt::CaseInsensitive) == 0) {
        OZT(QStringLiteral("Upozornenie"), QStringLiteral("Kópia rozpočtu je možná iba pre koncept rozpočtu"));
        return ConceptCopyOutcome::RegularBudget;
    }

    const QString y = QString::number(info.DEF_AKT_ROK);
    const QString n = QString::number(info.DEF_AKT_ROK + 1);
    const SqlCondition sourceCondition = conceptCondition(y);
    const SqlCondition targetCondition = conceptCondition(n);

    const int sourceCount = SELECTPOCET(kConcept, sourceCondition.sql, sourceCondition.params);
    if (sourceCount < 0)
        return ConceptCopyOutcome::CountFailed;
    if (sourceCount == 0) {
        OZT(QStringLiteral("Upozornenie"), QStringLiteral("Nastavený rok ") + y
                + QStringLiteral(" neobsahuje rozpočtové položky"));
        return ConceptCopyOutcome::NothingToCopy;
    }

    if (!askCodeWord(owner))
        return ConceptCopyOutcome::Declined;
    const QString question = QStringLiteral("Chceš preniesť ") % scopeText(info)
        % QStringLiteral(" aktuálne nastaveného roku ") % y % QStringLiteral(" do roku ") % n % QStringLiteral(" ?");
    if (!OZNAMOTAZKA(QStringLiteral("Aktuálne nastavený rok :") + y, question))
        return ConceptCopyOutcome::Declined;

    const int targetCount = SELECTPOCET(kConcept, targetCondition.sql, targetCondition.params);
    if (targetCount < 0)
        return ConceptCopyOutcome::CountFailed;

    SQL_MICRO micro(info.SPOJENIE);
    if (targetCount > 0) {
        const QString title = QStringLiteral("Rok ") % n % QStringLiteral(" obsahuje ") % QString::number(targetCount)
            % QStringLiteral(" rozpočtových položiek");
        if (!OZNAMOTAZKA(title, QStringLiteral("Chceš pokračovať?")))
            return ConceptCopyOutcome::Declined;
        if (OZNAMOTAZKA(title, QStringLiteral("Chceš tieto položky pred prenosom vymazať?"))
            && !micro.STMTEXEC(QStringLiteral("delete from ROZP3R where") + targetCondition.sql,
                               targetCondition.params)) {
            micro.ROLLBACK();
            return ConceptCopyOutcome::Failed;
        }
    }

    const SqlCondition insert = copyStatement(n, sourceCondition);
    if (!micro.STMTEXEC(insert.sql, insert.params)) {
        micro.ROLLBACK();
        return ConceptCopyOutcome::Failed;
    }
    if (!micro.COMMIT()) {
        // The refusal was shown; nothing of the copy may stay pending.
        if (info.SPOJENIE)
            info.SPOJENIE->rollback();
        return ConceptCopyOutcome::Failed;
    }
    OZT(QString(QStringLiteral("Prenos rozpočtu z roku ") % y % QStringLiteral(" do roku ") % n),
        QStringLiteral("Prenos bol úspešný"));
    return ConceptCopyOutcome::Copied;
}

} // namespace pr::core
