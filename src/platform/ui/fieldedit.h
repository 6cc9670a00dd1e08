#pragma once
// A line edit bound to a field format. Numbers read through the picture while
// the user looks at them and turn into plain digits while being typed; the
// value handed out is exact (a plain decimal text), never a double, and is
// the number typed or none: what the field cannot take is refused as typed
// or pasted, and a box says why (platform/ui/fieldinput.h). Texts take only
// what code page 1250 holds.

#include "platform/ui/fieldspec.h"

#include <QLineEdit>
#include <QVariant>

class QValidator;

namespace pr::ui {

class FieldEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit FieldEdit(QWidget* parent = nullptr);
    explicit FieldEdit(const FieldSpec& spec, QWidget* parent = nullptr);
    ~FieldEdit() override;

    // Rebinds the edit; the current value is kept and shown the new way.
    void setFieldSpec(const FieldSpec& spec);
    const FieldSpec& fieldSpec() const { return m_spec; }

    // 'N': plain decimal QString ("1234567.50") or an invalid QVariant when
    // empty; 'D': QDate, invalid when empty; 'C': QString.
    QVariant value() const;
    // Takes a plain decimal text or any numeric QVariant for 'N', a QDate or
    // a dd/mm/yyyy text for 'D', text for 'C'.
    void setValue(const QVariant& value);

    // False while the text cannot become a value (a lone "-", "31/02/2024").
    bool hasValidInput() const { return m_valid; }

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void takeTypedText(const QString& text);
    void showValue(bool editing);
    QVariant emptyValue() const;

    FieldSpec m_spec;
    QValidator* m_validator = nullptr; // ours, replaced with the format
    QVariant m_value;
    bool m_valid = true;
    bool m_showing = false;
};

} // namespace pr::ui
