#pragma once
// What the edit fields refuse, and that they say so. A character a field
// cannot take is refused as it is typed, a pasted text is taken whole or
// refused whole, and either way the field keeps its text and a box tells
// the user why, naming the character. The texts the database stores are
// code page 1250: a character it cannot hold is refused like any other.

#include <QString>
#include <QStringView>
#include <QValidator>

class QLineEdit;
class QWidget;

namespace pr::ui {

// A validator that keeps the reason of its last refusal for the message.
class ExplainingValidator : public QValidator {
public:
    using QValidator::QValidator;
    // Why the last text was refused; empty after one it took.
    const QString& refusal() const { return m_refusal; }

protected:
    State refuse(const QString& why) const;
    State take(State state) const;

private:
    mutable QString m_refusal;
};

// A text the database stores: every character must have a code page 1250 byte.
class Cp1250Validator : public ExplainingValidator {
public:
    using ExplainingValidator::ExplainingValidator;
    State validate(QString& input, int& pos) const override;
};

// Digits only, as codes and node numbers are typed.
class DigitsValidator : public ExplainingValidator {
public:
    using ExplainingValidator::ExplainingValidator;
    State validate(QString& input, int& pos) const override;
};

// Why `text` cannot be stored in code page 1250, naming its first character
// that cannot; empty when it can.
QString cp1250Refusal(QStringView text);

// Why `edit` refused the last input: its validator's reason, the length it
// is limited to, or a plain refusal when neither tells more.
QString refusalOf(const QLineEdit* edit);

// Tells the user why `field` refused an input, in a box over its window
// once the field has done with the key or the paste; refusals that come
// before the box shows are told once.
void tellRefusal(QWidget* field, const QString& why);

// `edit` says why it refused an input from now on: what the user typed or
// pasted while it had the focus, not a text the program set.
void explainRefusals(QLineEdit* edit);

// The line edits of `window`: each without a validator refuses what code
// page 1250 cannot hold, and each says why it refused an input. The
// field-format edits see to both themselves.
void guardTextInput(QWidget* window);

} // namespace pr::ui
