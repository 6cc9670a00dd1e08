#include "core/db/timestampid.h"

#include <QLocale>

namespace pr::core {

QString TimestampIds::next(const QDateTime& serverTime)
{
    QDateTime t = serverTime;
    if (last_.isValid() && t <= last_)
        t = last_.addMSecs(1);
    last_ = t;
    return format113(t);
}

QString TimestampIds::format113(const QDateTime& time)
{
    // The server's login language is English: "20 Jul 2009 15:36:05:320".
    return QLocale::c().toString(time, QStringLiteral("dd MMM yyyy HH:mm:ss:zzz"));
}

QDateTime TimestampIds::parseServerTime(const QString& text)
{
    QString t = text.trimmed();
    t.replace(QLatin1Char('T'), QLatin1Char(' '));
    QDateTime dt = QDateTime::fromString(t.left(23), QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
    if (!dt.isValid())
        dt = QDateTime::fromString(t.left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return dt;
}

TimestampIds& timestampIds()
{
    static TimestampIds ids;
    return ids;
}

} // namespace pr::core
