#include "combined/w_komplet.h"
#include "ui_w_komplet.h"

#include "combined/combinedtext.h"
#include "core/config/userinfo.h"
#include "core/messages/textfilecommands.h"
#include "core/shell/infoznam.h"
#include "core/shell/standardpadmenu.h"
#include "mainwindow/startwindow.h"
#include "platform/files/paths.h"
#include "platform/richtext/plaintext.h"
#include "platform/richtext/rtffile.h"
#include "platform/ui/desktopservice.h"
#include "platform/ui/palette.h"
#include "platform/ui/promptservice.h"
#include "platform/ui/richeditor.h"
#include "structure/c_pr_program.h"

#include <QDir>
#include <QFileInfo>
#include <QMainWindow>
#include <QStatusBar>
#include <QTextCursor>

using pr::core::aUserInfo;

namespace pr::combined {

namespace {

const QColor kPageBrush(173, 210, 237);
const QColor kTextBackground(219, 228, 242);

// While the branch is composed the window cannot answer.
struct WaitNotice {
    WaitNotice()
    {
        if (notice_)
            notice_->INFO();
    }
    ~WaitNotice()
    {
        if (notice_)
            notice_->ENDDIALOG();
    }
    // This is a QPointer, so a notice deleted while the branch is being composed is not touched
    // again.
    QPointer<pr::core::INFOZNAM> notice_ = pr::core::oInfOznam();
};

// Joins the base folder and the parts with backslashes and ends with one. For example,
// {"PR","DOC","12","<year>"} gives <base>\PR\DOC\12\<year>\.
QString windowsFolder(const QStringList& parts)
{
    return aUserInfo().DEF_START_ADRESAR + u'\\' + parts.join(u'\\') + u'\\';
}

// Creates one folder below an existing one; the installation's base
// folder is never made here.
bool makeFolder(const QString& localPath)
{
    const QFileInfo info(localPath);
    // An existing folder counts as success. Otherwise only the last part is created with mkdir,
    // not mkpath, so this fails when the parent is missing.
    return info.isDir() || QDir(info.absolutePath()).mkdir(info.fileName());
}

} // namespace

// owner_ is kept so that model() can later find the start window's program model.
W_KOMPLET::W_KOMPLET(QWidget* owner) : QWidget(owner), ui(std::make_unique<Ui::W_KOMPLET>()), owner_(owner)
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("W_KOMPLET"));
    pr::ui::paintRole(this, QPalette::Window, kPageBrush);
    pr::ui::paintRole(ui->CKB_SPOLU, ui->CKB_SPOLU->backgroundRole(), kPageBrush);
    pr::ui::paintRole(ui->RICHEDIT_KOMPLET, QPalette::Base, kTextBackground);
    // Parented to the widget, so Qt deletes it along with the widget.
    fontMenu_ = new pr::core::MENUFONT(this, ui->RICHEDIT_KOMPLET);

    // Status messages reach the status bar only when the shell is a QMainWindow; otherwise they
    // are dropped.
    connect(ui->RICHEDIT_KOMPLET, &pr::ui::RichEditor::statusMessage, this, [](const QString& text) {
        if (auto* shell = qobject_cast<QMainWindow*>(aUserInfo().DEF_SHELL.data()))
            shell->statusBar()->showMessage(text);
    });
    // Each button is paired with the member it triggers and connected in the loop below.
    const struct {
        QPushButton* button;
        void (W_KOMPLET::*method)();
    } bindings[] = {
        {ui->BTN_NAPLN_WORD_ZALOZKY, &W_KOMPLET::BTN_NAPLN_WORD_ZALOZKY},
        {ui->BTN_NAPLN_WORD_ZALOZKY1, &W_KOMPLET::BTN_NAPLN_WORD_ZALOZKY1},
        {ui->BTN_NAPLN_WORD_ZALOZKY_CERPANIE, &W_KOMPLET::BTN_NAPLN_WORD_ZALOZKY_CERPANIE},
        {ui->BTN_NAPLN_WORD_ZALOZKY_CERPANIE1, &W_KOMPLET::BTN_NAPLN_WORD_ZALOZKY_CERPANIE1},
        {ui->ZOBRAZ_WORD_RTF, &W_KOMPLET::ZOBRAZ_WORD_RTF},
        {ui->ZOBRAZ_TXT, &W_KOMPLET::ZOBRAZ_TXT},
        {ui->FILEPRINT, &W_KOMPLET::FILEPRINT},
    };
    for (const auto& b : bindings)
        connect(b.button, &QPushButton::clicked, this, b.method);
    // The save result is not used by a click.
    connect(ui->RTFSAVE, &QPushButton::clicked, this, [this] { RTFSAVE(); });
    connect(ui->TXTSAVE, &QPushButton::clicked, this, [this] { TXTSAVE(); });
    // Toggling the mark recomposes the text at once, through BUTTONCLICK.
    connect(ui->CKB_SPOLU, &QCheckBox::clicked, this, &W_KOMPLET::BUTTONCLICK);
    POSTINIT();
}

