#pragma once
// Single-byte Windows code pages for RTF `\'xx` escapes: one 256-entry table
// a code page, built once, so decoding a byte is an array look-up.

#include <array>

namespace pr::richtext {

using ByteTable = std::array<char16_t, 256>;

// The table of Windows code page `codePage` (1250, 1252, 1251, ...). Bytes a
// page leaves undefined read as U+FFFD; an unknown page falls back to 1252.
const ByteTable& codePageTable(int codePage);

// The code page a font table's \fcharset stands for; 0 when the charset
// names no single-byte page (the document's \ansicpg applies then).
int codePageOfCharset(int charset);

} // namespace pr::richtext
