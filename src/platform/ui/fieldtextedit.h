#pragma once
// A multi-line edit bound to a text field format: it takes no more
// characters than the field holds, whether typed or pasted, and no
// character code page 1250 cannot hold: such a key or paste is refused
// whole and the user is told which character it was.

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

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    void keepWithinLength(int position, int added);
    // False, with the refusal told, when `text` may not come in.
    bool takes(const QString& text);

    FieldSpec m_spec;
    bool m_cutting = false;
};

} // namespace pr::ui
