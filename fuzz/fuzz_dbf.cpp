// DBF tables a report reads: any bytes are opened or refused with a
// message, and every field of every record of an opened table reads
// without a fault.

#include "fuzzsupport.h"

#include "platform/dbf/dbftable.h"
#include "platform/text/money.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The reader takes a file: one per process, rewritten for each input.
    static const QString path =
        QDir::temp().filePath(QStringLiteral("pr_fuzz_dbf_%1.dbf").arg(QCoreApplication::applicationPid()));
    {
        QFile file(path);
        PR_FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        PR_FUZZ_CHECK(file.write(reinterpret_cast<const char*>(data), qint64(size)) == qint64(size));
    }
    QString error;
    const auto table = pr::dbf::DbfTable::open(path, &error);
    if (!table) {
        PR_FUZZ_CHECK(!error.isEmpty());
        return 0;
    }
    // The header agrees with the file: the records are all in it.
    PR_FUZZ_CHECK(table->recordCount() <= qint64(size));
    for (int r = 0; r < table->recordCount(); ++r)
        for (int f = 0; f < table->fields().size(); ++f) {
            table->text(r, f);
            table->amount(r, f);
        }
    return 0;
}
