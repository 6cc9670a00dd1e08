#include "mainwindow/startwindow.h"

#include "mainwindow/editorsupport.h"

#include "platform/ui/palette.h"

#include "structure/budgetcondition.h"
#include "core/config/programname.h"
#include "core/db/dbfunctions.h"
#include "core/shell/images.h"
#include "core/shell/infoznam.h"
#include "core/messages/messages.h"
#include "core/startup/settings.h"
#include "core/shell/standardshellwindow.h"
#include "core/config/userinfo.h"
#include "mainwindow/mailtreeview.h"
#include "mainwindow/screenrights.h"
#include "platform/sql/connection.h"
#include "platform/sql/sqlselect.h"
#include "platform/text/dates.h"
#include "platform/text/numbers.h"
#include "platform/ui/commandrouter.h"
#include "platform/ui/palette.h"
#include "platform/ui/promptservice.h"
#include "structure/nodeaccess.h"
#include "structure/nodecodes.h"
#include "mainwindow/structureowner.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QFont>
#include <QHash>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSysInfo>
#include <QTabWidget>
#include <QTime>
#include <QVBoxLayout>

namespace pr::mainwindow {

using pr::core::aUserInfo;
using pr::core::UserInfo;

namespace {

const QColor kBlue(105, 175, 221);
const QColor kYellow(255, 231, 162);
const QString kRootName = QStringLiteral("PR");
const QString kKomplet = QStringLiteral("W_KOMPLET");

// Item data: the tree code (the item's name) and the row number (its value).
constexpr int NameRole = Qt::UserRole;
constexpr int ValueRole = Qt::UserRole + 1;

void paintBackground(QWidget* widget, const QColor& colour)
{
    QPalette p = widget->palette();
    p.setColor(QPalette::Window, colour);
    p.setColor(QPalette::Base, colour);
    p.setColor(QPalette::Button, colour);
    pr::ui::keepDisabledTextLegible(p);
    widget->setPalette(p);
    widget->setAutoFillBackground(true);
}

QComboBox* makeCombo(QWidget* owner, const char* name)
{
    auto* combo = new QComboBox(owner);
    combo->setObjectName(QLatin1String(name));
    combo->setEditable(false);
    paintBackground(combo, kYellow);
    return combo;
}

QLabel* makeLabel(QWidget* owner, const char* name, const QString& text)
{
    auto* label = new QLabel(text, owner);
    label->setObjectName(QLatin1String(name));
    paintBackground(label, kBlue);
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, QColor(0x10, 0x10, 0x10));
    label->setPalette(p);
    return label;
}

} // namespace

const QList<STARTWINDOW::PageInfo>& STARTWINDOW::pageList()
{
    static const QList<PageInfo> pages = {
        {"W_KOMPLET", "Komplet"},
        {"W_VIZIA", "Vízia"},
        {"W_POSLANIE", "Poslanie"},
        {"W_ZAMER", "Zámer"},
        {"W_CIEL", "Ciele a ukazovatele"},
        {"W_KOMENTAR_MONITOR", "Monitoring"},
        {"W_KOMENTAR", "Komentár"},
        {"W_ZODPOVEDNY", "Zodpovedný"},
        {"W_ROZPOCET", "Rozpočet"},
        {"W_KOMENTAR_ROZ", "Komentár k rozpočtu"},
        {"W_KOMENTAR_PLNENIE", "Komentár k plneniu rozpočtu"},
        {"W_DOKUMENT", "Dokument"},
    };
    return pages;
}

STARTWINDOW::STARTWINDOW(pr::core::STANDARDSHELLWINDOW* owner, const PageFactory& pages, RightsPush rights)
    : QWidget(owner)
    , m_shell(owner)
    , m_structureOwner(std::make_unique<StartWindowStructureOwner>(*this))
    , m_rightsPush(std::move(rights))
    , m_program(std::make_unique<pr::structure::C_PR_PROGRAM>())
{
    setObjectName(QStringLiteral("STARTWINDOW"));
    // The dialog font of the window; the tree has a larger one of its own.
    setFont(QFont(QStringLiteral("MS Shell Dlg"), 8));
    buildLayout(pages);
    setWindowTitle(pr::core::programName());
    paintBackground(this, kBlue);
    resize(1000, 560);
    selectTabQuietly(kKomplet);
    POSTINIT();
}

