/*
 * A dialog over the print library. The constructor builds the list and buttons for either the
 * chooser or the maintenance mode and then loads the rows. REFRESOKNA fills the view and m_rows in
 * the same order, so a selected item's index is its row. In the chooser, BTN_VYBER checks the
 * template, passes its path to the owner and, for recapitulation and expenditure-table templates,
 * has the owner fill the work table before accepting. In maintenance, each button first checks the
 * user's privilege, then edits a row in D_TLACLIBRARY or deletes it in one transaction.
 */
#include "budget/reports/w_tlaclibrary.h"

#include "budget/reports/d_tlaclibrary.h"
#include "budget/reports/reportpreview.h"
#include "core/config/userinfo.h"
#include "core/db/sql_micro.h"
#include "core/messages/messages.h"
#include "platform/report/reporttemplate.h"
#include "platform/ui/promptservice.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>

namespace pr::budget {

namespace {

const QString kCaption = QStringLiteral("Tlačová knižnica");

QPushButton* button(QWidget* parent, const char* name, const QString& text)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    // None of the buttons becomes the dialog's default button when it gets focus.
    b->setAutoDefault(false);
    return b;
}

} // namespace

W_TLACLIBRARY::W_TLACLIBRARY(QWidget* owner, PrintLibraryOwner handle, const QString& mode)
    : QDialog(owner), m_owner(std::move(handle)), m_maintenance(mode == QLatin1String("Servis"))
{
    setObjectName(QStringLiteral("W_TLACLIBRARY"));
    setWindowTitle(kCaption);
    resize(720, 380);

    m_view = new QTreeWidget(this);
    m_view->setObjectName(QStringLiteral("TLACLIBRARYVIEW"));
    m_view->setRootIsDecorated(false);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setHeaderLabels({QStringLiteral("Popis"), QStringLiteral("Vzor"), QStringLiteral("Program"), QString()});
    m_view->setStyleSheet(QStringLiteral("QTreeWidget { background: rgb(200,215,211); }"));
    m_view->header()->setStretchLastSection(false);
    // The chooser shows only the description, widened to 560; the Vzor and Program columns are
    // visible only in maintenance.
    m_view->setColumnWidth(0, m_maintenance ? 300 : 560);
    m_view->setColumnWidth(1, 250);
    m_view->setColumnWidth(2, 100);
    m_view->setColumnHidden(1, !m_maintenance);
    m_view->setColumnHidden(2, !m_maintenance);
    // Column 3 holds the row's ID and is never shown.
    m_view->setColumnHidden(3, true);

    auto* vyber = button(this, "BTN_VYBER", QStringLiteral("Výber"));
    vyber->setMinimumHeight(200);
    auto* navrat = button(this, "BTN_NAVRAT", QStringLiteral("Návrat"));
    auto* novy = button(this, "BTN_NOVY", QStringLiteral("Nový"));
    auto* zmena = button(this, "BTN_ZMENA", QStringLiteral("Zmena"));
    auto* vymazanie = button(this, "BTN_VYMAZANIE", QStringLiteral("Vymazanie"));
    vyber->setVisible(!m_maintenance);
    for (QPushButton* b : {novy, zmena, vymazanie})
        b->setVisible(m_maintenance);
    connect(vyber, &QPushButton::clicked, this, &W_TLACLIBRARY::BTN_VYBER);
    connect(navrat, &QPushButton::clicked, this, &W_TLACLIBRARY::BTN_NAVRAT);
    connect(novy, &QPushButton::clicked, this, &W_TLACLIBRARY::BTN_NOVY);
    connect(zmena, &QPushButton::clicked, this, &W_TLACLIBRARY::BTN_ZMENA);
    connect(vymazanie, &QPushButton::clicked, this, &W_TLACLIBRARY::BTN_VYMAZANIE);

    auto* grid = new QGridLayout(this);
    grid->addWidget(m_view, 0, 0, 1, 4);
    grid->addWidget(vyber, 0, 4, Qt::AlignTop);
    grid->addWidget(novy, 1, 0);
    grid->addWidget(zmena, 1, 1);
    grid->addWidget(vymazanie, 1, 2);
    grid->addWidget(navrat, 1, 4);
    grid->setColumnStretch(3, 1);

    REFRESOKNA();
}

void W_TLACLIBRARY::REFRESOKNA()
{
    // Both lists are cleared before the read, so after a failed read the list is empty rather than
    // stale.
    m_view->clear();
    m_rows.clear();
    QString error;
    if (!loadTlacLibrary(m_maintenance, pr::core::aUserInfo().DEF_ROZP2004, m_rows, &error)) {
        pr::ui::errorBox(kCaption, QStringLiteral("oSelect:Status:Description ") + error, this);
        return;
    }
    for (const TlacLibraryRow& row : m_rows) {
        auto* item = new QTreeWidgetItem(m_view, {row.popis, row.umiestnenie, row.program, row.id});
        for (int c = 0; c < 4; ++c)
            item->setBackground(c, QColor(160, 188, 182));
    }
}

