/*
 * Edits a loaded Word package through a cursor. The body and each internal header or footer part
 * are kept in parallel lists of part names and root nodes, with the body at index 0. root_,
 * paragraph_ and before_ name the current story, the current paragraph and the child that typed
 * text goes in front of; a null before_ means the end of the paragraph. goTo, goToHeader and
 * goToBody place the cursor, typeText and the delete, row and replace calls edit around it, and
 * pastTable_ marks a cursor that has left a table's last cell. The first failure stays in error_,
 * every later call then returns false, and saveAs tidies before writing.
 */
#include "platform/office/docxdocument.h"

#include "platform/office/opc.h"
#include "platform/office/wordml.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>

namespace pr::office {

using namespace wml;

namespace {

// The main part's name: the first entry of stories_ and the base for resolving header and footer
// targets.
const QString kMainPart = QStringLiteral("word/document.xml");

// Only paragraphs and tables count as blocks, so nextBlock and previousBlock pass over bookmarks,
// sectPr and other siblings.
bool isBlock(const pugi::xml_node& n)
{
    return is(n, "w:p") || is(n, "w:tbl");
}

// removeBlock stops climbing at these parents, so it ends on a direct child of a story.
bool isStoryRoot(const pugi::xml_node& n)
{
    return is(n, "w:body") || is(n, "w:hdr") || is(n, "w:ftr");
}

// A paragraph carrying sectPr ends a section. deleteLine empties such a paragraph instead of
// removing it, and deleteCharacter and removeBlock will not drop or merge it.
bool holdsSection(const pugi::xml_node& paragraph)
{
    return bool(firstChild(firstChild(paragraph, "w:pPr"), "w:sectPr"));
}

// Inline containers that hold runs inside a paragraph.
bool holdsRuns(const pugi::xml_node& n)
{
    // Runs nested in any element not listed here are not reached by runAt.
    return is(n, "w:hyperlink") || is(n, "w:smartTag") || is(n, "w:ins") || is(n, "w:fldSimple")
           || is(n, "w:customXml") || is(n, "w:sdt") || is(n, "w:sdtContent");
}

// The run `n` is, or the last (first) run inside the inline container `n`.
pugi::xml_node runAt(const pugi::xml_node& n, bool last)
{
    // The search is depth first, from the end when last is set. For a hyperlink holding runs A and
    // B it answers B for last and A otherwise. Any other node answers null.
    if (is(n, "w:r"))
        return n;
    if (!holdsRuns(n))
        return {};
    for (pugi::xml_node c = last ? n.last_child() : n.first_child(); c;
         c = last ? c.previous_sibling() : c.next_sibling())
        if (const pugi::xml_node r = runAt(c, last))
            return r;
    return {};
}

// The next block (paragraph or table) after `node` among its siblings.
pugi::xml_node nextBlock(const pugi::xml_node& node)
{
    // Returns null when no later sibling is a paragraph or a table.
    for (pugi::xml_node n = nextElement(node); n; n = nextElement(n))
        if (isBlock(n))
            return n;
    return {};
}

pugi::xml_node previousBlock(const pugi::xml_node& node)
{
    for (pugi::xml_node n = previousElement(node); n; n = previousElement(n))
        if (isBlock(n))
            return n;
    return {};
}

void removeRevisionMarks(pugi::xml_node rPr)
{
    // Copied run properties drop their tracked-change markers. The while loop also removes repeats
    // of the same marker.
    for (const char* mark : {"w:ins", "w:del", "w:moveFrom", "w:moveTo", "w:rPrChange"})
        while (pugi::xml_node n = firstChild(rPr, mark))
            rPr.remove_child(n);
}

void setText(pugi::xml_node t, const QString& text)
{
    t.text().set(text.toUtf8().constData());
    // xml:space="preserve" keeps leading and trailing blanks of the piece. The attribute is added
    // only when it is absent.
    if (!t.attribute("xml:space"))
        t.append_attribute("xml:space") = "preserve";
}

int childIndex(const pugi::xml_node& parent, const pugi::xml_node& child)
{
    // Counts every child node type. The result is -1 when child is not a direct child. replaceOnce
    // compares these positions to tell text before the cursor from text after it.
    int i = 0;
    for (pugi::xml_node n = parent.first_child(); n; n = n.next_sibling(), ++i)
        if (n == child)
            return i;
    return -1;
}

// The child of `paragraph` that holds `node` (or `node` itself).
pugi::xml_node childHolding(const pugi::xml_node& paragraph, pugi::xml_node node)
{
    // For a w:t inside a w:r inside a w:hyperlink, this climbs to the hyperlink. The result is
    // null when node is not inside the paragraph.
    while (node && node.parent() != paragraph)
        node = node.parent();
    return node;
}

} // namespace

DocxDocument::DocxDocument() = default;
DocxDocument::~DocxDocument() = default;

bool DocxDocument::open(const QString& path)
{
    error_ = {};
    // The cursor is cleared first, so no node of an earlier package is used if loading fails.
    paragraph_ = before_ = root_ = {};
    if (!package_.load(path, &error_))
        return false;
    return loadStories();
}

bool DocxDocument::openBytes(const QByteArray& zip, const QString& nameForErrors)
{
    error_ = {};
    paragraph_ = before_ = root_ = {};
    if (!package_.loadBytes(zip, nameForErrors, &error_))
        return false;
    return loadStories();
}

bool DocxDocument::loadStories()
{
    // Index 0 of both lists is always the body; goToHeader and goToBody rely on this.
    stories_.clear();
    roots_.clear();
    pugi::xml_document* main = package_.xml(kMainPart, &error_);
    if (!main)
        return false;
    const pugi::xml_node body = main->child("w:document").child("w:body");
    if (!body)
        return fail(OfficeError::Kind::NotDocx, QStringLiteral("dokument nemá telo"));
    stories_ << kMainPart;
    roots_ << body;
    for (const opc::Relationship& rel : opc::relationships(package_, kMainPart)) {
        const QString kind = rel.kind();
        // Only internal header and footer relationships add stories. If any such part fails to
        // load, the whole open fails.
        if (rel.external || (kind != u"header" && kind != u"footer"))
            continue;
        const QString part = opc::resolveTarget(kMainPart, rel.target);
        pugi::xml_document* doc = package_.xml(part, &error_);
        if (!doc)
            return false;
        stories_ << part;
        roots_ << doc->document_element();
    }
    root_ = body;
    // The cursor starts in the body's first direct paragraph. A body with no such paragraph leaves
    // paragraph_ null, so typing fails with MissingBookmark until the cursor is placed.
    placeAtStartOf(firstChild(body, "w:p"));
    return true;
}

bool DocxDocument::fail(OfficeError::Kind kind, const QString& detail)
{
    // Only the first failure is recorded, together with the package path and the bookmark last
    // asked for. The false return lets callers write "return fail(...)".
    if (!error_.failed())
        error_ = {kind, package_.path(), bookmark_, detail};
    return false;
}

pugi::xml_node DocxDocument::findBookmark(const QString& name, pugi::xml_node* root) const
{
    const QByteArray wanted = name.toUtf8();
    // Stories are searched in load order: the body first, then headers and footers. The first
    // story holding the name, compared without case, wins, and root reports which story that was.
    for (const pugi::xml_node& story : roots_) {
        const pugi::xml_node found = story.find_node([&](const pugi::xml_node& n) {
            return is(n, "w:bookmarkStart")
                   && QString::fromUtf8(n.attribute("w:name").value()).compare(name, Qt::CaseInsensitive) == 0;
        });
        if (found) {
            if (root)
                *root = story;
            return found;
        }
    }
    return {};
}

void DocxDocument::placeAtStartOf(const pugi::xml_node& paragraph)
{
    pastTable_ = false;
    paragraph_ = paragraph;
    before_ = {};
    // before_ becomes the first child that is not w:pPr, so typed text lands after the paragraph
    // properties. A paragraph with nothing but properties leaves before_ null, which means append.
    for (pugi::xml_node n = paragraph.first_child(); n; n = n.next_sibling())
        if (!is(n, "w:pPr")) {
            before_ = n;
            break;
        }
}

void DocxDocument::placeAtBlock(pugi::xml_node block, const pugi::xml_node& previous)
{
    // A table is entered at the first paragraph of its first row's first cell.
    if (is(block, "w:tbl")) {
        const pugi::xml_node row = firstChild(block, "w:tr");
        block = row ? firstParagraphOfCell(firstCell(row)) : pugi::xml_node();
    }
    if (is(block, "w:p")) {
        placeAtStartOf(block);
        return;
    }
    // Nothing follows: the end of the block before, if it is a paragraph.
    pastTable_ = false;
    // For example, after the last remaining row of a final table is deleted, block is null and
    // previous is the paragraph before the table, so the cursor lands at that paragraph's end.
    paragraph_ = is(previous, "w:p") ? previous : pugi::xml_node();
    before_ = {};
}

void DocxDocument::placeAtBookmark(const pugi::xml_node& start)
{
    pastTable_ = false;
    // A start nested in a hyperlink or similar container puts the cursor after that whole
    // container.
    if (pugi::xml_node p = selfOrAncestor(start.parent(), "w:p")) {
        pugi::xml_node at = childHolding(p, start);
        if (at == start) {
            // A collapsed bookmark: after its end.
            const pugi::xml_attribute id = start.attribute("w:id");
            // Only siblings are searched. When the matching end lies elsewhere, the cursor stays
            // right after the start.
            for (pugi::xml_node n = start.next_sibling(); n; n = n.next_sibling())
                if (is(n, "w:bookmarkEnd") && std::string_view(n.attribute("w:id").value()) == id.value()) {
                    at = n;
                    break;
                }
        }
        paragraph_ = p;
        before_ = at.next_sibling();
        return;
    }
    // A bookmark between blocks: the start of the paragraph that follows.
    for (pugi::xml_node n = start.next_sibling(); n; n = n.next_sibling()) {
        if (is(n, "w:p")) {
            placeAtStartOf(n);
            return;
        }
        // A table or other container that follows is searched in document order. A bookmark just
        // before a table therefore lands in the table's first cell.
        if (pugi::xml_node p = n.find_node([](const pugi::xml_node& c) { return is(c, "w:p"); })) {
            placeAtStartOf(p);
            return;
        }
    }
    // With no paragraph after the bookmark, the cursor goes to the end of the block before it, or
    // nowhere.
    placeAtBlock({}, previousBlock(start));
}

bool DocxDocument::goTo(const QString& bookmark)
{
    if (failed())
        return false;
    // bookmark_ is set before the search, so a MissingBookmark error names it.
    bookmark_ = bookmark;
    pugi::xml_node root;
    const pugi::xml_node start = findBookmark(bookmark, &root);
    if (!start)
        return fail(OfficeError::Kind::MissingBookmark);
    root_ = root;
    placeAtBookmark(start);
    return true;
}

bool DocxDocument::goToHeader(const QString& bookmark)
{
    if (failed())
        return false;
    bookmark_ = bookmark;
    // The first section's properties: the first in document order.
    const pugi::xml_node body = roots_.value(0);
    const pugi::xml_node sectPr = body.find_node([](const pugi::xml_node& n) { return is(n, "w:sectPr"); });
    QString headerPart;
    // If several default references exist, the last one wins. References of other types are
    // ignored.
    for (pugi::xml_node ref = firstChild(sectPr, "w:headerReference"); ref;
         ref = nextSibling(ref, "w:headerReference"))
        if (std::string_view(ref.attribute("w:type").value()) == "default")
            headerPart = opc::relationshipTarget(package_, kMainPart, QString::fromUtf8(ref.attribute("r:id").value()));
    // The header must be one of the stories loaded at open. Unlike goTo, only this header is
    // searched for the name.
    const qsizetype story = stories_.indexOf(headerPart);
    if (headerPart.isEmpty() || story < 0)
        return fail(OfficeError::Kind::MissingBookmark);
    const pugi::xml_node root = roots_[story];
    const pugi::xml_node start = root.find_node([&](const pugi::xml_node& n) {
        return is(n, "w:bookmarkStart")
               && QString::fromUtf8(n.attribute("w:name").value()).compare(bookmark, Qt::CaseInsensitive) == 0;
    });
    if (!start)
        return fail(OfficeError::Kind::MissingBookmark);
    root_ = root;
    placeAtBookmark(start);
    return true;
}

bool DocxDocument::goToBody()
{
    if (failed())
        return false;
    root_ = roots_.value(0);
    // Unlike loadStories, this takes the first paragraph anywhere in the body, including one
    // inside a table cell.
    placeAtStartOf(root_.find_node([](const pugi::xml_node& n) { return is(n, "w:p"); }));
    return true;
}

pugi::xml_node DocxDocument::formatSource() const
{
    // Looks backward from the cursor for the nearest run, then forward, then falls back to the
    // paragraph mark's properties. A run without w:rPr stops the search with null.
    const pugi::xml_node start = before_ ? before_.previous_sibling() : paragraph_.last_child();
    for (pugi::xml_node n = start; n; n = n.previous_sibling())
        if (const pugi::xml_node r = runAt(n, true))
            return firstChild(r, "w:rPr");
    for (pugi::xml_node n = before_; n; n = n.next_sibling())
        if (const pugi::xml_node r = runAt(n, false))
            return firstChild(r, "w:rPr");
    return firstChild(firstChild(paragraph_, "w:pPr"), "w:rPr");
}

void DocxDocument::insertRun(const QString& line, const pugi::xml_node& format)
{
    // Each call copies format anew, so every run owns its own properties.
    pugi::xml_node run = before_ ? paragraph_.insert_child_before("w:r", before_) : paragraph_.append_child("w:r");
    if (format) {
        pugi::xml_node rPr = run.append_copy(format);
        rPr.set_name("w:rPr");
        removeRevisionMarks(rPr);
    }
    // Tabs become w:tab elements between text pieces. For example, "a\tb" gives t(a), tab, t(b),
    // and "\t" alone gives a single tab with no empty w:t.
    const QStringList pieces = line.split(u'\t');
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        if (i > 0)
            run.append_child("w:tab");
        if (!pieces[i].isEmpty())
            setText(run.append_child("w:t"), pieces[i]);
    }
}

