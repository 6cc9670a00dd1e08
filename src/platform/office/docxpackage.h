#pragma once
// A .docx file in memory: the zip package's parts in their order, each kept
// as bytes until an operation asks for its XML. Writing serialises the parsed
// parts again, zips everything in memory and puts the file in place through
// a temporary file in the same folder, so a failed save leaves no half file
// and an existing document stays as it was.
//
// Part names are those of the package without a leading slash
// ("word/document.xml"); they are compared ignoring case, as the package
// format says.

#include "platform/office/officeerror.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace pugi { class xml_document; }

namespace pr::office {

class DocxPackage {
public:
    DocxPackage();
    ~DocxPackage();
    DocxPackage(DocxPackage&&) noexcept;
    DocxPackage& operator=(DocxPackage&&) noexcept;

    // Limits far above any real document and far below the machine's
    // memory: a package beyond them is refused before it is unpacked.
    static constexpr qint64 kMaxFileBytes = 256 * 1024 * 1024;
    static constexpr quint64 kMaxPartBytes = 128 * 1024 * 1024;
    static constexpr quint64 kMaxUnpackedBytes = 256 * 1024 * 1024;
    static constexpr qint64 kMaxParts = 10000;
    // Deflate cannot pack more tightly than about 1:1032; a size declared
    // beyond that is a lie.
    static constexpr quint64 kMaxInflateRatio = 1100;
    // Elements of a part nested deeper than this are refused when parsed.
    static constexpr int kMaxXmlDepth = 256;

    // Reads every part; false (error set, its cause in Slovak) when the file
    // cannot be read, is no zip package with word/document.xml, or declares
    // more than the limits.
    bool load(const QString& path, OfficeError* error);
    bool loadBytes(const QByteArray& zip, const QString& nameForErrors, OfficeError* error);

    const QString& path() const { return path_; }
    bool contains(const QString& part) const;
    QStringList partNames() const;

    // The part's bytes as they stand (a parsed part serialised first).
    QByteArray bytes(const QString& part) const;
    // Adds the part at the end, or replaces it keeping its place.
    void setBytes(const QString& part, QByteArray data);

    // The part parsed; null (error set) when it is missing or does not
    // parse. The package keeps it and writes it back when saving.
    pugi::xml_document* xml(const QString& part, OfficeError* error);
    // A new empty XML part (replacing one of that name).
    pugi::xml_document* createXml(const QString& part);

    // The package as zip bytes.
    QByteArray toZip(OfficeError* error) const;
    // Writes the package to `path` through a temporary file of that folder.
    bool saveAs(const QString& path, OfficeError* error) const;

    // A part name not yet used, made from `stem` and `extension`
    // ("word/media/image" + ".png" -> "word/media/image3.png").
    QString freeName(const QString& stem, const QString& extension) const;

    // Serialises an XML document as a package part (declaration, no indent).
    static QByteArray serialise(const pugi::xml_document& doc);

private:
    struct Part;
    int indexOf(const QString& part) const;

    QString path_;
    std::vector<std::unique_ptr<Part>> parts_;
    QHash<QString, int> index_;   // lower-case name -> position
};

} // namespace pr::office
