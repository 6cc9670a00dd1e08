/*
 * Derives a node's level and printed number from its three codes, plus the names a document needs.
 * These are the template name from level, variant and kind, the output file name from zero-padded
 * codes, the template's location found case-insensitively under the start folder's PR\DOC, and the
 * output folder per program and year. Every function here is pure except findTemplate, which lists
 * the template folder.
 */
#include "word/documentnames.h"

#include "platform/files/paths.h"

#include <QDir>
#include <QFileInfo>

namespace pr::word {

Level NodeCodes::level() const
{
    // A missing level is marked only by a zero code, so {5,0,3} has a non-zero kod3 and is an
    // Element.
    if (kod2 == 0 && kod3 == 0)
        return Level::Program;
    if (kod3 == 0)
        return Level::Subprogram;
    return Level::Element;
}

QString NodeCodes::number() const
{
    switch (level()) {
    case Level::Program:
        return QString::number(kod1);
    case Level::Subprogram:
        return QStringLiteral("%1.%2").arg(kod1).arg(kod2);
    case Level::Element:
        break;
    }
    // An element prints all three codes, so {5,1,12} gives "5.1.12".
    return QStringLiteral("%1.%2.%3").arg(kod1).arg(kod2).arg(kod3);
}

NodeCodes NodeCodes::at(Level level) const
{
    switch (level) {
    case Level::Program:
        return {kod1, 0, 0};
    case Level::Subprogram:
        return {kod1, kod2, 0};
    case Level::Element:
        break;
    }
    // An Element request returns the node unchanged, and {5,1,12}.at(Subprogram) gives {5,1,0}.
    return *this;
}

QString templateName(DocumentKind kind, Level level, const QString& variant)
{
    // Only a trimmed "2" selects the joined templates, and the program level ignores the variant.
    const bool joined = variant.trimmed() == u"2";
    QString name;
    switch (level) {
    case Level::Program:
        name = QStringLiteral("PROGRAM1");
        break;
    case Level::Subprogram:
        name = joined ? QStringLiteral("PODPROGRAMS1") : QStringLiteral("PODPROGRAM1");
        break;
    case Level::Element:
        name = joined ? QStringLiteral("PRVOKS1") : QStringLiteral("PRVOK1");
        break;
    }
    // The drawing template appends "C", so a Subprogram with variant "2" gives "PODPROGRAMS1C".
    return kind == DocumentKind::Drawing ? name + u'C' : name;
}

QString outputFileName(DocumentKind kind, const NodeCodes& node)
{
    // Indexed by the Level's position, so this order must stay Program, Subprogram, Element.
    static const char* const prefixes[] = {"PROGRAM_", "PODPROGRAM_", "PRVOK_"};
    // Pads to at least two digits and never truncates: 5 gives "05", and 123 stays "123".
    const auto code = [](int k) { return QStringLiteral("%1").arg(k, 2, 10, QLatin1Char('0')); };
    return QString::fromLatin1(prefixes[int(node.level())]) + code(node.kod1) + u'_' + code(node.kod2) + u'_'
           + code(node.kod3) + (kind == DocumentKind::Drawing ? QStringLiteral("_C") : QString())
           + QStringLiteral(".DOCX");
}

TemplateChoice findTemplate(const QString& startFolder, const QString& name)
{
    const QString folder = pr::files::joinPath(startFolder, u"PR\\DOC");
    const QString docx = folder + u'/' + name + QStringLiteral(".DOCX");
    const QStringList present = QDir(folder).entryList(QDir::Files);
    const auto find = [&](const QString& wanted) {
        for (const QString& p : present)
            if (p.compare(wanted, Qt::CaseInsensitive) == 0)
                return folder + u'/' + p;
        return QString();
    };
    // The .docx is tried before the .doc, so when both exist the .docx wins. The lowercase
    // extension does not matter because the comparison ignores case.
    if (const QString found = find(name + QStringLiteral(".docx")); !found.isEmpty())
        return {TemplateChoice::State::Docx, found};
    if (const QString found = find(name + QStringLiteral(".doc")); !found.isEmpty())
        return {TemplateChoice::State::OnlyDoc, found};
    // Missing still returns the uppercase .DOCX path, which the caller names in its box.
    return {TemplateChoice::State::Missing, docx};
}

QString outputFolder(const QString& startFolder, int kod1, int year)
{
    // Unlike in file names, kod1 is not padded here: program 5 gives a folder ending in
    // PR\DOC\5\<year>/.
    return pr::files::joinPath(startFolder, QStringLiteral("PR\\DOC\\%1\\%2").arg(kod1).arg(year)) + u'/';
}

} // namespace pr::word