void DocxDocument::splitParagraph()
{
    // The new paragraph gets a copy of the properties, and every child from before_ onward moves
    // into it. The cursor then sits before the first moved child, or at the end when nothing
    // followed it.
    pugi::xml_node second = paragraph_.parent().insert_child_after("w:p", paragraph_);
    if (pugi::xml_node pPr = firstChild(paragraph_, "w:pPr")) {
        second.append_copy(pPr);
        // The section ends with the paragraph mark, which is now the second one's.
        if (pugi::xml_node sectPr = firstChild(pPr, "w:sectPr"))
            pPr.remove_child(sectPr);
    }
    pugi::xml_node firstMoved;
    for (pugi::xml_node n = before_; n;) {
        // next is read before the move, because append_move detaches n from its siblings.
        pugi::xml_node next = n.next_sibling();
        pugi::xml_node moved = second.append_move(n);
        if (!firstMoved)
            firstMoved = moved;
        n = next;
    }
    paragraph_ = second;
    before_ = firstMoved;
}

bool DocxDocument::typeText(const QString& text)
{
    if (failed())
        return false;
    const QString safe = xmlSafe(text);
    // Text that xmlSafe leaves empty needs no cursor, so it succeeds even past a table or with no
    // paragraph.
    if (safe.isEmpty())
        return true;
    if (pastTable_)
        return fail(OfficeError::Kind::PastTableEnd);
    if (!paragraph_)
        return fail(OfficeError::Kind::MissingBookmark);
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    // For example, "a\nb" inserts a, splits the paragraph at the cursor, then inserts b in front
    // of whatever followed the cursor, which is now at the new paragraph's start.
    const QStringList lines = safe.split(lineBreak);
    // The formatting is taken once, before the typing changes what stands before the cursor.
    pugi::xml_document holder;
    const pugi::xml_node source = formatSource();
    // holder keeps a detached copy that outlives every change the loop makes.
    const pugi::xml_node format = source ? holder.append_copy(source) : pugi::xml_node();
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0)
            splitParagraph();
        if (!lines[i].isEmpty())
            insertRun(lines[i], format);
    }
    return true;
}

