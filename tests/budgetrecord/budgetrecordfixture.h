/*
 * Builds on NodeModelDb a fixture whose SetUp writes six nodes into each of the three working
 * years, makes the user an administrator working in three years on ROZP3R, and selects node 5.1.0.
 * Tests add rows with addLine, which writes the stored columns and the composed TRIED key itself
 * and returns the newest ID. They read rows back with column, text, money, lines and limitOf.
 * FakePage is the RecordOwner handed to the code under test: its public fields let a test change
 * the operation, the list condition and the code lists, and its look-ups search those lists by
 * prefix. fieldsOf turns the same LineSpec into the BudgetLine a dialog would hold.
 */
#pragma once
// A fresh embedded database for the budget record dialog and the limits:
// the node model's fixture with a small structure in the three working
// years, the concept budget as the working year's table, builders of
// budget lines, limits and parameters, a budget page that hands the
// dialog its code lists, and readers of what was written.
//
// The user is an administrator unless a test says otherwise (asUser).
// Every builder commits, so a rollback by the code under test leaves what
// the test built.

#include "budgetrecord/budgetline.h"
#include "budgetrecord/recordowner.h"
#include "core/startup/settings.h"
#include "platform/sql/sqlselect.h"
#include "platform/text/justify.h"
#include "platform/text/money.h"
#include "structure/budgetcondition.h"
#include "structure/nodecodes.h"
#include "structure/structurefixture.h"

#include <QString>

inline pr::text::Money eur(const char* text)
{
    // Text that does not parse gives a default Money instead of failing the test.
    return pr::text::Money::parse(QString::fromLatin1(text)).value_or(pr::text::Money());
}

// One budget line as the table stores it; what a test does not name has a
// usual value.
struct LineSpec {
    // The default node 5.1.0 is one SetUp creates.
    int k1 = 5;
    int k2 = 1;
    int k3 = 0;
    QString rok = QStringLiteral("2024");
    QString hs = QStringLiteral("0101");
    QString pol = QStringLiteral("633006");
    QString ucet;
    QString druh = QStringLiteral("B");
    QString org;
    QString od = QStringLiteral("04");
    QString sk = QStringLiteral("5");
    QString tr = QStringLiteral("1");
    QString pt = QStringLiteral("0");
    QString zdroj = QStringLiteral("41");
    QString popis = QStringLiteral("Materiál na opravy");
    // Kept as dd/MM/yyyy text; fieldsOf parses it with that format, so any other layout gives an
    // invalid QDate there.
    QString datUcin = QStringLiteral("01/01/2024");
    pr::text::Money ru = eur("1000");
    pr::text::Money rs = eur("1000");
    pr::text::Money cerp;
    QString uziv;
};

// The budget page as the dialog sees it: fields a test sets, the year's
// code lists and their look-ups.
class FakePage : public pr::budgetrecord::RecordOwner {
public:
    // Returned by E_DRUHOPERACIE.
    QString operation = QStringLiteral("ZMENA");
    bool threeYears = false;
    bool search = false;
    pr::core::SqlCondition condition;
    // Only when this is true does listCondition return `condition`; otherwise it returns
    // NAPLNDATALISTWIEWPODMIENKA().
    bool ownCondition = false;
    // Two entries share one text, so costCentreOfName of that text returns the first code, "0101".
    QList<pr::budgetrecord::CodeEntry> hs = {{QStringLiteral("0101"), QStringLiteral("Správa ciest")},
                                             {QStringLiteral("0102"), QStringLiteral("Správa mostov")},
                                             {QStringLiteral("0201"), QStringLiteral("Správa ciest")}};
    // The first text has blanks at both ends; joined trims them, so NAPLNCISEK("633006") gives the
    // code, one blank and the trimmed text, and ekOfText of that result gives "633006" back.
    QList<pr::budgetrecord::CodeEntry> ek = {{QStringLiteral("633006"), QStringLiteral(" Všeobecný materiál ")},
                                             {QStringLiteral("637004"), QStringLiteral("Všeobecné služby")},
                                             {QStringLiteral("717001"), QStringLiteral("Realizácia nových stavieb")},
                                             {QStringLiteral("821005"), QStringLiteral("Splácanie istiny")}};
    QList<pr::budgetrecord::CodeEntry> fk = {{QStringLiteral("04510"), QStringLiteral("Cestná doprava")},
                                             {QStringLiteral("04520"), QStringLiteral("Mosty")},
                                             {QStringLiteral("09111"), QStringLiteral("Predprimárne vzdelávanie")}};
    // The codes are padded to four characters, and byCode matches by prefix, so
    // NAPLNCISZDROJ("41") finds "41  ".
    QList<pr::budgetrecord::CodeEntry> sources = {{QStringLiteral("41  "), QStringLiteral("Vlastné príjmy")},
                                                  {QStringLiteral("111 "), QStringLiteral("Zo štátneho rozpočtu")}};
    // Keyed by key(p, s, e) and filled by SetUp.
    QMap<QString, QString> nodeNames;

