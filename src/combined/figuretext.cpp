#include "combined/figuretext.h"

#include "platform/text/picture.h"

#include <QLocale>

namespace pr::combined {

namespace {

// The picture formats with ',' groups and a '.' point; the locale decides
// what the reader sees in their place.
QString localised(QString text)
{
    const QLocale locale;
    const QString group = locale.groupSeparator();
    const QString point = locale.decimalPoint();
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (c == u',')
            out += group;
        else if (c == u'.')
            out += point;
        else
            out += c;
    }
    return out;
}

} // namespace

QString amountText(pr::text::Money value)
{
    static const pr::text::Picture picture(u"9,999,999,999.99");
    return localised(picture.format(value));
}

QString crownText(pr::text::Money euros)
{
    return amountText(euros.toWholeCrowns());
}

QString numberText(pr::text::Money value)
{
    return localised(value.toPlain());
}

} // namespace pr::combined