bool DocxDocument::moveRight()
{
    if (failed())
        return false;
    if (pastTable_)
        return true;   // already beyond the table; only typing there is a fault
    // Works like Tab in a table: the next cell in the row, otherwise the first cell of the next
    // row.
    const pugi::xml_node cell = selfOrAncestor(paragraph_, "w:tc");
    if (!cell)
        return fail(OfficeError::Kind::NotInTable);
    pugi::xml_node next = nextCell(cell);
    const pugi::xml_node row = cell.parent();
    if (!next)
        if (const pugi::xml_node nextRow = nextSibling(row, "w:tr"))
            next = firstCell(nextRow);
    if (next) {
        placeAtStartOf(firstParagraphOfCell(next));
        return true;
    }
    const pugi::xml_node table = row.parent();
    placeAtBlock(nextBlock(table), table);
    // Set after placeAtBlock, which clears it. Later typing then fails with PastTableEnd, while
    // further moves still succeed.
    pastTable_ = true;
    return true;
}

pugi::xml_node DocxDocument::copyCurrentRow()
{
    if (failed())
        return {};
    // Once the cursor is past a table, the row it left no longer counts, so this fails with
    // NotInTable.
    const pugi::xml_node row = pastTable_ ? pugi::xml_node() : selfOrAncestor(paragraph_, "w:tr");
    if (!row) {
        fail(OfficeError::Kind::NotInTable);
        return {};
    }
    return insertEmptiedRowCopy(row);
}

