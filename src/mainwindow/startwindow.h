#pragma once
// The start window, the hub of the program, opened by the shell as its MDI
// child: the program tree of the working year, the year and month choosers,
// the three structure buttons and the tab control with the twelve pages. It
// owns the shared node model that every page, editor and document reads the
// current node from.

#include "mainwindow/tabdispatch.h"
#include "structure/c_pr_program.h"

#include <QHash>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QTreeWidgetItem;

namespace pr::core { class STANDARDSHELLWINDOW; }

namespace pr::mainwindow {

class MAILTREEVIEW;
class StartWindowStructureOwner;

class STARTWINDOW : public QWidget {
    Q_OBJECT
public:
    // Makes the page of a class; a null answer leaves an empty placeholder
    // page of that name. Called once per page, before the window fills the
    // tree and so the first page. A page answers the start window by the
    // names of its slots (see tabdispatch.h); what it lacks is not sent.
    using PageFactory = std::function<QWidget*(const QString& pageClass, STARTWINDOW* owner)>;

    // What applies the rights to the screen with "PR", "UZIVATEL" or an
    // empty text (see PRISTUP_OBRAZOVKA).
    using RightsPush = std::function<void(const QString& what)>;

    explicit STARTWINDOW(pr::core::STANDARDSHELLWINDOW* owner, const PageFactory& pages = {},
                         RightsPush rights = {});
    ~STARTWINDOW() override;

    // The twelve pages in tab order: class name and tab caption.
    struct PageInfo {
        const char* pageClass;
        const char* caption;
    };
    static const QList<PageInfo>& pageList();

    // The text the Info command shows (the settings of the run); set by the
    // application. Without one the box is empty.
    void setInfoText(std::function<QString()> source);
    // Replaces the rights push given to the constructor. Without one the
    // rights push does nothing.
    void setRightsPush(RightsPush push);

    // Opens the editor of a new record of a page's kind (mode "NOVY"); set
    // by the application for each page that has one.
    using EditorOpener = std::function<void()>;
    void setNewRecordEditor(const QString& pageClass, EditorOpener open);
    // Opens a window of another subsystem for one of the shell's commands
    // (CISELNIK_ADRESY, SERVISTLACOVAKNIZNICA); the command does nothing
    // until one is set.
    using WindowOpener = std::function<void(STARTWINDOW* owner)>;
    void setWindowOpener(const QByteArray& command, WindowOpener open);
    // Opens the parameter editor on a key family (BLOKUJ_KOMPLET, …).
    using ParameterEditorOpener = std::function<void(const QString& family)>;
    void setParameterEditor(ParameterEditorOpener open);

    // Puts `page` in place of the tab page of that class (keeping the tab's
    // place and caption); the window takes it over. False for an unknown
    // class or a null page.
    bool setPage(const QString& pageClass, QWidget* page);
    // The page of that class; null for an unknown class.
    QWidget* page(const QString& pageClass) const;
    // The class name of the page on the selected tab.
    QString SELECTEDTAB() const;

    // The report file the print library chose when this window opened it;
    // nothing here reads it.
    const QString& E_UMIESTNENIE() const { return m_umiestnenie; }
    void E_UMIESTNENIE(const QString& value) { m_umiestnenie = value; }

    // True once the closing run-log row has been written.
    bool closingLogged() const { return m_closingLogged; }

    // The shared node model.
    pr::structure::C_PR_PROGRAM& OC_PR_PROGRAM() { return *m_program; }
    // The tree code of the node last selected; empty until one was.
    const QString& SKOD_STROMU() const { return m_skodStromu; }

    // The combos' values: the year, the month 1..12. A month outside the
    // year selects the default month.
    int CMBROK() const;
    void CMBROK(int year);
    int CMBMESIAC() const;
    void CMBMESIAC(int month);

    MAILTREEVIEW* treeView() const { return m_tree; }
    QTabWidget* tabControl() const { return m_tabs; }
    QComboBox* yearCombo() const { return m_cmbRok; }
    QComboBox* monthCombo() const { return m_cmbMesiac; }

public Q_SLOTS:
    // Closes the start window, then the shell, which ends the program.
    void FILEEXIT();
    // Information box without owner, caption "Info".
    void INFO();
    // Writes the closing run-log row, once however often the window is
    // closed; never refuses to close.
    bool QUERYCLOSE();

