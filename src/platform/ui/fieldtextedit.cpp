/*
 * A multi-line edit that holds text to a field's length and to code page 1250. Typed keys,
 * input-method commits and pasted or dropped text each pass through takes, which asks
 * cp1250Refusal and tells the user on refusal. The length is kept after the fact: each document
 * change calls keepWithinLength, which cuts the overflow from the end of the text just inserted.
 * m_cutting stops the cut's own change from starting another cut.
 */
#include "platform/ui/fieldtextedit.h"

#include "platform/ui/fieldinput.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QScopedValueRollback>
#include <QTextCursor>
#include <QTextDocument>

namespace pr::ui {

namespace {

// The text as the field stores it: paragraphs count one character each.
int storedLength(const QTextDocument* doc)
{
    // characterCount includes the closing paragraph separator, so an empty document gives 0.
    return doc->characterCount() - 1;
}

} // namespace

FieldTextEdit::FieldTextEdit(QWidget* parent) : QPlainTextEdit(parent)
{
    connect(document(), &QTextDocument::contentsChange, this,
            [this](int position, int /*removed*/, int added) { keepWithinLength(position, added); });
}

void FieldTextEdit::setFieldSpec(const FieldSpec& spec)
{
    m_spec = spec;
    // The whole text is treated as just added, so an overlong text loses its end.
    keepWithinLength(0, storedLength(document()));
}

bool FieldTextEdit::takes(const QString& text)
{
    const QString why = cp1250Refusal(text);
    if (why.isEmpty())
        return true;
    tellRefusal(this, why);
    return false;
}

void FieldTextEdit::keyPressEvent(QKeyEvent* event)
{
    // Paste comes through insertFromMimeData; a typed character here.
    if (!isReadOnly() && !event->matches(QKeySequence::Paste) && !takes(event->text())) {
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void FieldTextEdit::inputMethodEvent(QInputMethodEvent* event)
{
    if (!isReadOnly() && !takes(event->commitString())) {
        event->accept();
        return;
    }
    QPlainTextEdit::inputMethodEvent(event);
}

void FieldTextEdit::insertFromMimeData(const QMimeData* source)
{
    if (source && source->hasText() && !takes(source->text()))
        return;
    QPlainTextEdit::insertFromMimeData(source);
}

void FieldTextEdit::keepWithinLength(int position, int added)
{
    const int limit = m_spec.length;
    // A length of 0 or less means no limit.
    const int excess = storedLength(document()) - limit;
    if (m_cutting || limit <= 0 || excess <= 0)
        return;
    // Removing text fires contentsChange again; the flag makes that nested call return at once.
    const QScopedValueRollback<bool> guard(m_cutting, true);
    // Drop the tail of what just came in, so the text before it stays whole.
    const int end = qMin(position + added, storedLength(document()));
    QTextCursor cut(document());
    cut.setPosition(qMax(0, end - excess));
    cut.setPosition(end, QTextCursor::KeepAnchor);
    cut.removeSelectedText();
}

} // namespace pr::ui
