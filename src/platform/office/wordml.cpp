/*
 * Helpers over pugixml nodes of WordprocessingML: element tests by exact prefixed name, sibling
 * walks that skip non-elements, insertion of property children at their schema rank, paragraph
 * text and visibility, XML-safe text and blank copies of table rows. Names are compared as raw
 * qualified strings, so only parts using the usual prefixes match. The order lists give each
 * property element a rank, and childInOrder puts a new child before the first sibling ranked after
 * it. insertEmptiedRowCopy combines copyInto, childInOrder and setVerticalMerge to turn a copied
 * row into a blank one.
 */
#include "platform/office/wordml.h"

#include <QList>

#include <cstring>

namespace pr::office::wml {

const std::initializer_list<const char*> kPPrOrder{
    "w:pStyle", "w:keepNext", "w:keepLines", "w:pageBreakBefore", "w:framePr", "w:widowControl", "w:numPr",
    "w:suppressLineNumbers", "w:pBdr", "w:shd", "w:tabs", "w:suppressAutoHyphens", "w:kinsoku", "w:wordWrap",
    "w:overflowPunct", "w:topLinePunct", "w:autoSpaceDE", "w:autoSpaceDN", "w:bidi", "w:adjustRightInd",
    "w:snapToGrid", "w:spacing", "w:ind", "w:contextualSpacing", "w:mirrorIndents", "w:suppressOverlap", "w:jc",
    "w:textDirection", "w:textAlignment", "w:textboxTightWrap", "w:outlineLvl", "w:divId", "w:cnfStyle", "w:rPr",
    "w:sectPr", "w:pPrChange"};

const std::initializer_list<const char*> kTcPrOrder{
    "w:cnfStyle", "w:tcW", "w:gridSpan", "w:hMerge", "w:vMerge", "w:tcBorders", "w:shd", "w:noWrap", "w:tcMar",
    "w:textDirection", "w:tcFitText", "w:vAlign", "w:hideMark", "w:headers", "w:cellIns", "w:cellDel",
    "w:cellMerge", "w:tcPrChange"};

const std::initializer_list<const char*> kSectPrOrder{
    "w:headerReference", "w:footerReference", "w:footnotePr", "w:endnotePr", "w:type", "w:pgSz", "w:pgMar",
    "w:paperSrc", "w:pgBorders", "w:lnNumType", "w:pgNumType", "w:cols", "w:formProt", "w:vAlign", "w:noEndnote",
    "w:titlePg", "w:textDirection", "w:bidi", "w:rtlGutter", "w:docGrid", "w:printerSettings", "w:sectPrChange"};

bool is(const pugi::xml_node& node, const char* name)
{
    // Only elements match, so text or other nodes never count; the comparison is exact and
    // case-sensitive.
    return node.type() == pugi::node_element && std::strcmp(node.name(), name) == 0;
}

pugi::xml_node firstChild(const pugi::xml_node& parent, const char* name)
{
    for (pugi::xml_node n = parent.first_child(); n; n = n.next_sibling())
        if (is(n, name))
            return n;
    return {};
}

pugi::xml_node nextSibling(const pugi::xml_node& node, const char* name)
{
    for (pugi::xml_node n = node.next_sibling(); n; n = n.next_sibling())
        if (is(n, name))
            return n;
    return {};
}

pugi::xml_node previousElement(const pugi::xml_node& node)
{
    for (pugi::xml_node n = node.previous_sibling(); n; n = n.previous_sibling())
        if (n.type() == pugi::node_element)
            return n;
    return {};
}

pugi::xml_node nextElement(const pugi::xml_node& node)
{
    for (pugi::xml_node n = node.next_sibling(); n; n = n.next_sibling())
        if (n.type() == pugi::node_element)
            return n;
    return {};
}

pugi::xml_node selfOrAncestor(const pugi::xml_node& node, const char* name)
{
    for (pugi::xml_node n = node; n; n = n.parent())
        if (is(n, name))
            return n;
    return {};
}

namespace {

// A name missing from the list ranks at the list's length, after every listed name; two unknown
// names tie.
int rank(const char* name, std::initializer_list<const char*> order)
{
    int i = 0;
    for (const char* o : order) {
        if (std::strcmp(o, name) == 0)
            return i;
        ++i;
    }
    return i;
}

// Recurses into runs, hyperlinks and other wrappers, but not into text boxes, property blocks or
// deleted text: a run holding w:t "a", w:tab, w:t "b" gives "a\tb".
void collectText(const pugi::xml_node& node, QString& out)
{
    for (pugi::xml_node n = node.first_child(); n; n = n.next_sibling()) {
        if (n.type() != pugi::node_element)
            continue;
        if (is(n, "w:t"))
            out += QString::fromUtf8(n.text().get());
        else if (is(n, "w:tab"))
            out += u'\t';
        else if (!is(n, "w:txbxContent") && !is(n, "w:pPr") && !is(n, "w:rPr") && !is(n, "w:delText"))
            collectText(n, out);
    }
}

// An empty w:t does not count, but a break, drawing or field marker at any depth outside property
// blocks does; text-box content is searched too, unlike in collectText.
bool hasVisible(const pugi::xml_node& node)
{
    static const char* const visible[] = {"w:tab", "w:br", "w:cr", "w:drawing", "w:pict", "w:object", "w:sym",
                                          "w:fldSimple", "w:fldChar"};
    for (pugi::xml_node n = node.first_child(); n; n = n.next_sibling()) {
        if (n.type() != pugi::node_element || is(n, "w:pPr") || is(n, "w:rPr"))
            continue;
        if (is(n, "w:t") && *n.text().get())
            return true;
        for (const char* v : visible)
            if (is(n, v))
                return true;
        if (hasVisible(n))
            return true;
    }
    return false;
}

// The Char production of XML 1.0: control characters other than tab, line feed and carriage
// return, surrogates, U+FFFE and U+FFFF are refused.
bool allowedInXml(char32_t c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD)
           || (c >= 0x10000 && c <= 0x10FFFF);
}

void removeChildren(pugi::xml_node node, const char* name)
{
    for (pugi::xml_node n = node.first_child(); n;) {
        pugi::xml_node next = n.next_sibling();
        if (is(n, name))
            node.remove_child(n);
        n = next;
    }
}

} // namespace

