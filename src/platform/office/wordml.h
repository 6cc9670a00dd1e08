#pragma once
// Small helpers over the WordprocessingML of a package part, as pugixml sees
// it: elements by their prefixed names ("w:p"), children put where the
// schema orders them, the text of a paragraph, emptied copies of table rows.
// The prefixes are the ones every word processor writes (w, r, wp, a, v, o).

#include <QString>

#include <initializer_list>

#include <pugixml.hpp>

namespace pr::office::wml {

inline constexpr const char* kMainNs = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";
inline constexpr const char* kRelNs = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

bool is(const pugi::xml_node& node, const char* name);
pugi::xml_node firstChild(const pugi::xml_node& parent, const char* name);
pugi::xml_node nextSibling(const pugi::xml_node& node, const char* name);
// The previous or next sibling that is an element (text and comments skipped).
pugi::xml_node previousElement(const pugi::xml_node& node);
pugi::xml_node nextElement(const pugi::xml_node& node);
// The node itself or its nearest ancestor of that name; null when none.
pugi::xml_node selfOrAncestor(const pugi::xml_node& node, const char* name);

// The child `name` of `parent`, made at its place in the schema's `order`
// when missing (names not in the list count as coming after it).
pugi::xml_node childInOrder(pugi::xml_node parent, const char* name, std::initializer_list<const char*> order);
// The schema orders of the property elements the engine writes into.
extern const std::initializer_list<const char*> kPPrOrder;
extern const std::initializer_list<const char*> kTcPrOrder;
extern const std::initializer_list<const char*> kSectPrOrder;

// Text of the runs of a paragraph (w:t, a tab as "\t"), nested text boxes
// left out.
QString paragraphText(const pugi::xml_node& paragraph);
// A paragraph with nothing visible in it: no text, tab, break, picture or field.
bool paragraphIsEmpty(const pugi::xml_node& paragraph);

// `text` without the characters XML cannot carry.
QString xmlSafe(const QString& text);

// An emptied copy of a table row inserted after it: each cell keeps its
// properties and one paragraph with the paragraph's properties, the
// formatting of the cell's first run moved into the paragraph mark so typed
// text takes it; text, bookmarks and vertical merges are dropped.
pugi::xml_node insertEmptiedRowCopy(pugi::xml_node row);
// The cells (w:tc) of a row in order.
pugi::xml_node firstCell(const pugi::xml_node& row);
pugi::xml_node nextCell(const pugi::xml_node& cell);
// First paragraph of a cell (one is made when it has none).
pugi::xml_node firstParagraphOfCell(pugi::xml_node cell);
// Sets the cell's vertical merge: "restart", "continue" or "" (none).
void setVerticalMerge(pugi::xml_node cell, const char* mode);
QString verticalMerge(const pugi::xml_node& cell);

// Copies `source`'s attributes and children into `target`, replacing what
// `target` had.
void copyInto(pugi::xml_node target, const pugi::xml_node& source);

} // namespace pr::office::wml
