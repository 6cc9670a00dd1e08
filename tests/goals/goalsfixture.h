#pragma once
// A fresh embedded database for the goals subsystem: the node model's
// fixture plus small builders that put a node, a goal, an indicator or a monitoring row
// straight into their tables, the selection of a node and year as the start
// window leaves it in the settings, and readers of what was written.
//
// The user is an administrator who may edit the selected node, unless a
// test says otherwise (asUser). Every builder commits its row, so a
// rollback by the code under test leaves what the test built.

#include "core/db/timestampid.h"
#include "core/config/userinfo.h"
#include "platform/sql/sqlselect.h"
#include "platform/text/money.h"
#include "structure/structurefixture.h"

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <QWidget>

inline constexpr int kGoalsYear = 2024;

// One row of each table, with the values a test usually does not care
// about filled in. An empty id gets a fresh one.
struct GoalRow {
    int kod1 = 5;
    int kod2 = 0;
    int kod3 = 0;
    int rok = kGoalsYear;
    int porcis = 1;
    QString skrPopis = QStringLiteral("Bezpečné cesty");
    QString popis{};      // stored form: RTF with single quotes as double quotes
    QString popisTxt = QStringLiteral("Zvýšiť bezpečnosť na cestách");
    QString typ = QStringLiteral("V");
    QString id{};
};

struct IndicatorRow {
    int kod1 = 5;
    int kod2 = 0;
    int kod3 = 0;
    int rok = kGoalsYear;
    QString idCiel{};
    int porcis = 1;
    QString popis{};
    QString popisTxt = QStringLiteral("Počet opravených km");
    pr::text::Money planHodnota{};
    QString planText{};
    pr::text::Money skutHodnota{};
    QString skutText{};
    QString id{};
};

struct MonitorRow {
    int kod1 = 5;
    int kod2 = 0;
    int kod3 = 0;
    int rok = kGoalsYear;
    int mesiac = 1;
    pr::text::Money hodnota{};
    QString hodnotaText{};
    QString hodSlovne{};
    QString idUkazovatel{};
    int porcis = 1;
    QString id{};
};

// Stands for the goals page that owns a dialog and for the start window:
// counts the refresh calls a committed save makes by name.
class SaveListener : public QWidget {
    Q_OBJECT
public:
    int refreshes = 0;
    int combinedTexts = 0;
public slots:
    void REFRESOKNA() { ++refreshes; }
    void NAPLN_RICHEDIT_KOMPLET() { ++combinedTexts; }
};

inline pr::text::Money eur(const char* text)
{
    return pr::text::Money::parse(QString::fromLatin1(text)).value_or(pr::text::Money());
}

class GoalsDb : public NodeModelDb {
protected:
    static_assert(Y == kGoalsYear);

    void SetUp() override
    {
        NodeModelDb::SetUp();
        auto& u = pr::core::aUserInfo();
        u.DEF_PRIVILEG = true;
        u.DEF_ZAPIS_POVOLENY = true;
        u.DEF_START_ADRESAR = dir.filePath(QStringLiteral("BELVAN"));
        selectNode(5, 0, 0);
    }

    // The node selected in the tree and the working year, as the start
    // window leaves them in the settings.
    void selectNode(int k1, int k2, int k3, int year = Y)
    {
        auto& u = pr::core::aUserInfo();
        u.DEF_KOD1 = k1;
        u.DEF_KOD2 = k2;
        u.DEF_KOD3 = k3;
        u.DEF_AKT_ROK = year;
    }

    // A user who is not an administrator, granted the selected node with
    // the access kind `kind` ("" texts and numbers, "T", "C", "P").
    void asUser(const QString& kind = QString())
    {
        auto& u = pr::core::aUserInfo();
        u.DEF_PRIVILEG = false;
        const QString code = QStringLiteral("%1%2%3").arg(u.DEF_KOD1, 3).arg(u.DEF_KOD2, 3).arg(u.DEF_KOD3, 3);
        u.DEF_PRISTUP_PAR1 = {{code, kind}};
        u.DEF_PRISTUP_TEXT_CISLO = kind;
        grant(u.DEF_KOD1, u.DEF_KOD2, u.DEF_KOD3, kind, u.DEF_AKT_ROK);
        commit();
    }

    // A node of the structure (with its limit row).
    void addNode(int k1, int k2, int k3, int year = Y, const QString& popis = QStringLiteral("Doprava"))
    {
        NodeModelDb::addNode(k1, k2, k3, year, popis);
        commit();
    }

