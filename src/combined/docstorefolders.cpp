/*
 * Works out the document folders from the user settings and lists Word documents in them.
 * readFolder keeps only files with a .doc or .docx name, makes an entry of each and sorts them.
 * listProgramDocuments reads the working folder once, collecting its sub-folder names as well. It
 * then reads FIN and ARCH only where a sub-folder of that name exists in any letter case. OrderKey
 * is built once per name, so sorting does not parse or collate a name on every comparison.
 */
#include "combined/docstorefolders.h"

#include "core/config/userinfo.h"
#include "platform/files/paths.h"

#include <QCollator>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <tuple>
#include <vector>

namespace pr::combined {

DocumentFolders DocumentFolders::current()
{
    const auto& info = pr::core::aUserInfo();
    return {info.DEF_START_ADRESAR, info.DEF_KOD1, info.DEF_AKT_ROK};
}

QString DocumentFolders::templates() const
{
    return pr::files::joinPath(base, u"PR\\DOC") + u'/';
}

QString DocumentFolders::folder(DocumentList list) const
{
    // Program 12 and year 5 give PR\DOC\12\5, with \FIN or \ARCH added for those lists; joinPath
    // combines it with base and a slash is appended.
    QString relative = QStringLiteral("PR\\DOC\\%1\\%2").arg(program).arg(year);
    if (list == DocumentList::Final)
        relative += QStringLiteral("\\FIN");
    else if (list == DocumentList::Archive)
        relative += QStringLiteral("\\ARCH");
    return pr::files::joinPath(base, relative) + u'/';
}

bool isWordDocumentName(const QString& name)
{
    return name.endsWith(QLatin1String(".doc"), Qt::CaseInsensitive)
           || name.endsWith(QLatin1String(".docx"), Qt::CaseInsensitive);
}

std::optional<NodeDocument> parseNodeDocument(const QString& name)
{
    // The codes take one to three, one to two and one to two digits; PRVOK_7_0_0_C.DOCX gives 7,
    // 0, 0 and drawing true, while a fourth code or another extension does not match.
    static const QRegularExpression pattern(
        QStringLiteral("^(?:PROGRAM|PODPROGRAM|PRVOK)_(\\d{1,3})_(\\d{1,2})_(\\d{1,2})(_C)?\\.docx?$"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = pattern.match(name);
    if (!m.hasMatch())
        return std::nullopt;
    return NodeDocument{m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt(), m.hasCaptured(4)};
}

namespace {

const QCollator& nameCollator()
{
    static const QCollator collator = [] {
        QCollator c(QLocale(QLocale::Slovak, QLocale::Slovakia));
        c.setCaseSensitivity(Qt::CaseInsensitive);
        // Numeric mode puts name2 before name10; the collator is built once and shared by all
        // keys.
        c.setNumericMode(true);
        return c;
    }();
    return collator;
}

// What a name sorts by, worked out once per name. Node documents sort by
// their codes; the collation key is made only for the other names.
struct OrderKey {
    std::optional<NodeDocument> node;
    std::optional<QCollatorSortKey> byName;
    QString name;

    explicit OrderKey(const QString& n) : node(parseNodeDocument(n)), name(n)
    {
        if (!node)
            byName = nameCollator().sortKey(n);
    }
    bool operator<(const OrderKey& other) const
    {
        // Codes compare first, then the drawing flag with false before true, so the budget
        // document precedes its drawing. Names then compare ignoring case and finally exactly, so
        // distinct names never tie.
        if (node && other.node) {
            const auto a = std::make_tuple(node->kod1, node->kod2, node->kod3, node->drawing);
            const auto b = std::make_tuple(other.node->kod1, other.node->kod2, other.node->kod3, other.node->drawing);
            if (a != b)
                return a < b;
            const int c = name.compare(other.name, Qt::CaseInsensitive);
            return c != 0 ? c < 0 : name < other.name;
        }
        // Here only one side is a node document, and that side sorts first.
        if (node || other.node)
            return bool(node);
        // Neither side is a node document here, so both collation keys were made in the
        // constructor.
        const int c = byName->compare(*other.byName);
        return c != 0 ? c < 0 : name < other.name;
    }
};

} // namespace

bool documentLess(const QString& a, const QString& b)
{
    return OrderKey(a) < OrderKey(b);
}

namespace {

void sortDocuments(QList<DocumentEntry>& entries)
{
    std::vector<std::pair<OrderKey, qsizetype>> keys;
    keys.reserve(std::size_t(entries.size()));
    for (qsizetype i = 0; i < entries.size(); ++i)
        keys.emplace_back(OrderKey(entries[i].name), i);
    // Keys are sorted with their indexes, and each entry is then moved once into its place.
    std::sort(keys.begin(), keys.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    QList<DocumentEntry> sorted;
    sorted.reserve(entries.size());
    for (const auto& k : keys)
        sorted.append(std::move(entries[k.second]));
    entries = std::move(sorted);
}

DocumentEntry entryOf(const QFileInfo& file)
{
    const QDateTime changed = file.lastModified();
    const QTime t = changed.time();
    // The time gets two-digit fields, so 9:05:03 becomes 09:05:03; a file this process cannot
    // write is marked RA, any other A.
    return {file.fileName(), file.size(), changed.date(),
            QStringLiteral("%1:%2:%3")
                .arg(t.hour(), 2, 10, QLatin1Char('0'))
                .arg(t.minute(), 2, 10, QLatin1Char('0'))
                .arg(t.second(), 2, 10, QLatin1Char('0')),
            file.isWritable() ? QStringLiteral("A") : QStringLiteral("RA")};
}

// The documents of `folder`; its sub-folders' names go to `subfolders`.
QList<DocumentEntry> readFolder(const QString& folder, QStringList* subfolders)
{
    QList<DocumentEntry> out;
    const QDir dir(folder);
    if (!dir.exists())
        return out;
    // Files only: a folder named like a document is no document; hidden files stay hidden.
    const QDir::Filters filter = subfolders ? QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot : QDir::Files;
    for (const QFileInfo& file : dir.entryInfoList(filter)) {
        // Folders are listed only when subfolders is given, so the pointer is non-null here.
        if (file.isDir()) {
            *subfolders << file.fileName();
            continue;
        }
        if (isWordDocumentName(file.fileName()))
            out.append(entryOf(file));
    }
    sortDocuments(out);
    return out;
}

} // namespace

QList<DocumentEntry> listDocuments(const QString& folder)
{
    return readFolder(folder, nullptr);
}

ProgramDocuments listProgramDocuments(const DocumentFolders& folders)
{
    ProgramDocuments out;
    QStringList subfolders;
    const QString working = folders.folder(DocumentList::Working);
    out.working = readFolder(working, &subfolders);
    for (const QString& sub : std::as_const(subfolders)) {
        // Matched ignoring case, so a folder named fin is read too, through its name as found.
        if (sub.compare(QLatin1String("FIN"), Qt::CaseInsensitive) == 0)
            out.finals = readFolder(working + sub + u'/', nullptr);
        else if (sub.compare(QLatin1String("ARCH"), Qt::CaseInsensitive) == 0)
            out.archive = readFolder(working + sub + u'/', nullptr);
    }
    return out;
}

} // namespace pr::combined