STARTWINDOW::~STARTWINDOW() = default;

void STARTWINDOW::buildLayout(const PageFactory& pages)
{
    m_tree = new MAILTREEVIEW(this);
    m_tree->setObjectName(QStringLiteral("TREEVIEWPROGRAM"));
    m_tree->setFont(QFont(QStringLiteral("Microsoft Sans Serif"), 10));
    m_tree->setIconSize(QSize(16, 16));

    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("TABCONTROL1"));
    m_tabs->tabBar()->setExpanding(false);
    m_tabs->setUsesScrollButtons(false);

    m_cmbRok = makeCombo(this, "CMBROK");

    auto makeButton = [this](const char* name, const QString& text) {
        auto* button = new QPushButton(text, this);
        button->setObjectName(QLatin1String(name));
        const QByteArray method(name);
        // The button calls the start-window command of its own name, once
        // there is one.
        connect(button, &QPushButton::clicked, this, [this, method] { pr::ui::CommandRouter::call(this, method); });
        return button;
    };
    m_novyPr = makeButton("NOVY_PR", QStringLiteral("Nový program, podprogram alebo prvok"));
    m_zmenaPr = makeButton("ZMENA_PR", QStringLiteral("Zmena programu, podprogramu a prvku"));
    m_vymazPr = makeButton("VYMAZ_PR", QStringLiteral("Zrušenie"));
    m_fixedText1 = makeLabel(this, "FIXEDTEXT1", QStringLiteral("Rok:"));
    m_txtMonitoring = makeLabel(this, "TXTMONITORING", QStringLiteral("Monitoring k mesiacu:"));
    m_cmbMesiac = makeCombo(this, "CMBMESIAC");

    // The tab order follows the controls' order in the window.
    setTabOrder(m_tree, m_tabs);
    setTabOrder(m_tabs, m_cmbRok);
    setTabOrder(m_cmbRok, m_novyPr);
    setTabOrder(m_novyPr, m_zmenaPr);
    setTabOrder(m_zmenaPr, m_vymazPr);
    setTabOrder(m_vymazPr, m_cmbMesiac);

    auto* choosers = new QHBoxLayout;
    choosers->setSpacing(4);
    choosers->addWidget(m_fixedText1);
    choosers->addWidget(m_cmbRok);
    choosers->addSpacing(8);
    choosers->addWidget(m_txtMonitoring);
    choosers->addWidget(m_cmbMesiac);
    choosers->addStretch(1);

    auto* left = new QVBoxLayout;
    left->setSpacing(0);
    left->addLayout(choosers);
    left->addWidget(m_tree, 1);
    left->addWidget(m_novyPr);
    left->addWidget(m_zmenaPr);
    left->addWidget(m_vymazPr);

    auto* all = new QHBoxLayout(this);
    all->setContentsMargins(2, 2, 2, 2);
    all->addLayout(left, 1);
    all->addWidget(m_tabs, 2);

    // Placeholder pages until the pages of the later subsystems are set.
    for (const PageInfo& info : pageList()) {
        const QString pageClass = QLatin1String(info.pageClass);
        QWidget* page = pages ? pages(pageClass, this) : nullptr;
        if (!page)
            page = new QWidget(m_tabs);
        page->setObjectName(QLatin1String(info.pageClass));
        m_tabs->addTab(page, QString::fromUtf8(info.caption));
    }

    connect(m_tree, &QTreeWidget::itemSelectionChanged, this, [this] {
        if (!m_filling)
            TREEVIEWSELECTIONCHANGED();
    });
    connect(m_tabs, &QTabWidget::currentChanged, this, [this] {
        if (m_tabs->currentWidget() == m_shownPage)
            return;
        m_shownPage = m_tabs->currentWidget();
        TABSELECT();
    });
    connect(m_cmbRok, &QComboBox::activated, this, [this] { LISTBOXSELECT(m_cmbRok); });
    connect(m_cmbMesiac, &QComboBox::activated, this, [this] { LISTBOXSELECT(m_cmbMesiac); });
}

