/*
 * Stores a select's result in one byte arena: each add call appends a one-byte type tag and the
 * raw payload, and records where the cell starts. endRow only counts rows, so after reset the
 * cells must be added column by column, in full rows. cell() finds a cell at index row × columns +
 * column, and the cell ends where the next one starts or at the arena's end. variant() turns that
 * cell into a QVariant.
 */
#include "platform/sql/rowcache.h"

#include <cstring>
#include <limits>

namespace pr::sql {

qint64 RowCache::Cell::integer() const
{
    qint64 v = 0;
    // A payload of any other size, such as a cell of another type, reads as 0.
    if (bytes.size() == sizeof v)
        std::memcpy(&v, bytes.data(), sizeof v);
    return v;
}

double RowCache::Cell::real() const
{
    double v = 0;
    if (bytes.size() == sizeof v)
        std::memcpy(&v, bytes.data(), sizeof v);
    return v;
}

void RowCache::reset(int columnCount)
{
    columns_ = columnCount;
    rows_ = 0;
    arena_.clear();
    offsets_.clear();
}

void RowCache::startCell(CellType type)
{
    // The offset is taken before the tag is written, so the payload starts one byte after it.
    offsets_.push_back(static_cast<std::uint32_t>(arena_.size()));
    arena_.push_back(static_cast<char>(type));
}

void RowCache::addNull()
{
    startCell(CellType::Null);
}

void RowCache::addInteger(qint64 value)
{
    startCell(CellType::Integer);
    const char* p = reinterpret_cast<const char*>(&value);
    arena_.insert(arena_.end(), p, p + sizeof value);
}

void RowCache::addReal(double value)
{
    startCell(CellType::Real);
    const char* p = reinterpret_cast<const char*>(&value);
    arena_.insert(arena_.end(), p, p + sizeof value);
}

void RowCache::addText(std::string_view utf8)
{
    startCell(CellType::Text);
    arena_.insert(arena_.end(), utf8.begin(), utf8.end());
}

void RowCache::addBlob(std::string_view bytes)
{
    startCell(CellType::Blob);
    arena_.insert(arena_.end(), bytes.begin(), bytes.end());
}

bool RowCache::endRow()
{
    // Checked after the row's cells are already written: once the arena reaches 2^32−1 bytes, the
    // 32-bit offsets can no longer address a further cell.
    if (arena_.size() >= std::numeric_limits<std::uint32_t>::max())
        return false;
    ++rows_;
    return true;
}

RowCache::Cell RowCache::cell(int row, int column) const
{
    Cell c;
    // A position out of range gives a Null cell with no bytes.
    if (row < 0 || row >= rows_ || column < 0 || column >= columns_)
        return c;
    const std::size_t index = static_cast<std::size_t>(row) * columns_ + column;
    const std::size_t start = offsets_[index];
    // Example: with 3 columns, cell (1,2) has index 5, and its bytes run from offsets_[5]+1 up to
    // offsets_[6], or up to the arena's end when it is the last cell.
    const std::size_t end = index + 1 < offsets_.size() ? offsets_[index + 1] : arena_.size();
    c.type = static_cast<CellType>(arena_[start]);
    c.bytes = std::string_view(arena_.data() + start + 1, end - start - 1);
    return c;
}

QVariant RowCache::variant(int row, int column) const
{
    const Cell c = cell(row, column);
    switch (c.type) {
    case CellType::Null:
        return {};
    case CellType::Integer:
        return QVariant(c.integer());
    case CellType::Real:
        return QVariant(c.real());
    case CellType::Text:
        return QVariant(QString::fromUtf8(c.bytes.data(), static_cast<qsizetype>(c.bytes.size())));
    case CellType::Blob:
        return QVariant(QByteArray(c.bytes.data(), static_cast<qsizetype>(c.bytes.size())));
    }
    return {};
}

std::size_t RowCache::memoryBytes() const
{
    // Counts reserved capacity, not used size, so the figure drops after shrink().
    return arena_.capacity() + offsets_.capacity() * sizeof(std::uint32_t);
}

void RowCache::shrink()
{
    arena_.shrink_to_fit();
    offsets_.shrink_to_fit();
}

} // namespace pr::sql
