/*
 * Wraps a shapelib DBF handle. create validates the fields, asks the file gate, removes any old
 * file and builds a code page 1250 table with upper-case field names. open checks the header
 * against the file size before shapelib sees it, then reads the field list back. Writing is append
 * followed by put on the current record, through writeRaw. Reading goes through text and amount by
 * record and field index. close releases the handle, and the destructor calls it too.
 */
#include "platform/dbf/dbftable.h"

#include "platform/files/filegate.h"

#include "platform/text/cp1250.h"
#include "platform/text/money.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <shapefil.h>

namespace pr::dbf {

namespace {

// Language driver 200 (0xC8): Windows code page 1250, Central European.
const char* const kCodePage1250 = "LDID/200";

DBFHandle h(void* handle)
{
    // The handle is kept as void* so the header needs no shapelib types; every use casts back
    // here.
    return static_cast<DBFHandle>(handle);
}

void setError(QString* error, const QString& text)
{
    if (error)
        *error = text;
}

bool validField(const FieldDef& f)
{
    // Names must be 1 to 10 characters, made only of ASCII letters, digits and underscores;
    // lengths must be 1 to 254 bytes.
    if (f.name.isEmpty() || f.name.size() > 10 || f.length < 1 || f.length > 254)
        return false;
    for (const QChar c : f.name)
        if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != QLatin1Char('_'))
            return false;
    if (f.type == 'C')
        return f.decimals == 0;
    // Leaves room for the point and one digit: length 8 allows decimals 0 to 6. No type other than
    // C or N is accepted.
    if (f.type == 'N')
        return f.decimals >= 0 && f.decimals < f.length - 1;
    return false;
}

// The header's record count and lengths must agree with the file's length
// (an end-of-file byte may follow the records): a cut file, or one whose
// header claims billions of records, is refused before anything is read.
bool headerAgreesWithFile(const QString& path, QString* error)
{
    QFile file;
    if (!pr::files::openInputFile(&file, path, nullptr))
        return true;   // the reader says that it cannot be opened
    const qint64 size = file.size();
    const QByteArray head = file.read(32);
    const auto refuse = [&](const QString& why) {
        setError(error, QStringLiteral("Súbor %1 nie je platná tabuľka DBF: %2.").arg(path, why));
        return false;
    };
    if (head.size() < 32)
        return refuse(QStringLiteral("je kratší ako jej hlavička"));
    // Record count sits at byte 4, header length at byte 8 and record length at byte 10, all
    // little-endian.
    const quint32 records = qFromLittleEndian<quint32>(head.constData() + 4);
    const quint16 headerLength = qFromLittleEndian<quint16>(head.constData() + 8);
    const quint16 recordLength = qFromLittleEndian<quint16>(head.constData() + 10);
    // A header is 32 bytes plus at least its terminator byte, hence the minimum of 33.
    if (headerLength < 33 || recordLength < 1)
        return refuse(QStringLiteral("hlavička je poškodená"));
    // Computed in 64 bits, so a huge record count cannot overflow. Header 97 with 10 records of 50
    // bytes expects 597 bytes, or 598 with the end-of-file byte.
    const qint64 expected = qint64(headerLength) + qint64(records) * recordLength;
    if (size != expected && size != expected + 1)
        return refuse(QStringLiteral("podľa hlavičky má %1 záznamov po %2 bajtov a mať %3 bajtov, má však %4 bajtov")
                          .arg(records)
                          .arg(recordLength)
                          .arg(expected)
                          .arg(size));
    return true;
}

} // namespace

DbfTable::DbfTable(void* handle, QList<FieldDef> fields, bool writable)
    : handle_(handle), fields_(std::move(fields)), writable_(writable)
{
}

DbfTable::~DbfTable()
{
    close();
}

std::unique_ptr<DbfTable> DbfTable::create(const QString& path, const QList<FieldDef>& fields, QString* error,
                                           const QDate& modified)
{
    // Every field is checked before the disk is touched, so an invalid list leaves any previous
    // file in place.
    for (const FieldDef& f : fields) {
        if (!validField(f)) {
            setError(error, QStringLiteral("Neplatná položka tabuľky %1: %2").arg(path, f.name));
            return nullptr;
        }
    }
    if (const QString refusal = pr::files::outputRefusal(path); !refusal.isEmpty()) {
        setError(error, refusal);
        return nullptr;
    }
    // The writer keeps records of an existing file; each report starts empty.
    if (QFileInfo::exists(path) && !QFile::remove(path)) {
        setError(error, QStringLiteral("Súbor %1 sa nedá prepísať.").arg(path));
        return nullptr;
    }
    DBFHandle handle = DBFCreateEx(QFile::encodeName(path).constData(), kCodePage1250);
    if (!handle) {
        setError(error, QStringLiteral("Súbor %1 sa nedá vytvoriť.").arg(path));
        return nullptr;
    }
    for (const FieldDef& f : fields) {
        // Names are upper-cased and converted to Latin-1; validField has already limited them to
        // ASCII.
        if (DBFAddNativeFieldType(handle, f.name.toUpper().toLatin1().constData(), f.type, f.length, f.decimals)
            < 0) {
            // A failed field would leave a half-built file, so it is closed and removed.
            DBFClose(handle);
            QFile::remove(path);
            setError(error, QStringLiteral("Položku %1 sa nepodarilo pridať do %2.").arg(f.name, path));
            return nullptr;
        }
    }
    const QDate date = modified.isValid() ? modified : QDate::currentDate();
    // The header stores the year as an offset from 1900, so 2024 is written as 124.
    DBFSetLastModifiedDate(handle, date.year() - 1900, date.month(), date.day());
    // The kept list carries the same upper-case names as the file, matching what open would read
    // back.
    QList<FieldDef> upper = fields;
    for (FieldDef& f : upper)
        f.name = f.name.toUpper();
    return std::unique_ptr<DbfTable>(new DbfTable(handle, upper, true));
}