W_KOMPLET::~W_KOMPLET() = default;

void W_KOMPLET::POSTINIT()
{
    // With 7, the second margin is (7-7)*1440 = 0; with 5 it is 2880. Any other n counts as 0 and
    // gives 10080.
    SETMARGINS(7);
    // EXISTUJESUBOR also checks DEF_READ_ONLY, so a later refresh keeps these buttons disabled.
    if (aUserInfo().DEF_READ_ONLY)
        for (QPushButton* button : documentButtons())
            button->setEnabled(false);
}

void W_KOMPLET::setDocumentCommand(DocumentCommand command)
{
    documentCommand_ = std::move(command);
}

pr::ui::RichEditor* W_KOMPLET::RICHEDIT_KOMPLET() const
{
    return ui->RICHEDIT_KOMPLET;
}

bool W_KOMPLET::CKB_SPOLU() const
{
    return ui->CKB_SPOLU->isChecked();
}

void W_KOMPLET::CKB_SPOLU(bool checked)
{
    ui->CKB_SPOLU->setChecked(checked);
}

QList<QPushButton*> W_KOMPLET::documentButtons() const
{
    return {ui->BTN_NAPLN_WORD_ZALOZKY, ui->BTN_NAPLN_WORD_ZALOZKY1, ui->BTN_NAPLN_WORD_ZALOZKY_CERPANIE,
            ui->BTN_NAPLN_WORD_ZALOZKY_CERPANIE1};
}

pr::structure::C_PR_PROGRAM& W_KOMPLET::model()
{
    // The start window's model is shared. Any other owner gets a model of its own, created on
    // first use and kept for later calls.
    if (auto* start = qobject_cast<pr::mainwindow::STARTWINDOW*>(owner_.data()))
        return start->OC_PR_PROGRAM();
    if (!ownModel_)
        ownModel_ = std::make_unique<pr::structure::C_PR_PROGRAM>();
    return *ownModel_;
}

W_KOMPLET::Shown W_KOMPLET::selection()
{
    const auto& info = aUserInfo();
    return {info.DEF_KOD1, info.DEF_KOD2, info.DEF_KOD3, info.DEF_AKT_ROK};
}

// ------------------------------------------------------------------ fills

void W_KOMPLET::clearText()
{
    ui->RICHEDIT_KOMPLET->clear();
    // After a clear, shown_ points at the current selection, so an export names the node that is
    // selected now.
    shown_ = selection();
}

void W_KOMPLET::display(const ComposedText& composed, Shown shown)
{
    pr::ui::RichEditor* view = ui->RICHEDIT_KOMPLET;
    renderInto(composed, view->document());
    QTextCursor cursor(view->document());
    // The anchor range of the composed text is selected and scrolled into view.
    cursor.setPosition(composed.anchorStart);
    cursor.setPosition(composed.anchorStart + composed.anchorLength, QTextCursor::KeepAnchor);
    view->setTextCursor(cursor);
    view->ensureCursorVisible();
    shown_ = shown;
}

void W_KOMPLET::NAPLN_RICHEDIT_KOMPLET()
{
    clearText();
    // With the mark set the whole branch is composed instead of the single node.
    if (CKB_SPOLU()) {
        NAPLN_RICHEDIT_SPOLU();
        return;
    }
    const Shown node = selection();
    NAPLN_RICHEDIT(node.kod1, node.kod2, node.kod3);
}

void W_KOMPLET::NAPLN_RICHEDIT(int kod1, int kod2, int kod3)
{
    CombinedTextComposer composer(model());
    display(composer.node(kod1, kod2, kod3), {kod1, kod2, kod3, aUserInfo().DEF_AKT_ROK});
    EXISTUJESUBOR();
}

