#include "core/db/timestampid.h"

#include <QStringView>

namespace pr::core {

namespace {

const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// The digits text[from, from + count) as a number; -1 unless all are digits.
int digitsAt(QStringView text, qsizetype from, qsizetype count)
{
    if (from + count > text.size())
        return -1;
    int value = 0;
    for (qsizetype i = from; i < from + count; ++i) {
        const QChar c = text[i];
        if (c < u'0' || c > u'9')
            return -1;
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

void appendNumber(QString& out, int value, int width)
{
    out += QString::number(value).rightJustified(width, u'0');
}

} // namespace

QString TimestampIds::next(const QDateTime& serverTime)
{
    QDateTime t = serverTime;
    if (last_.isValid() && t <= last_)
        t = last_.addMSecs(1);
    last_ = t;
    return format113(t);
}

QString TimestampIds::following()
{
    return next(QDateTime());
}

QString TimestampIds::format113(const QDateTime& time)
{
    // The server's login language is English: "20 Jul 2009 15:36:05:320".
    const QDate d = time.date();
    const QTime t = time.time();
    if (!d.isValid() || !t.isValid())
        return {};
    QString out;
    out.reserve(24);
    appendNumber(out, d.day(), 2);
    out += u' ' + QLatin1String(kMonths[d.month() - 1]) + u' ';
    appendNumber(out, d.year(), 4);
    out += u' ';
    appendNumber(out, t.hour(), 2);
    out += u':';
    appendNumber(out, t.minute(), 2);
    out += u':';
    appendNumber(out, t.second(), 2);
    out += u':';
    appendNumber(out, t.msec(), 3);
    return out;
}

QDateTime TimestampIds::parseServerTime(const QString& text)
{
    // "yyyy-MM-dd HH:mm:ss" (or with a T) and an optional fraction of which
    // the milliseconds count. The server's wall-clock time has no zone: it is
    // kept as it reads, so that an hour skipped or repeated by the local
    // daylight-saving rules cannot shift or void it.
    const QStringView t = QStringView(text).trimmed();
    if (t.size() < 19 || t[4] != u'-' || t[7] != u'-' || (t[10] != u' ' && t[10] != u'T') || t[13] != u':'
        || t[16] != u':')
        return {};
    const int year = digitsAt(t, 0, 4);
    const int month = digitsAt(t, 5, 2);
    const int day = digitsAt(t, 8, 2);
    const int hour = digitsAt(t, 11, 2);
    const int minute = digitsAt(t, 14, 2);
    const int second = digitsAt(t, 17, 2);
    int msec = 0;
    if (t.size() > 19 && t[19] == u'.') {
        for (int i = 0, scale = 100; i < 3 && digitsAt(t, 20 + i, 1) >= 0; ++i, scale /= 10)
            msec += digitsAt(t, 20 + i, 1) * scale;
    }
    const QDate date(year, month, day);
    const QTime time(hour, minute, second, msec);
    if (year < 0 || month < 0 || day < 0 || hour < 0 || minute < 0 || second < 0 || !date.isValid()
        || !time.isValid())
        return {};
    return QDateTime(date, time, Qt::UTC);
}

TimestampIds& timestampIds()
{
    static TimestampIds ids;
    return ids;
}

} // namespace pr::core