bool DocxDocument::insertCells()
{
    return bool(copyCurrentRow());
}

bool DocxDocument::insertRowMergingFirstCell()
{
    const pugi::xml_node copy = copyCurrentRow();
    if (!copy)
        return false;
    // The callers take the element before the copy as the current row.
    const pugi::xml_node first = firstCell(wml::previousElement(copy));
    // The row above starts a vertical merge unless it already has one, and the copy's first cell
    // continues it. The cursor then goes to the copy's second cell, and a row with a single cell
    // fails with PastTableEnd.
    if (verticalMerge(first).isEmpty())
        setVerticalMerge(first, "restart");
    setVerticalMerge(firstCell(copy), "continue");
    const pugi::xml_node second = nextCell(firstCell(copy));
    if (!second)
        return fail(OfficeError::Kind::PastTableEnd);
    placeAtStartOf(firstParagraphOfCell(second));
    return true;
}

bool DocxDocument::insertRowAtFirstCell()
{
    const pugi::xml_node copy = copyCurrentRow();
    if (!copy)
        return false;
    placeAtStartOf(firstParagraphOfCell(firstCell(copy)));
    return true;
}

bool DocxDocument::deleteLine()
{
    if (failed())
        return false;
    if (!paragraph_)
        return fail(OfficeError::Kind::MissingBookmark);
    // In a table the whole row is deleted; outside a table the paragraph is.
    if (const pugi::xml_node row = pastTable_ ? pugi::xml_node() : selfOrAncestor(paragraph_, "w:tr")) {
        pugi::xml_node table = row.parent();
        const pugi::xml_node nextRow = nextSibling(row, "w:tr");
        table.remove_child(row);
        if (nextRow) {
            placeAtStartOf(firstParagraphOfCell(firstCell(nextRow)));
        } else {
            // The neighbours are taken before any removal, because a removed table has no siblings
            // to step from. The table goes only when no row remains.
            const pugi::xml_node after = nextBlock(table);
            const pugi::xml_node beforeTable = previousBlock(table);
            if (!firstChild(table, "w:tr"))
                table.parent().remove_child(table);
            placeAtBlock(after, beforeTable);
        }
        return true;
    }
    pugi::xml_node p = paragraph_;
    if (holdsSection(p)) {
        // The paragraph ends a section: its content goes, the section stays.
        for (pugi::xml_node n = p.first_child(); n;) {
            pugi::xml_node next = n.next_sibling();
            if (!is(n, "w:pPr"))
                p.remove_child(n);
            n = next;
        }
        placeAtStartOf(p);
        return true;
    }
    const pugi::xml_node after = nextBlock(p);
    const pugi::xml_node beforeP = previousBlock(p);
    p.parent().remove_child(p);
    placeAtBlock(after, beforeP);
    return true;
}

