/*
 * Turns stored node texts and indicator values into the strings the documents insert. trimBlanks
 * and joinTexts shape text rows, and readSection turns a text select into a TextSection. planText
 * and monitoredText combine a money value with its text through valueText and withText.
 */
#include "word/documenttexts.h"

#include "combined/figuretext.h"

namespace pr::word {

namespace {

QString valueText(pr::text::Money value)
{
    // A whole amount prints as plain digits, so 1500 cents gives "15". An amount of 1550 cents
    // goes to numberText instead.
    if (value.cents() % 100 == 0)
        return QString::number(value.cents() / 100);
    return pr::combined::numberText(value);
}

QString withText(QString number, const QString& text)
{
    const QString t = trimBlanks(text);
    if (t.isEmpty())
        return number;
    // The joining blank appears only when both the number and the text are non-empty.
    return number.isEmpty() ? t : number + u' ' + t;
}

} // namespace

QString trimBlanks(const QString& text)
{
    qsizetype from = 0;
    qsizetype to = text.size();
    // Only the space character is stripped, so tabs and CR LF at either end stay.
    while (from < to && text.at(from) == u' ')
        ++from;
    while (to > from && text.at(to - 1) == u' ')
        --to;
    return text.mid(from, to - from);
}

QString joinTexts(const QStringList& storedTexts)
{
    QString out;
    for (qsizetype i = 0; i < storedTexts.size(); ++i) {
        const QString& stored = storedTexts[i];
        out += trimBlanks(stored);
        // The break is decided on the raw stored row, not the trimmed one, and a row shorter than
        // two characters never gets a break.
        if (i + 1 < storedTexts.size() && stored.size() >= 2 && !stored.endsWith(QLatin1String("\r\n")))
            out += QStringLiteral("\r\n");
    }
    return out;
}

TextSection readSection(pr::structure::C_PR_PROGRAM::Select select)
{
    if (!select)
        return {};
    // A select that reports a status keeps the section with empty text. A null select gives keep
    // false.
    if (select->hasStatus())
        return {true, {}};
    QStringList texts;
    for (select->goTop(); !select->eof(); select->skip())
        texts << select->text(u"POPIS_TXT");
    return {true, joinTexts(texts)};
}

QString planText(pr::text::Money value, const QString& text)
{
    return withText(value.isZero() ? QString() : valueText(value), text);
}

QString monitoredText(pr::text::Money value, const QString& text)
{
    // A monitored 0 with the text "x" gives "x", and a monitored 0 without text gives "0". A plan
    // of 0 without text gives an empty string.
    const bool textOnly = value.isZero() && !trimBlanks(text).isEmpty();
    return withText(textOnly ? QString() : valueText(value), text);
}

} // namespace pr::word
