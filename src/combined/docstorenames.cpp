/*
 * Provides string helpers for document names: splitting at the extension, building and checking
 * the new name of a rename, fitting a user name into a file name, and finding a duplicate in a
 * listing ignoring case. None of them touches the file system.
 */
#include "combined/docstorenames.h"

#include <QRegularExpression>

namespace pr::combined {

SplitName splitExtension(const QString& name)
{
    const qsizetype dot = name.lastIndexOf(u'.');
    // No dot, or only a leading one as in .profile, means no extension; otherwise the last dot
    // splits, so a.b.docx gives a.b and .docx.
    if (dot <= 0)
        return {name, {}};
    return {name.left(dot), name.mid(dot)};
}

QString renamedFileName(const QString& typed, const QString& extension)
{
    qsizetype end = typed.size();
    while (end > 0 && typed.at(end - 1) == u'.')
        --end;
    const QString name = typed.left(end);
    // The document's own extension typed by the user, in whatever case, stands as typed.
    if (!extension.isEmpty() && name.size() > extension.size() && name.endsWith(extension, Qt::CaseInsensitive))
        return name;
    return name + extension;
}

QString fileNameRefusal(const QString& name)
{
    if (name.trimmed().isEmpty())
        return QStringLiteral("Nový názov dokumentu nie je zadaný.");
    static const QString forbidden = QStringLiteral("/\\:*?\"<>|");
    for (const QChar c : name) {
        if (forbidden.contains(c))
            return QStringLiteral("Názov dokumentu nesmie obsahovať znaky / \\ : * ? \" < > |.");
        // Control characters below 0x20, DEL and invisible format characters such as zero-width
        // ones are refused.
        if (c.unicode() < 0x20 || c.unicode() == 0x7F || c.category() == QChar::Other_Format)
            return QStringLiteral("Názov dokumentu obsahuje nepovolený znak.");
    }
    if (name.startsWith(u'.'))
        return QStringLiteral("Názov dokumentu nesmie začínať bodkou.");
    if (name.endsWith(u'.') || name.endsWith(u' ') || name != name.trimmed())
        return QStringLiteral("Názov dokumentu nesmie začínať ani končiť medzerou alebo bodkou.");
    if (name.size() > 200)
        return QStringLiteral("Názov dokumentu je príliš dlhý.");
    static const QRegularExpression reserved(QStringLiteral("^(CON|PRN|AUX|NUL|COM[1-9]|LPT[1-9])$"),
                                             QRegularExpression::CaseInsensitiveOption);
    // Only the part before the first dot is tested, so CON.docx and nul.txt are refused as well.
    const QString device = name.section(u'.', 0, 0).trimmed();
    if (reserved.match(device).hasMatch())
        return QStringLiteral("Názov %1 je vyhradený systémom.").arg(device);
    return {};
}

QString fileNameOfUser(const QString& user)
{
    QString out;
    for (const QChar c : user.trimmed())
        out += (c.isLetterOrNumber() || c == u'-' || c == u'_') ? c : QChar(u'_');
    // A blank user name, or one made only of replaced characters such as @@ giving __, falls back
    // to uzivatel.
    static const QRegularExpression onlyUnderscores(QStringLiteral("^_*$"));
    if (onlyUnderscores.match(out).hasMatch())
        return QStringLiteral("uzivatel");
    return out;
}

QString mergedDocumentName(const QString& user)
{
    return QStringLiteral("SpojenyDokument_") + fileNameOfUser(user) + QStringLiteral(".DOCX");
}

QString sameNameIgnoringCase(const QStringList& names, const QString& name, const QString& except)
{
    for (const QString& n : names)
        if (n != except && n.compare(name, Qt::CaseInsensitive) == 0)
            return n;
    return {};
}

} // namespace pr::combined