bool DocxDocument::deleteCharacter()
{
    if (failed())
        return false;
    if (!paragraph_)
        return fail(OfficeError::Kind::MissingBookmark);
    pugi::xml_node p = paragraph_;
    // An empty paragraph, other than one that ends a section, is removed like a line.
    if (paragraphIsEmpty(p) && !holdsSection(p)) {
        const pugi::xml_node after = nextBlock(p);
        const pugi::xml_node beforeP = previousBlock(p);
        // An empty last paragraph of a cell stays: a cell needs one.
        if (is(p.parent(), "w:tc") && !after && !beforeP)
            return true;
        p.parent().remove_child(p);
        placeAtBlock(after, beforeP);
        return true;
    }
    pastTable_ = false;
    // The first character after the cursor.
    for (pugi::xml_node n = before_; n; n = n.next_sibling()) {
        // Searches the children after the cursor for the first w:tab or non-empty w:t inside them.
        // A w:t that is itself a direct child is taken even when empty, and it is then skipped.
        const pugi::xml_node found = is(n, "w:t") || is(n, "w:tab")
                                         ? n
                                         : n.find_node([](const pugi::xml_node& c) {
                                               return (is(c, "w:t") && *c.text().get()) || is(c, "w:tab");
                                           });
        if (!found)
            continue;
        if (is(found, "w:tab")) {
            found.parent().remove_child(found);
            return true;
        }
        QString text = QString::fromUtf8(found.text().get());
        if (text.isEmpty())
            continue;
        // A surrogate pair is removed whole. Text starting with an emoji loses two UTF-16 units;
        // "ab" loses one.
        text.remove(0, text.at(0).isHighSurrogate() && text.size() > 1 ? 2 : 1);
        if (text.isEmpty())
            found.parent().remove_child(found);
        else
            setText(found, text);
        return true;
    }
    // At the end of the paragraph: the next paragraph joins this one.
    const pugi::xml_node next = nextElement(p);
    // Joining stops at a table or at a paragraph that ends a section. Nothing changes then, and
    // the call still succeeds.
    if (!is(next, "w:p") || holdsSection(next))
        return true;
    // The next paragraph's content moves over and its properties are dropped, so the joined text
    // takes this paragraph's properties.
    for (pugi::xml_node n = next.first_child(); n;) {
        pugi::xml_node following = n.next_sibling();
        if (!is(n, "w:pPr"))
            p.append_move(n);
        n = following;
    }
    next.parent().remove_child(next);
    return true;
}