    QString E_DRUHOPERACIE() const override { return operation; }
    bool CHKTRIROKY() const override { return threeYears; }
    bool hasSearch() const override { return search; }
    pr::core::SqlCondition listCondition() const override
    {
        return ownCondition ? condition : pr::core::NAPLNDATALISTWIEWPODMIENKA();
    }
    QList<pr::budgetrecord::CodeEntry> ACISSTREDISK() const override { return hs; }
    QList<pr::budgetrecord::CodeEntry> ACISEK() const override { return ek; }
    QList<pr::budgetrecord::CodeEntry> ACISFK() const override { return fk; }
    QList<pr::budgetrecord::CodeEntry> ACISZDROJ() const override { return sources; }
    QString NAPLNCISPROGRAM(int p) const override
    {
        // The name comes back with a leading blank, which is why the limit texts read "PROGRAM:7 -
        // Školstvo" with two blanks; 0 or an unknown program gives an empty string.
        return p == 0 || !nodeNames.contains(key(p, 0, 0)) ? QString() : QStringLiteral(" ") + nodeNames[key(p, 0, 0)];
    }
    QString NAPLNCISPODPROGRAM(int p, int s) const override
    {
        // A zero subprogram, or a key missing from the map, gives an empty string.
        return s == 0 ? QString() : nodeNames.value(key(p, s, 0));
    }
    QString NAPLNCISPRVOK(int p, int s, int e) const override
    {
        return e == 0 ? QString() : nodeNames.value(key(p, s, e));
    }
    QString NAPLNCISSTREDISK(const QString& code) const override { return byCode(hs, code, false); }
    QString costCentreOfName(const QString& name) const override { return byText(hs, name, false); }
    QString NAPLNCISEK(const QString& code) const override { return byCode(ek, code, true); }
    QString ekOfText(const QString& text) const override { return byText(ek, text, true); }
    QString NAPLNCISFK(const QString& code) const override { return byCode(fk, code, true); }
    QString fkOfText(const QString& text) const override { return byText(fk, text, true); }
    QString NAPLNCISZDROJ(const QString& code) const override { return byCode(sources, code, false); }
    QString sourceOfName(const QString& name) const override { return byText(sources, name, false); }

    // For example key(5, 1, 0) is "5.1.0".
    static QString key(int p, int s, int e) { return QStringLiteral("%1.%2.%3").arg(p).arg(s).arg(e); }

private:
    static QString joined(const pr::budgetrecord::CodeEntry& e) { return e.code + QLatin1Char(' ') + e.text.trimmed(); }
    // The first entry whose code (or text) begins with the given text.
    static QString byCode(const QList<pr::budgetrecord::CodeEntry>& list, const QString& code, bool codeAndText)
    {
        // Returns at the first match, so list order decides between entries that share a prefix.
        for (const auto& e : list)
            if (e.code.startsWith(code))
                return codeAndText ? joined(e) : e.text;
        return QString();
    }
    static QString byText(const QList<pr::budgetrecord::CodeEntry>& list, const QString& text, bool codeAndText)
    {
        // With codeAndText the prefix is matched against the joined code and text, so for example
        // "637004 Vše" finds 637004.
        for (const auto& e : list)
            if ((codeAndText ? joined(e) : e.text).startsWith(text))
                return e.code;
        return QString();
    }
};

// A fixture holding the database, the working years, the user settings and a FakePage whose node
// names match the nodes written by SetUp.
class BudgetRecordDb : public NodeModelDb {
protected:
    void SetUp() override
    {
        // The base fixture runs first, so the connection and tables exist before anything is
        // written.
        NodeModelDb::SetUp();
        auto& u = pr::core::aUserInfo();
        u.DEF_PRIVILEG = true;
        u.DEF_ROZP2004 = QStringLiteral("ROZP3R");
        u.DEF_TRI_ROKY = true;
        auto& w = pr::core::workingYears();
        // The working years are Y, Y + 1 and Y + 2, with their texts as plain numbers.
        for (int i = 0; i < 3; ++i) {
            w.years[i] = Y + i;
            w.texts[i] = QString::number(Y + i);
        }
        const struct {
            int k1, k2, k3;
            const char* name;
        } nodes[] = {{5, 0, 0, "Doprava"},       {5, 1, 0, "Cesty"},    {5, 2, 0, "Mosty"},
                     {5, 2, 1, "Lávka cez Váh"}, {7, 0, 0, "Školstvo"}, {7, 1, 0, "Škôlky"}};
        // Each node is written once per working year, 18 rows in all, so look-ups in any of the
        // three years find it.
        for (int year = Y; year <= Y + 2; ++year)
            for (const auto& n : nodes)
                addNode(n.k1, n.k2, n.k3, year, QString::fromUtf8(n.name));
        // Tree codes and page names are added once per node, not once per year.
        for (const auto& n : nodes) {
            u.DEF_KODY_STROMU << *pr::structure::treeCodeOf(n.k1, n.k2, n.k3);
            page.nodeNames.insert(FakePage::key(n.k1, n.k2, n.k3), QString::fromUtf8(n.name));
        }
        commit();
        selectNode(5, 1, 0);
    }

