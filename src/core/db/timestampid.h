#pragma once
// Row ids in the server's text form of a date-time (style 113, 24 characters),
// made unique within the run: an id that would not be later than the last
// one issued moves one millisecond past it.

#include <QDateTime>
#include <QString>

namespace pr::core {

class TimestampIds {
public:
    // The id for a server clock reading; never equal to an earlier one.
    QString next(const QDateTime& serverTime);
    // The id one millisecond past the last one issued (there must be one),
    // for further rows written with one clock reading.
    QString following();
    static QString format113(const QDateTime& time);
    // The server's clock reading as it reads, without a time zone; invalid
    // for any other text.
    static QDateTime parseServerTime(const QString& text);

private:
    QDateTime last_;
};

TimestampIds& timestampIds();

} // namespace pr::core