bool DocxDocument::replaceOnce(const QString& text, const QString& replacement)
{
    if (failed() || text.isEmpty())
        return false;
    // Searches the current story's paragraphs, from the cursor's paragraph on, for the first
    // case-insensitive match, which may span several w:t nodes. The cursor does not move.
    const pugi::xml_node root = root_ ? root_ : roots_.value(0);
    QList<pugi::xml_node> paragraphs;
    for (const pugi::xpath_node& n : root.select_nodes(".//w:p"))
        paragraphs << n.node();   // select_nodes answers in document order
    qsizetype from = paragraph_ ? paragraphs.indexOf(paragraph_) : 0;
    // When the cursor's paragraph is not in this story, the search starts at its first paragraph.
    if (from < 0)
        from = 0;
    const QString safe = xmlSafe(replacement);
    for (qsizetype i = from; i < paragraphs.size(); ++i) {
        const pugi::xml_node p = paragraphs[i];
        const bool cursorHere = p == paragraph_;
        // The text nodes of the paragraph and whether each stands after the cursor.
        struct Piece {
            pugi::xml_node t;
            QString text;
            qsizetype begin;
        };
        QList<Piece> pieces;
        QString whole;
        qsizetype searchFrom = 0;
        const int cursorAt = cursorHere && before_ ? childIndex(p, before_) : -1;
        for (pugi::xpath_node t : p.select_nodes(".//w:t")) {
            const pugi::xml_node node = t.node();
            // Text inside text boxes is left out of the joined text.
            if (selfOrAncestor(node, "w:txbxContent"))
                continue;
            const QString piece = QString::fromUtf8(node.text().get());
            // searchFrom moves past every piece before the cursor, so in the cursor's paragraph
            // only later text can match. With before_ null, nothing there can match.
            if (cursorHere && (!before_ || childIndex(p, childHolding(p, node)) < cursorAt))
                searchFrom = whole.size() + piece.size();
            pieces.append({node, piece, whole.size()});
            whole += piece;
        }
        const qsizetype at = whole.indexOf(text, searchFrom, Qt::CaseInsensitive);
        if (at < 0)
            continue;
        const qsizetype end = at + text.size();
        bool placed = false;
        for (const Piece& piece : pieces) {
            const qsizetype pBegin = piece.begin;
            const qsizetype pEnd = pBegin + piece.text.size();
            if (pEnd <= at || pBegin >= end)
                continue;
            // The replacement goes into the first piece the match touches. For example, with
            // pieces "Dear " and "Sir", text "r S" and replacement X: at is 3 and end is 6, the
            // first piece becomes "DeaX", the second "ir".
            const qsizetype cutFrom = std::max(at, pBegin) - pBegin;
            const qsizetype cutTo = std::min(end, pEnd) - pBegin;
            QString kept = piece.text.left(cutFrom) + (placed ? QString() : safe) + piece.text.mid(cutTo);
            placed = true;
            if (kept.isEmpty())
                piece.t.parent().remove_child(piece.t);
            else
                setText(piece.t, kept);
        }
        return true;
    }
    return false;
}

