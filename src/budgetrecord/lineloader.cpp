/*
 * Reads rows of the concept budget table through RecordSql. read loads one row by ID into a
 * LoadedLine, splitting KODEU into program, subprogram and element numbers inside the query, and
 * keeps both the stored codes and their trimmed display forms. amountIn reads one row's RU, but
 * only when the row is of the given year. copyIn finds the same line in another year by matching
 * every stored field and an empty UZIV.
 */
#include "budgetrecord/lineloader.h"

#include "platform/sql/dialect.h"
#include "platform/text/dates.h"

using pr::text::Money;

namespace pr::budgetrecord {

namespace {

// Builds a dialect-specific integer cast of a KODEU substring, with 1-based positions: (1,3) is
// the first three characters, (4,2) the next two and (6,2) the two after those.
QString kodeuPart(int from, int length)
{
    return RecordSql::dialect().toInt(QStringLiteral("substring(kodeu,%1,%2)").arg(from).arg(length));
}

// Trims the stored text and turns the "none" form into an empty string, so "000000" gives empty
// while "123456 " gives "123456".
QString shown(const QString& stored, QStringView emptyForm)
{
    const QString t = stored.trimmed();
    return t == emptyForm ? QString() : t;
}

} // namespace

LineLoader::LineLoader(QString table) : table_(std::move(table)) {}

LoadedLine LineLoader::read(qint64 id)
{
    LoadedLine out;
    // The three KODEU parts come back as named columns ahead of *, so the row's own columns stay
    // readable by name beside them.
    auto s = sql_.read(QStringLiteral("select %1 as program,%2 as podprogram,%3 as prvok,* from %4 where ID=?")
                           .arg(kodeuPart(1, 3), kodeuPart(4, 2), kodeuPart(6, 2), table_),
                       {id}, QStringLiteral("Rozpočet - "));
    // A failed read leaves the state at its default, Failed.
    if (!s)
        return out;
    if (s->eof()) {
        out.state = LoadedLine::State::Missing;
        return out;
    }
    out.state = LoadedLine::State::Found;
    BudgetLine& l = out.line;
    l.program = codeText(int(s->integer(u"program")));
    l.podprogram = codeText(int(s->integer(u"podprogram")));
    l.prvok = codeText(int(s->integer(u"prvok")));
    // The untrimmed stored values are kept for the code-text look-ups, while the line itself gets
    // trimmed copies.
    out.storedHs = s->text(u"HS");
    out.storedPol = s->text(u"POL");
    out.storedZdroj = s->text(u"ZDROJ");
    l.hs = out.storedHs.trimmed();
    l.ek = shown(out.storedPol, u"000000");
    l.ana = s->text(u"UCET").trimmed();
    l.druh = druhOfLetter(s->text(u"DRUH").trimmed());
    l.org = s->text(u"ORG").trimmed();
    const QString od = s->text(u"OD");
    const QString sk = s->text(u"SK");
    const QString tr = s->text(u"TR");
    const QString pt = s->text(u"PT");
    // The FK key joins the four stored columns untrimmed, so each part keeps its stored width
    // inside the key.
    out.storedFk = od + sk + tr + pt;
    l.od = od.trimmed();
    l.sk = sk.trimmed();
    l.tr = tr.trimmed();
    l.pt = pt.trimmed();
    l.zdroj = shown(out.storedZdroj, u"0000");
    l.popis = s->text(u"POPIS").trimmed();
    // An empty or unparsable date gives a null QDate instead of failing the load.
    l.datUcin = pr::text::parseDate(s->text(u"DAT_UCIN")).value_or(QDate());
    l.ru = s->money(u"RU");
    l.cerpanie = s->money(u"CERP_RS");
    out.rs = s->money(u"RS");
    return out;
}

Money LineLoader::amountIn(qint64 id, int year)
{
    // The row must match both the ID and the year, so a row of another year reads as not found and
    // gives a default Money.
    auto s = sql_.read(QStringLiteral("select RU from %1 where ID=? and rok=?").arg(table_),
                       {id, QString::number(year)}, QStringLiteral("Rozpočet - "));
    return s && !s->eof() ? s->money(u"RU") : Money();
}

std::optional<LineCopy> LineLoader::copyIn(const BudgetLine& line, int year)
{
    // Every field is matched in its stored form through the stored* accessors, and only rows with
    // an empty UZIV count. Ordering by ID makes the lowest matching ID the copy.
    auto s = sql_.read(QStringLiteral("select ID,RU from %1 where kodeu=? and hs=? and pol=? and ucet=?"
                                      " and druh=? and od=? and sk=? and tr=? and pt=? and zdroj=? and popis=?"
                                      " and org=? and rok=? and uziv='' order by ID")
                           .arg(table_),
                       {line.KODEU(), line.hs, line.storedPol(), line.ana, line.druh.left(1), line.storedOd(),
                        line.storedSk(), line.storedTr(), line.storedPt(), line.storedZdroj(), line.popis, line.org,
                        QString::number(year)},
                       QStringLiteral("Rozpočet - "));
    // No match and a failed read both give nullopt here.
    if (!s || s->eof())
        return std::nullopt;
    return LineCopy{s->integer(u"ID"), s->money(u"RU")};
}

} // namespace pr::budgetrecord
