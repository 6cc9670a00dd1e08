#pragma once
// Slovak counted nouns: the form of a noun after a whole number is that of
// one for 1 ("1 prvok"), of a few for 2 to 4 ("3 prvky") and of many for
// 0 and for 5 and more ("5 prvkov", "22 prvkov").

#include <QString>
#include <QtGlobal>

namespace pr::demo {

struct CountedNoun {
    const char* one;
    const char* few;
    const char* many;
};

// The form that follows `n` (its sign aside).
QString nounAfter(qint64 n, const CountedNoun& noun);

// "n form", e.g. "2 prvky".
QString counted(qint64 n, const CountedNoun& noun);

} // namespace pr::demo
