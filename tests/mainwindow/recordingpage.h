/*
 * Each slot calls note(), which appends one Call that snapshots DEF_KOD1 to DEF_KOD3, DEF_AKT_ROK,
 * the user program list and the number of DEF_PRISTUP_PAR1 entries at that moment. Tests can thus
 * check both which protocol methods the start window called and what state it had already set up
 * when it called them.
 */
#pragma once
// A tab page for the start window's tests: it answers every name of the
// tab-page protocol and notes each call with what it could read of the
// settings at that moment.

#include "structure/budgetcondition.h"
#include "core/config/userinfo.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QWidget>

class RecordingPage : public QWidget {
    Q_OBJECT
public:
    // One recorded call; the fields are copies taken when the call arrived, so later changes of
    // the settings don't alter them.
    struct Call {
        QString method;
        int kod1 = 0, kod2 = 0, kod3 = 0;
        int year = 0;
        QStringList userList;
        // Only the count is kept, not the entries.
        qsizetype accessEntries = 0;
        QString caller; // the budget page's fill: its caller argument
    };

    // Public so tests can clear it before a step and then count only what that step caused.
    QList<Call> calls;
    // The method names in the order they came.
    QStringList methods() const
    {
        QStringList out;
        for (const Call& c : calls)
            out << c.method;
        return out;
    }

public Q_SLOTS:
    void REFRESOKNA() { note(QStringLiteral("REFRESOKNA")); }
    // The comma operator records the call and then returns true as the fill result.
    bool NAPLNBBROWSER() { return note(QStringLiteral("NAPLNBBROWSER")), true; }
    // The QVariant argument is ignored; only the caller text is recorded.
    void NAPLNDATALISTWIEW(const QVariant&, const QString& caller) { note(QStringLiteral("NAPLNDATALISTWIEW"), caller); }
    void NAPLN_RICHEDIT_KOMPLET() { note(QStringLiteral("NAPLN_RICHEDIT_KOMPLET")); }
    void NAPLN_RICHEDIT_KOMPLET_PROGRAM() { note(QStringLiteral("NAPLN_RICHEDIT_KOMPLET_PROGRAM")); }
    void EXISTUJESUBOR() { note(QStringLiteral("EXISTUJESUBOR")); }
    void NOVY() { note(QStringLiteral("NOVY")); }
    void ZMENA() { note(QStringLiteral("ZMENA")); }
    void VYMAZ() { note(QStringLiteral("VYMAZ")); }
    void POHLAD() { note(QStringLiteral("POHLAD")); }
    void HLADAJ() { note(QStringLiteral("HLADAJ")); }
    void TLAC() { note(QStringLiteral("TLAC")); }
    void GOTOP() { note(QStringLiteral("GOTOP")); }
    void GOBOTTOM() { note(QStringLiteral("GOBOTTOM")); }
    void SKIPNEXT() { note(QStringLiteral("SKIPNEXT")); }
    void SKIPPREVIOUS() { note(QStringLiteral("SKIPPREVIOUS")); }
    void BGOTOP() { note(QStringLiteral("BGOTOP")); }
    void BGOBOTTOM() { note(QStringLiteral("BGOBOTTOM")); }
    void BSKIPNEXT() { note(QStringLiteral("BSKIPNEXT")); }
    void BSKIPPREVIOUS() { note(QStringLiteral("BSKIPPREVIOUS")); }
    void BTNZMENALIMITU() { note(QStringLiteral("BTNZMENALIMITU")); }
    void NAPLNCISSTREDISK() { note(QStringLiteral("NAPLNCISSTREDISK")); }
    void NAPLNCISEK() { note(QStringLiteral("NAPLNCISEK")); }
    void NAPLNCISFK() { note(QStringLiteral("NAPLNCISFK")); }
    void NAPLNCISZDROJ() { note(QStringLiteral("NAPLNCISZDROJ")); }

private:
    // caller stays empty for every slot except NAPLNDATALISTWIEW.
    void note(const QString& method, const QString& caller = QString())
    {
        const auto& info = pr::core::aUserInfo();
        calls.append({method, info.DEF_KOD1, info.DEF_KOD2, info.DEF_KOD3, info.DEF_AKT_ROK,
                      pr::core::cUserProgramList(), info.DEF_PRISTUP_PAR1.size(), caller});
    }
};