void STARTWINDOW::POSTINIT()
{
    UserInfo& info = aUserInfo();
    // The pages filled below reach the node model through it.
    info.DEF_STARTWINDOW = this;
    m_program->KOD1(0);
    m_program->KOD2(0);
    m_program->KOD3(0);
    // The grants of all users, read once while the model has no year yet.
    m_program->NAPLN_DEF_PRISTUP();
    setWindowTitle(info.DEF_UZIVATEL);

    NAPLN_CMB_ROK_ROZPOCET();
    NAPLNCOMBOMESIAC();
    // A month no combo entry shows is no drawing month: the default one.
    if (info.DEF_CERPANIE_MES < 1 || info.DEF_CERPANIE_MES > 12)
        info.DEF_CERPANIE_MES = UserInfo{}.DEF_CERPANIE_MES;
    CMBMESIAC(info.DEF_CERPANIE_MES);

    REFRESTREEVIEWPROGRAM();

    m_program->KOD1(0);
    m_program->KOD2(0);
    m_program->KOD3(0);
    m_program->ROK(CMBROK());

    // Every user may change the year; the month only shows what the
    // parameters say.
    m_cmbRok->setEnabled(true);
    m_cmbMesiac->setEnabled(false);
    if (!info.DEF_PRIVILEG)
        PRISTUP_OBRAZOVKA(QStringLiteral("UZIVATEL"));
    showMonthChooser();
}

void STARTWINDOW::setInfoText(std::function<QString()> source)
{
    m_infoText = std::move(source);
}

void STARTWINDOW::setRightsPush(RightsPush push)
{
    m_rightsPush = std::move(push);
}

int STARTWINDOW::pageIndex(const QString& pageClass) const
{
    for (int i = 0; i < m_tabs->count(); ++i)
        if (m_tabs->widget(i)->objectName() == pageClass)
            return i;
    return -1;
}

bool STARTWINDOW::setPage(const QString& pageClass, QWidget* newPage)
{
    const int index = pageIndex(pageClass);
    if (index < 0 || !newPage)
        return false;
    QWidget* old = m_tabs->widget(index);
    const QString caption = m_tabs->tabText(index);
    const bool wasCurrent = m_tabs->currentIndex() == index;
    {
        const QSignalBlocker quiet(m_tabs);
        newPage->setObjectName(pageClass);
        m_tabs->removeTab(index);
        m_tabs->insertTab(index, newPage, caption);
        if (wasCurrent)
            m_tabs->setCurrentIndex(index);
        m_shownPage = m_tabs->currentWidget();
    }
    old->deleteLater();
    return true;
}

QWidget* STARTWINDOW::page(const QString& pageClass) const
{
    const int index = pageIndex(pageClass);
    return index < 0 ? nullptr : m_tabs->widget(index);
}

QString STARTWINDOW::SELECTEDTAB() const
{
    QWidget* current = m_tabs->currentWidget();
    return current ? current->objectName() : QString();
}

void STARTWINDOW::selectTabQuietly(const QString& pageClass)
{
    const int index = pageIndex(pageClass);
    if (index < 0)
        return;
    const QSignalBlocker quiet(m_tabs);
    m_tabs->setCurrentIndex(index);
    m_shownPage = m_tabs->currentWidget();
}

int STARTWINDOW::CMBROK() const
{
    return m_cmbRok->currentData().toInt();
}

void STARTWINDOW::CMBROK(int year)
{
    const int index = m_cmbRok->findData(year);
    if (index >= 0)
        m_cmbRok->setCurrentIndex(index);
}

int STARTWINDOW::CMBMESIAC() const
{
    return m_cmbMesiac->currentData().toInt();
}

void STARTWINDOW::CMBMESIAC(int month)
{
    if (month < 1 || month > 12)
        month = UserInfo{}.DEF_CERPANIE_MES;
    m_cmbMesiac->setCurrentIndex(m_cmbMesiac->findData(month));
}

void STARTWINDOW::PRISTUP_OBRAZOVKA(const QString& what)
{
    if (m_rightsPush)
        m_rightsPush(what);
}