pugi::xml_node childInOrder(pugi::xml_node parent, const char* name, std::initializer_list<const char*> order)
{
    if (pugi::xml_node existing = firstChild(parent, name))
        return existing;
    const int mine = rank(name, order);
    // Adding w:jc to a pPr holding w:pStyle (rank 0) and w:rPr (rank 33) puts it before w:rPr,
    // since jc ranks 26; unknown siblings also rank after it.
    for (pugi::xml_node n = parent.first_child(); n; n = n.next_sibling())
        if (n.type() == pugi::node_element && rank(n.name(), order) > mine)
            return parent.insert_child_before(name, n);
    return parent.append_child(name);
}

QString paragraphText(const pugi::xml_node& paragraph)
{
    QString out;
    collectText(paragraph, out);
    return out;
}

bool paragraphIsEmpty(const pugi::xml_node& paragraph)
{
    return !hasVisible(paragraph);
}

QString xmlSafe(const QString& text)
{
    QString out;
    out.reserve(text.size());
    const auto ucs4 = text.toUcs4();   // lone surrogates become U+FFFD here
    // Refused characters are dropped, not replaced: "a\x01b" becomes "ab".
    for (const char32_t c : ucs4)
        if (allowedInXml(c))
            out += QString::fromUcs4(&c, 1);
    return out;
}

pugi::xml_node firstCell(const pugi::xml_node& row)
{
    return firstChild(row, "w:tc");
}

pugi::xml_node nextCell(const pugi::xml_node& cell)
{
    return nextSibling(cell, "w:tc");
}

pugi::xml_node firstParagraphOfCell(pugi::xml_node cell)
{
    if (pugi::xml_node p = firstChild(cell, "w:p"))
        return p;
    return cell.append_child("w:p");
}