    QString addGoal(GoalRow g = {})
    {
        if (g.id.isEmpty())
            g.id = nextId();
        exec(QStringLiteral("INSERT INTO PR_CIEL VALUES(?,?,?,?,?,?,?,?,?,?)"),
             {g.kod1, g.kod2, g.kod3, g.rok, g.skrPopis, g.popis, g.popisTxt, g.id, g.porcis, g.typ});
        commit();
        return g.id;
    }

    QString addIndicator(IndicatorRow i = {})
    {
        if (i.id.isEmpty())
            i.id = nextId();
        exec(QStringLiteral("INSERT INTO PR_UKAZOVATEL VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?)"),
             {i.kod1, i.kod2, i.kod3, i.rok, i.popis, i.popisTxt, i.planHodnota.toPlain(), i.planText,
              i.skutHodnota.toPlain(), i.skutText, i.idCiel, i.id, i.porcis});
        commit();
        return i.id;
    }

    QString addMonitor(MonitorRow m = {})
    {
        if (m.id.isEmpty())
            m.id = nextId();
        exec(QStringLiteral("INSERT INTO PR_MONITOR VALUES(?,?,?,?,?,?,?,?,?,?,?)"),
             {m.kod1, m.kod2, m.kod3, m.rok, m.mesiac, m.hodnota.toPlain(), m.hodnotaText, m.hodSlovne,
              m.idUkazovatel, m.porcis, m.id});
        commit();
        return m.id;
    }

    // A parameter row of the year's settings (BLOKUJ_MONITOR_2024 …).
    void setParameter(const QString& key, const QString& value)
    {
        exec(QStringLiteral("INSERT INTO PARAMVEX (KOD, HODNOTA, POPIS, PROG) VALUES(?,?,'','PR')"), {key, value});
        commit();
    }

    // From now on the database refuses `operation` ("INSERT", "UPDATE" or
    // "DELETE") on rows of `table` in `year`, as a server refuses a bad write.
    void refuse(const QString& table, const QString& operation, int year)
    {
        const QString row = operation == u"DELETE" ? QStringLiteral("OLD") : QStringLiteral("NEW");
        exec(QStringLiteral("CREATE TRIGGER refuse_%1_%2_%3 BEFORE %2 ON %1 WHEN %4.ROK = %3 "
                            "BEGIN SELECT RAISE(ABORT, 'Zápis odmietnutý'); END")
                 .arg(table, operation)
                 .arg(year)
                 .arg(row));
        commit();
    }

    // A 24-character timestamp id, never one the program itself would give
    // (those are of today).
    QString nextId()
    {
        return pr::core::TimestampIds::format113(QDateTime(QDate(2020, 1, 1), QTime(8, 0)).addSecs(++ids_));
    }

    // The first column of the first row; an invalid QVariant without a row.
    QVariant value(const QString& sql, const pr::sql::SqlParams& params = {})
    {
        pr::sql::SqlSelect s(conn.get(), sql, params);
        EXPECT_TRUE(s.execute()) << s.statusDescription().toStdString() << "\n" << sql.toStdString();
        return s.eof() ? QVariant() : s.value(0);
    }
    // Rows of `table` (PR_CIEL, PR_UKAZOVATEL, PR_MONITOR) with that id in `year`.
    qint64 rowsOf(const QString& table, const QString& id, int year = Y)
    {
        return count(QStringLiteral("SELECT count(*) FROM %1 WHERE ID = ? AND ROK = ?").arg(table), {id, year});
    }
    // One column of the row with that id in `year`.
    QVariant column(const QString& table, const QString& name, const QString& id, int year = Y)
    {
        return value(QStringLiteral("SELECT %1 FROM %2 WHERE ID = ? AND ROK = ?").arg(name, table), {id, year});
    }
    pr::text::Money moneyOf(const QString& table, const QString& name, const QString& id, int year = Y)
    {
        pr::sql::SqlSelect s(conn.get(), QStringLiteral("SELECT %1 FROM %2 WHERE ID = ? AND ROK = ?").arg(name, table),
                             {id, year});
        EXPECT_TRUE(s.execute()) << s.statusDescription().toStdString();
        return s.eof() ? pr::text::Money() : s.money(name);
    }

private:
    int ids_ = 0;
};