    void selectNode(int k1, int k2, int k3)
    {
        auto& u = pr::core::aUserInfo();
        // Only the user's three codes are set; nothing is written to the database.
        u.DEF_KOD1 = k1;
        u.DEF_KOD2 = k2;
        u.DEF_KOD3 = k3;
    }

    // A user who is not an administrator, granted `grants` with their kinds.
    void asUser(const QList<QPair<pr::structure::NodeKey, QString>>& grants)
    {
        // Earlier grants are cleared. Each grant is written both to the database through grant()
        // and to DEF_PRISTUP_PAR1 with its tree code, so both carry the same pairs.
        auto& u = pr::core::aUserInfo();
        u.DEF_PRIVILEG = false;
        u.DEF_PRISTUP_PAR1.clear();
        for (const auto& [node, kind] : grants) {
            grant(node.kod1, node.kod2, node.kod3, kind);
            u.DEF_PRISTUP_PAR1.append({*pr::structure::treeCodeOf(node.kod1, node.kod2, node.kod3), kind});
        }
        commit();
    }

    qint64 addLine(const LineSpec& l)
    {
        using pr::text::LEFTJUSTIFY;
        const QString kodeu = *pr::structure::nodeCodeOf(l.k1, l.k2, l.k3);
        // Two to six characters per part, then three blanks and the organisation. For the default
        // spec on 5.1.0 this gives "04510633006      41    5 1  0101   ", the same layout the bulk
        // change test expects after its own change.
        const QString tried = LEFTJUSTIFY(l.od, 2) + LEFTJUSTIFY(l.sk, 1) + LEFTJUSTIFY(l.tr, 1) + LEFTJUSTIFY(l.pt, 1)
            + LEFTJUSTIFY(l.pol, 6) + LEFTJUSTIFY(l.ucet, 6) + LEFTJUSTIFY(l.zdroj, 4) + kodeu + LEFTJUSTIFY(l.hs, 4)
            + QStringLiteral("   ") + l.org;
        // PERC_RS, PERC_RU, ROK2, ROK1, ROKplus1 and ROKplus2 are written as 0 and PV as 'V';
        // amounts go in as plain text and the ID comes from the database.
        exec(QStringLiteral("INSERT INTO ROZP3R (UCET,OD,SK,TR,PT,POL,HS,POPIS,CERP_RS,PERC_RS,PERC_RU,RS,RU,ROK,TRIED,"
                            "DRUH,KODEU,PV,ZDROJ,ROK2,ROK1,UZIV,DAT_UCIN,ROKplus1,ROKplus2,ORG) "
                            "VALUES(?,?,?,?,?,?,?,?,?,0,0,?,?,?,?,?,?,'V',?,0,0,?,?,0,0,?)"),
             {LEFTJUSTIFY(l.ucet, 6), LEFTJUSTIFY(l.od, 2), LEFTJUSTIFY(l.sk, 1), LEFTJUSTIFY(l.tr, 1),
              LEFTJUSTIFY(l.pt, 1), LEFTJUSTIFY(l.pol, 6), LEFTJUSTIFY(l.hs, 4), l.popis, l.cerp.toPlain(),
              l.rs.toPlain(), l.ru.toPlain(), l.rok, tried, l.druh, kodeu, LEFTJUSTIFY(l.zdroj, 4), l.uziv, l.datUcin,
              l.org});
        commit();
        // The newest row is taken as the largest ID.
        return count(QStringLiteral("SELECT max(ID) FROM ROZP3R"));
    }

    // The same line in the three working years; their IDs.
    QList<qint64> addLineInThreeYears(LineSpec l)
    {
        QList<qint64> ids;
        for (int i = 0; i < 3; ++i) {
            l.rok = QString::number(Y + i);
            l.datUcin = QStringLiteral("01/01/%1").arg(Y + i);
            ids << addLine(l);
        }
        return ids;
    }