bool DocxDocument::removeBlock(const QString& bookmark, bool withCaption)
{
    if (failed())
        return false;
    bookmark_ = bookmark;
    pugi::xml_node root;
    const pugi::xml_node start = findBookmark(bookmark, &root);
    if (!start)
        return fail(OfficeError::Kind::MissingBookmark);
    pugi::xml_node block = start;
    // Climbs to the story's direct child. When that child is not a block, as for a bookmark
    // between blocks, the next block is used.
    while (block && !isStoryRoot(block.parent()))
        block = block.parent();
    if (!isBlock(block))
        block = nextBlock(block);
    if (!block)
        return fail(OfficeError::Kind::MissingBookmark);
    const pugi::xml_node caption = previousBlock(block);
    if (withCaption && (!is(caption, "w:p") || holdsSection(caption)))
        return fail(OfficeError::Kind::MissingCaption);
    // One empty paragraph right after the block goes with it, as a spacer. A paragraph that ends a
    // section is kept.
    pugi::xml_node spacer = nextBlock(block);
    if (!is(spacer, "w:p") || !paragraphIsEmpty(spacer) || holdsSection(spacer))
        spacer = {};
    const pugi::xml_node after = nextBlock(spacer ? spacer : block);
    // This is where the cursor falls back to: the block before the caption when the caption goes.
    const pugi::xml_node kept = withCaption ? previousBlock(caption) : caption;
    pugi::xml_node parent = block.parent();
    if (withCaption)
        parent.remove_child(caption);
    if (spacer)
        parent.remove_child(spacer);
    parent.remove_child(block);
    root_ = root;
    placeAtBlock(after, kept);
    return true;
}

