// Writes the document templates into a folder: pr_doctemplates <folder>.

#include "templatebuilder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSaveFile>

#include <cstdio>

namespace {

bool write(const QString& path, const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return false;
    // Unchanged bytes keep the file's time, so nothing that embeds it rebuilds.
    QFile old(path);
    if (old.open(QIODevice::ReadOnly) && old.readAll() == bytes)
        return true;
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: pr_doctemplates <folder>\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    if (!QDir().mkpath(folder))
        return 1;
    bool ok = write(folder + QStringLiteral("/SpojenyDokument.docx"), pr::doctemplates::buildMergeTemplate());
    for (const pr::doctemplates::TemplateDef& def : pr::doctemplates::documentTemplates())
        ok = write(folder + u'/' + def.name + QStringLiteral(".docx"), pr::doctemplates::buildTemplate(def)) && ok;
    if (!ok)
        std::fprintf(stderr, "pr_doctemplates: cannot write the templates into %s\n", argv[1]);
    return ok ? 0 : 1;
}