    void setLimit(int k1, int k2, int k3, pr::text::Money limit, int year = Y)
    {
        // An UPDATE only: it needs an existing PR_LIMIT row for that year and node, otherwise
        // nothing changes. LIMIT is bracketed because it is a keyword.
        exec(QStringLiteral("UPDATE PR_LIMIT SET [LIMIT]=? WHERE ROK=? AND KOD1=? AND KOD2=? AND KOD3=?"),
             {limit.toPlain(), year, k1, k2, k3});
        commit();
    }

    void setParameter(const QString& key, const QString& value)
    {
        exec(QStringLiteral("INSERT INTO PARAMVEX (KOD, HODNOTA, POPIS, PROG) VALUES(?,?,'','PR')"), {key, value});
        commit();
    }

    // From now on the database refuses `operation` on budget lines of `year`.
    void refuse(const QString& operation, int year)
    {
        // A delete trigger can see only OLD, an insert or update trigger NEW, so for UPDATE the
        // year tested is the new one: moving a line into `year` is refused, moving it out is not.
        const QString row = operation == u"DELETE" ? QStringLiteral("OLD") : QStringLiteral("NEW");
        exec(QStringLiteral("CREATE TRIGGER refuse_%1_%2 BEFORE %1 ON ROZP3R WHEN %3.ROK = '%2' "
                            "BEGIN SELECT RAISE(ABORT, 'Zápis odmietnutý'); END")
                 .arg(operation)
                 .arg(year)
                 .arg(row));
        commit();
    }

    QVariant column(qint64 id, const QString& name)
    {
        // The column name is pasted into the SQL and the ID is bound; a failed select is reported
        // without stopping the test, and a missing row gives an invalid QVariant.
        pr::sql::SqlSelect s(conn.get(), QStringLiteral("SELECT %1 FROM ROZP3R WHERE ID=?").arg(name), {id});
        EXPECT_TRUE(s.execute()) << s.statusDescription().toStdString();
        return s.eof() ? QVariant() : s.value(0);
    }
    QString text(qint64 id, const QString& name) { return column(id, name).toString(); }
    pr::text::Money money(qint64 id, const QString& name)
    {
        pr::sql::SqlSelect s(conn.get(), QStringLiteral("SELECT %1 FROM ROZP3R WHERE ID=?").arg(name), {id});
        EXPECT_TRUE(s.execute());
        // A missing row gives a default Money.
        return s.eof() ? pr::text::Money() : s.money(name);
    }
    qint64 lines(const QString& condition = QStringLiteral("1=1"), const pr::sql::SqlParams& params = {})
    {
        // `condition` is raw SQL placed after WHERE; the default "1=1" counts every row.
        return count(QStringLiteral("SELECT count(*) FROM ROZP3R WHERE ") + condition, params);
    }
    pr::text::Money limitOf(int k1, int k2, int k3, int year = Y)
    {
        pr::sql::SqlSelect s(
            conn.get(), QStringLiteral("SELECT [LIMIT] FROM PR_LIMIT WHERE ROK=? AND KOD1=? AND KOD2=? AND KOD3=?"),
            {year, k1, k2, k3});
        EXPECT_TRUE(s.execute());
        return s.eof() ? pr::text::Money() : s.money(u"LIMIT");
    }

    // The fields of a line the dialog would hold for `l`.
    static pr::budgetrecord::BudgetLine fieldsOf(const LineSpec& l)
    {
        // The amount RU is copied into ru, ru2 and ru3; RS and CERP are not carried over. POL
        // becomes ek, UCET becomes ana, and the letter in DRUH goes through druhOfLetter.
        pr::budgetrecord::BudgetLine f;
        f.program = pr::budgetrecord::codeText(l.k1);
        f.podprogram = pr::budgetrecord::codeText(l.k2);
        f.prvok = pr::budgetrecord::codeText(l.k3);
        f.hs = l.hs;
        f.ek = l.pol;
        f.ana = l.ucet;
        f.druh = pr::budgetrecord::druhOfLetter(l.druh);
        f.org = l.org;
        f.od = l.od;
        f.sk = l.sk;
        f.tr = l.tr;
        f.pt = l.pt;
        f.zdroj = l.zdroj;
        f.popis = l.popis;
        f.datUcin = QDate::fromString(l.datUcin, QStringLiteral("dd/MM/yyyy"));
        f.ru = l.ru;
        f.ru2 = l.ru;
        f.ru3 = l.ru;
        return f;
    }

    // Shared by every test of the fixture; SetUp fills its node names.
    FakePage page;
};
