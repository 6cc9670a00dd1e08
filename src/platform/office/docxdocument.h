#pragma once
// A Word document opened from a .docx template and filled through a
// selection, the way a macro drives the word processor: go to a bookmark,
// type text, move right across table cells, grow and delete table rows,
// delete a line or a character, find and replace, save under a new name.
// The template macros the documents rely on are native operations here
// (runMacro).
//
// Errors stick: the first failure (a missing bookmark, a table operation
// outside a table, text typed beyond a table's last cell) is kept in error()
// and every later operation, saving included, does nothing and answers
// false. So a caller can fill a whole document and look once; a failed
// document is never saved.
//
// Bookmark names are compared ignoring case, as the word processor does.
// The body is searched first, then the headers and footers.

#include "platform/office/docxpackage.h"
#include "platform/office/officeerror.h"

#include <QString>
#include <QStringList>

#include <pugixml.hpp>

namespace pr::office {

class DocxDocument {
public:
    DocxDocument();
    ~DocxDocument();
    DocxDocument(const DocxDocument&) = delete;
    DocxDocument& operator=(const DocxDocument&) = delete;

    // Opens the template anew: nothing of an earlier document is kept.
    bool open(const QString& path);
    bool openBytes(const QByteArray& zip, const QString& nameForErrors);

    bool failed() const { return error_.failed(); }
    const OfficeError& error() const { return error_; }

    // --- the selection ---------------------------------------------------------
    // The cursor right after the bookmark (after its end when it is
    // collapsed in one paragraph).
    bool goTo(const QString& bookmark);
    // The same in the default header of the first section only.
    bool goToHeader(const QString& bookmark);
    // The cursor at the start of the body.
    bool goToBody();

    // Types at the cursor with the formatting of the run before it (or after
    // it, or of the paragraph mark, when there is none before). CR LF, CR or
    // LF starts a new paragraph with the same paragraph properties; TAB is a
    // tab; characters XML cannot carry are dropped; blanks are kept.
    bool typeText(const QString& text);
    // To the start of the next cell in row order (the first cell of the next
    // row after a row's last cell). After the table's last cell the cursor
    // stands after the table; typing text there fails the document.
    bool moveRight();
    // An emptied copy of the cursor's row below it; the cursor stays.
    bool insertCells();
    // An emptied copy of the cursor's row below it whose first cell
    // continues the first cell above (merged vertically); the cursor goes to
    // the copy's second cell.
    bool insertRowMergingFirstCell();
    // An emptied copy of the cursor's row below it; the cursor goes to the
    // copy's first cell.
    bool insertRowAtFirstCell();
    // Deletes the table row holding the cursor (the whole table with its
    // last row) or else the paragraph holding it.
    bool deleteLine();
    // Deletes the character after the cursor; at the end of a paragraph
    // joins the next one; an empty paragraph goes as a whole.
    bool deleteCharacter();
    // Replaces the first occurrence of `text` (ignoring case) from the
    // cursor onward in the cursor's part. True when one was replaced.
    bool replaceOnce(const QString& text, const QString& replacement);
    // Removes the block of the bookmark (its table, or its paragraph outside
    // a table), the empty paragraph right after it and, with `withCaption`,
    // the paragraph right before it. The cursor goes to what followed.
    bool removeBlock(const QString& bookmark, bool withCaption);

    // The template macros: SkocHlavicka (to the organisation-name bookmark
    // of the default header), SkocDokument (back to the body), VymazRiadok
    // (deleteLine), PridajUkazovatel (insertRowMergingFirstCell), PridajCiel
    // (insertRowAtFirstCell). An unknown name fails the document.
    bool runMacro(const QString& name);
    static constexpr const char* kHeaderBookmark = "nazov_organizacie";

    // Writes the document (through a temporary file and a rename).
    bool saveAs(const QString& path);

    DocxPackage& package() { return package_; }

private:
    bool fail(OfficeError::Kind kind, const QString& detail = {});
    bool loadStories();
    pugi::xml_node findBookmark(const QString& name, pugi::xml_node* root) const;
    void placeAtBookmark(const pugi::xml_node& start);
    void placeAtStartOf(const pugi::xml_node& paragraph);
    void placeAtBlock(pugi::xml_node block, const pugi::xml_node& previous);
    void splitParagraph();
    pugi::xml_node formatSource() const;
    void insertRun(const QString& line, const pugi::xml_node& format);
    // An emptied copy of the cursor's row inserted below it; null (failed)
    // outside a table.
    pugi::xml_node copyCurrentRow();
    void tidy();

    DocxPackage package_;
    OfficeError error_;
    QStringList stories_;
    QList<pugi::xml_node> roots_;   // w:body, w:hdr, w:ftr of the stories

    pugi::xml_node root_;        // the story the cursor is in
    pugi::xml_node paragraph_;   // the cursor's paragraph
    pugi::xml_node before_;      // the child the cursor stands before (null: the end)
    bool pastTable_ = false;
    QString bookmark_;           // the last bookmark gone to, for the error
};

} // namespace pr::office
