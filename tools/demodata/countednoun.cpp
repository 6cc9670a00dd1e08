/*
 * Picks a noun form by the count's magnitude, so -3 takes the same few form as 3, and counted puts
 * the signed number before it.
 */
#include "countednoun.h"

namespace pr::demo {

QString nounAfter(qint64 n, const CountedNoun& noun)
{
    const qint64 size = n < 0 ? -n : n;
    const char* form = size == 1 ? noun.one : size >= 2 && size <= 4 ? noun.few : noun.many;
    return QString::fromUtf8(form);
}

QString counted(qint64 n, const CountedNoun& noun)
{
    return QString::number(n) + QLatin1Char(' ') + nounAfter(n, noun);
}

} // namespace pr::demo
