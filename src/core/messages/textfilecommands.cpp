/*
 * Exports an editor's text as RTF into a fixed folder and name, hands that file to the word
 * processor, and loads .RTF or .TXT files into the editor. setTarget() must fix the folder and
 * file name before RTFSAVE, ZOBRAZ_WORD_RTF or FILEOPEN, because all of them build on
 * exportPath(). When an identity is set, write() embeds it as an ignorable RTF group just before
 * the final brace. exportIdentity() reads that group back from the file's tail, so RTFSAVE can ask
 * before overwriting another text's export. The open dialog and the load notice are process-wide
 * replaceable functions kept in statics. LoadNotice brackets the load so the notice is hidden on
 * every return.
 */
#include "core/messages/textfilecommands.h"

#include "core/messages/runword.h"
#include "core/config/userinfo.h"
#include "platform/files/filegate.h"
#include "platform/files/paths.h"
#include "platform/richtext/plaintext.h"
#include "platform/richtext/rtffile.h"
#include "platform/richtext/rtfwriter.h"
#include "platform/text/filebytes.h"
#include "platform/ui/filedialog.h"
#include "platform/ui/promptservice.h"

#include <QDir>
#include <QFileDialog>
#include <QFile>
#include <QFileInfo>
#include <QTextEdit>

#include <algorithm>