void STARTWINDOW::callPage(QWidget* page, const PageCall& call)
{
    if (!page)
        return;
    if (call.budgetFillArguments) {
        const QByteArray signature = call.method + "(QVariant,QString)";
        if (page->metaObject()->indexOfMethod(signature.constData()) >= 0)
            QMetaObject::invokeMethod(page, call.method.constData(), Qt::DirectConnection, Q_ARG(QVariant, QVariant()),
                                      Q_ARG(QString, QStringLiteral("StartWindow")));
        return;
    }
    pr::ui::CommandRouter::call(page, call.method);
}

void STARTWINDOW::fillCurrentPage(PageFill occasion)
{
    UserInfo& info = aUserInfo();
    const bool noNode = info.DEF_KOD1 == 0 && info.DEF_KOD2 == 0 && info.DEF_KOD3 == 0;
    QWidget* current = m_tabs->currentWidget();
    // The page reads whether it may be edited while it fills itself; the
    // rights applied after the fill must not find it set for the page and
    // node shown before.
    info.DEF_ZAPIS_POVOLENY
        = pr::mainwindow::PRISTUP_OBRAZOVKA(RightsInput::forSelection(info, SELECTEDTAB())).zapisPovoleny;
    for (const PageCall& call : pageFillCalls(SELECTEDTAB(), occasion, noNode))
        callPage(current, call);
}

void STARTWINDOW::TABSELECT()
{
    fillCurrentPage(PageFill::TabChange);
    applySelectionRights();
}

void STARTWINDOW::applySelectionRights()
{
    const UserInfo& info = aUserInfo();
    const bool noNode = info.DEF_KOD1 == 0 && info.DEF_KOD2 == 0 && info.DEF_KOD3 == 0;
    PRISTUP_OBRAZOVKA(noNode ? QStringLiteral("PR") : QString());
}

// ---------------------------------------------------------------- the tree

bool STARTWINDOW::REFRESTREEVIEWPROGRAM()
{
    pr::sql::Connection* connection = aUserInfo().SPOJENIE;
    if (!connection) {
        pr::ui::informationBox(QStringLiteral("Chyba spojenia  - naplnenie treeview "),
                               QStringLiteral("Opakujte operáciu ..."), this);
        return false;
    }
    auto select = pr::core::SQLSEL(QStringLiteral("select KOD1,KOD2,KOD3,POPIS from pr_program "
                                                  " WHERE ROK = ? order by KOD1,KOD2,KOD3 "),
                                   connection, {aUserInfo().DEF_AKT_ROK});
    select->execute();
    if (select->hasStatus()) {
        pr::ui::errorBox(QStringLiteral("Chyba"), QStringLiteral("Naplnenie TREEVIEW ") + select->statusDescription(),
                         this);
        select->close();
        return false;
    }
    if (!select->isOpen())
        return false;
    // The rows are taken first: the fill selects a node, and the page that
    // fills itself then may use the connection.
    QList<Row> rows;
    rows.reserve(select->rowCount());
    for (select->goTop(); !select->eof(); select->skip())
        rows.append({select->value(u"KOD1").toInt(), select->value(u"KOD2").toInt(), select->value(u"KOD3").toInt(),
                     select->text(u"POPIS")});
    select->close();
    if (!connection->commit()) {
        pr::ui::errorBox(QStringLiteral("Chyba"), QStringLiteral("RefresTreeViewProgram() - Chyba pri COMMIT "), this);
        return false;
    }
    NAPLNTREEVIEWPROGRAM(rows);
    // The rights of the selection the fill made: a node selected again keeps
    // its node commands, only the root loses them.
    applySelectionRights();
    return true;
}

