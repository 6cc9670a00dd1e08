/*
 * Keeps the search dialog's criteria in the order given and renders them as AND-joined SQL. Each
 * criterion adds one placeholder, bound in the same order.
 */
#include "budget/data/searchcriteria.h"

#include "platform/sql/dialect.h"

#include <QStringBuilder>

namespace pr::budget {

using Field = SearchCriterion::Field;

namespace {

bool isNumeric(Field f)
{
    // These fields are parsed as whole numbers in add() and bound as numbers.
    return f == Field::Program || f == Field::Subprogram || f == Field::Element || f == Field::Amount;
}

// The column a text criterion compares; empty for the others.
const char* textColumn(Field f)
{
    switch (f) {
    case Field::CostCentre: return "HS";
    case Field::Ek: return "POL";
    case Field::Analytics: return "ucet";
    case Field::Od: return "OD";
    case Field::Sk: return "SK";
    case Field::Tr: return "TR";
    case Field::Pt: return "PT";
    case Field::Source: return "ZDROJ";
    case Field::Organisation: return "ORG";
    default: return nullptr;
    }
}

// The part of the node code a node criterion compares.
const char* nodePart(Field f)
{
    switch (f) {
    case Field::Program: return "substring(kodeu,1,3)";
    case Field::Subprogram: return "substring(kodeu,4,2)";
    case Field::Element: return "substring(kodeu,6,2)";
    default: return nullptr;
    }
}

// Must equal the character named in "escape '!'" in condition(), or escaped characters would be
// matched wrongly.
const QChar kLikeEscape = u'!';

// The typed text inside a LIKE pattern, every character literal.
QString likeLiteral(const QString& text)
{
    QString out;
    out.reserve(text.size() + 4);
    for (const QChar c : text) {
        // Each special character, the escape itself included, is prefixed with "!". Example:
        // "50%_a!" becomes "50!%!_a!!".
        if (c == u'%' || c == u'_' || c == u'[' || c == kLikeEscape)
            out += kLikeEscape;
        out += c;
    }
    return out;
}

} // namespace

bool SearchCriteria::add(Field field, const QString& typed)
{
    const QString trimmed = typed.trimmed();
    if (trimmed.isEmpty())
        return false;
    if (isNumeric(field)) {
        bool ok = false;
        // Trimmed text such as " 12 " parses; "12a" or an amount with decimals fails and adds
        // nothing.
        const qint64 number = trimmed.toLongLong(&ok);
        if (!ok)
            return false;
        items_.append({field, number});
        return true;
    }
    // Text fields store the text as typed, untrimmed; trimming serves only the emptiness test.
    items_.append({field, typed});
    return true;
}

pr::core::SqlCondition SearchCriteria::condition(const pr::sql::Dialect& dialect) const
{
    pr::core::SqlCondition c;
    for (const SearchCriterion& item : items_) {
        if (const char* part = nodePart(item.field)) {
            // Node parts are compared as integers, so a typed 1 matches program "001".
            c.sql += QStringLiteral(" and ") % dialect.toInt(QLatin1String(part)) % QStringLiteral("=?");
            c.params << item.value;
        } else if (item.field == Field::Amount) {
            c.sql += QStringLiteral(" and RU=?");
            c.params << item.value;
        } else if (item.field == Field::Text) {
            c.sql += QStringLiteral(" and popis like ? escape '!'");
            // The pattern is wrapped in % on both sides, so the line's text only has to contain
            // the typed text.
            c.params << QLatin1Char('%') + likeLiteral(item.value.toString()) + QLatin1Char('%');
        } else {
            c.sql += QStringLiteral(" and ") % QLatin1String(textColumn(item.field)) % QStringLiteral("=?");
            c.params << item.value;
        }
    }
    return c;
}

} // namespace pr::budget