std::unique_ptr<DbfTable> DbfTable::open(const QString& path, QString* error)
{
    if (const QString refusal = pr::files::inputRefusal(path); !refusal.isEmpty()) {
        setError(error, refusal);
        return nullptr;
    }
    if (!headerAgreesWithFile(path, error))
        return nullptr;
    DBFHandle handle = DBFOpen(QFile::encodeName(path).constData(), "rb");
    if (!handle) {
        setError(error, QStringLiteral("Súbor %1 sa nedá otvoriť.").arg(path));
        return nullptr;
    }
    QList<FieldDef> fields;
    const int count = DBFGetFieldCount(handle);
    for (int i = 0; i < count; ++i) {
        // Zero-filled with room for the terminator, so the name is always terminated.
        char name[XBASE_FLDNAME_LEN_READ + 1] = {};
        int width = 0;
        int decimals = 0;
        DBFGetFieldInfo(handle, i, name, &width, &decimals);
        fields << FieldDef{QString::fromLatin1(name), DBFGetNativeFieldType(handle, i), width, decimals};
    }
    // Tables opened here are read-only, so append and put return false.
    return std::unique_ptr<DbfTable>(new DbfTable(handle, fields, false));
}

int DbfTable::fieldIndex(const QString& name) const
{
    for (qsizetype i = 0; i < fields_.size(); ++i)
        if (fields_.at(i).name.compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

int DbfTable::recordCount() const
{
    return handle_ ? DBFGetRecordCount(h(handle_)) : 0;
}

int DbfTable::recordLength() const
{
    return handle_ ? h(handle_)->nRecordLength : 0;
}

bool DbfTable::append()
{
    if (!handle_ || !writable_ || fields_.isEmpty())
        return false;
    // The new record's index equals the old count: with 3 records the new one is record 3.
    const int record = recordCount();
    // Writing a blank first field makes the writer add the record.
    const QByteArray blank(fields_.first().length, ' ');
    if (!DBFWriteAttributeDirectly(h(handle_), record, 0, const_cast<char*>(blank.constData())))
        return false;
    current_ = record;
    return true;
}

bool DbfTable::writeRaw(int field, const QByteArray& bytes)
{
    // current_ is -1 until append succeeds, so any write before the first append fails.
    if (!handle_ || !writable_ || current_ < 0 || field < 0 || field >= fields_.size())
        return false;
    // The bytes go in as given; the put overloads pad or format them to the field's length first.
    return DBFWriteAttributeDirectly(h(handle_), current_, field, const_cast<char*>(bytes.constData())) != 0;
}

bool DbfTable::put(const QString& field, const QString& text)
{
    return put(fieldIndex(field), text);
}

bool DbfTable::put(const QString& field, const pr::text::Money& amount)
{
    return put(fieldIndex(field), amount);
}

bool DbfTable::put(int field, const QString& text)
{
    if (field < 0 || field >= fields_.size() || fields_.at(field).type != 'C')
        return false;
    const int length = fields_.at(field).length;
    // The text is cut by bytes after conversion. For example, "Obec" in a 6-byte field becomes
    // "Obec" plus two blanks.
    QByteArray bytes = pr::text::toCp1250(text).left(length);
    bytes.append(QByteArray(length - bytes.size(), ' '));
    return writeRaw(field, bytes);
}

bool DbfTable::put(int field, const pr::text::Money& amount)
{
    if (field < 0 || field >= fields_.size() || fields_.at(field).type != 'N')
        return false;
    const FieldDef& f = fields_.at(field);
    const QString text = amount.str(f.length, f.decimals);
    // Text holding an asterisk is refused and nothing is written.
    if (text.contains(QLatin1Char('*')))
        return false;
    return writeRaw(field, text.toLatin1());
}

QString DbfTable::text(int record, int field) const
{
    if (!handle_ || field < 0 || field >= fields_.size() || record < 0 || record >= recordCount())
        return {};
    // The whole raw record is read, and the field is cut out using shapelib's offset and size
    // tables.
    const char* tuple = DBFReadTuple(h(handle_), record);
    if (!tuple)
        return {};
    const DBFInfo* info = h(handle_);
    const QString raw = pr::text::fromCp1250(
        QByteArrayView(tuple + info->panFieldOffset[field], info->panFieldSize[field]));
    // Number fields lose blanks on both sides. Text fields keep their leading blanks and lose only
    // trailing ones.
    if (fields_.at(field).type == 'N')
        return raw.trimmed();
    qsizetype end = raw.size();
    while (end > 0 && raw.at(end - 1) == QLatin1Char(' '))
        --end;
    return raw.left(end);
}

std::optional<pr::text::Money> DbfTable::amount(int record, int field) const
{
    if (field < 0 || field >= fields_.size() || fields_.at(field).type != 'N')
        return std::nullopt;
    // A record out of range reaches fromDecimalText as empty text, because text returns empty.
    return pr::text::Money::fromDecimalText(text(record, field));
}

bool DbfTable::close()
{
    // A second close finds no handle and returns true.
    if (!handle_)
        return true;
    DBFClose(h(handle_));
    handle_ = nullptr;
    current_ = -1;
    return true;
}

} // namespace pr::dbf
