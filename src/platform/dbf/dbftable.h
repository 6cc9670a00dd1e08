#pragma once
// DBF tables of the report scratch files: created from a field list, filled
// record by record, read back by the report engine. Texts are stored in
// code page 1250 and the header's language driver byte says so, so the old
// xBase tools and the report templates read the Slovak letters right.

#include <QDate>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace pr::text { class Money; }

namespace pr::dbf {

// One field: name (at most 10 characters), type letter "C" text, "N"
// number, length and decimals.
struct FieldDef {
    QString name;
    char type = 'C';
    int length = 10;
    int decimals = 0;

    friend bool operator==(const FieldDef&, const FieldDef&) = default;
};

class DbfTable {
public:
    ~DbfTable();
    DbfTable(const DbfTable&) = delete;
    DbfTable& operator=(const DbfTable&) = delete;

    // Creates the file anew (a previous one is replaced) with the fields in
    // order; `modified` goes into the header (today when null). nullptr with
    // a Slovak *error when the file cannot be written or a field is invalid.
    static std::unique_ptr<DbfTable> create(const QString& path, const QList<FieldDef>& fields,
                                            QString* error = nullptr, const QDate& modified = QDate());
    // Opens an existing table for reading.
    static std::unique_ptr<DbfTable> open(const QString& path, QString* error = nullptr);

    bool isOpen() const { return handle_ != nullptr; }
    const QList<FieldDef>& fields() const { return fields_; }
    // Index of a field by name, ignoring case; -1 when there is none.
    int fieldIndex(const QString& name) const;
    int recordCount() const;
    // Bytes of one record, its deletion mark included.
    int recordLength() const;

    // A new empty record at the end becomes the current one.
    bool append();
    // Puts a value into a field of the current record: texts are cut to the
    // field's length, numbers written with the field's decimals, right
    // aligned. False for an unknown field or a value that does not fit.
    bool put(const QString& field, const QString& text);
    bool put(const QString& field, const pr::text::Money& amount);
    bool put(int field, const QString& text);
    bool put(int field, const pr::text::Money& amount);

    // A field of a record (from 0) as text: a text field without its
    // trailing blanks, a number field without its padding.
    QString text(int record, int field) const;
    // A number field as an amount; nullopt when blank or not a number field.
    std::optional<pr::text::Money> amount(int record, int field) const;

    // Writes the header and closes; false when the file could not be completed.
    bool close();

private:
    DbfTable(void* handle, QList<FieldDef> fields, bool writable);
    bool writeRaw(int field, const QByteArray& bytes);

    void* handle_ = nullptr;
    QList<FieldDef> fields_;
    bool writable_ = false;
    int current_ = -1;
};

} // namespace pr::dbf