void W_KOMPLET::NAPLN_RICHEDIT_SPOLU()
{
    // The inner block ends the wait notice before the text is displayed. A failed branch leaves
    // the editor cleared, but the buttons are still refreshed.
    std::optional<ComposedText> composed;
    {
        WaitNotice wait;
        composed = CombinedTextComposer(model()).branch();
    }
    if (composed)
        display(*composed, selection());
    EXISTUJESUBOR();
}

void W_KOMPLET::NAPLN_RICHEDIT_KOMPLET_PROGRAM()
{
    const auto composed = CombinedTextComposer(model()).outline();
    // A failed outline returns before the buttons are refreshed.
    if (!composed)
        return;
    // Codes 0, 0, 0 make an outline's export Komplet0_0_0 in folder PR\DOC\0\<year>.
    display(*composed, {0, 0, 0, aUserInfo().DEF_AKT_ROK});
    EXISTUJESUBOR();
}

void W_KOMPLET::BUTTONCLICK()
{
    const auto& info = aUserInfo();
    // Without a node the mark only waits for the next refill.
    if (info.DEF_KOD1 + info.DEF_KOD2 + info.DEF_KOD3 != 0)
        NAPLN_RICHEDIT_KOMPLET();
}

// ------------------------------------------------------------ text commands

void W_KOMPLET::SETMARGINS(int n)
{
    const int m = (n == 5 || n == 7) ? n : 0;
    ui->RICHEDIT_KOMPLET->setMargins(250, (7 - m) * 1440);
}

void W_KOMPLET::SETFONT()
{
    ui->RICHEDIT_KOMPLET->RTFCHANGEFONT();
}

void W_KOMPLET::FILEPRINT()
{
    ui->RICHEDIT_KOMPLET->print();
}

bool W_KOMPLET::FIND(bool first, const QString& text, int size, const QString& face, bool bold, bool underline)
{
    // The font is changed only when the text was found, and it applies to the found selection.
    if (!ui->RICHEDIT_KOMPLET->findNext(text, first))
        return false;
    ZMENFONT(size, face, bold, underline);
    return true;
}

void W_KOMPLET::ZMENFONT(int size, const QString& face, bool bold, bool underline)
{
    // fontRule decides size, bold and underline; the face is taken as given.
    const TextStyle style = fontRule(size, bold, underline);
    QFont font(face, style.size);
    font.setBold(style.bold);
    font.setUnderline(style.underline);
    ui->RICHEDIT_KOMPLET->setSelectionFont(font);
}

QString W_KOMPLET::documentFolder(int kod1, int year)
{
    return windowsFolder({QStringLiteral("PR"), QStringLiteral("DOC"), QString::number(kod1), QString::number(year)});
}

QString W_KOMPLET::exportFileName(int kod1, int kod2, int kod3, const QString& ending)
{
    // For example, (12, 3, 0, ".RTF") gives "Komplet12_3_0.RTF".
    return QStringLiteral("Komplet%1_%2_%3").arg(kod1).arg(kod2).arg(kod3) + ending;
}

QString W_KOMPLET::localExportPath(const QString& ending) const
{
    // This is the same folder as documentFolder, built with joinPath for the local disk.
    return pr::files::joinPath(aUserInfo().DEF_START_ADRESAR,
                               QStringLiteral("PR\\DOC\\%1\\%2\\").arg(shown_.kod1).arg(shown_.year)
                                   + exportFileName(shown_.kod1, shown_.kod2, shown_.kod3, ending));
}

QString W_KOMPLET::prepareExport(const QString& ending)
{
    // These two members are set as a side effect; cfname_ names the file in the failure message.
    cmiestoulozenia_ = documentFolder(shown_.kod1, shown_.year);
    cfname_ = exportFileName(shown_.kod1, shown_.kod2, shown_.kod3, ending);
    const QString path = localExportPath(ending);
    // Program folder, then year folder; one that cannot be made shows as the
    // failed save.
    const QFileInfo folder(QFileInfo(path).absolutePath());
    // The year folder is tried only once the program folder exists; PR\DOC itself is never
    // created.
    if (makeFolder(folder.absolutePath()))
        makeFolder(folder.absoluteFilePath());
    return path;
}