void setVerticalMerge(pugi::xml_node cell, const char* mode)
{
    pugi::xml_node tcPr = firstChild(cell, "w:tcPr");
    // An empty mode removes every vMerge of the cell but leaves the tcPr in place, even when it is
    // left empty.
    if (!*mode) {
        if (tcPr)
            removeChildren(tcPr, "w:vMerge");
        return;
    }
    if (!tcPr)
        tcPr = cell.prepend_child("w:tcPr");
    pugi::xml_node vMerge = childInOrder(tcPr, "w:vMerge", kTcPrOrder);
    // A continuation is a bare vMerge without a value; any earlier value is cleared first, so
    // switching from restart works.
    vMerge.remove_attribute("w:val");
    if (std::strcmp(mode, "restart") == 0)
        vMerge.append_attribute("w:val") = "restart";
}

QString verticalMerge(const pugi::xml_node& cell)
{
    const pugi::xml_node vMerge = firstChild(firstChild(cell, "w:tcPr"), "w:vMerge");
    if (!vMerge)
        return {};
    const QString val = QString::fromUtf8(vMerge.attribute("w:val").value());
    return val == QLatin1String("restart") ? QStringLiteral("restart") : QStringLiteral("continue");
}

pugi::xml_node insertEmptiedRowCopy(pugi::xml_node row)
{
    // The copy goes right after the original and starts as a deep copy, text and bookmarks
    // included.
    pugi::xml_node copy = row.parent().insert_copy_after(row, row);
    if (pugi::xml_node trPr = firstChild(copy, "w:trPr")) {
        // A copy is a plain data row, never a repeated header or a tracked insertion.
        removeChildren(trPr, "w:tblHeader");
        removeChildren(trPr, "w:ins");
        removeChildren(trPr, "w:del");
        removeChildren(trPr, "w:trPrChange");
    }
    for (pugi::xml_node n = copy.first_child(); n;) {
        pugi::xml_node next = n.next_sibling();
        if (n.type() == pugi::node_element && !is(n, "w:trPr") && !is(n, "w:tblPrEx") && !is(n, "w:tc"))
            copy.remove_child(n);   // bookmarks and the like between cells
        n = next;
    }
    for (pugi::xml_node cell = firstCell(copy); cell; cell = nextCell(cell)) {
        pugi::xml_node firstP = firstChild(cell, "w:p");
        if (firstP) {
            // The first run's formatting goes to the paragraph mark before the runs go.
            const pugi::xml_node runProps = firstP.select_node(".//w:r/w:rPr").node();
            pugi::xml_node pPr = firstChild(firstP, "w:pPr");
            if (runProps && !firstChild(pPr, "w:rPr")) {
                if (!pPr)
                    pPr = firstP.prepend_child("w:pPr");
                // copyInto replaces whatever the new rPr held; childInOrder puts it after the
                // other pPr children and before sectPr.
                copyInto(childInOrder(pPr, "w:rPr", kPPrOrder), runProps);
            }
        }
        // Everything in the cell but its properties and the chosen paragraph is removed, further
        // paragraphs and nested tables included.
        for (pugi::xml_node n = cell.first_child(); n;) {
            pugi::xml_node next = n.next_sibling();
            if (!is(n, "w:tcPr") && n != firstP)
                cell.remove_child(n);
            n = next;
        }
        if (!firstP)
            firstP = cell.append_child("w:p");
        // The kept paragraph keeps only its pPr, so runs, bookmarks and hyperlinks go.
        for (pugi::xml_node n = firstP.first_child(); n;) {
            pugi::xml_node next = n.next_sibling();
            if (!is(n, "w:pPr"))
                firstP.remove_child(n);
            n = next;
        }
        // Without this, a cell copied from a merged one would continue the merge of the row above.
        setVerticalMerge(cell, "");
    }
    return copy;
}

void copyInto(pugi::xml_node target, const pugi::xml_node& source)
{
    // Target keeps its own element name; only its attributes and children become those of source.
    while (target.first_child())
        target.remove_child(target.first_child());
    while (target.first_attribute())
        target.remove_attribute(target.first_attribute());
    for (pugi::xml_attribute a = source.first_attribute(); a; a = a.next_attribute())
        target.append_copy(a);
    for (pugi::xml_node n = source.first_child(); n; n = n.next_sibling())
        target.append_copy(n);
}

} // namespace pr::office::wml
