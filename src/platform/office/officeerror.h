#pragma once
// What went wrong in the .docx engine, told in Slovak for the box the caller
// shows. The engine never shows anything itself.

#include <QString>

namespace pr::office {

struct OfficeError {
    enum class Kind {
        None,
        OpenFailed,      // the file cannot be read
        NotDocx,         // not a zip package with a main document part
        BadXml,          // a part that does not parse
        MissingBookmark, // no bookmark of that name in the body or the headers
        NotInTable,      // a table operation outside a table
        PastTableEnd,    // text typed after a move beyond a table's last cell
        MissingCaption,  // no paragraph before the block to remove as its caption
        SaveFailed,      // the result cannot be written
        Refused,         // a file of the open database: detail says so, naming it
    };

    Kind kind = Kind::None;
    QString file;      // the template or document concerned
    QString bookmark;  // the bookmark last gone to, when it matters
    QString detail;    // the system's or the parser's reason

    bool failed() const { return kind != Kind::None; }
    // One sentence (or two) for a message box.
    QString text() const;
};

} // namespace pr::office
