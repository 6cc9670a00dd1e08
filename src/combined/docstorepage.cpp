/*
 * Shows the working, final and archive document folders of the selected program in three grids and
 * runs the file actions behind the page's buttons. NAPLNBBROWSER rereads the folders into
 * working_, final_ and archive_, binds each grid to a fresh row server and re-applies the button
 * rights. Grid row n stays on entry n-1 of its listing, which is how selectedRow and
 * NAPLNIBAOZNACENE turn a selection into file names. Each changing action first checks write
 * access, then the selection, existence and the user's answer, and refills only after the folders
 * really changed. oword_ is handed to the word launcher and the merge, and is reset after each
 * use.
 */
#include "combined/docstorepage.h"
#include "ui_docstorepage.h"

#include "combined/docstoredialog.h"
#include "combined/docstorefiles.h"
#include "combined/docstoremerge.h"
#include "combined/docstorenames.h"
#include "combined/docstorerights.h"
#include "core/config/userinfo.h"
#include "core/db/dbfunctions.h"
#include "core/messages/messages.h"
#include "platform/grid/arrayserver.h"
#include "platform/grid/grid.h"
#include "platform/ui/palette.h"
#include "platform/ui/promptservice.h"
#include "structure/c_pr_program.h"
#include "structure/nodewriteaccess.h"

#include <QPointer>
#include <QPushButton>

using pr::core::aUserInfo;
using pr::grid::DataColumn;
using pr::grid::Grid;

