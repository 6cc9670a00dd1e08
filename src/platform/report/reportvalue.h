#pragma once
// A value inside a report: nothing, a number (exact, in hundredths) or a
// text. Amounts from the database and the scratch tables stay exact through
// sums and pictures.

#include "platform/text/money.h"

#include <QString>
#include <QVariant>

namespace pr::report {

class ReportValue {
public:
    enum class Kind { Null, Number, Text };

    ReportValue() = default;
    static ReportValue number(pr::text::Money amount, bool integral = false);
    static ReportValue integer(qint64 value);
    static ReportValue text(QString value);
    // A database or caller value: whole numbers stay whole, decimals become
    // amounts rounded to cents, everything else is text.
    static ReportValue fromVariant(const QVariant& value);

    Kind kind() const { return kind_; }
    bool isNull() const { return kind_ == Kind::Null; }
    // A whole number (or nothing): sums of whole numbers print without decimals.
    bool isWhole() const { return kind_ == Kind::Null || (kind_ == Kind::Number && integral_); }
    // The value as an amount: a text that reads as a decimal number counts;
    // anything else is zero.
    pr::text::Money amount() const;
    // Whole numbers without decimals, amounts with two, texts as they are.
    QString display() const;
    // A condition holds for a non-zero number and a text that is not blank.
    bool truthy() const;

    friend bool operator==(const ReportValue& a, const ReportValue& b);

private:
    Kind kind_ = Kind::Null;
    pr::text::Money amount_;
    bool integral_ = false;
    QString text_;
};

} // namespace pr::report
