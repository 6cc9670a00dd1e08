#pragma once
// What the modeless rich-text record editors share (the goal editor and the
// editors of the text kinds): a window beside the start window in the
// shell's area, the node header, the rich text with its file, print and
// formatting commands, the window menu with its toolbar and accelerators
// and the context menu of the text, and the node and year the editor was
// opened for. The commands are slots of this window, so the menus, buttons
// and accelerators reach them by name.

#include "core/messages/textfilecommands.h"
#include "mainwindow/screenrights.h"
#include "structure/nodeheader.h"

#include <QMainWindow>
#include <QString>

#include <memory>

class QBoxLayout;
class QLineEdit;

namespace pr::core { class MENUFONT; class STANDARDPADMENU; }
namespace pr::ui { class RichEditor; }

namespace pr::mainwindow {

class TextEditorWindow : public QMainWindow {
    Q_OBJECT
public:
    ~TextEditorWindow() override;

    // False when the record could not be read (or may not be made): the
    // opener closes the editor at once.
    bool isPrepared() const { return prepared_; }

    // The text as RTF and its short description.
    QString POPIS() const;
    void POPIS(const QString& rtf);
    QString SKR_POPIS() const;
    void SKR_POPIS(const QString& value);
    int KOD1() const { return header_->codes().kod1; }
    int KOD2() const { return header_->codes().kod2; }
    int KOD3() const { return header_->codes().kod3; }
    int ROK() const { return header_->year(); }

    // The node and year the editor writes, fixed when it opened.
    const pr::structure::NodeKey& node() const { return node_; }
    int year() const { return year_; }
    // The export folder and file, fixed when it opened.
    const QString& CMIESTOULOZENIA() const { return files_->CMIESTOULOZENIA(); }
    const QString& CFNAME() const { return files_->CFNAME(); }

    pr::ui::RichEditor* editor() const { return text_; }
    // Null for an editor without a window menu.
    pr::core::STANDARDPADMENU* padMenu() const { return padMenu_; }

public Q_SLOTS:
    // "Návrat": closes without saving and without a question.
    void FILEEXIT();
    // Exports the text into the node's year folder and opens it in the
    // word processor.
    bool RTFSAVE();
    bool ZOBRAZ_WORD_RTF();
    // Loads an .RTF or .TXT file into the text.
    bool FILEOPEN();
    bool DOOPENFILE(const QString& name);
    void FILEPRINT();
    void SETFONT();
    // Margins 0 and Tahoma 10.
    void SETMARGINS();
    // 1 left, 2 right, 3 centred.
    void RTFALIGN(int alignment);
    // The text without its line breaks, unformatted.
    void ODSTRANENTER();

protected:
    explicit TextEditorWindow(QWidget* owner);

    // Once the form is set up: the node header into `headerBox`, the text's
    // commands and context menu, and the window menu when `withMenu`.
    void attachForm(QWidget* form, QBoxLayout* headerBox, pr::ui::RichEditor* text, QLineEdit* shortText,
                    bool withMenu);

    // Makes `editor` a modeless child of the shell and shows it; an editor
    // that could not be prepared is deleted and nullptr returned.
    template <class Editor>
    static Editor* openPrepared(Editor* editor)
    {
        if (!editor->isPrepared()) {
            delete editor;
            return nullptr;
        }
        showEditor(editor);
        return editor;
    }

    pr::structure::NodeHeader& header() { return *header_; }
    pr::core::TextFileCommands& files() { return *files_; }

    pr::structure::NodeKey node_;
    int year_ = 0;
    bool prepared_ = true;

private:
    static void showEditor(QWidget* editor);

    std::unique_ptr<pr::structure::NodeHeader> header_;
    std::unique_ptr<pr::core::TextFileCommands> files_;
    pr::ui::RichEditor* text_ = nullptr;
    QLineEdit* shortText_ = nullptr;
    pr::core::STANDARDPADMENU* padMenu_ = nullptr;
    pr::core::MENUFONT* fontMenu_ = nullptr;
};

} // namespace pr::mainwindow
