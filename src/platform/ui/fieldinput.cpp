#include "platform/ui/fieldinput.h"

#include "platform/text/cp1250.h"
#include "platform/ui/fieldedit.h"
#include "platform/ui/fieldspec.h"
#include "platform/ui/promptservice.h"

#include <QLineEdit>
#include <QPointer>
#include <QTimer>

namespace pr::ui {

namespace {

const char* const kExplained = "prRefusalsExplained";
const char* const kPending = "prRefusalPending";

QString lengthRefusal(int length)
{
    return QStringLiteral("Pole prijme najviac %1 znakov.").arg(length);
}

} // namespace

QValidator::State ExplainingValidator::refuse(const QString& why) const
{
    m_refusal = why;
    return Invalid;
}

QValidator::State ExplainingValidator::take(State state) const
{
    m_refusal.clear();
    return state;
}

QValidator::State Cp1250Validator::validate(QString& input, int& /*pos*/) const
{
    const QString why = cp1250Refusal(input);
    return why.isEmpty() ? take(Acceptable) : refuse(why);
}

QValidator::State DigitsValidator::validate(QString& input, int& /*pos*/) const
{
    for (const QChar c : std::as_const(input)) {
        if (c < u'0' || c > u'9')
            return refuse(QStringLiteral("Do poľa sa zadávajú len číslice, znak %1 nie je číslica.")
                              .arg(characterName(c.unicode())));
    }
    return take(Acceptable);
}

QString cp1250Refusal(QStringView text)
{
    bool lossless = true;
    pr::text::toCp1250(text, &lossless);
    if (lossless)
        return {};
    // Character by character only when something is wrong: a pair of
    // surrogates is one character.
    for (qsizetype i = 0; i < text.size(); ++i) {
        qsizetype units = 1;
        char32_t code = text[i].unicode();
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            code = QChar::surrogateToUcs4(text[i], text[i + 1]);
            units = 2;
        }
        bool one = true;
        pr::text::toCp1250(text.mid(i, units), &one);
        if (!one)
            return QStringLiteral("Znak %1 nie je možné uložiť, texty sa ukladajú v kódovej stránke 1250.")
                .arg(characterName(code));
        i += units - 1;
    }
    return {};
}

QString refusalOf(const QLineEdit* edit)
{
    if (const auto* explaining = dynamic_cast<const ExplainingValidator*>(edit->validator());
        explaining && !explaining->refusal().isEmpty()) {
        // A password's characters are not repeated on screen.
        if (edit->echoMode() != QLineEdit::Normal)
            return QStringLiteral("Heslo obsahuje znak, ktorý pole neprijme.");
        return explaining->refusal();
    }
    if (edit->maxLength() > 0 && edit->text().size() >= edit->maxLength())
        return lengthRefusal(edit->maxLength());
    return QStringLiteral("Pole tento znak neprijme.");
}

void tellRefusal(QWidget* field, const QString& why)
{
    if (!field || field->property(kPending).toBool())
        return;
    field->setProperty(kPending, true);
    // Not inside the edit's own handling of the key: the box takes the
    // focus, and the field must be done with its text by then.
    QPointer<QWidget> guarded(field);
    QTimer::singleShot(0, field, [guarded, why] {
        if (!guarded)
            return;
        guarded->setProperty(kPending, false);
        informationBox(QStringLiteral("Upozornenie"), why, guarded->window());
    });
}

void explainRefusals(QLineEdit* edit)
{
    if (edit->property(kExplained).toBool())
        return;
    edit->setProperty(kExplained, true);
    // The user types into the edit that has the focus; a text the program
    // sets into another edit is no input to refuse aloud.
    QObject::connect(edit, &QLineEdit::inputRejected, edit, [edit] {
        if (edit->hasFocus())
            tellRefusal(edit, refusalOf(edit));
    });
}

void guardTextInput(QWidget* window)
{
    for (QLineEdit* edit : window->findChildren<QLineEdit*>()) {
        if (qobject_cast<FieldEdit*>(edit))
            continue;
        if (!edit->validator())
            edit->setValidator(new Cp1250Validator(edit));
        explainRefusals(edit);
    }
}

} // namespace pr::ui