bool W_KOMPLET::saveExport(const QString& ending, bool (*save)(const QString&, const QTextDocument&, QString*))
{
    const QString path = prepareExport(ending);
    QString reason;
    // reason is filled by the save function and passed to the message when the save fails.
    if (!save(path, *ui->RICHEDIT_KOMPLET->document(), &reason)) {
        pr::core::tellExportNotSaved(cfname_, reason, nullptr);
        return false;
    }
    return true;
}

bool W_KOMPLET::RTFSAVE()
{
    // Only a save that succeeded opens the file.
    if (!saveExport(QStringLiteral(".RTF"), &pr::richtext::saveRtfFile))
        return false;
    ZOBRAZ_WORD_RTF();
    return true;
}

bool W_KOMPLET::TXTSAVE()
{
    if (!saveExport(QStringLiteral(".TXT"), &pr::richtext::saveTextFile))
        return false;
    ZOBRAZ_TXT();
    return true;
}

QString W_KOMPLET::existingExport(const QString& ending) const
{
    const QString path = localExportPath(ending);
    // Returns the path only for an existing file. Otherwise the user is told and an empty string
    // makes the caller stop.
    if (QFileInfo(path).isFile())
        return path;
    // The path as the user finds it on this disk.
    pr::ui::informationBox(QStringLiteral("Otvorenie súboru"),
                           QStringLiteral("Súbor ") + QDir::toNativeSeparators(path)
                               + QStringLiteral(" neexistuje, operácia bude ukončená."));
    return {};
}

void W_KOMPLET::ZOBRAZ_TXT()
{
    // The text editor is not waited for; one that cannot be started is told.
    const QString path = existingExport(QStringLiteral(".TXT"));
    if (!path.isEmpty())
        pr::ui::openFileOrWarn(path, QStringLiteral("Otvorenie súboru"), this);
}

void W_KOMPLET::ZOBRAZ_WORD_RTF()
{
    const QString path = existingExport(QStringLiteral(".RTF"));
    if (path.isEmpty())
        return;
    // A word processor left over from a document that failed half way is let go.
    pr::core::RUNWORD(oword_, path, this);
    oword_.reset();
}

// ---------------------------------------------------------- document buttons

bool W_KOMPLET::EXISTUJESUBOR()
{
    const auto& info = aUserInfo();
    // Needs a selected program and a writable session, and either admin rights or no block on the
    // complete text.
    const bool allowed = info.DEF_KOD1 != 0 && !info.DEF_READ_ONLY && (info.DEF_PRIVILEG || !info.DEF_BLOKUJ_KOMPLET);
    for (QPushButton* button : documentButtons())
        button->setEnabled(allowed);
    // Always returns true.
    return true;
}

void W_KOMPLET::PRISTUP(bool allowed)
{
    // Access only ever disables; true leaves the buttons as they are.
    if (allowed)
        return;
    for (QPushButton* button : documentButtons())
        button->setEnabled(false);
}

void W_KOMPLET::OWORD(const QVariant& value)
{
    // Only an invalid value releases the word processor; any valid value is ignored.
    if (!value.isValid())
        oword_.reset();
}

void W_KOMPLET::document(Document which, const QString& variant)
{
    // With no command set, a button does nothing and the buttons are not refreshed.
    if (!documentCommand_)
        return;
    documentCommand_(*this, which, variant);
    // After the command the word processor handle is released and the buttons are worked out
    // again.
    oword_.reset();
    EXISTUJESUBOR();
}

void W_KOMPLET::BTN_NAPLN_WORD_ZALOZKY()
{
    // The variant text "1" or "2" is handed to the command unchanged; the _CERPANIE buttons do the
    // same for the drawing document.
    document(Document::Budget, QStringLiteral("1"));
}

void W_KOMPLET::BTN_NAPLN_WORD_ZALOZKY1()
{
    document(Document::Budget, QStringLiteral("2"));
}

void W_KOMPLET::BTN_NAPLN_WORD_ZALOZKY_CERPANIE()
{
    document(Document::Drawing, QStringLiteral("1"));
}

void W_KOMPLET::BTN_NAPLN_WORD_ZALOZKY_CERPANIE1()
{
    document(Document::Drawing, QStringLiteral("2"));
}

} // namespace pr::combined
