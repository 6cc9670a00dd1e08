#pragma once
// A multi-line edit bound to a text field format: it takes no more
// characters than the field holds, whether typed or pasted.

#include "platform/ui/fieldspec.h"

#include <QPlainTextEdit>

namespace pr::ui {

class FieldTextEdit : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit FieldTextEdit(QWidget* parent = nullptr);

    // Binds the edit; a text already longer than the field is cut.
    void setFieldSpec(const FieldSpec& spec);
    const FieldSpec& fieldSpec() const { return m_spec; }

private:
    void keepWithinLength(int position, int added);

    FieldSpec m_spec;
    bool m_cutting = false;
};

} // namespace pr::ui