const TlacLibraryRow* W_TLACLIBRARY::selectedRow() const
{
    const QList<QTreeWidgetItem*> selected = m_view->selectedItems();
    if (selected.isEmpty())
        return nullptr;
    const int index = m_view->indexOfTopLevelItem(selected.first());
    // Items are top-level and added in m_rows order, so the item's index is the row's index; an
    // index out of range gives nullptr.
    return index >= 0 && index < m_rows.size() ? &m_rows.at(index) : nullptr;
}

void W_TLACLIBRARY::BTN_VYBER()
{
    const TlacLibraryRow* row = selectedRow();
    if (!row) {
        pr::ui::errorBox(kCaption, QStringLiteral("Neoznačená položka"), this);
        return;
    }
    const QString path = fullTemplatePath(pr::core::aUserInfo().DEF_START_ADRESAR, row->umiestnenie);
    // A row whose file is missing would otherwise end in an empty preview.
    const QFileInfo file(localTemplatePath(path));
    // The file is checked at its local path, while the error names the library path.
    if (!file.isFile() || !file.isReadable()) {
        pr::ui::errorBox(kCaption, QStringLiteral("Vzor zostavy %1 sa nedá čítať.").arg(path), this);
        return;
    }
    // A template that cannot be used is told here, and the window stays
    // open for another choice.
    QString reason;
    if (!pr::report::ReportTemplate::load(file.filePath(), &reason)) {
        pr::ui::errorBox(kCaption, unusableTemplateText(path, reason), this);
        return;
    }
    // The location is passed on before the work table is filled, so the owner holds the path even
    // when the fill fails and the window stays open.
    if (m_owner.setLocation)
        m_owner.setLocation(path);
    const ReportKind kind = reportKindOf(path);
    if (kind == ReportKind::Recapitulation || kind == ReportKind::ExpenditureTable) {
        // Without a fill callback, or when the fill returns false, the window is not accepted.
        if (!m_owner.fillWorkTable || !m_owner.fillWorkTable(kind == ReportKind::ExpenditureTable))
            return;
    }
    accept();
}

void W_TLACLIBRARY::BTN_NAVRAT()
{
    // Návrat clears the owner's location, so no template counts as chosen.
    if (m_owner.setLocation)
        m_owner.setLocation(QString());
    // Calls the base class directly, because the overridden reject calls back into BTN_NAVRAT.
    QDialog::reject();
}

void W_TLACLIBRARY::reject()
{
    BTN_NAVRAT();
}

void W_TLACLIBRARY::openRowDialog(const QString& id)
{
    // An empty ID is passed for a new row, and the selected row's ID for a change.
    D_TLACLIBRARY dialog(this, id);
    dialog.exec();
}

void W_TLACLIBRARY::BTN_NOVY()
{
    if (mayChangeTlacLibrary(this))
        openRowDialog(QString());
}

void W_TLACLIBRARY::BTN_ZMENA()
{
    if (!mayChangeTlacLibrary(this))
        return;
    const TlacLibraryRow* row = selectedRow();
    if (!row) {
        pr::ui::errorBox(kCaption, QStringLiteral("Neoznaeená položka"), this);
        return;
    }
    openRowDialog(row->id);
}

void W_TLACLIBRARY::BTN_VYMAZANIE()
{
    if (!mayChangeTlacLibrary(this))
        return;
    const TlacLibraryRow* row = selectedRow();
    if (!row) {
        pr::ui::errorBox(kCaption, QStringLiteral("Neoznačená položka"), this);
        return;
    }
    if (!pr::core::OZNAMOTAZKA(QStringLiteral("Vymazanie"), QStringLiteral("Chceš naozaj vymazať ?")))
        return;
    pr::core::SQL_MICRO micro(pr::core::aUserInfo().SPOJENIE);
    // The delete, the affected-row check and the commit share one SQL_MICRO; a failed delete is
    // rolled back and the list is left as it was.
    if (!micro.STMTEXEC(QStringLiteral("delete from TlacLibrary where id=?"), {row->id})) {
        micro.ROLLBACK();
        return;
    }
    // Zero affected rows means the row is no longer in the table: the transaction is dropped, the
    // user is told, and the list is reloaded.
    if (micro.rowsAffected() == 0) {
        micro.ROLLBACK();
        pr::ui::errorBox(kCaption, QStringLiteral("Položka už v tlačovej knižnici nie je."), this);
        REFRESOKNA();
        return;
    }
    // The list is reloaded whether the commit succeeded or was rolled back.
    if (!micro.COMMIT())
        micro.ROLLBACK();
    REFRESOKNA();
}

} // namespace pr::budget
