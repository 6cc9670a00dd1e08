/*
 * Checks that C_PR_PROGRAM's text getters return only the rows of the asked node and year, ordered
 * by PORCIS in the asked direction. It also checks that the monthly comment, indicator and
 * monitoring getters filter by month, goal or indicator. Each test inserts rows, commits, then
 * reads through the model and collects PORCIS with porcisOf. The last test drops a table, and the
 * failed read comes back as a select with a status and no rows, reported once through prompts.
 */
#include "structurefixture.h"

#include "structure/c_pr_program.h"

using namespace pr::structure;
using pr::core::aUserInfo;

namespace {

class NodeTexts : public NodeModelDb {
protected:
    // Reads PORCIS from the current row to eof, and a null select gives an empty list. The select
    // is consumed, so a second call on it returns nothing.
    QList<qint64> porcisOf(C_PR_PROGRAM::Select& s)
    {
        QList<qint64> out;
        for (; s && !s->eof(); s->skip())
            out << s->integer(u"PORCIS");
        return out;
    }

    C_PR_PROGRAM model;
};

TEST_F(NodeTexts, EveryGetterOrdersByOrderNumberInEitherDirection)
{
    using Getter = std::function<C_PR_PROGRAM::Select(const QString&)>;
    // Each entry pairs the table that addText fills with the getter that reads it. Every getter
    // asks for node 7.3.0 in year Y.
    const struct {
        const char* table;
        Getter get;
    } getters[] = {
        {"PR_VIZIA", [&](const QString& o) { return model.VRATVIZIU(7, 3, 0, Y, o); }},
        {"PR_POSLANIE", [&](const QString& o) { return model.VRATPOSLANIE(7, 3, 0, Y, o); }},
        {"PR_ZAMER", [&](const QString& o) { return model.VRATZAMER(7, 3, 0, Y, o); }},
        {"PR_CIEL", [&](const QString& o) { return model.VRATCIEL(7, 3, 0, Y, o); }},
        {"PR_ZODPOVEDNY", [&](const QString& o) { return model.VRATZODPOVEDNY(7, 3, 0, Y, o); }},
        {"PR_Komentar", [&](const QString& o) { return model.VRATKOMENTAR(7, 3, 0, Y, o); }},
        {"PR_Komentar_Roz", [&](const QString& o) { return model.VRATKOMENTAR_ROZ(7, 3, 0, Y, o); }},
    };
    for (const auto& g : getters) {
        SCOPED_TRACE(g.table);
        const QString table = QString::fromLatin1(g.table);
        // Inserted as 2, 3, 1 so that neither expected order matches the insertion order.
        for (int porcis : {2, 3, 1})
            addText(table, 7, 3, 0, Y, porcis);
        // Both of these rows must be left out: PORCIS 9 and 8 appear in no expected list.
        addText(table, 7, 3, 0, Y + 1, 9);   // another year
        addText(table, 7, 3, 1, Y, 8);       // a child node
        commit();
        // Empty and "ASC" sort ascending. The three descending spellings show that case and
        // surrounding spaces are ignored.
        const struct {
            const char* order;
            QList<qint64> expected;
        } orders[] = {{"", {1, 2, 3}}, {"ASC", {1, 2, 3}}, {"desc", {3, 2, 1}}, {"DESC", {3, 2, 1}},
                      {" Desc ", {3, 2, 1}}};
        for (const auto& o : orders) {
            auto s = g.get(QString::fromLatin1(o.order));
            ASSERT_TRUE(s) << o.order;
            EXPECT_EQ(porcisOf(s), o.expected) << o.order;
        }
        // Node 7.3.2 has no rows, and then the getter returns a false select rather than an empty
        // one.
        EXPECT_FALSE(model.VRATZAMER(7, 3, 2, Y, QString())) << "no row, no select";
    }
    auto goals = model.VRATCIEL(7, 3, 0, Y, QString());
    ASSERT_TRUE(goals);
    // Besides PORCIS, the select carries the row's ID and SKR_POPIS.
    EXPECT_FALSE(goals->text(u"ID").isEmpty());
    EXPECT_EQ(goals->text(u"SKR_POPIS"), QStringLiteral("Cieľ ďalší"));
    EXPECT_TRUE(prompts.shown().isEmpty());
}

TEST_F(NodeTexts, MonthlyCommentsIndicatorsAndMonitoringValues)
{
    // Two March comments go in with PORCIS 2 then 1, plus one April comment. Month 3 must give 1,
    // 2 only.
    exec(QStringLiteral("INSERT INTO PR_KOMENTAR_MONITOR (KOD1,KOD2,KOD3,ROK,MESIAC,SKR_POPIS,ID,PORCIS) "
                        "VALUES(7,3,0,?,3,'marec',?,?)"),
         {Y, QStringLiteral("a"), 2});
    exec(QStringLiteral("INSERT INTO PR_KOMENTAR_MONITOR (KOD1,KOD2,KOD3,ROK,MESIAC,SKR_POPIS,ID,PORCIS) "
                        "VALUES(7,3,0,?,3,'marec',?,?)"),
         {Y, QStringLiteral("b"), 1});
    exec(QStringLiteral("INSERT INTO PR_KOMENTAR_MONITOR (KOD1,KOD2,KOD3,ROK,MESIAC,SKR_POPIS,ID,PORCIS) "
                        "VALUES(7,3,0,?,4,'apríl',?,?)"),
         {Y, QStringLiteral("c"), 3});
    // Goal "cieľ 1" gets indicators u2 and u1, and u9 under "cieľ 2" must not appear.
    for (int porcis : {2, 1})
        exec(QStringLiteral("INSERT INTO PR_UKAZOVATEL (KOD1,KOD2,KOD3,ROK,ID_CIEL,ID,PORCIS) VALUES(7,3,0,?,?,?,?)"),
             {Y, QStringLiteral("cieľ 1"), QStringLiteral("u%1").arg(porcis), porcis});
    exec(QStringLiteral("INSERT INTO PR_UKAZOVATEL (KOD1,KOD2,KOD3,ROK,ID_CIEL,ID,PORCIS) VALUES(7,3,0,?,?,?,?)"),
         {Y, QStringLiteral("cieľ 2"), QStringLiteral("u9"), 9});
    int porcis = 0;
    // A braced list is evaluated left to right, so ++porcis runs before porcis is read. Values m1,
    // m2, m3 get PORCIS 1, 2, 3 in months 3, 3 and 5.
    for (int month : {3, 3, 5}) {
        exec(QStringLiteral("INSERT INTO PR_MONITOR (KOD1,KOD2,KOD3,ROK,MESIAC,ID_UKAZOVATEL,ID,PORCIS) "
                            "VALUES(7,3,0,?,?,'u1',?,?)"),
             {Y, month, QStringLiteral("m%1").arg(++porcis), porcis});
    }
    commit();

    auto march = model.VRATKOMENTAR_MONITOR(7, 3, 0, Y, QString(), 3);
    EXPECT_EQ(porcisOf(march), (QList<qint64>{1, 2}));
    // Nothing was inserted for the plan comments, so that getter yields no select.
    EXPECT_FALSE(model.VRATKOMENTAR_PLNENIE(7, 3, 0, Y, QString(), 3));

    auto indicators = model.VRATUKAZOVATEL(7, 3, 0, QStringLiteral("cieľ 1"), Y, QStringLiteral("ASC"));
    EXPECT_EQ(porcisOf(indicators), (QList<qint64>{1, 2}));
    indicators = model.VRATUKAZOVATEL(7, 3, 0, QStringLiteral("cieľ 1"), Y, QStringLiteral("DESC"));
    EXPECT_EQ(porcisOf(indicators), (QList<qint64>{2, 1}));

    // With DEF_CERPANIE_MES at 3, VRATMONITOR gives only the two month-3 values, m2 then m1. The
    // month-5 value m3 is left out.
    aUserInfo().DEF_CERPANIE_MES = 3;
    auto values = model.VRATMONITOR(7, 3, 0, QStringLiteral("u1"), Y, QStringLiteral("DESC"));
    EXPECT_EQ(porcisOf(values), (QList<qint64>{2, 1}));
    // Asked for month 5, only m3 comes back.
    values = model.VRATUKAZOVATELCERPANIE(7, 3, 0, QStringLiteral("u1"), Y, QString(), 5);
    EXPECT_EQ(porcisOf(values), (QList<qint64>{3}));
}

// With PR_ZAMER dropped, the read fails. The model still returns a select, with a status and at
// eof, and shows one prompt headed by the operation name.
TEST_F(NodeTexts, AFailedReadIsShownAndYieldsNoRows)
{
    exec(QStringLiteral("DROP TABLE PR_ZAMER"));
    commit();
    auto s = model.VRATZAMER(7, 3, 0, Y, QString());
    ASSERT_TRUE(s);
    EXPECT_TRUE(s->hasStatus());
    EXPECT_TRUE(s->eof());
    ASSERT_EQ(prompts.texts().size(), 1);
    EXPECT_TRUE(prompts.texts().first().startsWith(QStringLiteral("Vrat zámer - ")));
}

} // namespace
