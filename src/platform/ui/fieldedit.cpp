#include "platform/ui/fieldedit.h"

#include "platform/text/dates.h"
#include "platform/text/picture.h"
#include "platform/ui/fieldinput.h"

#include <QDate>
#include <QDateTime>
#include <QFocusEvent>
#include <QScopedValueRollback>
#include <QValidator>

namespace pr::ui {

namespace {

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Lets through what can still become a number of the field (see
// readNumberText): a character no number takes, a third decimal in a
// two-decimal field or a digit more than the picture holds is refused as
// it is typed, and a pasted text is taken whole or not at all.
class NumberValidator : public ExplainingValidator {
public:
    NumberValidator(const FieldSpec& spec, QObject* parent)
        : ExplainingValidator(parent), m_decimals(spec.decimals), m_integerDigits(integerDigits(spec))
    {
    }

    State validate(QString& input, int& /*pos*/) const override
    {
        const NumberText number = readNumberText(input, m_integerDigits, m_decimals);
        switch (number.state) {
        case NumberText::State::Invalid:
            return refuse(number.refusal);
        case NumberText::State::Intermediate:
            return take(Intermediate);
        case NumberText::State::Acceptable:
            break;
        }
        return take(Acceptable);
    }

private:
    int m_decimals;
    int m_integerDigits;
};

// Digits and the date separators, never more than dd/mm/yyyy needs.
class DateValidator : public ExplainingValidator {
public:
    using ExplainingValidator::ExplainingValidator;

    State validate(QString& input, int& /*pos*/) const override
    {
        for (const QChar c : std::as_const(input)) {
            if (!isAsciiDigit(c) && c != u'/' && c != u'.')
                return refuse(QStringLiteral("Znak %1 nie je možné zadať do dátumu, dátum sa píše ako dd/mm/rrrr.")
                                  .arg(characterName(c.unicode())));
        }
        if (input.size() > 10)
            return refuse(QStringLiteral("Dátum má najviac 10 znakov, píše sa ako dd/mm/rrrr."));
        if (input.isEmpty() || pr::text::parseDate(input))
            return take(Acceptable);
        return take(Intermediate);
    }
};

// QLineEdit's own limit when nothing else is set.
constexpr int kUnlimitedLength = 32767;

} // namespace

FieldEdit::FieldEdit(QWidget* parent) : QLineEdit(parent)
{
    // textChanged, not textEdited: a caller's clear() or setText() counts too.
    connect(this, &QLineEdit::textChanged, this, &FieldEdit::takeTypedText);
    // Only what the user typed or pasted is refused aloud, not a value the
    // program shows.
    connect(this, &QLineEdit::inputRejected, this, [this] {
        if (!m_showing && hasFocus())
            tellRefusal(this, refusalOf(this));
    });
    setFieldSpec(FieldSpec{});
}

FieldEdit::FieldEdit(const FieldSpec& spec, QWidget* parent) : FieldEdit(parent)
{
    setFieldSpec(spec);
}

FieldEdit::~FieldEdit() = default;

void FieldEdit::setFieldSpec(const FieldSpec& spec)
{
    // Keep what the user sees as a value across the change of format.
    const QVariant previous = value();
    m_spec = spec;

    QValidator* old = m_validator;
    m_validator = nullptr;
    switch (m_spec.type.unicode()) {
    case u'N':
        m_validator = new NumberValidator(m_spec, this);
        setMaxLength(kUnlimitedLength);
        setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        break;
    case u'D':
        m_validator = new DateValidator(this);
        setMaxLength(kUnlimitedLength);
        setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        break;
    default:
        m_validator = new Cp1250Validator(this);
        setMaxLength(m_spec.length > 0 ? m_spec.length : kUnlimitedLength);
        setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        break;
    }
    setValidator(m_validator);
    delete old;
    setValue(previous);
}

QVariant FieldEdit::emptyValue() const
{
    switch (m_spec.type.unicode()) {
    case u'N':
        return QVariant();
    case u'D':
        return QDate();
    default:
        return QString();
    }
}

QVariant FieldEdit::value() const
{
    return m_valid ? m_value : emptyValue();
}

void FieldEdit::setValue(const QVariant& value)
{
    switch (m_spec.type.unicode()) {
    case u'N': {
        // Kept with the field's decimals, as it would come back typed.
        const QString plain = plainDecimal(value);
        m_value = plain.isEmpty() ? QVariant() : QVariant(pr::text::formatPlain(plain, m_spec.decimals));
        break;
    }
    case u'D':
        if (value.metaType().id() == QMetaType::QDate)
            m_value = value.toDate();
        else if (value.metaType().id() == QMetaType::QDateTime)
            m_value = value.toDateTime().date();
        else
            m_value = pr::text::parseDate(value.toString()).value_or(QDate());
        break;
    default: {
        const QString text = value.toString();
        m_value = m_spec.length > 0 ? text.left(m_spec.length) : text;
        break;
    }
    }
    m_valid = true;
    showValue(hasFocus());
}

void FieldEdit::takeTypedText(const QString& text)
{
    if (m_showing)
        return; // our own display of m_value; asterisks would not read back
    bool ok = false;
    const QVariant typed = parseValue(m_spec, text, &ok);
    m_valid = ok;
    m_value = ok ? typed : emptyValue();
}

void FieldEdit::showValue(bool editing)
{
    const QScopedValueRollback<bool> guard(m_showing, true);
    if (m_spec.type == u'N' && editing) {
        // While typing the number is plain digits with its decimals.
        setText(formatValue(FieldSpec{m_spec.label, u'N', m_spec.length, m_spec.decimals, QString()},
                            m_value));
        return;
    }
    setText(formatValue(m_spec, m_value));
}

namespace {

// A popup or another window (a box telling why a key was refused) takes
// the focus for a moment: the user has not left the field, and what he
// typed stays as he typed it.
bool movesBetweenFields(const QFocusEvent* event)
{
    return event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason;
}

} // namespace

void FieldEdit::focusInEvent(QFocusEvent* event)
{
    // The text changes before QLineEdit selects it on a tab.
    if (m_valid && m_spec.type == u'N' && movesBetweenFields(event))
        showValue(true);
    QLineEdit::focusInEvent(event);
}

void FieldEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    // An invalid text stays as typed so the user sees what is wrong.
    if (m_valid && movesBetweenFields(event))
        showValue(false);
}

} // namespace pr::ui
