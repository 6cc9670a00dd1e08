#include "platform/sql/odbcbackend.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace pr::sql {
namespace {

SqlError toSqlError(const QSqlError& e)
{
    SqlError out;
    out.message = e.databaseText().isEmpty() ? e.text() : e.databaseText();
    // The driver puts the state into its text as "[state]" or gives it as
    // the native code; take whichever is there.
    const QString native = e.nativeErrorCode();
    static const QRegularExpression state(QStringLiteral("^[0-9A-Z]{5}$"));
    if (state.match(native).hasMatch()) {
        out.sqlState = native;
    } else {
        out.nativeCode = native.toInt();
        static const QRegularExpression inText(QStringLiteral("\\b([0-9A-Z]{5})\\b"));
        const auto m = inText.match(e.driverText());
        if (m.hasMatch())
            out.sqlState = m.captured(1);
    }
    if (out.message.isEmpty())
        out.message = QStringLiteral("Neznáma chyba databázy.");
    return out;
}

void appendValue(RowCache& rows, const QVariant& v)
{
    if (!v.isValid() || v.isNull()) {
        rows.addNull();
        return;
    }
    switch (v.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        rows.addInteger(v.toLongLong());
        return;
    case QMetaType::Double:
        rows.addReal(v.toDouble());
        return;
    case QMetaType::QByteArray: {
        const QByteArray b = v.toByteArray();
        rows.addBlob(std::string_view(b.constData(), static_cast<std::size_t>(b.size())));
        return;
    }
    case QMetaType::QDateTime:
    case QMetaType::QDate: {
        const QByteArray t = v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")).toUtf8();
        rows.addText(std::string_view(t.constData(), static_cast<std::size_t>(t.size())));
        return;
    }
    default: {
        const QByteArray t = v.toString().toUtf8();
        rows.addText(std::string_view(t.constData(), static_cast<std::size_t>(t.size())));
    }
    }
}

} // namespace

bool OdbcBackend::isOpen() const
{
    return !closed_ && QSqlDatabase::database(name_, false).isOpen();
}

bool OdbcBackend::run(const QString& sql, const SqlParams& params, RowCache* rows, QStringList* columns,
                      ExecResult& result)
{
    result = ExecResult{};
    QSqlDatabase db = QSqlDatabase::database(name_, false);
    if (closed_ || !db.isOpen()) {
        result.error = SqlError::notConnected();
        return false;
    }
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.setNumericalPrecisionPolicy(QSql::HighPrecision);
    bool ok;
    if (params.isEmpty()) {
        ok = q.exec(sql);
    } else {
        ok = q.prepare(sql);
        if (ok) {
            for (const QVariant& p : params)
                q.addBindValue(p);
            ok = q.exec();
        }
    }
    if (!ok) {
        result.error = toSqlError(q.lastError());
        return false;
    }
    if (rows && q.isSelect()) {
        const QSqlRecord rec = q.record();
        rows->reset(rec.count());
        if (columns) {
            columns->clear();
            for (int c = 0; c < rec.count(); ++c)
                columns->append(rec.fieldName(c));
        }
        while (q.next()) {
            for (int c = 0; c < rec.count(); ++c)
                appendValue(*rows, q.value(c));
            if (!rows->endRow()) {
                result.error.message = QStringLiteral("Výsledok dotazu je príliš veľký.");
                return false;
            }
        }
        if (q.lastError().isValid()) {
            result.error = toSqlError(q.lastError());
            return false;
        }
        rows->shrink();
    } else {
        result.rowsAffected = q.numRowsAffected();
    }
    result.ok = true;
    return true;
}

bool OdbcBackend::begin(SqlError& error)
{
    QSqlDatabase db = QSqlDatabase::database(name_, false);
    if (db.transaction())
        return true;
    error = toSqlError(db.lastError());
    return false;
}

bool OdbcBackend::commit(SqlError& error)
{
    QSqlDatabase db = QSqlDatabase::database(name_, false);
    if (db.commit())
        return true;
    error = toSqlError(db.lastError());
    return false;
}

bool OdbcBackend::rollback(SqlError& error)
{
    QSqlDatabase db = QSqlDatabase::database(name_, false);
    if (db.rollback())
        return true;
    error = toSqlError(db.lastError());
    return false;
}

} // namespace pr::sql
