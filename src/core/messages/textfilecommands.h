#pragma once
// The file commands of the rich-text editors (goal, indicator and the text
// editors): the text exported as RTF into the node's document folder and
// handed to the word processor, and a text loaded from an .RTF or .TXT file
// into the control. Loading changes only the control; the editor stores the
// text when the user saves.
//
// The folder and the file name are fixed when the editor opens (the year
// and node it was opened for), so a later change of node or year in the
// start window does not move the export.
//
// An editor that names the text it shows (setIdentity) marks its exports
// with that name, inside the RTF where word processors do not show it; an
// export that would replace a file marked by another text asks first.

#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>

class QTextEdit;
class QWidget;

namespace pr::core {

// The node's document folder of that year, <DEF_START_ADRESAR>\PR\DOC\<kod1>\<year>,
// as a path on this disk.
QString textExportFolder(int kod1, int year);

// <prefix><kod1>_<kod2>_<kod3>_<porcis>.RTF ("CIEL5_0_0_0.RTF").
QString textExportName(const QString& prefix, int kod1, int kod2, int kod3, int porcis);

// "Súbor <name> nebol úspešňe uložený", with the reason on a line of its
// own when there is one (a file of the open database, a full disk).
void tellExportNotSaved(const QString& fileName, const QString& reason, QWidget* owner);

// What the open-file dialog is asked: where it starts and what it offers.
struct OpenFileRequest {
    QPointer<QWidget> owner;
    QString startPath;       // local path of the export file
    QStringList filters;     // "Rich Edit Text (*.RTF)", "TXT (*.TXT)"
    QString selectedFilter;  // the first
};

// Returns the chosen file, or an empty text when the user cancelled.
using OpenFileDialogFunction = std::function<QString(const OpenFileRequest& request)>;
// Replaces the open-file dialog of every editor; tests answer it without a
// modal loop. An empty function restores the Qt file dialog.
void setOpenFileDialog(OpenFileDialogFunction dialog);

// The wait notice shown while a chosen file is read into the control: called
// with true before and false after. The start-up installs the shell's
// notice; an empty function (the default) shows nothing.
using LoadNoticeFunction = std::function<void(bool loading)>;
void setLoadNotice(LoadNoticeFunction notice);

class TextFileCommands {
public:
    // `owner` owns the boxes and the file dialog.
    TextFileCommands(QTextEdit* editor, QWidget* owner);

    // CMIESTOULOZENIA (a Windows or local folder) and CFNAME, fixed when the editor opens.
    void setTarget(const QString& folder, const QString& fileName);
    const QString& CMIESTOULOZENIA() const { return folder_; }
    const QString& CFNAME() const { return fileName_; }
    // Where the export is written on this disk.
    QString exportPath() const;
    // Which text the exports are of ("PR_Komentar:<ID>:<year>"); empty: none,
    // and an existing file is replaced without a question.
    void setIdentity(const QString& identity) { identity_ = identity; }
    const QString& identity() const { return identity_; }

    // Writes the control's content as RTF to the export file, replacing one
    // that is there and creating the folder when it is missing, then opens
    // it (ZOBRAZ_WORD_RTF). A file marked by another text is replaced only
    // when the user agrees. A file that cannot be written is reported
    // ("Uloženie do súboru") and nothing is opened. True when the word
    // processor got the file.
    bool RTFSAVE();
    // Hands the export file to the word processor: a missing file or one
    // nothing could open is reported. True when it was handed over.
    bool ZOBRAZ_WORD_RTF();
    // The open-file dialog preset to the export file; the chosen file goes
    // to DOOPENFILE. False when nothing was loaded.
    bool FILEOPEN();
    // Loads `name` into the control when it ends in ".RTF" (as rich text)
    // or ".TXT" (as plain text) in any letter case, under the wait notice;
    // any other name, a file that cannot be read or one past what the
    // editor holds (editorlimits.h) is reported and the text stays.
    bool DOOPENFILE(const QString& name);

private:
    QPointer<QTextEdit> editor_;
    QPointer<QWidget> owner_;
    bool write(QString* error);

    QString folder_;
    QString fileName_;
    QString identity_;
};

// The text a file exported by an editor names ("" for a file without one).
QString exportIdentity(const QString& path);

} // namespace pr::core
