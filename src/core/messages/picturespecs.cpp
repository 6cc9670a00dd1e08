/*
 * Keeps one fixed catalogue of field formats and looks them up by class name. entry() derives each
 * format from its class name and the given type, length, decimals and picture, and
 * buildCatalogue() lists the date, the character widths and the numeric widths before adjusting a
 * few captions. catalogue() and index() are function-local statics built on first use. The hash in
 * index() points into the catalogue's vector, so lookups hand out references that stay valid for
 * the whole run. pictureSpec() upper-cases the name before the lookup, and pictureSpecNames()
 * returns the names in catalogue order.
 */
#include "core/messages/picturespecs.h"

#include <QHash>
#include <vector>

namespace pr::core {

namespace {

struct Entry {
    QString className;
    pr::ui::FieldSpec spec;
};

Entry entry(const char* className, char type, int length, int decimals = 0,
            const char* picture = "")
{
    Entry e;
    e.className = QString::fromLatin1(className);
    // The short name is what follows the eight-character "PICTURE_" prefix, which every catalogue
    // name carries: "PICTURE_NUM14_2" gives "NUM14_2".
    const QString name = e.className.mid(int(qstrlen("PICTURE_")));
    // The first two label texts get the short name and the other two stay empty; the loop in
    // buildCatalogue() overrides caption and help where they differ.
    e.spec.label = {name, name, QString(), QString()};
    e.spec.type = QChar::fromLatin1(type);
    e.spec.length = length;
    e.spec.decimals = decimals;
    e.spec.picture = QString::fromLatin1(picture);
    return e;
}

std::vector<Entry> buildCatalogue()
{
    std::vector<Entry> all;
    all.push_back(entry("PICTURE_DATUM", 'D', 8));
    // Twenty-five character widths, each becoming "PICTURE_CHAR<length>", for example
    // "PICTURE_CHAR12" with length 12.
    for (int length : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 15, 17, 19, 20, 25, 30, 35, 40, 50, 100,
                       150, 250, 500}) {
        const QByteArray name = "PICTURE_CHAR" + QByteArray::number(length);
        all.push_back(entry(name.constData(), 'C', length));
    }
    all.push_back(entry("PICTURE_NUM1", 'N', 1));
    all.push_back(entry("PICTURE_NUM2", 'N', 2));
    all.push_back(entry("PICTURE_NUM3", 'N', 3));
    all.push_back(entry("PICTURE_NUM4", 'N', 4));
    all.push_back(entry("PICTURE_NUM4_2", 'N', 4, 2));
    all.push_back(entry("PICTURE_NUM5", 'N', 5));
    all.push_back(entry("PICTURE_NUM5_1", 'N', 5, 1));
    all.push_back(entry("PICTURE_NUM5_2", 'N', 5, 2));
    all.push_back(entry("PICTURE_NUM6", 'N', 6));
    all.push_back(entry("PICTURE_NUM6_2", 'N', 6, 2));
    all.push_back(entry("PICTURE_NUM7", 'N', 7));
    all.push_back(entry("PICTURE_NUM7_2", 'N', 7, 2));
    all.push_back(entry("PICTURE_NUM7_4", 'N', 7, 4));
    all.push_back(entry("PICTURE_NUM8", 'N', 8));
    all.push_back(entry("PICTURE_NUM9_2", 'N', 9, 2));
    all.push_back(entry("PICTURE_NUM9_4", 'N', 9, 4));
    // Only the widest numeric formats carry an explicit picture; all the others keep the empty
    // one.
    all.push_back(entry("PICTURE_NUM10", 'N', 10, 0, "9 999 999 999"));
    all.push_back(entry("PICTURE_NUM10_2", 'N', 10, 2, "9 999 999.99"));
    all.push_back(entry("PICTURE_NUM12", 'N', 12));
    all.push_back(entry("PICTURE_NUM12_2", 'N', 12, 2, "999 999 999.99"));
    all.push_back(entry("PICTURE_NUM14_2", 'N', 14, 2, "99 999 999 999.99"));
    // The wider field shows through the same picture as NUM14_2.
    all.push_back(entry("PICTURE_NUM17_2", 'N', 17, 2, "99 999 999 999.99"));

    // The captions and help that differ from the plain name.
    for (Entry& e : all) {
        if (e.className == u"PICTURE_DATUM") {
            e.spec.label.caption = QStringLiteral("Datum");
            e.spec.label.helpContext = QStringLiteral("Picture_DATUM");
        } else if (e.className == u"PICTURE_CHAR50" || e.className == u"PICTURE_CHAR250"
                   || e.className == u"PICTURE_CHAR500") {
            // These three widths show no caption at all rather than their short name.
            e.spec.label.caption.clear();
        }
    }
    return all;
}

const std::vector<Entry>& catalogue()
{
    // Built once on first call. The vector is never changed afterwards, so the addresses of its
    // elements stay fixed for index().
    static const std::vector<Entry> all = buildCatalogue();
    return all;
}

const QHash<QString, const pr::ui::FieldSpec*>& index()
{
    // Keys are the full upper-case class names, and values point into the static catalogue.
    static const QHash<QString, const pr::ui::FieldSpec*> byName = [] {
        QHash<QString, const pr::ui::FieldSpec*> h;
        for (const Entry& e : catalogue())
            h.insert(e.className, &e.spec);
        return h;
    }();
    return byName;
}

} // namespace

const pr::ui::FieldSpec& pictureSpec(QStringView className)
{
    // A shared default-constructed format, returned by reference, so an unknown name still gets a
    // reference that lives for the program.
    static const pr::ui::FieldSpec unknown;
    // Upper-casing lets "picture_num14_2" find "PICTURE_NUM14_2", because every stored key is
    // upper case.
    const pr::ui::FieldSpec* found = index().value(className.toString().toUpper(), nullptr);
    return found ? *found : unknown;
}

QStringList pictureSpecNames()
{
    QStringList names;
    names.reserve(int(catalogue().size()));
    for (const Entry& e : catalogue())
        names.append(e.className);
    return names;
}

} // namespace pr::core
