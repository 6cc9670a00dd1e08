#pragma once
// Compact row storage of a cached select: every cell lives in one byte arena
// (a type tag followed by its payload), addressed by one 32-bit offset per
// cell. A QVariant per cell would cost several times the data itself.

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <cstdint>
#include <string_view>
#include <vector>

namespace pr::sql {

class RowCache {
public:
    enum class CellType : std::uint8_t { Null = 0, Integer = 1, Real = 2, Text = 3, Blob = 4 };

    struct Cell {
        CellType type = CellType::Null;
        std::string_view bytes;   // raw payload (UTF-8 for text)
        qint64 integer() const;
        double real() const;
    };

    void reset(int columnCount);
    int columnCount() const { return columns_; }
    int rowCount() const { return rows_; }

    // Filling: one call per cell, row by row.
    void addNull();
    void addInteger(qint64 value);
    void addReal(double value);
    void addText(std::string_view utf8);
    void addBlob(std::string_view bytes);
    // Ends the current row; returns false when the arena would pass 4 GiB.
    bool endRow();

    Cell cell(int row, int column) const;
    QVariant variant(int row, int column) const;

    std::size_t memoryBytes() const;
    void shrink();

private:
    void startCell(CellType type);

    int columns_ = 0;
    int rows_ = 0;
    std::vector<char> arena_;
    std::vector<std::uint32_t> offsets_;   // start of every cell, plus the arena's end after each row
};

} // namespace pr::sql
