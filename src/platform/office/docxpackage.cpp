#include "platform/office/docxpackage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <pugixml.hpp>
#include <zip.h>

#include <sstream>

namespace pr::office {

struct DocxPackage::Part {
    QString name;
    QByteArray bytes;
    std::unique_ptr<pugi::xml_document> xml;   // once parsed, it is the truth
};

namespace {

// Whitespace between elements is dropped; a text node of blanks alone
// (" " in a run) stays.
constexpr unsigned kParseOptions = pugi::parse_default | pugi::parse_declaration | pugi::parse_ws_pcdata_single;

struct ZipError {
    zip_error_t error;
    ZipError() { zip_error_init(&error); }
    ~ZipError() { zip_error_fini(&error); }
    QString text() { return QString::fromUtf8(zip_error_strerror(&error)); }
};

// Pictures and packed data gain nothing from another deflate.
bool storedAsIs(const QString& name)
{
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
    if (!info.absoluteDir().exists())
        return QStringLiteral("priečinok %1 neexistuje").arg(info.absolutePath());
    if (error == QFileDevice::ResourceError)
        return QStringLiteral("na disku nie je miesto");
    return QStringLiteral("súbor alebo jeho priečinok nie je možné zapisovať");
}

struct ByteWriter : pugi::xml_writer {
    QByteArray out;
    void write(const void* data, size_t size) override { out.append(static_cast<const char*>(data), qsizetype(size)); }
};

} // namespace

DocxPackage::DocxPackage() = default;
DocxPackage::~DocxPackage() = default;
DocxPackage::DocxPackage(DocxPackage&&) noexcept = default;
DocxPackage& DocxPackage::operator=(DocxPackage&&) noexcept = default;

bool DocxPackage::load(const QString& path, OfficeError* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = {OfficeError::Kind::OpenFailed, path, {}, openProblem(path)};
        return false;
    }
    return loadBytes(file.readAll(), path, error);
}

bool DocxPackage::loadBytes(const QByteArray& data, const QString& nameForErrors, OfficeError* error)
{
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
    zip_source_t* source = zip_source_buffer_create(data.constData(), zip_uint64_t(data.size()), 0, &zerr.error);
    if (!source)
        return fail(zerr.text());
    zip_t* archive = zip_open_from_source(source, ZIP_RDONLY, &zerr.error);
    if (!archive) {
        zip_source_free(source);
        return fail(zerr.text());
    }
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t st;
        if (zip_stat_index(archive, zip_uint64_t(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME))
            continue;
        const QString name = QString::fromUtf8(st.name);
        if (name.endsWith(u'/'))
            continue;   // a folder entry
        zip_file_t* f = zip_fopen_index(archive, zip_uint64_t(i), 0);
        if (!f) {
            const QString reason = QString::fromUtf8(zip_strerror(archive));
            zip_close(archive);
            return fail(reason);
        }
        QByteArray bytes;
        bytes.resize(qsizetype(st.size));
        const zip_int64_t got = zip_fread(f, bytes.data(), st.size);
        zip_fclose(f);
        if (got < 0 || zip_uint64_t(got) != st.size) {
            zip_close(archive);
            return fail(QStringLiteral("poškodená položka %1").arg(name));
        }
        setBytes(name, std::move(bytes));
    }
    zip_close(archive);   // frees the source too
    if (!contains(QStringLiteral("word/document.xml")) || !contains(QStringLiteral("[Content_Types].xml")))
        return fail(QStringLiteral("chýba hlavná časť dokumentu"));
    return true;
}

int DocxPackage::indexOf(const QString& part) const
{
    return index_.value(part.toLower(), -1);
}

bool DocxPackage::contains(const QString& part) const
{
    return indexOf(part) >= 0;
}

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
    return p.xml ? serialise(*p.xml) : p.bytes;
}

void DocxPackage::setBytes(const QString& part, QByteArray data)
{
    const int i = indexOf(part);
    if (i >= 0) {
        parts_[std::size_t(i)]->bytes = std::move(data);
        parts_[std::size_t(i)]->xml.reset();
        return;
    }
    auto p = std::make_unique<Part>();
    p->name = part;
    p->bytes = std::move(data);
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
    if (!p.xml) {
        auto doc = std::make_unique<pugi::xml_document>();
        const pugi::xml_parse_result parsed = doc->load_buffer(p.bytes.constData(), std::size_t(p.bytes.size()),
                                                               kParseOptions, pugi::encoding_utf8);
        if (!parsed) {
            if (error)
                *error = {OfficeError::Kind::BadXml, path_, {},
                          part + QStringLiteral(": ") + QString::fromUtf8(parsed.description())};
            return nullptr;
        }
        p.xml = std::move(doc);
        p.bytes.clear();
    }
    return p.xml.get();
}

pugi::xml_document* DocxPackage::createXml(const QString& part)
{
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
    unsigned flags = pugi::format_raw;
    bool hasDeclaration = false;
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
        zip_source_t* s = zip_source_buffer(archive, bytes.constData(), zip_uint64_t(bytes.size()), 0);
        const QByteArray name = parts_[i]->name.toUtf8();
        const zip_int64_t at = s ? zip_file_add(archive, name.constData(), s, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE) : -1;
        if (at < 0) {
            if (s)
                zip_source_free(s);
            const QString reason = QString::fromUtf8(zip_strerror(archive));
            zip_discard(archive);
            zip_source_free(target);
            return fail(reason);
        }
        zip_set_file_compression(archive, zip_uint64_t(at), storedAsIs(parts_[i]->name) ? ZIP_CM_STORE : ZIP_CM_DEFLATE,
                                 0);
    }
    if (zip_close(archive) != 0) {
        const QString reason = QString::fromUtf8(zip_strerror(archive));
        zip_discard(archive);
        zip_source_free(target);
        return fail(reason);
    }
    QByteArray out;
    if (zip_source_open(target) == 0) {
        zip_source_seek(target, 0, SEEK_END);
        const zip_int64_t size = zip_source_tell(target);
        zip_source_seek(target, 0, SEEK_SET);
        if (size > 0) {
            out.resize(qsizetype(size));
            const zip_int64_t got = zip_source_read(target, out.data(), zip_uint64_t(size));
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
    const QByteArray zip = toZip(error);
    if (zip.isEmpty())
        return false;
    QSaveFile file(path);
    // Never write straight into the target: the old file stays until the rename.
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly) || file.write(zip) != zip.size() || !file.commit()) {
        if (error)
            *error = {OfficeError::Kind::SaveFailed, path, {}, saveProblem(path, file.error())};
        return false;
    }
    return true;
}

QString DocxPackage::freeName(const QString& stem, const QString& extension) const
{
    for (int n = 1;; ++n) {
        const QString name = stem + QString::number(n) + extension;
        if (!contains(name))
            return name;
    }
}

} // namespace pr::office