namespace pr::combined {

namespace {

const QColor kPage(230, 237, 247);
// One shade per list: the constructor indexes them with int(list) for the grid backgrounds and by
// position for the three band labels.
const QColor kBands[] = {QColor(230, 237, 247), QColor(219, 228, 242), QColor(208, 220, 238)};
const QColor kBandText(128, 128, 128);
// POTVRDOK returns the answer as text; only an exact match counts as consent, and any other answer
// cancels the action.
const QString kAnswerYes = QStringLiteral("ANO");

// Column order of every row server; bind appends each row's values in this same order.
const QStringList kFields{QStringLiteral("F_NAME"), QStringLiteral("F_SIZE"), QStringLiteral("F_DATE"),
                          QStringLiteral("F_TIME"), QStringLiteral("F_ATTR")};

// Appends the shared ending to a subject such as "Súbor X"; every not-found message is built this
// way.
QString missingText(const QString& what)
{
    return what + QStringLiteral(" neexistuje, operácia bude ukončená.");
}

void box(const QString& caption, const QString& text)
{
    pr::ui::informationBox(caption, text);
}

} // namespace

W_DOKUMENT::W_DOKUMENT(QWidget* owner) : QWidget(owner), ui(std::make_unique<Ui::W_DOKUMENT>())
{
    ui->setupUi(this);
    pr::ui::paintRole(this, QPalette::Window, kPage);
    // The labels are painted in this order, so kBands[0] goes to FIXEDTEXT2, kBands[1] to
    // FIXEDTEXT1 and kBands[2] to FIXEDTEXT3.
    const QLabel* bands[] = {ui->FIXEDTEXT2, ui->FIXEDTEXT1, ui->FIXEDTEXT3};
    for (int i = 0; i < 3; ++i) {
        auto* label = const_cast<QLabel*>(bands[i]);
        pr::ui::paintRole(label, QPalette::Window, kBands[i]);
        pr::ui::paintRole(label, QPalette::WindowText, kBandText);
    }
    for (DocumentList list : {DocumentList::Working, DocumentList::Final, DocumentList::Archive}) {
        Grid* g = grid(list);
        g->setOwner(this);
        g->setBackground(kBands[int(list)]);
    }
    // Only the working and final grids allow several rows, because the bulk move and the merge
    // read several selected rows from them; the archive grid keeps single selection.
    BBROWSER1()->setMultiSelection(true);
    BBROWSERF()->setMultiSelection(true);

    const struct {
        QPushButton* button;
        void (W_DOKUMENT::*slot)();
    } plain[] = {
        {ui->BTN_OTVOR_PRACOVNY, &W_DOKUMENT::BTN_OTVOR_PRACOVNY},
        {ui->BTN_OTVOR_FIN, &W_DOKUMENT::BTN_OTVOR_FIN},
        {ui->BTN_OTVOR_ARCH, &W_DOKUMENT::BTN_OTVOR_ARCH},
        {ui->BTN_PRESUN_FIN__PRACOVNY, &W_DOKUMENT::BTN_PRESUN_FIN__PRACOVNY},
        {ui->BTN_PRESUN_ARCH, &W_DOKUMENT::BTN_PRESUN_ARCH},
        {ui->BTN_PREMENOVAT_PRACOVNY, &W_DOKUMENT::BTN_PREMENOVAT_PRACOVNY},
        {ui->BTN_PREMENOVAT_FIN, &W_DOKUMENT::BTN_PREMENOVAT_FIN},
        {ui->BTN_PREMENOVAT_ARCH, &W_DOKUMENT::BTN_PREMENOVAT_ARCH},
        {ui->BTN_SPOJ_FIN, &W_DOKUMENT::BTN_SPOJ_FIN},
    };
    for (const auto& b : plain)
        connect(b.button, &QPushButton::clicked, this, b.slot);
    // The three delete slots return bool, so they don't fit the void member pointer of the table
    // above; these lambdas call them and drop the result.
    connect(ui->BTN_ZRUSIT_PRACOVNY, &QPushButton::clicked, this, [this] { BTN_ZRUSIT_PRACOVNY(); });
    connect(ui->BTN_ZRUSIT_FIN, &QPushButton::clicked, this, [this] { BTN_ZRUSIT_FIN(); });
    connect(ui->BTN_ZRUSIT_ARCH, &QPushButton::clicked, this, [this] { BTN_ZRUSIT_ARCH(); });
    // The listings stay empty until the first NAPLNBBROWSER; only the folders and the button
    // rights are set up here.
    folders_ = DocumentFolders::current();
    applyRights();
}

W_DOKUMENT::~W_DOKUMENT() = default;

Grid* W_DOKUMENT::BBROWSER1() const
{
    return ui->BBROWSER1;
}

Grid* W_DOKUMENT::BBROWSERF() const
{
    return ui->BBROWSERF;
}

Grid* W_DOKUMENT::BBROWSERA() const
{
    return ui->BBROWSERA;
}

Grid* W_DOKUMENT::grid(DocumentList list) const
{
    // Archive, and any value not matched above, falls through to the archive grid; listing below
    // follows the same rule.
    switch (list) {
    case DocumentList::Working:
        return ui->BBROWSER1;
    case DocumentList::Final:
        return ui->BBROWSERF;
    case DocumentList::Archive:
        break;
    }
    return ui->BBROWSERA;
}

const QList<DocumentEntry>& W_DOKUMENT::listing(DocumentList list) const
{
    switch (list) {
    case DocumentList::Working:
        return working_;
    case DocumentList::Final:
        return final_;
    case DocumentList::Archive:
        break;
    }
    return archive_;
}

// ------------------------------------------------------------------- refill

void W_DOKUMENT::NAPLNBBROWSER()
{
    // The folders are read first so that the listings and every later file path come from the same
    // folders.
    folders_ = DocumentFolders::current();
    ProgramDocuments lists = listProgramDocuments(folders_);
    working_ = std::move(lists.working);
    final_ = std::move(lists.finals);
    archive_ = std::move(lists.archive);
    // Binding must follow the listing assignment, because bind reads the rows through listing().
    ZADEFINUJBBROWSERPRACOVNY();
    ZADEFINUJBBROWSERFIN();
    ZADEFINUJBBROWSERARCH();
    // Rights are applied again on every fill, since seesWholeProgram asks the database and the
    // grants may have changed.
    applyRights();
}

void W_DOKUMENT::REFRESOKNA()
{
    NAPLNBBROWSER();
}

void W_DOKUMENT::NAPLNPRACOVNYKATALOG()
{
    // Lists one folder with the folders of the last fill; the grid keeps its rows until the
    // matching ZADEFINUJBBROWSER call binds it again.
    working_ = listDocuments(folders_.folder(DocumentList::Working));
}

void W_DOKUMENT::NAPLNFINKATALOG()
{
    final_ = listDocuments(folders_.folder(DocumentList::Final));
}

void W_DOKUMENT::NAPLNARCHKATALOG()
{
    archive_ = listDocuments(folders_.folder(DocumentList::Archive));
}

void W_DOKUMENT::ZADEFINUJBBROWSERPRACOVNY()
{
    bind(DocumentList::Working);
}

void W_DOKUMENT::ZADEFINUJBBROWSERFIN()
{
    bind(DocumentList::Final);
}

void W_DOKUMENT::ZADEFINUJBBROWSERARCH()
{
    bind(DocumentList::Archive);
}

void W_DOKUMENT::bind(DocumentList list)
{
    auto server = std::make_shared<pr::grid::ArrayServer>(kFields);
    const QList<DocumentEntry>& entries = listing(list);
    server->reserve(int(entries.size()));
    // Rows are appended in listing order, which keeps grid row n on entry n-1 as selectedRow
    // expects.
    for (const DocumentEntry& e : entries)
        server->appendRow({e.name, e.size,
                           QStringLiteral("%1.%2.%3")
                               .arg(e.date.day(), 2, 10, QLatin1Char('0'))
                               .arg(e.date.month(), 2, 10, QLatin1Char('0'))
                               .arg(e.date.year()),
                           e.time, e.attributes});

    Grid* g = grid(list);
    g->use(server);
    static const char* const captions[] = {"Pracovný dokument", "Upravený, finálny dokument",
                                           "Dokument uložený do archívu"};
    // The name column takes type 'M' in the final list and 'C' in the other two; its caption comes
    // from captions by int(list).
    const QChar nameType = list == DocumentList::Final ? u'M' : u'C';
    g->addColumn(DataColumn::ofField(QStringLiteral("F_NAME"), QString::fromUtf8(captions[int(list)]), nameType, 420));
    // Wide enough for a whole date and a size in the page's font.
    g->addColumn(DataColumn::ofField(QStringLiteral("F_DATE"), QStringLiteral("Dátum"), u'M', 72));
    g->addColumn(DataColumn::ofField(QStringLiteral("F_TIME"), QStringLiteral("Čas"), u'M', 60));
    g->addColumn(DataColumn::ofField(QStringLiteral("F_SIZE"), QStringLiteral("Velkosť"), u'N', 56));
    g->addColumn(DataColumn::ofField(QStringLiteral("F_ATTR"), QStringLiteral("Atr"), u'M', 28));
    // Merged, program, subprogram and element documents by the beginning of their names.
    const struct {
        const char* prefix;
        QColor background;
    } colours[] = {{"SPOJ", QColor(255, 200, 200)},
                   {"PROGRAM", QColor(255, 251, 151)},
                   {"PODPROGRAM", QColor(202, 255, 202)},
                   {"PRVOK", QColor(227, 239, 255)}};
    // Prefixes are matched without regard to case, so "spoj_plan.docx" is coloured like "SPOJ…".
    // No name can begin with two of these prefixes, so at most one colour applies to a row.
    for (const auto& c : colours)
        g->addColorCondition(pr::grid::makeColorCondition(
            pr::grid::fieldStartsWith(QStringLiteral("F_NAME"), QString::fromLatin1(c.prefix), Qt::CaseInsensitive),
            Qt::black, c.background));
    g->setRowHeight(16);
    g->setRowResize(true);
    g->setSelector(true);
    g->setCaptionHeight(25);
    // Runs after all columns and colour conditions are in place.
    g->recalculate();
    g->refresh();
}

// ------------------------------------------------------------------- rights

bool W_DOKUMENT::seesWholeProgram() const
{
    // Administrators pass at once. Without a selected program (KOD1 0) or without read access to
    // it, the answer is no.
    const auto& info = aUserInfo();
    if (info.DEF_PRIVILEG)
        return true;
    if (info.DEF_KOD1 == 0)
        return false;
    pr::structure::C_PR_PROGRAM model;
    const std::optional<pr::structure::NodeAccess> access = model.readAccess(info.DEF_KOD1);
    if (!access)
        return false;
    auto nodes = pr::core::SQLSEL(QStringLiteral("SELECT KOD1,KOD2,KOD3 FROM PR_PROGRAM WHERE ROK = ? AND KOD1 = ?"),
                                  info.SPOJENIE, {info.DEF_AKT_ROK, info.DEF_KOD1});
    // A failed query is shown and counts as no; because every fill calls this, the box appears on
    // each fill while the query fails.
    if (!nodes->execute()) {
        pr::ui::errorBox(QStringLiteral("Chyba"), QStringLiteral("Prístup - ") + nodes->statusDescription());
        return false;
    }
    // Every node of the program in the working year must be visible. For example, with nodes
    // (5,0,0), (5,1,0) and (5,1,2), one hidden (5,1,2) gives false. With no rows, only the write
    // check below decides.
    for (nodes->goTop(); !nodes->eof(); nodes->skip())
        if (!access->isVisible({nodes->value(u"KOD1").toInt(), nodes->value(u"KOD2").toInt(),
                                nodes->value(u"KOD3").toInt()}))
            return false;
    // The folder is the program's: a program seen only as the path to the
    // grants below it is not the user's to change.
    return access->mayWrite({info.DEF_KOD1, 0, 0});
}

// Checked again when a file is about to change: the grants may have been
// withdrawn since the page was filled.
bool W_DOKUMENT::mayChangeFiles()
{
    const auto& info = aUserInfo();
    // Asks the structure layer about the program node {DEF_KOD1, 0, 0} of the working year; each
    // changing action calls this before it reads any selection.
    return pr::structure::mayWriteNode({info.DEF_KOD1, 0, 0}, info.DEF_AKT_ROK, this);
}

void W_DOKUMENT::applyRights()
{
    const auto& info = aUserInfo();
    const DocStoreButtons enabled = docStoreRights(
        {info.DEF_PRIVILEG, info.DEF_DOCSPOJ, info.DEF_READ_ONLY, info.DEF_BLOKUJ_KOMPLET, seesWholeProgram()});
    // Buttons are found by object name: a key with no matching child is skipped, and buttons
    // missing from the table keep their state.
    for (auto it = enabled.begin(); it != enabled.end(); ++it)
        if (auto* b = findChild<QPushButton*>(it.key()))
            b->setEnabled(it.value());
}

// ---------------------------------------------------------------- selection

std::optional<W_DOKUMENT::Row> W_DOKUMENT::selectedRow(DocumentList list)
{
    // Grid rows count from 1, so a result below 1 means no selection. A row beyond the listing is
    // reported the same way. Row 1 maps to entries[0].
    const int row = grid(list)->SELECTIONFIRSTROW();
    const QList<DocumentEntry>& entries = listing(list);
    if (row < 1 || row > entries.size()) {
        pr::core::OZT(QStringLiteral("Upozornenie"), QStringLiteral("Žiadny riadok nebol označený"));
        return std::nullopt;
    }
    // The path is later built as folder + name with no separator added.
    return Row{list, entries[row - 1].name, folders_.folder(list)};
}

void W_DOKUMENT::NAPLNIBAOZNACENE(const QString& kind)
{
    // " fin " becomes "FIN"; any kind other than PRAC or FIN leaves oznacene_ untouched.
    const QString k = kind.trimmed().toUpper();
    if (k != u"PRAC" && k != u"FIN")
        return;
    const DocumentList list = k == u"FIN" ? DocumentList::Final : DocumentList::Working;
    const QList<DocumentEntry>& entries = listing(list);
    Grid* g = grid(list);
    QStringList names;
    // Walks the selection until the grid returns a row of 0 or less and skips rows beyond the
    // listing. Names are appended, so callers clear oznacene_ first.
    for (int row = g->SELECTIONFIRSTROW(); row > 0; row = g->SELECTIONNEXTROW())
        if (row <= entries.size())
            names << entries[row - 1].name;
    // A single row is the row of a one-document operation, not a choice.
    if (names.size() > 1)
        oznacene_ << names;
}

void W_DOKUMENT::NAPLNZOZNAMSUBOROV()
{
    QStringList names;
    // Only final documents whose names parseNodeDocument accepts are taken; they are sorted with
    // documentLess and appended after whatever oznacene_ already holds.
    for (const DocumentEntry& e : final_)
        if (parseNodeDocument(e.name))
            names << e.name;
    std::sort(names.begin(), names.end(), documentLess);
    oznacene_ << names;
}

void W_DOKUMENT::CELLDOUBLECLICK(const QString& gridName)
{
    const struct {
        const char* name;
        QPushButton* button;
        DocumentList list;
    } grids[] = {{"BBROWSER1", ui->BTN_OTVOR_PRACOVNY, DocumentList::Working},
                 {"BBROWSERF", ui->BTN_OTVOR_FIN, DocumentList::Final},
                 {"BBROWSERA", ui->BTN_OTVOR_ARCH, DocumentList::Archive}};
    // The grid name is compared without regard to case. A disabled open button makes the double
    // click do nothing, so the click follows the same rights as the button. An unknown name is
    // ignored.
    for (const auto& g : grids)
        if (gridName.compare(QLatin1String(g.name), Qt::CaseInsensitive) == 0 && g.button->isEnabled())
            open(g.list);
}

// ---------------------------------------------------------------- open

void W_DOKUMENT::RUNWORD(const QString& path)
{
    // Launches without waiting. The reference is reset afterwards, so no reference is held between
    // calls.
    pr::core::RUNWORD(oword_, path, this, pr::core::RunWordWait::None);
    oword_.reset();
}

void W_DOKUMENT::open(DocumentList list)
{
    if (const auto row = selectedRow(list))
        RUNWORD(row->folder + row->name);   // a missing file is told by the launcher
}

void W_DOKUMENT::BTN_OTVOR_PRACOVNY()
{
    open(DocumentList::Working);
}

void W_DOKUMENT::BTN_OTVOR_FIN()
{
    open(DocumentList::Final);
}

void W_DOKUMENT::BTN_OTVOR_ARCH()
{
    open(DocumentList::Archive);
}

// ---------------------------------------------------------------- delete

bool W_DOKUMENT::remove(DocumentList list)
{
    // Steps in order: rights, selection, existence, confirmation, deletion, refill. Returns true
    // only when the file was deleted.
    if (!mayChangeFiles())
        return false;
    const auto row = selectedRow(list);
    if (!row)
        return false;
    DocumentFiles& files = DocumentFiles::current();
    if (!files.exists(row->folder + row->name)) {
        if (list == DocumentList::Working)
            box(QStringLiteral("Otvorenie súboru"), missingText(QStringLiteral("Súbor ") + row->name));
        else
            box(QStringLiteral("Otvorenie dokumentu"), missingText(QStringLiteral("Dokument ") + row->name));
        return false;
    }
    if (pr::core::POTVRDOK(QStringLiteral("Vymazanie dokumentu"),
                           QStringLiteral("Skutočne chcete vymazať dokument ") + row->name + u'.')
        != kAnswerYes)
        return false;
    if (!files.remove(row->folder + row->name)) {
        box(QStringLiteral("Vymazanie dokumentu"),
            files.failureText(QStringLiteral("Dokument %1 nie je možné vymazať, operácia bude ukončená.").arg(row->name)));
        return false;
    }
    NAPLNBBROWSER();
    // Only an archive deletion reports its success; the other lists show the refilled grid and
    // nothing more.
    if (list == DocumentList::Archive)
        box(QStringLiteral("Vymazanie dokumentu"), QStringLiteral("Dokument %1 bol úspešne vymazaný.").arg(row->name));
    return true;
}

bool W_DOKUMENT::BTN_ZRUSIT_PRACOVNY()
{
    return remove(DocumentList::Working);
}

bool W_DOKUMENT::BTN_ZRUSIT_FIN()
{
    return remove(DocumentList::Final);
}

bool W_DOKUMENT::BTN_ZRUSIT_ARCH()
{
    return remove(DocumentList::Archive);
}

// ---------------------------------------------------------------- move and copy

namespace {

// The target of a copy into `folder`: the name as it stands there in any
// letter case, asked about before it is replaced. Empty when the user keeps it.
QString replaceTarget(const QString& folder, const QString& name, const QList<DocumentEntry>& there,
                      const QString& caption, const QString& where)
{
    // Looks up the name in the last listing of the target without regard to case.
    QStringList names;
    for (const DocumentEntry& e : there)
        names << e.name;
    const QString existing = sameNameIgnoringCase(names, name);
    // If the name is neither listed nor on disk, the target is used with no question.
    if (existing.isEmpty() && !DocumentFiles::current().exists(folder + name))
        return folder + name;
    // If the listing holds "Plan.docx" and the name is "PLAN.DOCX", the question shows "Plan.docx"
    // and the target uses that spelling, so the copy replaces the listed file instead of adding a
    // second one. A file on disk but not listed is shown under the given name.
    const QString shown = existing.isEmpty() ? name : existing;
    if (pr::core::POTVRDOK(caption, QStringLiteral("Dokument %1 už existuje %2, chcete ho nahradiť ?").arg(shown, where))
        != kAnswerYes)
        return {};
    return folder + shown;
}

} // namespace

bool W_DOKUMENT::moveToFinal(const QString& name, bool& stop)
{
    DocumentFiles& files = DocumentFiles::current();
    const QString from = folders_.folder(DocumentList::Working) + name;
    // stop is set only here, for a missing source, and it makes the bulk loop end. A declined
    // replacement or a failed copy returns false but lets the loop go on.
    if (!files.exists(from)) {
        box(QStringLiteral("Otvorenie súboru"), missingText(QStringLiteral("Súbor ") + from));
        stop = true;
        return false;
    }
    const QString to = replaceTarget(folders_.folder(DocumentList::Final), name, final_,
                                     QStringLiteral("Presun dokumentu"), QStringLiteral("medzi finálnymi dokumentmi"));
    if (to.isEmpty())
        return false;
    if (!files.copyReplacing(from, to)) {
        box(QStringLiteral("Presun dokumentu"),
            files.failureText(QStringLiteral("Dokument %1 nie je možné presunúť, operácia bude ukončená.").arg(from)));
        return false;
    }
    // A failed removal still returns true: the final folder has changed, and the file now sits in
    // both folders.
    if (!files.remove(from))
        box(QStringLiteral("Presun dokumentu"),
            files.failureText(QStringLiteral("Dokument %1 bol skopírovaný medzi finálne dokumenty, ale z pracovných "
                                             "dokumentov ho nie je možné vymazať.")
                                  .arg(name)));
    return true;
}

void W_DOKUMENT::BTN_PRESUN_FIN__PRACOVNY()
{
    if (!mayChangeFiles())
        return;
    // A selected row is needed even for a bulk move; without one the warning is shown and nothing
    // happens.
    const auto row = selectedRow(DocumentList::Working);
    if (!row)
        return;
    oznacene_.clear();
    NAPLNIBAOZNACENE(QStringLiteral("PRAC"));
    // Bulk means more than one selected row, because NAPLNIBAOZNACENE leaves a single row out.
    const bool bulk = !oznacene_.isEmpty();
    if (bulk
        && pr::core::POTVRDOK(QStringLiteral("Hromadný presun dokumentu"),
                              QStringLiteral("Skutočne chcete hromadne presunúť označené dokumenty ?"))
               != kAnswerYes)
        return;
    const QString finalFolder = folders_.folder(DocumentList::Final);
    // The final folder is created before any file is touched, so a move never fails halfway for a
    // missing folder.
    if (!DocumentFiles::current().makeFolder(finalFolder)) {
        box(QStringLiteral("Presun dokumentu"),
            QStringLiteral("Priečinok %1 nie je možné vytvoriť, operácia bude ukončená.").arg(finalFolder));
        return;
    }
    bool changed = false;
    bool stop = false;
    if (bulk) {
        for (const QString& name : std::as_const(oznacene_)) {
            // moveToFinal is written first, so the short-circuiting || calls it for every name
            // even once changed is true.
            changed = moveToFinal(name, stop) || changed;
            if (stop)
                break;
        }
    } else {
        // The single path checks existence and asks here; moveToFinal checks existence again just
        // before copying.
        const QString from = row->folder + row->name;
        if (!DocumentFiles::current().exists(from)) {
            box(QStringLiteral("Otvorenie súboru"), missingText(QStringLiteral("Súbor ") + from));
            return;
        }
        if (pr::core::POTVRDOK(QStringLiteral("Presun dokumentu"),
                               QStringLiteral("Skutočne chcete presunúť dokument ") + row->name + u'.')
            != kAnswerYes)
            return;
        changed = moveToFinal(row->name, stop);
    }
    if (changed)
        NAPLNBBROWSER();
}

void W_DOKUMENT::BTN_PRESUN_ARCH()
{
    if (!mayChangeFiles())
        return;
    const auto row = selectedRow(DocumentList::Final);
    if (!row)
        return;
    DocumentFiles& files = DocumentFiles::current();
    const QString archiveFolder = folders_.folder(DocumentList::Archive);
    // The archive folder is created before the source is even checked.
    if (!files.makeFolder(archiveFolder)) {
        box(QStringLiteral("Presun dokumentu"),
            QStringLiteral("Priečinok %1 nie je možné vytvoriť, operácia bude ukončená.").arg(archiveFolder));
        return;
    }
    const QString from = row->folder + row->name;
    if (!files.exists(from)) {
        box(QStringLiteral("Otvorenie súboru"), missingText(QStringLiteral("Súbor ") + from));
        return;
    }
    if (pr::core::POTVRDOK(QStringLiteral("Presun dokumentu do archívu"),
                           QStringLiteral("Skutočne chcete presunúť dokument %1 do archívu ?").arg(row->name))
        != kAnswerYes)
        return;
    // May ask a second question when the name already exists in the archive. The source is only
    // copied and stays in the final folder.
    const QString to = replaceTarget(archiveFolder, row->name, archive_, QStringLiteral("Presun dokumentu do archívu"),
                                     QStringLiteral("v archíve"));
    if (to.isEmpty())
        return;
    if (!files.copyReplacing(from, to)) {
        box(QStringLiteral("Presun dokumentu"),
            files.failureText(QStringLiteral("Dokument %1 nie je možné presunúť, operácia bude ukončená.").arg(row->name)));
        return;
    }
    NAPLNBBROWSER();
    box(QStringLiteral("Presun dokumentu"), QStringLiteral("Dokument %1 bol úspešne presunutý.").arg(row->name));
}

// ---------------------------------------------------------------- rename

void W_DOKUMENT::rename(DocumentList list)
{
    if (!mayChangeFiles())
        return;
    const auto row = selectedRow(list);
    if (!row)
        return;
    if (!DocumentFiles::current().exists(row->folder + row->name)) {
        box(QStringLiteral("Otvorenie súboru"), missingText(QStringLiteral("Súbor ") + row->folder + row->name));
        return;
    }
    if (pr::core::POTVRDOK(QStringLiteral("Premenovanie dokumentu"),
                           QStringLiteral("Skutočne chcete premenovať dokument %1 ?").arg(row->name))
        != kAnswerYes)
        return;
    // If the dialog is deleted while exec runs, the QPointer becomes null and the delete below
    // acts on nullptr, which does nothing.
    QPointer<W_DIALOG> dialog = new W_DIALOG(this);
    const SplitName split = splitExtension(row->name);
    dialog->NAZOV(split.stem);
    dialog->SSTARYNAZOV(row->name);
    dialog->SCESTA(row->folder);
    dialog->SPRIPONA(split.extension);
    dialog->exec();
    delete dialog;
}

void W_DOKUMENT::BTN_PREMENOVAT_PRACOVNY()
{
    rename(DocumentList::Working);
}

void W_DOKUMENT::BTN_PREMENOVAT_FIN()
{
    rename(DocumentList::Final);
}

void W_DOKUMENT::BTN_PREMENOVAT_ARCH()
{
    rename(DocumentList::Archive);
}

// ---------------------------------------------------------------- merge

void W_DOKUMENT::BTN_SPOJ_FIN()
{
    if (!mayChangeFiles())
        return;
    oznacene_.clear();
    NAPLNIBAOZNACENE(QStringLiteral("FIN"));
    // With fewer than two final rows selected, the merge takes every final node document, in
    // document order.
    if (oznacene_.isEmpty())
        NAPLNZOZNAMSUBOROV();
    // Refills only when the merge reports success; oword_ is reset after it either way.
    if (buildMergedDocument({folders_, oznacene_, aUserInfo().DEF_UZIVATEL}, this, oword_))
        NAPLNBBROWSER();
    oword_.reset();
}

} // namespace pr::combined
