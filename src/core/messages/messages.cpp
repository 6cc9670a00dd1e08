/*
 * Shows the application's message and question boxes through the platform prompt service and
 * formats values for them. OZT renders title and text through messageText, which tags numbers and
 * dates the way the older runtime printed them and shows null values as "NIL". Yes/no questions
 * share askYesNo; the callers turn its answer into a bool or the text "ANO"/"NIE".
 */
#include "core/messages/messages.h"

#include "core/config/userinfo.h"
#include "platform/text/dates.h"
#include "platform/ui/promptservice.h"

#include <QDate>

namespace pr::core {

namespace {

// Numbers are right-justified to this width: 42 becomes "[N]" followed by eight spaces and "42".
constexpr int numberWidth = 10;   // the runtime's default digits for numbers
// Reals keep two decimals: 3.14159 becomes "[N]" followed by six spaces and "3.14".
constexpr int numberDecimals = 2;

bool isIntegerType(int typeId)
{
    switch (typeId) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return true;
    default:
        return false;
    }
}

bool isRealType(int typeId)
{
    return typeId == QMetaType::Double || typeId == QMetaType::Float;
}

int askYesNo(const QString& title, const QString& text, QWidget* owner)
{
    pr::ui::PromptRequest request;
    request.caption = title;
    request.text = text;
    request.icon = pr::ui::BoxIcon::Question;
    request.buttons = pr::ui::BoxButtons::YesNo;
    request.owner = owner;
    return pr::ui::prompts().showBox(request);
}

// The runtime's own text of a value, tagged with its kind as the old boxes showed it.
QString messageText(const QVariant& value)
{
    static const QString nil = QStringLiteral("NIL");
    // Both an invalid and a null variant give "NIL", so an empty database value still shows
    // something.
    if (!value.isValid() || value.isNull())
        return nil;

    const int typeId = value.typeId();
    // A null string counts as "NIL", while an empty one is shown as empty text.
    if (typeId == QMetaType::QString)
        return value.toString().isNull() ? nil : value.toString();
    if (isIntegerType(typeId))
        return QStringLiteral("[N]") + value.toString().rightJustified(numberWidth);
    if (isRealType(typeId)) {
        return QStringLiteral("[N]")
            + QStringLiteral("%1").arg(value.toDouble(), numberWidth, 'f', numberDecimals);
    }
    if (typeId == QMetaType::QDate) {
        // An empty date keeps the shape of the date text, as the runtime prints it.
        const QDate date = value.toDate();
        return QStringLiteral("[D]")
            + (date.isValid() ? pr::text::formatDate(date) : QStringLiteral("  /  /    "));
    }
    // Any other type falls back to QVariant's own text conversion, without a tag.
    return value.toString();
}

} // namespace

int OZT(const QVariant& title, const QVariant& text)
{
    pr::ui::PromptRequest request;
    request.caption = messageText(title);
    request.text = messageText(text);
    request.icon = pr::ui::BoxIcon::Information;
    request.buttons = pr::ui::BoxButtons::Ok;
    // The prompt service's return code is passed through unchanged.
    return pr::ui::prompts().showBox(request);
}

bool OZNAMOTAZKA(const QString& title, const QString& text)
{
    // Only a null argument takes the default; an empty string is shown as it is.
    const QString caption = title.isNull() ? QStringLiteral("Upozornenie") : title;
    const QString message = text.isNull() ? QStringLiteral("Chceš pokračovať ?") : text;
    // The box is owned by the main shell window from the settings; only IDYES counts as agreement.
    return askYesNo(caption, message, aUserInfo().DEF_SHELL.data()) == pr::ui::IDYES;
}

QString POTVRDOK(const QString& title, const QString& text)
{
    // Unlike OZNAMOTAZKA, the box has no owner window.
    return askYesNo(title, text, nullptr) == pr::ui::IDYES ? QStringLiteral("ANO")
                                                           : QStringLiteral("NIE");
}

QString MAXDENVMESIACI(int month, int year)
{
    // Out-of-range months, such as 0 or 13, are shown in a box and give an empty string instead of
    // a day.
    if (month < 1 || month > 12) {
        OZT(QStringLiteral("Mesiac:") + QString::number(month),
            QStringLiteral("Neexistujúci mesiac"));
        return QString();
    }
    return pr::text::lastDayOfMonth(month, year);
}

} // namespace pr::core