void STARTWINDOW::NAPLNTREEVIEWPROGRAM(const QList<Row>& rows)
{
    UserInfo& info = aUserInfo();
    static const pr::core::TreeImageList images;

    m_filling = true;
    m_tree->clear();
    setWindowIcon(pr::core::OPENBOOK());

    // The items are built apart from the view and handed to it in one piece:
    // one insertion instead of one per node.
    auto* root = new QTreeWidgetItem;
    root->setText(0, pr::core::programName());
    root->setData(0, NameRole, kRootName);
    QFont bold = m_tree->font();
    bold.setBold(true);
    root->setFont(0, bold);

    info.DEF_KODY_STROMU.clear();
    // Parents precede their children in the query order; a node whose
    // parent the access rules hide hangs under the root.
    QHash<qint64, QTreeWidgetItem*> byKey;
    byKey.reserve(rows.size());
    auto keyOf = [](int k1, int k2, int k3) { return (qint64(k1) << 40) | (qint64(k2) << 20) | qint64(k3); };
    QTreeWidgetItem* remembered = nullptr;
    // The user's grants are read once for the whole tree, with the rules of
    // VRATPRISTUP: a node without a level is never visible, a failed read
    // (shown once) shows nothing.
    std::optional<pr::structure::NodeAccess> access;
    if (!info.DEF_PRIVILEG)
        access = m_program->readAccess();
    auto visible = [&](const Row& row) {
        return info.DEF_PRIVILEG
               || (access && !pr::structure::levelOf(row.kod1, row.kod2, row.kod3).isEmpty()
                   && access->isVisible({row.kod1, row.kod2, row.kod3}));
    };
    int rowNumber = 0;
    for (const Row& row : rows) {
        ++rowNumber;
        if (!visible(row))
            continue;
        const QString code = m_program->VRATPROGRAM(row.kod1, row.kod2, row.kod3);
        info.DEF_KODY_STROMU.append(code);
        if (pr::structure::levelOf(row.kod1, row.kod2, row.kod3).isEmpty())
            continue;
        const int shown = row.kod3 != 0 ? row.kod3 : row.kod2 != 0 ? row.kod2 : row.kod1;
        QTreeWidgetItem* parent = root;
        if (const auto up = pr::structure::parentOf({row.kod1, row.kod2, row.kod3}))
            parent = byKey.value(keyOf(up->kod1, up->kod2, up->kod3), root);
        auto* item = new QTreeWidgetItem(parent);
        item->setText(0, QString::number(shown) + QStringLiteral("- ") + row.popis.trimmed());
        item->setData(0, NameRole, code);
        item->setData(0, ValueRole, rowNumber);
        item->setIcon(0, images.itemIcon(row.kod1, row.kod2, row.kod3));
        byKey.insert(keyOf(row.kod1, row.kod2, row.kod3), item);
        if (code == m_skodStromu)
            remembered = item;
    }
    m_tree->addTopLevelItem(root);
    root->setExpanded(true);

    // The access lists belong to the tree just built before any page asks
    // for them through the selection below.
    NAPLNPODMIN();
    m_program->NAPLNPRISTUP();

    // The remembered node, or the root when it is not in this tree.
    QTreeWidgetItem* target = remembered ? remembered : root;
    m_tree->clearSelection();
    m_tree->setCurrentItem(nullptr);
    m_filling = false;
    m_tree->setCurrentItem(target);
    target->setSelected(true);
    m_tree->scrollToItem(target);
}

void STARTWINDOW::NAPLNPODMIN()
{
    const UserInfo& info = aUserInfo();
    QStringList& list = pr::core::cUserProgramList();
    list.clear();
    if (info.DEF_PRIVILEG)
        return;
    for (const QString& code : info.DEF_KODY_STROMU) {
        const pr::structure::NodeKey key = pr::structure::keyOfTreeCode(code);
        if (key.kod2 <= 0)
            continue;
        if (const auto nodeCode = pr::structure::nodeCodeOf(key.kod1, key.kod2, key.kod3))
            list.append(*nodeCode);
    }
    // An empty list selects no budget line for such a user.
    if (list.isEmpty() && !info.DEF_KODY_STROMU.isEmpty())
        pr::ui::informationBox(QStringLiteral("Upozornenie"),
                               QStringLiteral("Užívateľ nemá pre rok %1 pridelené žiadne prístupové práva")
                                   .arg(info.DEF_AKT_ROK),
                               this);
}

