#pragma once
// The tab page "Komplet", the first page of the start window: the combined
// text of the node selected in the tree, or of its whole branch while the
// box "Komplet" is ticked, or the outline of all programs when no node is
// selected, in one rich-text view. The user prints it, saves it as RTF or
// plain text into the node's document folder and opens the saved file,
// changes the font of a selection, and starts the Word documents of the
// node or the branch with the four document buttons.
//
// The start window knows the page by name and calls its slots by name
// (NAPLN_RICHEDIT_KOMPLET, NAPLN_RICHEDIT_KOMPLET_PROGRAM, EXISTUJESUBOR,
// PRISTUP, OWORD); the editors ask the start window to refill it after
// every save.

#include "core/messages/runword.h"
#include "combined/composedtext.h"

#include <QPointer>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <memory>

class QCheckBox;
class QTextDocument;
class QPushButton;

namespace Ui { class W_KOMPLET; }
namespace pr::ui { class RichEditor; }
namespace pr::core { class MENUFONT; }
namespace pr::structure { class C_PR_PROGRAM; }

namespace pr::combined {

class W_KOMPLET : public QWidget {
    Q_OBJECT
public:
    // `owner` is the start window, whose node model the page reads.
    explicit W_KOMPLET(QWidget* owner = nullptr);
    ~W_KOMPLET() override;

    // The Word documents behind the four document buttons: the budget or
    // the drawing document in variant "1" (plain template) or "2" (for a
    // joined document). The command reads CKB_SPOLU for the branch and asks
    // its own questions; the page runs its document check afterwards. Set
    // by the application; without one the buttons do nothing.
    enum class Document { Budget, Drawing };
    using DocumentCommand = std::function<void(W_KOMPLET& page, Document document, const QString& variant)>;
    void setDocumentCommand(DocumentCommand command);

    pr::ui::RichEditor* RICHEDIT_KOMPLET() const;
    // The box "Komplet": the branch instead of the node alone.
    bool CKB_SPOLU() const;
    void CKB_SPOLU(bool checked);
    // The word processor the page started; the page empties it after each use.
    pr::core::WordReference& OWORD() { return oword_; }
    // File name and folder of the last text export.
    const QString& CFNAME() const { return cfname_; }
    const QString& CMIESTOULOZENIA() const { return cmiestoulozenia_; }

    // The node the text on view was composed for (codes 0 for the outline).
    int shownKod1() const { return shown_.kod1; }
    int shownKod2() const { return shown_.kod2; }
    int shownKod3() const { return shown_.kod3; }
    int shownYear() const { return shown_.year; }

    // The document folder <DEF_START_ADRESAR>\PR\DOC\<kod1>\<year>\ and the
    // export file Komplet<kod1>_<kod2>_<kod3><ending>, in the Windows form
    // of the settings; codes without padding.
    static QString documentFolder(int kod1, int year);
    static QString exportFileName(int kod1, int kod2, int kod3, const QString& ending);

public Q_SLOTS:
    // The refill: the node alone (DEF_KOD1..3) or, with the box ticked, its
    // branch.
    void NAPLN_RICHEDIT_KOMPLET();
    // The text of one node, formatted.
    void NAPLN_RICHEDIT(int kod1, int kod2, int kod3);
    // The text of the selected node's branch.
    void NAPLN_RICHEDIT_SPOLU();
    // The outline of all programs of the working year.
    void NAPLN_RICHEDIT_KOMPLET_PROGRAM();

    // Text margins: left 250 twips, right (7 - n) inches for n = 5 or 7,
    // else 7 inches.
    void SETMARGINS(int n);
    // The font dialog for the selection.
    void SETFONT();
    void FILEPRINT();
    // Save the text into the node's document folder and open the file;
    // false when the file could not be written (told).
    bool RTFSAVE();
    bool TXTSAVE();
    // Open the saved files; a missing one is told.
    void ZOBRAZ_TXT();
    void ZOBRAZ_WORD_RTF();

    // The next occurrence of `text` (from the top when `first`) selected and
    // given the font of ZMENFONT; "Text not found" in the status bar when
    // there is none.
    bool FIND(bool first, const QString& text, int size, const QString& face, bool bold, bool underline);
    // The font of the selection (see fontRule).
    void ZMENFONT(int size, const QString& face, bool bold, bool underline);

    // The document check: the four document buttons are enabled when a
    // program is selected, the user is not read-only and the year is not
    // locked for them.
    bool EXISTUJESUBOR();
    // The rights push: false disables the four document buttons.
    void PRISTUP(bool allowed);
    // The start window lets go of the word processor (an empty value).
    void OWORD(const QVariant& value);

    void BTN_NAPLN_WORD_ZALOZKY();
    void BTN_NAPLN_WORD_ZALOZKY1();
    void BTN_NAPLN_WORD_ZALOZKY_CERPANIE();
    void BTN_NAPLN_WORD_ZALOZKY_CERPANIE1();

private:
    struct Shown {
        int kod1 = 0;
        int kod2 = 0;
        int kod3 = 0;
        int year = 0;
    };

    void POSTINIT();
    void BUTTONCLICK();
    pr::structure::C_PR_PROGRAM& model();
    // Puts the composed text on view and remembers whose it is.
    void display(const ComposedText& composed, Shown shown);
    void clearText();
    // The local path of the shown node's export with that ending.
    QString localExportPath(const QString& ending) const;
    // Creates the program's and the year's folder of the shown node when
    // missing; the local path of the export file with that ending.
    QString prepareExport(const QString& ending);
    // Writes the export; a failure is told. False when nothing was written.
    bool saveExport(const QString& ending, bool (*save)(const QString&, const QTextDocument&, QString*));
    // The local path of the export when it exists; else the user is told and
    // the result is empty.
    QString existingExport(const QString& ending) const;
    void document(Document which, const QString& variant);
    QList<QPushButton*> documentButtons() const;
    static Shown selection();

    std::unique_ptr<Ui::W_KOMPLET> ui;
    QPointer<QWidget> owner_;
    std::unique_ptr<pr::structure::C_PR_PROGRAM> ownModel_;
    pr::core::MENUFONT* fontMenu_ = nullptr;
    DocumentCommand documentCommand_;
    pr::core::WordReference oword_;
    QString cfname_;
    QString cmiestoulozenia_;
    Shown shown_;
};

} // namespace pr::combined
