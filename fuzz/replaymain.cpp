// Replays a fuzz target's corpus under the normal build: every file of the
// folders given (and every file given) goes through the target once.

#include "fuzzsupport.h"

#include <QDirIterator>
#include <QFile>
#include <QStringList>

#include <algorithm>

int main(int argc, char** argv)
{
    QStringList files;
    for (int i = 1; i < argc; ++i) {
        const QString path = QString::fromLocal8Bit(argv[i]);
        QDirIterator it(path, QDir::Files, QDirIterator::Subdirectories);
        if (!it.hasNext() && QFile::exists(path))
            files << path;
        while (it.hasNext())
            files << it.next();
    }
    std::sort(files.begin(), files.end());
    for (const QString& file : std::as_const(files)) {
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "cannot read %s\n", qPrintable(file));
            return 1;
        }
        const QByteArray input = f.readAll();
        LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(input.constData()), static_cast<size_t>(input.size()));
    }
    if (files.isEmpty()) {
        std::fprintf(stderr, "the corpus is missing\n");
        return 1;
    }
    std::printf("%lld inputs replayed\n", static_cast<long long>(files.size()));
    return 0;
}