void STARTWINDOW::TREEVIEWSELECTIONCHANGED()
{
    UserInfo& info = aUserInfo();
    const QList<QTreeWidgetItem*> selected = m_tree->selectedItems();
    QTreeWidgetItem* item = selected.isEmpty() ? nullptr : selected.first();
    if (item && item->data(0, ValueRole).isValid()) {
        const QString name = item->data(0, NameRole).toString();
        if (!name.isEmpty()) {
            m_skodStromu = name;
            m_program->NAPLNPROGRAM(m_skodStromu, info.DEF_AKT_ROK);
            m_program->NAPLNPRISTUP_PAR1();
            const pr::structure::NodeKey key = pr::structure::keyOfTreeCode(m_skodStromu);
            info.DEF_KOD1 = key.kod1;
            info.DEF_KOD2 = key.kod2;
            info.DEF_KOD3 = key.kod3;
            fillCurrentPage(PageFill::NodeSelected);
        }
        PRISTUP_OBRAZOVKA(QString());
        return;
    }
    // The root: no node. The model keeps the node selected before, but the
    // rights at the root are the user's own, whichever node that was.
    info.DEF_KOD1 = 0;
    info.DEF_KOD2 = 0;
    info.DEF_KOD3 = 0;
    info.DEF_PRISTUP_TEXT_CISLO = info.signOnAccessKind;
    selectTabQuietly(kKomplet);
    callPage(page(kKomplet), {"NAPLN_RICHEDIT_KOMPLET_PROGRAM"});
    PRISTUP_OBRAZOVKA(QStringLiteral("PR"));
}

// ------------------------------------------------------ year and month

bool STARTWINDOW::NAPLN_CMB_ROK_ROZPOCET()
{
    const int workingYear = aUserInfo().DEF_AKT_ROK;
    pr::sql::Connection* connection = aUserInfo().SPOJENIE;
    QList<int> years;
    bool answer = true;
    if (connection) {
        auto select = pr::core::SQLSEL(QStringLiteral("select distinct(rok) from pr_program order by rok "), connection);
        select->execute();
        if (select->hasStatus())
            pr::ui::errorBox(QStringLiteral("Chyba"), QStringLiteral("Methoda pre naplnenie roku spracovania "
                                                                     "rozpočtu - ")
                                                          + select->statusDescription(),
                             this);
        for (select->goTop(); !select->eof(); select->skip())
            years.append(select->value(0).toInt());
        select->close();
        if (!connection->commit()) {
            pr::ui::errorBox(QStringLiteral("Chyba"), QStringLiteral("Methoda pre naplnenie roku spracovania "
                                                                     "rozpočtu - Chyba pri COMMIT "),
                             this);
            answer = false;
        }
    } else {
        answer = false;
    }
    // The working year is always offered, so the combo can show it.
    if (!years.contains(workingYear))
        years.append(workingYear);
    std::sort(years.begin(), years.end());

    const QSignalBlocker quiet(m_cmbRok);
    m_cmbRok->clear();
    for (int year : years)
        m_cmbRok->addItem(QString::number(year), year);
    CMBROK(workingYear);
    return answer;
}

void STARTWINDOW::NAPLNCOMBOMESIAC()
{
    const QSignalBlocker quiet(m_cmbMesiac);
    editors::fillMonths(m_cmbMesiac);
}

void STARTWINDOW::showMonthChooser()
{
    // The concept budget has no drawing month to show.
    const bool conceptBudget = aUserInfo().DEF_ROZP2004.compare(QLatin1String("ROZP3R"), Qt::CaseInsensitive) == 0;
    m_cmbMesiac->setVisible(!conceptBudget);
    m_txtMonitoring->setVisible(!conceptBudget);
}

void STARTWINDOW::LISTBOXSELECT(QWidget* control)
{
    if (!control || control->objectName().toUpper() != QLatin1String("CMBROK"))
        return;
    changeYear();
}

