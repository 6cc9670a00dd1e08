/*
 * Holds the shared part of the modeless rich-text editors. A subclass builds its form, then calls
 * attachForm, which keeps the text and short-text fields, builds the node header into the given
 * layout, and creates the file commands, the optional window menu and the font menu. After that,
 * POPIS and SKR_POPIS read and write those fields, the file commands go to the TextFileCommands
 * object, and the formatting commands go straight to the rich editor. The accessors and slots use
 * the pointers attachForm sets, so it must run before any of them.
 */
#include "mainwindow/texteditorwindow.h"

#include "core/config/userinfo.h"
#include "core/shell/standardpadmenu.h"
#include "mainwindow/editorsupport.h"
#include "platform/ui/commandrouter.h"
#include "platform/ui/richeditor.h"

#include <QBoxLayout>
#include <QLineEdit>

namespace pr::mainwindow {

TextEditorWindow::TextEditorWindow(QWidget* owner) : QMainWindow(owner)
{
    // The window deletes itself once it is closed.
    setAttribute(Qt::WA_DeleteOnClose);
}

TextEditorWindow::~TextEditorWindow() = default;

void TextEditorWindow::attachForm(QWidget* form, QBoxLayout* headerBox, pr::ui::RichEditor* text,
                                  QLineEdit* shortText, bool withMenu)
{
    text_ = text;
    shortText_ = shortText;
    header_ = std::make_unique<pr::structure::NodeHeader>(form);
    headerBox->addLayout(header_->makeLayout());
    // The file commands work on the same rich editor that POPIS reads.
    files_ = std::make_unique<pr::core::TextFileCommands>(text, this);
    if (withMenu) {
        // Created only when asked for; otherwise padMenu() stays null.
        padMenu_ = new pr::core::STANDARDPADMENU(this);
        // Printer set-up and the arrangement of windows are the shell's.
        padMenu_->router()->setFallback(pr::core::aUserInfo().DEF_SHELL);
    }
    // The font menu is made for every editor, with or without the window menu.
    fontMenu_ = new pr::core::MENUFONT(this, text);
}

QString TextEditorWindow::POPIS() const
{
    // Returns the formatted text as RTF, not plain text.
    return text_->rtf();
}

void TextEditorWindow::POPIS(const QString& rtf)
{
    text_->setRtf(rtf);
}

QString TextEditorWindow::SKR_POPIS() const
{
    return shortText_->text();
}

void TextEditorWindow::SKR_POPIS(const QString& value)
{
    shortText_->setText(value);
}

void TextEditorWindow::showEditor(QWidget* editor)
{
    editors::showModeless(editor);
}

void TextEditorWindow::FILEEXIT()
{
    editors::closeModeless(this);
}

bool TextEditorWindow::RTFSAVE()
{
    return files_->RTFSAVE();
}

bool TextEditorWindow::ZOBRAZ_WORD_RTF()
{
    return files_->ZOBRAZ_WORD_RTF();
}

bool TextEditorWindow::FILEOPEN()
{
    return files_->FILEOPEN();
}

bool TextEditorWindow::DOOPENFILE(const QString& name)
{
    return files_->DOOPENFILE(name);
}

void TextEditorWindow::FILEPRINT()
{
    text_->print();
}

void TextEditorWindow::SETFONT()
{
    text_->RTFCHANGEFONT();
}

void TextEditorWindow::SETMARGINS()
{
    // Resets the margins and the font together.
    text_->setMargins(0, 0);
    text_->setFont(QFont(QStringLiteral("Tahoma"), 10));
}

void TextEditorWindow::RTFALIGN(int alignment)
{
    text_->setParagraphAlignment(alignment);
}

void TextEditorWindow::ODSTRANENTER()
{
    text_->ODSTRANENTER();
}

} // namespace pr::mainwindow
