/*
 * Turns a typed name into a login name and checks it. BEZDIAKRIT lower-cases the text and swaps
 * each listed letter one for one, loginNameOf trims the result, and isAllowedLoginName tests it
 * against one pattern.
 */
#include "admin/loginname.h"

#include <QRegularExpression>

namespace pr::admin {

QString BEZDIAKRIT(const QString& text)
{
    static const struct {
        char16_t from;
        char16_t to;
    } pairs[] = {
        {u'á', u'a'}, {u'ä', u'a'}, {u'č', u'c'}, {u'ć', u'c'}, {u'ď', u'd'}, {u'é', u'e'}, {u'ě', u'e'},
        {u'í', u'i'}, {u'ľ', u'l'}, {u'ĺ', u'l'}, {u'ó', u'o'}, {u'ö', u'o'}, {u'ő', u'o'}, {u'ô', u'o'},
        {u'ü', u'u'}, {u'ů', u'u'}, {u'ú', u'u'}, {u'ű', u'u'}, {u'ý', u'y'}, {u'š', u's'}, {u'ť', u't'},
        {u'ž', u'z'}, {u'ň', u'n'}, {u'ř', u'r'}, {u'ŕ', u'r'}, {u'\'', u'`'},
    };
    // Lower-casing comes first, so capital accented letters such as 'Š' become 'š' and are mapped
    // as well.
    QString result = text.toLower();
    for (const auto& p : pairs)
        result.replace(QChar(p.from), QChar(p.to));
    return result;
}

QString loginNameOf(const QString& typed)
{
    return BEZDIAKRIT(typed).trimmed();
}

bool isAllowedLoginName(const QString& name)
{
    // One character alone matches. Otherwise there are at most 14 more, so 15 in all, and a blank
    // may sit inside but never last.
    static const QRegularExpression pattern(QStringLiteral("^[a-z0-9_](?:[a-z0-9_.`\\- ]{0,13}[a-z0-9_.`\\-])?$"));
    return pattern.match(name).hasMatch();
}

} // namespace pr::admin