void STARTWINDOW::changeYear()
{
    UserInfo& info = aUserInfo();
    const int chosen = CMBROK();
    if (chosen <= 0)
        return;
    info.DEF_AKT_ROK = chosen;
    const QString year = QString::number(chosen);

    // The drawing month; one outside the year is reported and the default
    // taken, as at start-up.
    const QString month = pr::core::SELECTPARAMVEX(QStringLiteral("PR_CERPANIE_MES_") + year);
    if (month.isEmpty()) {
        pr::ui::informationBox(QStringLiteral("Monitoring"),
                               QStringLiteral("Pre rok ") + year + QStringLiteral(", nie je určený mesiac monitoringu."),
                               this);
        info.DEF_CERPANIE_MES = UserInfo{}.DEF_CERPANIE_MES;
    } else {
        info.DEF_CERPANIE_MES = static_cast<int>(pr::text::val(month));
    }
    QString lastDay = pr::core::MAXDENVMESIACI(info.DEF_CERPANIE_MES, chosen);
    if (lastDay.isEmpty()) {
        info.DEF_CERPANIE_MES = UserInfo{}.DEF_CERPANIE_MES;
        lastDay = pr::core::MAXDENVMESIACI(info.DEF_CERPANIE_MES, chosen);
    }
    CMBMESIAC(info.DEF_CERPANIE_MES);

    pr::core::readWorkingYearLocks();
    if (m_shell)
        m_shell->NAPLN_CAPTION();

    if (const auto date = pr::text::parseDate(lastDay + QLatin1Char('.')
                                              + QStringLiteral("%1").arg(info.DEF_CERPANIE_MES, 2, 10, QLatin1Char('0'))
                                              + QLatin1Char('.') + year))
        info.DEF_DATUM_ROZPOCTU = *date;

    // The budget table by the same rule as at start-up.
    info.DEF_ROZP2004 = pr::core::budgetTableOf(pr::core::SELECTVALUESTRING(
        QStringLiteral("PARAMVEX"), QStringLiteral("HODNOTA"), QStringLiteral("KOD=?"),
        {QStringLiteral("PR_ROZP_MENO_") + year}));
    if (info.DEF_ROZP2004.isEmpty()) {
        pr::core::OZT(QStringLiteral("Upozornenie"),
                      QStringLiteral("V PARAMVEX neexistuje meno súboru rozpočtu pre rok %1, meno súboru bude "
                                     "automaticky nastavené na koncept rozpočtu (ROZP3R)")
                          .arg(year));
        info.DEF_ROZP2004 = QStringLiteral("ROZP3R");
    }
    showMonthChooser();

    // Rebuilding the tree and the page of a year takes a while on a large
    // structure.
    QPointer<pr::core::INFOZNAM> notice = pr::core::oInfOznam();
    if (notice)
        notice->INFO();
    // The tree of the year before must not stay: its nodes are not those of
    // the new year. Without the new year's rows the root alone remains.
    if (!REFRESTREEVIEWPROGRAM())
        NAPLNTREEVIEWPROGRAM({});
    m_program->ROK(chosen);
    // The budget page's code lists of the new year.
    for (const char* method : {"NAPLNCISSTREDISK", "NAPLNCISEK", "NAPLNCISFK", "NAPLNCISZDROJ"})
        callPage(page(QStringLiteral("W_ROZPOCET")), {method});
    fillCurrentPage(PageFill::YearChanged);
    if (notice)
        notice->ENDDIALOG();
    // At the root the node commands stay off, as after any root selection.
    applySelectionRights();
}

void STARTWINDOW::FILEEXIT()
{
    // The combined-text page lets go of the word processor it started.
    if (QWidget* komplet = page(kKomplet); komplet && komplet->metaObject()->indexOfMethod("OWORD(QVariant)") >= 0)
        QMetaObject::invokeMethod(komplet, "OWORD", Qt::DirectConnection, Q_ARG(QVariant, QVariant()));
    // Inside the shell the frame around the window closes it.
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()))
        frame->close();
    else
        close();
    if (m_shell)
        m_shell->FILEEXIT();
}

void STARTWINDOW::INFO()
{
    pr::ui::informationBox(QStringLiteral("Info"), m_infoText ? m_infoText() : QString(), nullptr);
}

bool STARTWINDOW::QUERYCLOSE()
{
    if (m_closingLogged)
        return true;
    m_closingLogged = true;
    // A run log that cannot be written does not keep the program open.
    pr::core::NAPLNTABULKUPROTOKOL(QStringLiteral("PR"), QSysInfo::machineHostName().trimmed(),
                                   aUserInfo().DEF_UZIVATEL.trimmed(), pr::text::formatDate(QDate::currentDate()),
                                   pr::text::formatTime(QTime::currentTime()),
                                   QStringLiteral("KONIEC programu PR ") + aUserInfo().DEF_VERZIA);
    return true;
}

void STARTWINDOW::closeEvent(QCloseEvent* event)
{
    QUERYCLOSE();
    event->accept();
}

} // namespace pr::mainwindow
