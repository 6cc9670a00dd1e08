#include "combined/docstorefolders.h"

#include "core/config/userinfo.h"
#include "platform/files/paths.h"

#include <QCollator>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <tuple>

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
    static const QRegularExpression pattern(
        QStringLiteral("^(?:PROGRAM|PODPROGRAM|PRVOK)_(\\d{1,3})_(\\d{1,2})_(\\d{1,2})(_C)?\\.docx?$"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = pattern.match(name);
    if (!m.hasMatch())
        return std::nullopt;
    return NodeDocument{m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt(), m.hasCaptured(4)};
}

bool documentLess(const QString& a, const QString& b)
{
    const std::optional<NodeDocument> na = parseNodeDocument(a);
    const std::optional<NodeDocument> nb = parseNodeDocument(b);
    if (na && nb) {
        const auto ka = std::make_tuple(na->kod1, na->kod2, na->kod3, na->drawing);
        const auto kb = std::make_tuple(nb->kod1, nb->kod2, nb->kod3, nb->drawing);
        if (ka != kb)
            return ka < kb;
    } else if (na || nb) {
        return bool(na);
    }
    static const QCollator collator = [] {
        QCollator c(QLocale(QLocale::Slovak, QLocale::Slovakia));
        c.setCaseSensitivity(Qt::CaseInsensitive);
        c.setNumericMode(true);
        return c;
    }();
    const int byName = collator.compare(a, b);
    return byName != 0 ? byName < 0 : a < b;
}

QList<DocumentEntry> listDocuments(const QString& folder)
{
    QList<DocumentEntry> out;
    const QDir dir(folder);
    if (!dir.exists())
        return out;
    // Files only: a folder named like a document is no document; hidden files stay hidden.
    for (const QFileInfo& file : dir.entryInfoList(QDir::Files | QDir::NoDotAndDotDot)) {
        if (!isWordDocumentName(file.fileName()))
            continue;
        const QDateTime changed = file.lastModified();
        out.append({file.fileName(), file.size(), changed.date(), changed.time().toString(QStringLiteral("HH:mm:ss")),
                    file.isWritable() ? QStringLiteral("A") : QStringLiteral("RA")});
    }
    std::sort(out.begin(), out.end(),
              [](const DocumentEntry& x, const DocumentEntry& y) { return documentLess(x.name, y.name); });
    return out;
}

} // namespace pr::combined
