/*
 * Holds a DOCX package in memory as a list of named parts, reads it from a ZIP file or buffer and
 * writes it back as one. `load` reads the file under a size limit and hands the bytes to
 * `loadBytes`. `loadBytes` checks every size the archive declares before it unpacks anything, then
 * stores each entry through `setBytes`. `xml` parses a part on first request, and from then on the
 * parsed tree replaces the part's bytes; `bytes` and `toZip` serialise such trees again. Parts are
 * found by name regardless of case through `index_`, and every failure is reported as an
 * `OfficeError` with a user-facing text.
 */
#include "platform/office/docxpackage.h"

#include "platform/files/databasefiles.h"
#include "platform/files/filegate.h"
#include "platform/text/filebytes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <pugixml.hpp>
#include <zip.h>

#include <algorithm>

namespace pr::office {

// `name` keeps the spelling of the first `setBytes` call for that part. `bytes` holds the content
// until `xml` parses it; after that `bytes` is cleared.
struct DocxPackage::Part {
    QString name;
    QByteArray bytes;
    std::unique_ptr<pugi::xml_document> xml;   // once parsed, it is the truth
};

namespace {

// Whitespace between elements is dropped; a text node of blanks alone
// (" " in a run) stays.
constexpr unsigned kParseOptions = pugi::parse_default | pugi::parse_declaration | pugi::parse_ws_pcdata_single;

// What libzip reports, in the user's words (its own texts are English).
QString zipProblem(int code)
{
    // Folds the libzip codes into a few user texts. A code not listed falls to the default, which
    // shows its number.
    switch (code) {
    case ZIP_ER_NOZIP:
        return QStringLiteral("nie je to archív ZIP");
    case ZIP_ER_INCONS:
    case ZIP_ER_CRC:
    case ZIP_ER_ZLIB:
    case ZIP_ER_COMPRESSED_DATA:
    case ZIP_ER_EOF:
        return QStringLiteral("archív ZIP je poškodený");
    case ZIP_ER_MULTIDISK:
        return QStringLiteral("archív ZIP rozdelený na viac častí nie je podporovaný");
    case ZIP_ER_COMPNOTSUPP:
        return QStringLiteral("archív ZIP používa nepodporovanú kompresiu");
    case ZIP_ER_ENCRNOTSUPP:
    case ZIP_ER_NOPASSWD:
    case ZIP_ER_WRONGPASSWD:
        return QStringLiteral("archív ZIP je zašifrovaný");
    case ZIP_ER_MEMORY:
        return QStringLiteral("nedostatok pamäte");
    case ZIP_ER_READ:
    case ZIP_ER_SEEK:
    case ZIP_ER_TELL:
    case ZIP_ER_OPEN:
        return QStringLiteral("súbor nie je možné čítať");
    case ZIP_ER_WRITE:
    case ZIP_ER_TMPOPEN:
    case ZIP_ER_CLOSE:
        return QStringLiteral("súbor nie je možné zapisovať");
    default:
        return QStringLiteral("archív ZIP nie je možné spracovať (chyba %1)").arg(code);
    }
}

// Pairs init with fini, so the error is released on every return path of `loadBytes` and `toZip`.
struct ZipError {
    zip_error_t error;
    ZipError() { zip_error_init(&error); }
    ~ZipError() { zip_error_fini(&error); }
    QString text() { return zipProblem(zip_error_code_zip(&error)); }
};

// Reads the error last set on an open archive. It is used after `zip_fopen_index`, `zip_file_add`
// or `zip_close` fail.
QString archiveProblem(zip_t* archive)
{
    return zipProblem(zip_error_code_zip(zip_get_error(archive)));
}

// What pugixml reports, in the user's words.
QString xmlProblem(const pugi::xml_parse_result& result)
{
    // Positional errors fill `what` and get the offset appended below. Out of memory and a missing
    // root element return at once, without a position.
    QString what;
    switch (result.status) {
    case pugi::status_out_of_memory:
        return QStringLiteral("nedostatok pamäte");
    case pugi::status_bad_pi:
        what = QStringLiteral("chybná inštrukcia spracovania");
        break;
    case pugi::status_bad_comment:
        what = QStringLiteral("chybný komentár");
        break;
    case pugi::status_bad_cdata:
        what = QStringLiteral("chybná sekcia CDATA");
        break;
    case pugi::status_bad_doctype:
        what = QStringLiteral("chybná deklarácia typu dokumentu");
        break;
    case pugi::status_bad_pcdata:
        what = QStringLiteral("chybný text");
        break;
    case pugi::status_bad_start_element:
    case pugi::status_unrecognized_tag:
        what = QStringLiteral("chybná počiatočná značka");
        break;
    case pugi::status_bad_attribute:
        what = QStringLiteral("chybný atribút");
        break;
    case pugi::status_bad_end_element:
        what = QStringLiteral("chybná koncová značka");
        break;
    case pugi::status_end_element_mismatch:
        what = QStringLiteral("koncová značka nezodpovedá počiatočnej");
        break;
    case pugi::status_no_document_element:
        return QStringLiteral("XML nemá koreňový prvok");
    default:
        what = QStringLiteral("chybný zápis XML");
        break;
    }
    // For example, a bad attribute at offset 120 yields "chybný atribút na pozícii 120".
    return QStringLiteral("%1 na pozícii %2").arg(what).arg(qint64(result.offset));
}

// How deep the elements of a parsed part nest, counted without recursion.
int nestingDepth(const pugi::xml_node& root)
{
    // `depth` is the level of the current node below `root` (first level 0), and `deepest` counts
    // levels. Trace for root > a > b: at a, `deepest` becomes 1; descending to b sets `depth` to 1
    // and `deepest` to 2. b has no child or sibling, so the walk climbs to a, then to `root`, and
    // returns 2.
    int depth = 0;
    int deepest = 0;
    for (pugi::xml_node n = root.first_child(); n;) {
        deepest = std::max(deepest, depth + 1);
        if (n.first_child()) {
            n = n.first_child();
            ++depth;
            continue;
        }
        // The climb stops at the first ancestor that has a next sibling. Reaching `root` ends the
        // walk, so its own siblings are never visited.
        while (n && !n.next_sibling()) {
            n = n.parent();
            --depth;
            if (n == root)
                return deepest;
        }
        n = n.next_sibling();
    }
    return deepest;
}

// Pictures and packed data gain nothing from another deflate.
bool storedAsIs(const QString& name)
{
    // Matching is by extension, regardless of case; every other part is deflated.
    static const QStringList packed{QStringLiteral(".png"), QStringLiteral(".jpg"), QStringLiteral(".jpeg"),
                                    QStringLiteral(".gif"), QStringLiteral(".zip"), QStringLiteral(".docx"),
                                    QStringLiteral(".xlsx")};
    for (const QString& ext : packed)
        if (name.endsWith(ext, Qt::CaseInsensitive))
            return true;
    return false;
}

// The cause of a failed file operation in the user's words (the system's own
// texts are English).
QString openProblem(const QString& path)
{
    // Called after opening has already failed; it guesses the cause from the state of the path.
    const QFileInfo info(path);
    if (!info.exists())
        return QStringLiteral("súbor neexistuje");
    if (info.isDir())
        return QStringLiteral("je to priečinok");
    return QStringLiteral("súbor nie je možné čítať");
}

QString saveProblem(const QString& path, QFileDevice::FileError error)
{
    const QFileInfo info(path);
    // A missing folder is tested first, as it fails any write. A `ResourceError` is reported as a
    // full disk.
    if (!info.absoluteDir().exists())
        return QStringLiteral("priečinok %1 neexistuje").arg(info.absolutePath());
    if (error == QFileDevice::ResourceError)
        return QStringLiteral("na disku nie je miesto");
    return QStringLiteral("súbor alebo jeho priečinok nie je možné zapisovať");
}

// Collects pugixml's output into one byte array.
struct ByteWriter : pugi::xml_writer {
    QByteArray out;
    void write(const void* data, size_t size) override { out.append(static_cast<const char*>(data), qsizetype(size)); }
};

} // namespace

// Defaulted here, where `Part` is a complete type, so the owning pointers to parts can be
// destroyed and moved.
DocxPackage::DocxPackage() = default;
DocxPackage::~DocxPackage() = default;
DocxPackage::DocxPackage(DocxPackage&&) noexcept = default;
DocxPackage& DocxPackage::operator=(DocxPackage&&) noexcept = default;

bool DocxPackage::load(const QString& path, OfficeError* error)
{
    QFile file;
    QString refusal;
    // A database file is refused with the text the file layer gives; any other failure is reported
    // as `OpenFailed` with a guessed cause.
    if (!pr::files::openInputFile(&file, path, &refusal)) {
        if (error)
            *error = pr::files::isDatabaseFile(path) ? OfficeError{OfficeError::Kind::Refused, path, {}, refusal}
                                                     : OfficeError{OfficeError::Kind::OpenFailed, path, {}, openProblem(path)};
        return false;
    }
    if (file.size() > kMaxFileBytes) {
        if (error)
            *error = {OfficeError::Kind::NotDocx, path, {},
                      QStringLiteral("súbor ") + pr::text::sizeLimitText(file.size(), kMaxFileBytes)};
        return false;
    }
    // The read is capped at one byte past the limit.
    const QByteArray bytes = file.read(kMaxFileBytes + 1);
    if (file.error() != QFileDevice::NoError) {
        if (error)
            *error = {OfficeError::Kind::OpenFailed, path, {}, QStringLiteral("súbor nie je možné čítať")};
        return false;
    }
    return loadBytes(bytes, path, error);
}

bool DocxPackage::loadBytes(const QByteArray& data, const QString& nameForErrors, OfficeError* error)
{
    // State is reset first, and `fail` clears it again, so a failed load leaves an empty package.
    // `path_` stays set so that later errors can name the source.
    path_ = nameForErrors;
    parts_.clear();
    index_.clear();
    auto fail = [&](const QString& detail) {
        if (error)
            *error = {OfficeError::Kind::NotDocx, nameForErrors, {}, detail};
        parts_.clear();
        index_.clear();
        return false;
    };

    ZipError zerr;
    // The buffer is not freed by libzip (the third argument is 0), so `data` must outlive the
    // archive; it does, since it belongs to the caller for the whole call.
    zip_source_t* source = zip_source_buffer_create(data.constData(), zip_uint64_t(data.size()), 0, &zerr.error);
    if (!source)
        return fail(zerr.text());
    zip_t* archive = zip_open_from_source(source, ZIP_RDONLY, &zerr.error);
    if (!archive) {
        // An archive that failed to open never took over the source, so the source is freed here.
        zip_source_free(source);
        return fail(zerr.text());
    }
    // The sizes the archive declares are checked before anything is
    // unpacked: buffers are sized from them, and a small file may claim
    // (or truly unpack to) more than the machine has.
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    // The entry count is limited before any entry is examined.
    if (count > kMaxParts) {
        zip_close(archive);
        return fail(QStringLiteral("archív má %1 položiek, najviac môže mať %2").arg(count).arg(kMaxParts));
    }
    std::vector<zip_uint64_t> entries;
    zip_uint64_t total = 0;
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t st;
        if (zip_stat_index(archive, zip_uint64_t(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME)
            || QByteArrayView(st.name).endsWith('/'))
            continue;   // a folder entry, or one without a name
        const QString name = QString::fromUtf8(st.name);
        // A packed size larger than the whole input cannot belong to a real entry.
        if (!(st.valid & ZIP_STAT_SIZE) || !(st.valid & ZIP_STAT_COMP_SIZE) || st.comp_size > zip_uint64_t(data.size())) {
            zip_close(archive);
            return fail(QStringLiteral("poškodená položka %1").arg(name));
        }
        // A size past the limits is named as the cause, also where no
        // packing could reach it.
        if (st.size > kMaxPartBytes) {
            zip_close(archive);
            return fail(QStringLiteral("položka %1 po rozbalení %2")
                            .arg(name, pr::text::sizeLimitText(qint64(st.size), qint64(kMaxPartBytes))));
        }
        // `total` sums only the entries that are kept, and is compared against the limit after
        // each addition.
        total += st.size;
        if (total > kMaxUnpackedBytes) {
            zip_close(archive);
            return fail(QStringLiteral("dokument má po rozbalení viac ako %1 MB")
                            .arg(pr::text::megabytesText(qint64(kMaxUnpackedBytes))));
        }
        // Rejects entries that claim more inflation than the ratio allows. With a ratio R, an
        // entry of N bytes needs at least N/R packed bytes (integer division); for N = 1000 and R
        // = 100, a packed size of 9 fails and 10 passes.
        if (st.size / kMaxInflateRatio > st.comp_size) {
            zip_close(archive);
            return fail(QStringLiteral("poškodená položka %1").arg(name));
        }
        entries.push_back(zip_uint64_t(i));
    }
    // The second pass reads only the entries the first pass kept, so folder entries and unnamed
    // entries are never opened.
    for (const zip_uint64_t i : entries) {
        zip_stat_t st;
        zip_stat_index(archive, i, 0, &st);
        const QString name = QString::fromUtf8(st.name);
        zip_file_t* f = zip_fopen_index(archive, i, 0);
        if (!f) {
            const QString reason = archiveProblem(archive);
            zip_close(archive);
            return fail(QStringLiteral("položka %1: %2").arg(name, reason));
        }
        QByteArray bytes;
        // The buffer is sized from the declared size, which the first pass has already bounded.
        bytes.resize(qsizetype(st.size));
        const zip_int64_t got = zip_fread(f, bytes.data(), st.size);
        // The checksum is compared only at the end of the data: one more read
        // reaches it, and finds data the entry should not have.
        char beyond = 0;
        const zip_int64_t more = got >= 0 ? zip_fread(f, &beyond, 1) : 0;
        zip_fclose(f);
        // A short read, a read error, or any extra byte (including a -1 from the final checksum
        // read) marks the entry as damaged.
        if (got < 0 || zip_uint64_t(got) != st.size || more != 0) {
            zip_close(archive);
            return fail(QStringLiteral("poškodená položka %1").arg(name));
        }
        // Two entries whose names differ only in case land in one part, and the later content
        // wins.
        setBytes(name, std::move(bytes));
    }
    zip_close(archive);   // frees the source too
    // Both required parts are looked up regardless of case.
    if (!contains(QStringLiteral("word/document.xml")) || !contains(QStringLiteral("[Content_Types].xml")))
        return fail(QStringLiteral("chýba hlavná časť dokumentu"));
    return true;
}

// Names are compared in lower case; -1 means the part is absent.
int DocxPackage::indexOf(const QString& part) const
{
    return index_.value(part.toLower(), -1);
}

bool DocxPackage::contains(const QString& part) const
{
    return indexOf(part) >= 0;
}

// Names come in insertion order (archive order after a load), each with its stored spelling.
QStringList DocxPackage::partNames() const
{
    QStringList names;
    names.reserve(qsizetype(parts_.size()));
    for (const auto& p : parts_)
        names << p->name;
    return names;
}

QByteArray DocxPackage::bytes(const QString& part) const
{
    const int i = indexOf(part);
    if (i < 0)
        return {};
    const Part& p = *parts_[std::size_t(i)];
    // A parsed part is serialised afresh on each call; an absent part yields an empty array.
    return p.xml ? serialise(*p.xml) : p.bytes;
}

void DocxPackage::setBytes(const QString& part, QByteArray data)
{
    const int i = indexOf(part);
    // New content discards the parsed tree, so the bytes are the truth again. The stored name
    // keeps its first spelling.
    if (i >= 0) {
        parts_[std::size_t(i)]->bytes = std::move(data);
        parts_[std::size_t(i)]->xml.reset();
        return;
    }
    auto p = std::make_unique<Part>();
    p->name = part;
    p->bytes = std::move(data);
    // Parts are only ever appended, or all cleared together, so the positions stored in `index_`
    // stay valid.
    index_.insert(part.toLower(), int(parts_.size()));
    parts_.push_back(std::move(p));
}

pugi::xml_document* DocxPackage::xml(const QString& part, OfficeError* error)
{
    const int i = indexOf(part);
    if (i < 0) {
        if (error)
            *error = {OfficeError::Kind::NotDocx, path_, {}, QStringLiteral("chýba časť %1").arg(part)};
        return nullptr;
    }
    Part& p = *parts_[std::size_t(i)];
    // Only a successful parse is cached. After a failure the bytes remain, and the next call
    // parses them again and fails again.
    if (!p.xml) {
        auto doc = std::make_unique<pugi::xml_document>();
        const pugi::xml_parse_result parsed = doc->load_buffer(p.bytes.constData(), std::size_t(p.bytes.size()),
                                                               kParseOptions, pugi::encoding_utf8);
        QString problem = parsed ? QString() : xmlProblem(parsed);
        // The engine walks parts recursively; real documents nest some tens of levels.
        if (problem.isEmpty() && nestingDepth(*doc) > kMaxXmlDepth)
            problem = QStringLiteral("prvky sú vnorené hlbšie ako %1 úrovní").arg(kMaxXmlDepth);
        if (!problem.isEmpty()) {
            if (error)
                *error = {OfficeError::Kind::BadXml, path_, {}, part + QStringLiteral(": ") + problem};
            return nullptr;
        }
        p.xml = std::move(doc);
        // The tree now stands for the part; a later `setBytes` restores raw bytes and drops the
        // tree.
        p.bytes.clear();
    }
    return p.xml.get();
}

pugi::xml_document* DocxPackage::createXml(const QString& part)
{
    // `setBytes` with empty data makes sure the part exists and drops any old tree. The new tree
    // then gets a declaration with the encoding and standalone flag, which `serialise` keeps.
    setBytes(part, {});
    Part& p = *parts_[std::size_t(indexOf(part))];
    p.xml = std::make_unique<pugi::xml_document>();
    pugi::xml_node decl = p.xml->append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    decl.append_attribute("encoding") = "UTF-8";
    decl.append_attribute("standalone") = "yes";
    return p.xml.get();
}

QByteArray DocxPackage::serialise(const pugi::xml_document& doc)
{
    ByteWriter writer;
    // Raw format adds no indentation or line breaks between elements.
    unsigned flags = pugi::format_raw;
    bool hasDeclaration = false;
    // Only top-level nodes are checked for a declaration.
    for (pugi::xml_node n = doc.first_child(); n; n = n.next_sibling())
        if (n.type() == pugi::node_declaration)
            hasDeclaration = true;
    // pugixml would write a bare declaration of its own; the package wants
    // the encoding and standalone flag.
    if (!hasDeclaration) {
        writer.out = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n";
        flags |= pugi::format_no_declaration;
    }
    doc.save(writer, "", flags, pugi::encoding_utf8);
    return writer.out;
}

QByteArray DocxPackage::toZip(OfficeError* error) const
{
    auto fail = [&](const QString& detail) {
        if (error)
            *error = {OfficeError::Kind::SaveFailed, path_, {}, detail};
        return QByteArray();
    };
    // The data must outlive zip_close, which is when libzip reads it.
    std::vector<QByteArray> data;
    data.reserve(parts_.size());
    for (const auto& p : parts_)
        data.push_back(p->xml ? serialise(*p->xml) : p->bytes);

    ZipError zerr;
    // The target starts empty. `zip_source_keep` adds a reference, so the target survives
    // `zip_close` and the finished archive can be read back out of it.
    zip_source_t* target = zip_source_buffer_create(nullptr, 0, 0, &zerr.error);
    if (!target)
        return fail(zerr.text());
    zip_source_keep(target);
    zip_t* archive = zip_open_from_source(target, ZIP_TRUNCATE, &zerr.error);
    if (!archive) {
        zip_source_free(target);
        return fail(zerr.text());
    }
    for (std::size_t i = 0; i < parts_.size(); ++i) {
        const QByteArray& bytes = data[i];
        // `zip_source_buffer` does not copy the bytes, so it points into `data`.
        zip_source_t* s = zip_source_buffer(archive, bytes.constData(), zip_uint64_t(bytes.size()), 0);
        const QByteArray name = parts_[i]->name.toUtf8();
        const zip_int64_t at = s ? zip_file_add(archive, name.constData(), s, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE) : -1;
        if (at < 0) {
            // A source the archive did not accept is still ours to free.
            if (s)
                zip_source_free(s);
            const QString reason = archiveProblem(archive);
            // `zip_discard` drops the archive without writing it; freeing `target` then releases
            // the reference kept above.
            zip_discard(archive);
            zip_source_free(target);
            return fail(reason);
        }
        // Each part is stored or deflated according to `storedAsIs`.
        zip_set_file_compression(archive, zip_uint64_t(at), storedAsIs(parts_[i]->name) ? ZIP_CM_STORE : ZIP_CM_DEFLATE,
                                 0);
    }
    // `zip_close` is the point where the archive is written into `target`. If it fails, the
    // archive stays open and is discarded.
    if (zip_close(archive) != 0) {
        const QString reason = archiveProblem(archive);
        zip_discard(archive);
        zip_source_free(target);
        return fail(reason);
    }
    QByteArray out;
    // Seeking to the end gives the archive's size; the whole archive is then read back in one
    // call.
    if (zip_source_open(target) == 0) {
        zip_source_seek(target, 0, SEEK_END);
        const zip_int64_t size = zip_source_tell(target);
        zip_source_seek(target, 0, SEEK_SET);
        if (size > 0) {
            out.resize(qsizetype(size));
            const zip_int64_t got = zip_source_read(target, out.data(), zip_uint64_t(size));
            // A short read leaves `out` empty, which is reported below as empty output.
            if (got != size)
                out.clear();
        }
        zip_source_close(target);
    }
    zip_source_free(target);
    if (out.isEmpty())
        return fail(QStringLiteral("prázdny výstup"));
    return out;
}

bool DocxPackage::saveAs(const QString& path, OfficeError* error) const
{
    // The refusal check runs before any archive is built.
    if (const QString refusal = pr::files::outputRefusal(path); !refusal.isEmpty()) {
        if (error)
            *error = {OfficeError::Kind::Refused, path, {}, refusal};
        return false;
    }
    const QByteArray zip = toZip(error);
    if (zip.isEmpty())
        return false;
    QSaveFile file(path);
    // Never write straight into the target: the old file stays until the rename.
    file.setDirectWriteFallback(false);
    // A short write shows only at the flush; commit() would not tell it.
    if (!file.open(QIODevice::WriteOnly) || file.write(zip) != zip.size() || !file.flush() || !file.commit()) {
        if (error)
            *error = {OfficeError::Kind::SaveFailed, path, {}, saveProblem(path, file.error())};
        return false;
    }
    return true;
}

QString DocxPackage::freeName(const QString& stem, const QString& extension) const
{
    // For example, stem "word/media/image" with extension ".png" tries image1.png, image2.png and
    // so on, and returns the first name that no part has, compared regardless of case.
    for (int n = 1;; ++n) {
        const QString name = stem + QString::number(n) + extension;
        if (!contains(name))
            return name;
    }
}

} // namespace pr::office
