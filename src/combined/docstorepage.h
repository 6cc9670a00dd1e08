#pragma once
// The tab page "Dokument", the last page of the start window: the Word
// documents of the selected program for the working year in three lists,
// the working documents, the final documents (FIN) and the archive (ARCH).
// From here a user opens a document in the desktop's word processor,
// deletes it, moves working documents into the final folder, copies a final
// document into the archive, renames a document, and merges the final
// documents into one. The page works on files only.
//
// The start window knows the page by name and sends NAPLNBBROWSER for every
// fill and REFRESOKNA for the shell's refresh.

#include "combined/docstorefolders.h"
#include "core/messages/runword.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <memory>

namespace Ui { class W_DOKUMENT; }
namespace pr::grid { class Grid; }

namespace pr::combined {

class W_DOKUMENT : public QWidget {
    Q_OBJECT
public:
    explicit W_DOKUMENT(QWidget* owner = nullptr);
    ~W_DOKUMENT() override;

    // The last listing of each folder, row n of a list being entry n.
    const QList<DocumentEntry>& aPracovnyKatalog() const { return working_; }
    const QList<DocumentEntry>& aFinKatalog() const { return final_; }
    const QList<DocumentEntry>& aArchKatalog() const { return archive_; }
    // The names a bulk move or a merge works on.
    const QStringList& aOznacene() const { return oznacene_; }
    pr::core::WordReference& OWORD() { return oword_; }
    // The folders of the last fill.
    const DocumentFolders& folders() const { return folders_; }

    pr::grid::Grid* BBROWSER1() const;
    pr::grid::Grid* BBROWSERF() const;
    pr::grid::Grid* BBROWSERA() const;

public Q_SLOTS:
    // Reads the three folders again, binds the lists and applies the rights.
    void NAPLNBBROWSER();
    void REFRESOKNA();
    void NAPLNPRACOVNYKATALOG();
    void NAPLNFINKATALOG();
    void NAPLNARCHKATALOG();
    void ZADEFINUJBBROWSERPRACOVNY();
    void ZADEFINUJBBROWSERFIN();
    void ZADEFINUJBBROWSERARCH();

    // Open the selected document in the word processor.
    void BTN_OTVOR_PRACOVNY();
    void BTN_OTVOR_FIN();
    void BTN_OTVOR_ARCH();
    // Delete the selected document after a question.
    bool BTN_ZRUSIT_PRACOVNY();
    bool BTN_ZRUSIT_FIN();
    bool BTN_ZRUSIT_ARCH();
    // Move the selected working documents into the final folder.
    void BTN_PRESUN_FIN__PRACOVNY();
    // Copy the selected final document into the archive.
    void BTN_PRESUN_ARCH();
    // Rename the selected document.
    void BTN_PREMENOVAT_PRACOVNY();
    void BTN_PREMENOVAT_FIN();
    void BTN_PREMENOVAT_ARCH();
    // Merge the final documents into SpojenyDokument_<user>.
    void BTN_SPOJ_FIN();

    // A double click opens the document when that list's open button is enabled.
    void CELLDOUBLECLICK(const QString& gridName);
    // The names of the selected rows of "PRAC" or "FIN" into aOznacene; a
    // selection of one row counts as none.
    void NAPLNIBAOZNACENE(const QString& kind);
    // The final node documents appended to aOznacene in document order.
    void NAPLNZOZNAMSUBOROV();
    // Opens a document in the word processor.
    void RUNWORD(const QString& path);

private:
    struct Row {
        DocumentList list;
        QString name;
        QString folder;
    };
    pr::grid::Grid* grid(DocumentList list) const;
    const QList<DocumentEntry>& listing(DocumentList list) const;
    // The first selected row of a list; told and nullopt when none.
    std::optional<Row> selectedRow(DocumentList list);
    void bind(DocumentList list);
    void applyRights();
    bool seesWholeProgram() const;
    bool mayChangeFiles();
    void open(DocumentList list);
    bool remove(DocumentList list);
    void rename(DocumentList list);
    // Copies `name` from the working into the final folder and erases it
    // there; asks before replacing. True when the folders changed.
    bool moveToFinal(const QString& name, bool& stop);

    std::unique_ptr<Ui::W_DOKUMENT> ui;
    DocumentFolders folders_;
    QList<DocumentEntry> working_;
    QList<DocumentEntry> final_;
    QList<DocumentEntry> archive_;
    QStringList oznacene_;
    pr::core::WordReference oword_;
};

} // namespace pr::combined
