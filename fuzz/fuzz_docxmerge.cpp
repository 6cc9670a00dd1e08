// The merged document: a document of any bytes is appended to a plain base
// or left out with a message; the result is written and reads back. The
// same bytes as the base are refused with a message or take a document.
// Input that is no zip is the main part of a small package.

#include "docxsamples.h"
#include "fuzzsupport.h"

#include "platform/office/docxdocument.h"
#include "platform/office/docxmerge.h"

namespace {

QByteArray plainDocument()
{
    static const QByteArray zip = pr::fuzz::docxAround();
    return zip;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using pr::office::DocxMerger;
    const QByteArray input = pr::fuzz::docxFromInput(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    {
        DocxMerger merger;
        PR_FUZZ_CHECK(merger.openBytes(plainDocument(), QStringLiteral("SpojenyDokument.docx")));
        const QString reason = merger.appendBytes(input, QStringLiteral("PROGRAM1.docx"));
        PR_FUZZ_CHECK(reason.isEmpty() == (merger.appended() == 1));
        PR_FUZZ_CHECK(merger.appendBytes(plainDocument(), QStringLiteral("PROGRAM2.docx")).isEmpty());
        pr::office::OfficeError error;
        const QByteArray written = merger.package().toZip(&error);
        PR_FUZZ_CHECK(!written.isEmpty());
        pr::office::DocxDocument result;
        PR_FUZZ_CHECK(result.openBytes(written, QStringLiteral("spojeny.docx")));
    }
    DocxMerger merger;
    if (!merger.openBytes(input, QStringLiteral("SpojenyDokument.docx"))) {
        PR_FUZZ_CHECK(!merger.error().text().isEmpty());
        return 0;
    }
    merger.appendBytes(plainDocument(), QStringLiteral("PROGRAM1.docx"));
    pr::office::OfficeError error;
    merger.package().toZip(&error);
    return 0;
}
