/*
 * Returns the text of SQL constructs whose form differs between the server and the embedded
 * engine, choosing by the engine stored in the Dialect. forEngine makes only two Dialect objects,
 * so callers hold references and never construct one. literal and renderWithValues turn a
 * statement and its bound values into readable text. The two static checks vet names that are
 * pasted into statement text, which none of the builders here quote.
 */
#include "platform/sql/dialect.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QRegularExpression>

namespace pr::sql {

const Dialect& Dialect::forEngine(Engine engine)
{
    // The constructor is private, so these two function-local statics, built on first call, are
    // the only instances.
    static const Dialect server(Engine::SqlServer);
    static const Dialect embedded(Engine::Sqlite);
    return engine == Engine::SqlServer ? server : embedded;
}

QString Dialect::toInt(const QString& expr) const
{
    if (engine_ == Engine::SqlServer)
        return QStringLiteral("convert(int,%1)").arg(expr);
    return QStringLiteral("CAST(%1 AS INTEGER)").arg(expr);
}

QString Dialect::dateFrom103(const QString& expr) const
{
    if (engine_ == Engine::SqlServer)
        return QStringLiteral("convert(datetime,%1,103)").arg(expr);
    return QStringLiteral("date103(%1)").arg(expr);
}

QString Dialect::concat(const QStringList& parts) const
{
    return parts.join(engine_ == Engine::SqlServer ? QStringLiteral("+") : QStringLiteral("||"));
}

QString Dialect::selectTop(int n, const QString& columns, const QString& rest) const
{
    if (engine_ == Engine::SqlServer)
        return QStringLiteral("select top %1 %2 %3").arg(n).arg(columns, rest);
    return QStringLiteral("select %1 %2 limit %3").arg(columns, rest).arg(n);
}

QString Dialect::qualified(const QString& database, const QString& table) const
{
    // Only the database name is trimmed. With database "acc" and table T the result is acc.dbo.T
    // on the server and acc.T embedded; a blank database gives dbo.T or T.
    const QString db = database.trimmed();
    if (engine_ == Engine::SqlServer)
        return db.isEmpty() ? QStringLiteral("dbo.") + table : db + QStringLiteral(".dbo.") + table;
    return db.isEmpty() ? table : db + QLatin1Char('.') + table;
}

QString Dialect::qualifiedOwner(const QString& database, const QString& owner, const QString& table) const
{
    if (engine_ == Engine::SqlServer)
        return database.isEmpty() ? owner + QLatin1Char('.') + table
                                  : QStringList{database, owner, table}.join(QLatin1Char('.'));
    // Owner "dbo" in any case, or no owner, leaves the table name alone; owner x and table T give
    // x_T. Unlike qualified, the database is used untrimmed.
    const QString name = owner.compare(QLatin1String("dbo"), Qt::CaseInsensitive) == 0 || owner.isEmpty()
        ? table
        : owner + QLatin1Char('_') + table;
    return database.isEmpty() ? name : database + QLatin1Char('.') + name;
}

QString Dialect::tableExistsSql() const
{
    // The embedded connection offers a sysobjects view of its own catalogue.
    return QStringLiteral("select name from sysobjects where name=?");
}

QString Dialect::selectInto(const QString& target, const QString& source) const
{
    if (engine_ == Engine::SqlServer)
        return QStringLiteral("Select * into %1 from %2").arg(target, source);
    return QStringLiteral("CREATE TABLE %1 AS SELECT * FROM %2").arg(target, source);
}

QString Dialect::currentTimestampSql() const
{
    if (engine_ == Engine::SqlServer)
        return QStringLiteral("select current_timestamp as ts");
    return QStringLiteral("select strftime('%Y-%m-%d %H:%M:%f','now','localtime') as ts");
}

QString Dialect::insertReturningIdentity(const QString& insert, const QString& idColumn) const
{
    // The server's OUTPUT clause is refused on tables with triggers; the
    // scope's identity is not.
    if (engine_ == Engine::SqlServer)
        return QStringLiteral("SET NOCOUNT ON; %1; SELECT CAST(SCOPE_IDENTITY() AS int) AS %2").arg(insert, idColumn);
    return QStringLiteral("%1 RETURNING %2").arg(insert, idColumn);
}

QString Dialect::literal(const QVariant& value) const
{
    if (!value.isValid() || value.isNull())
        return QStringLiteral("NULL");
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
        return value.toString();
    case QMetaType::Double:
    case QMetaType::Float:
        return QString::number(value.toDouble(), 'g', 15);
    case QMetaType::QDate:
        return QLatin1Char('\'') + value.toDate().toString(QStringLiteral("dd/MM/yyyy")) + QLatin1Char('\'');
    default:
        break;
    }
    // Every other type becomes quoted text with each quote doubled: it's gives 'it''s'.
    QString text = value.toString();
    text.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + text + QLatin1Char('\'');
}

QString Dialect::renderWithValues(const QString& sql, const SqlParams& params) const
{
    QString out;
    out.reserve(sql.size() + 16 * params.size());
    qsizetype next = 0;
    QChar quote;   // inside a quoted literal or identifier: its closing character
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql.at(i);
        // Inside a literal or bracketed name every character is copied and a ? is never replaced;
        // only the matching closing character ends it, and a doubled quote simply closes and
        // reopens.
        if (!quote.isNull()) {
            out += c;
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
        } else if (c == QLatin1Char('[')) {
            quote = QLatin1Char(']');
        } else if (c == QLatin1Char('?') && next < params.size()) {
            // Values are used in order, and a ? past the last value stays as it is. For example,
            // "select ? from [a?] where x='?'" with the single value 5 gives "select 5 from [a?]
            // where x='?'".
            out += literal(params.at(next++));
            continue;
        }
        out += c;
    }
    return out;
}

bool Dialect::isSafeIdentifier(QStringView name)
{
    // The pattern is anchored at both ends: a letter or underscore, then at most 115 more letters,
    // digits or underscores, so 116 characters at most. A dot, space or bracket fails.
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]{0,115}$"));
    return pattern.match(name).hasMatch();
}

} // namespace pr::sql

namespace pr::sql {

bool Dialect::isSafeTableReference(QStringView reference)
{
    const QList<QStringView> parts = reference.split(QLatin1Char('.'));
    if (parts.isEmpty() || parts.size() > 3)
        return false;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        QStringView part = parts.at(i);
        // An empty part passes only in the middle of three, as in db..T; any other empty part
        // fails the identifier check.
        if (part.isEmpty() && i == 1 && parts.size() == 3)
            continue;
        // Only the last part may begin with ##: ##tmp is checked as tmp, while ## in front of a
        // database or owner fails.
        if (i == parts.size() - 1 && part.startsWith(QLatin1String("##")))
            part = part.mid(2);
        if (!isSafeIdentifier(part))
            return false;
    }
    return true;
}

} // namespace pr::sql
