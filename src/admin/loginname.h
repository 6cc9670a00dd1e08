#pragma once
// The login name of a new user: the typed name in lower case without the
// accented letters of the accounting system's users, and only characters
// that every program reading A_USER and the database server take as they
// are.

#include <QString>

namespace pr::admin {

// At most this many characters (the name field's limit).
inline constexpr int kMaxLoginName = 15;

// The text lower-cased, then each accented letter of the table (and the
// apostrophe) replaced by its plain letter (a grave accent); untrimmed,
// of the text's length.
QString BEZDIAKRIT(const QString& text);

// The typed name made a login name: BEZDIAKRIT, then trimmed.
QString loginNameOf(const QString& typed);

// Whether a login name may be created: 1 to 15 characters, first a small
// letter, a digit or "_", then also ".", "-", "`" and blanks inside.
bool isAllowedLoginName(const QString& name);

} // namespace pr::admin