namespace pr::core {

namespace {

const QString kOpenCaption = QStringLiteral("Chyba otvorenia súbora");
const QString kSaveCaption = QStringLiteral("Uloženie do súboru");

// An ignorable destination: word processors skip it, and so does our reader.
const QByteArray kMarkStart = QByteArrayLiteral("{\\*\\prtextid ");

// Identities are the program's own texts (table, timestamp id, year);
// anything that could end the group is left out.
QByteArray markOf(const QString& identity)
{
    QByteArray text = identity.toLatin1();
    // Backslashes and braces become blanks so the identity cannot close or open a group: "A{B}" is
    // written as "A B ".
    text.replace('\\', ' ').replace('{', ' ').replace('}', ' ');
    return kMarkStart + text + '}';
}

OpenFileDialogFunction& installedDialog()
{
    static OpenFileDialogFunction dialog;
    return dialog;
}

// Qt's own dialog: it matches the filters without regard to case, as the
// old one did, so "*.RTF" also offers "popis.rtf".
QString runQtDialog(const OpenFileRequest& request)
{
    // The owner may be null through its QPointer, in which case the dialog has no parent.
    QFileDialog dialog(request.owner, QString(), request.startPath);
    pr::ui::prepareFileDialog(dialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFilter(QDir::AllEntries | QDir::AllDirs | QDir::NoDotAndDotDot);
    dialog.setNameFilters(request.filters);
    dialog.selectNameFilter(request.selectedFilter);
    dialog.selectFile(request.startPath);
    // A cancelled dialog and an accepted dialog with no selection both give an empty text, which
    // FILEOPEN treats as "nothing chosen".
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

QString askForFile(const OpenFileRequest& request)
{
    if (const OpenFileDialogFunction& dialog = installedDialog())
        return dialog(request);
    return runQtDialog(request);
}

LoadNoticeFunction& installedNotice()
{
    static LoadNoticeFunction notice;
    return notice;
}

// The notice for the lifetime of the object, so every way out hides it.
class LoadNotice {
public:
    LoadNotice()
    {
        // The function is checked at each call, so a notice installed or removed between
        // construction and destruction is honoured on that side only.
        if (installedNotice())
            installedNotice()(true);
    }
    ~LoadNotice()
    {
        if (installedNotice())
            installedNotice()(false);
    }
    LoadNotice(const LoadNotice&) = delete;
    LoadNotice& operator=(const LoadNotice&) = delete;
};

} // namespace

QString textExportFolder(int kod1, int year)
{
    // The folder is the node code and the year as two levels under the start directory's PR\DOC.
    return pr::files::joinPath(aUserInfo().DEF_START_ADRESAR, QStringLiteral("PR\\DOC\\%1\\%2").arg(kod1).arg(year));
}

QString textExportName(const QString& prefix, int kod1, int kod2, int kod3, int porcis)
{
    return QStringLiteral("%1%2_%3_%4_%5.RTF").arg(prefix).arg(kod1).arg(kod2).arg(kod3).arg(porcis);
}

QString exportIdentity(const QString& path)
{
    QFile file;
    if (!pr::files::openInputFile(&file, path, nullptr))
        return {};
    // The mark stands before the document's closing brace: the end of the
    // file holds it, however large the file is.
    constexpr qint64 kTail = 64 * 1024;
    // A file shorter than 64 KiB is read whole from the start; a longer one only from its last 64
    // KiB.
    file.seek(std::max<qint64>(0, file.size() - kTail));
    const QByteArray bytes = file.read(kTail);
    // The last occurrence wins, so the mark written just before the closing brace is found even if
    // the same bytes appear earlier in the text.
    const qsizetype at = bytes.lastIndexOf(kMarkStart);
    if (at < 0)
        return {};
    const qsizetype from = at + kMarkStart.size();
    const qsizetype end = bytes.indexOf('}', from);
    // A start sequence with no closing brace within the tail gives an empty identity, the same as
    // a file without a mark.
    return end < 0 ? QString() : QString::fromLatin1(bytes.mid(from, end - from));
}

void tellExportNotSaved(const QString& fileName, const QString& reason, QWidget* owner)
{
    // An empty reason adds no second line.
    pr::ui::informationBox(kSaveCaption,
                           QStringLiteral("Súbor ") + fileName + QStringLiteral(" nebol úspešňe uložený")
                               + (reason.isEmpty() ? QString() : QLatin1Char('\n') + reason),
                           owner);
}

void setOpenFileDialog(OpenFileDialogFunction dialog)
{
    installedDialog() = std::move(dialog);
}

void setLoadNotice(LoadNoticeFunction notice)
{
    installedNotice() = std::move(notice);
}

TextFileCommands::TextFileCommands(QTextEdit* editor, QWidget* owner) : editor_(editor), owner_(owner) {}

void TextFileCommands::setTarget(const QString& folder, const QString& fileName)
{
    folder_ = folder;
    fileName_ = fileName;
}

QString TextFileCommands::exportPath() const
{
    return pr::files::joinPath(folder_, fileName_);
}

bool TextFileCommands::write(QString* error)
{
    // Without an identity the document is saved as ordinary RTF. With one, the RTF bytes are built
    // here so the mark can be inserted before the last '}', or appended when there is none.
    if (identity_.isEmpty())
        return pr::richtext::saveRtfFile(exportPath(), *editor_->document(), error);
    QByteArray rtf = pr::richtext::writeRtf(*editor_->document());
    const qsizetype end = rtf.lastIndexOf('}');
    rtf.insert(end < 0 ? rtf.size() : end, markOf(identity_));
    return pr::text::writeFileAtomically(exportPath(), rtf, error);
}

bool TextFileCommands::RTFSAVE()
{
    if (!editor_)
        return false;
    // A file another text exported under the same name is not lost unasked.
    if (!identity_.isEmpty() && QFileInfo::exists(exportPath())) {
        const QString other = exportIdentity(exportPath());
        if (!other.isEmpty() && other != identity_) {
            const pr::ui::PromptRequest question{
                kSaveCaption,
                QStringLiteral("Súbor ") + fileName_
                    + QStringLiteral(" obsahuje iný text. Chcete ho nahradiť týmto textom?"),
                pr::ui::BoxIcon::Question, pr::ui::BoxButtons::YesNo, owner_};
            // Any answer but Yes leaves the existing file untouched and opens nothing.
            if (pr::ui::prompts().showBox(question) != pr::ui::IDYES)
                return false;
        }
    }
    // The node's year folder may not be there yet (a new node, a new year).
    QString reason;
    // When the folder cannot be created, the reason stays empty and the message has a single line.
    if (!pr::files::ensureFolder(folder_) || !write(&reason)) {
        tellExportNotSaved(fileName_, reason, owner_);
        return false;
    }
    // The result follows the opening: a file that was written but that nothing opened still
    // returns false.
    return ZOBRAZ_WORD_RTF();
}

bool TextFileCommands::ZOBRAZ_WORD_RTF()
{
    // No pause before it: only the combined-text page waits for the word processor.
    return RUNWORD(exportPath(), owner_, RunWordWait::None);
}

bool TextFileCommands::FILEOPEN()
{
    OpenFileRequest request;
    request.owner = owner_;
    request.startPath = exportPath();
    request.filters = {QStringLiteral("Rich Edit Text (*.RTF)"), QStringLiteral("TXT (*.TXT)")};
    // "Rich Edit Text (*.RTF)" is preselected.
    request.selectedFilter = request.filters.constFirst();
    const QString chosen = askForFile(request);
    if (chosen.isEmpty())
        return false;
    return DOOPENFILE(chosen);
}

bool TextFileCommands::DOOPENFILE(const QString& name)
{
    if (!editor_)
        return false;
    // The last four characters, upper-cased, decide the loader: "popis.rtf" gives ".RTF".
    const QString ending = name.right(4).toUpper();
    if (name.size() <= 3 || (ending != u".RTF" && ending != u".TXT")) {
        pr::ui::plainBox(kOpenCaption,
                         QStringLiteral("Chyba otvorenia súbora ") + name + QStringLiteral(" - nie je RTF alebo TXT súbor"),
                         owner_);
        return false;
    }
    const QString path = pr::files::toLocalPath(name);
    QString error;
    bool loaded = false;
    {
        const LoadNotice notice;
        loaded = ending == u".RTF" ? pr::richtext::loadRtfFile(path, editor_->document(), &error)
                                   : pr::richtext::loadTextFile(path, editor_->document(), &error);
    }
    if (!loaded) {
        // The box shows the text the loader left in error.
        pr::ui::errorBox(kOpenCaption, error, owner_);
        return false;
    }
    return true;
}

} // namespace pr::core