bool DocxDocument::runMacro(const QString& name)
{
    if (failed())
        return false;
    // The names are compared without case. Any other name fails as MissingBookmark, recording the
    // name.
    if (name.compare(QLatin1String("SkocHlavicka"), Qt::CaseInsensitive) == 0)
        return goToHeader(QString::fromLatin1(kHeaderBookmark));
    if (name.compare(QLatin1String("SkocDokument"), Qt::CaseInsensitive) == 0)
        return goToBody();
    if (name.compare(QLatin1String("VymazRiadok"), Qt::CaseInsensitive) == 0)
        return deleteLine();
    if (name.compare(QLatin1String("PridajUkazovatel"), Qt::CaseInsensitive) == 0)
        return insertRowMergingFirstCell();
    if (name.compare(QLatin1String("PridajCiel"), Qt::CaseInsensitive) == 0)
        return insertRowAtFirstCell();
    bookmark_ = name;
    return fail(OfficeError::Kind::MissingBookmark, QStringLiteral("makro"));
}

void DocxDocument::tidy()
{
    for (pugi::xml_node root : roots_) {
        // Bookmarks whose other end went with a deleted row or block.
        QSet<QByteArray> starts;
        QSet<QByteArray> ends;
        for (pugi::xpath_node n : root.select_nodes(".//w:bookmarkStart"))
            starts.insert(n.node().attribute("w:id").value());
        for (pugi::xpath_node n : root.select_nodes(".//w:bookmarkEnd"))
            ends.insert(n.node().attribute("w:id").value());
        // A start with no end of the same w:id anywhere in the story, or an end with no start, is
        // removed. Names play no part in this check.
        for (pugi::xpath_node n : root.select_nodes(".//w:bookmarkStart|.//w:bookmarkEnd")) {
            const QByteArray id = n.node().attribute("w:id").value();
            const bool start = is(n.node(), "w:bookmarkStart");
            if (!(start ? ends : starts).contains(id))
                n.node().parent().remove_child(n.node());
        }
        // A cell and a story end with a paragraph.
        for (pugi::xpath_node n : root.select_nodes(".//w:tc")) {
            pugi::xml_node cell = n.node();
            pugi::xml_node last;
            for (pugi::xml_node c = cell.last_child(); c; c = c.previous_sibling())
                if (isBlock(c)) {
                    last = c;
                    break;
                }
            // A cell whose last block is a table, or that has no block at all, gets an empty
            // paragraph appended.
            if (!is(last, "w:p"))
                cell.append_child("w:p");
        }
        pugi::xml_node last;
        for (pugi::xml_node c = root.last_child(); c; c = c.previous_sibling())
            if (isBlock(c)) {
                last = c;
                break;
            }
        if (!is(last, "w:p")) {
            const pugi::xml_node sectPr = firstChild(root, "w:sectPr");
            // In the body the new paragraph goes before sectPr, so sectPr stays the last child.
            sectPr ? root.insert_child_before("w:p", sectPr) : root.append_child("w:p");
        }
    }
}

bool DocxDocument::saveAs(const QString& path)
{
    if (failed())
        return false;
    // tidy changes the loaded parts themselves, so the open document stays altered after saving.
    tidy();
    return package_.saveAs(path, &error_);
}

} // namespace pr::office