    // Reloads the tree for the working year and selects the remembered node
    // again, or the root when the node is not in the tree. False when the
    // structure could not be read (the tree keeps its items).
    bool REFRESTREEVIEWPROGRAM();
    // Fills the year combo from the years of the structure, the working year
    // always among them, and selects the working year.
    bool NAPLN_CMB_ROK_ROZPOCET();
    // Fills the month combo with 01..12.
    void NAPLNCOMBOMESIAC();
    // The combos' selection: the year combo changes the working year.
    void LISTBOXSELECT(QWidget* control);
    // The tree's selection changed (also by the program).
    void TREEVIEWSELECTIONCHANGED();
    // A tab was selected: its page fill, then the rights.
    void TABSELECT();
    // Applies the rights with "PR", "UZIVATEL" or an empty text.
    void PRISTUP_OBRAZOVKA(const QString& what);
    // The rights of the selection as it stands: "PR" at the root, the
    // node's otherwise.
    void applySelectionRights();

    // The shell's record, find, print, refresh and navigation commands, sent
    // on to the page of the selected tab. A command the rights of the moment
    // do not allow does nothing, whatever state its menu item is in.
    void NOVY();
    void ZMENA();
    void VYMAZ();
    void POHLAD();
    void BTN_TLAC();
    void HLADAJ();
    void GOTOP();
    void SKIPNEXT();
    void SKIPPREVIOUS();
    void GOBOTTOM();
    void REFRESOKNA();
    // The budget page's limit change, whatever tab is selected.
    void BTNZMENALIMITU();
    // Rebuilds the combined text; the editors call it after a save.
    void NAPLN_RICHEDIT_KOMPLET();

    // The structure buttons and the level chooser's callback.
    void NOVY_PR();
    void NOVY_PR1();
    void ZMENA_PR();
    void VYMAZ_PR();
    void ZMENACISLAPROGRAMU();

    // The "Číselník" and "Servis" commands, the manual and the budget date.
    void CISELNIK_ADRESY();
    void SERVISTLACOVAKNIZNICA();
    void CISELNIK_PARAMVEX_BLOKUJ_KOMPLET();
    void CISELNIK_PARAMVEX_BLOKUJ_MONITOR();
    void CISELNIK_PARAMVEX_PR_CERPANIE_MES();
    void KOPIAROZPOCTU();
    // True also when the user declined the snapshot; false when it failed.
    bool ZAPISDOARCHIVU();
    void PRECISLOVANIE();
    void POVOL_BLOKUJ_STROM();
    void ZAKAZ_BLOKUJ_STROM();
    void ZOBRAZPRIRUCKU();
    void ZMENADATUMUROZPOCTU();
    // Servis / Kontrola databázy: every page of the embedded database.
    void KONTROLADATABAZY();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    struct Row {
        int kod1 = 0;
        int kod2 = 0;
        int kod3 = 0;
        QString popis;
    };
    void buildLayout(const PageFactory& pages);
    void POSTINIT();
    void NAPLNTREEVIEWPROGRAM(const QList<Row>& rows);
    void NAPLNPODMIN();
    // Sends the page fill of `occasion` to the page on the selected tab.
    void fillCurrentPage(PageFill occasion);
    // Calls a page's method of that name when it has one.
    static void callPage(QWidget* page, const PageCall& call);
    // The route of a shell command for the selected page, after the rights
    // check of its menu item.
    void dispatch(const QByteArray& command, int menuId);
    // True when the rights of the moment allow the shell item `menuId`.
    bool allowed(int menuId) const;
    bool structureAllowed(const QString& button) const;
    void openNodeEditor();
    void openParameterEditor(const QString& family);
    void selectTabQuietly(const QString& pageClass);
    void changeYear();
    void showMonthChooser();
    int pageIndex(const QString& pageClass) const;

    QPointer<pr::core::STANDARDSHELLWINDOW> m_shell;
    std::unique_ptr<StartWindowStructureOwner> m_structureOwner;
    QHash<QString, EditorOpener> m_newRecordEditors;
    QHash<QByteArray, WindowOpener> m_windowOpeners;
    ParameterEditorOpener m_parameterEditor;
    std::function<QString()> m_infoText;
    RightsPush m_rightsPush;
    bool m_closingLogged = false;

    MAILTREEVIEW* m_tree = nullptr;
    QTabWidget* m_tabs = nullptr;
    QComboBox* m_cmbRok = nullptr;
    QPushButton* m_novyPr = nullptr;
    QPushButton* m_zmenaPr = nullptr;
    QPushButton* m_vymazPr = nullptr;
    QLabel* m_fixedText1 = nullptr;
    QLabel* m_txtMonitoring = nullptr;
    QComboBox* m_cmbMesiac = nullptr;

    QString m_skodStromu;
    QString m_umiestnenie;
    std::unique_ptr<pr::structure::C_PR_PROGRAM> m_program;
    // Set while the tree is rebuilt: its item changes are no selections.
    bool m_filling = false;
    // The page on the selected tab as last filled: removing another tab
    // moves the index but shows the same page, which is no tab change.
    QPointer<QWidget> m_shownPage;
};

} // namespace pr::mainwindow
