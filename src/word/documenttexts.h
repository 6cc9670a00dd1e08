#pragma once
// How the documents write the node's texts and the indicators' values.

#include "platform/text/money.h"
#include "structure/c_pr_program.h"

#include <QString>
#include <QStringList>

namespace pr::word {

// `text` without leading and trailing blanks (line breaks stay).
QString trimBlanks(const QString& text);

// The texts of a node text kind as a section receives them: each row's
// plain-text copy without surrounding blanks, a CR LF after a row whose
// stored text is two characters or longer and does not end in CR LF when
// another row follows.
QString joinTexts(const QStringList& storedTexts);

// A section's content as its getter answered.
struct TextSection {
    bool keep = false;   // rows came, or the read failed (shown): the section stays
    QString text;
};
TextSection readSection(pr::structure::C_PR_PROGRAM::Select select);

// A planned or monitored value: a whole number as plain digits, another
// with two decimals in the locale's form; then the text after one blank.
// A plan of 0 shows only its text; a monitored 0 shows "0" unless it has a
// text, which then stands alone.
QString planText(pr::text::Money value, const QString& text);
QString monitoredText(pr::text::Money value, const QString& text);

} // namespace pr::word
