// The start window on the large demo database: the fill of the program tree
// against the raw query that reads the same rows, and the time from a click
// on a tree node to the page refilled (the pages do nothing, so what is
// measured is the start window's own work: node model, access, page fill,
// rights). Goals: both under 50 ms, the tree fill <= 2x the raw query.
// Beside it, for reference, the raw query with the same items built into a
// tree widget, the part of the fill no query can save.

#include "benchsupport.h"
#include "core/shell/standardshellwindow.h"
#include "core/config/userinfo.h"
#include "core/shell/images.h"
#include "mainwindow/mailtreeview.h"
#include "mainwindow/startwindow.h"
#include "platform/sql/connection.h"
#include "platform/sql/sqlitefunctions.h"
#include "platform/ui/scriptedpromptservice.h"

#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace pr::core;

namespace {

using bench::median;

// The rows of the tree read straight through sqlite3, with the Slovak
// collation and functions registered as on our connection.
// With `tree`, the rows also become its items in one piece, each with its
// text, code, row number and icon, children under their parents.
double rawTreeQuery(const QString& file, int year, QTreeWidget* tree = nullptr)
{
    static const pr::core::TreeImageList images;
    sqlite3* db = nullptr;
    sqlite3_open(file.toUtf8().constData(), &db);
    pr::sql::registerSqliteFunctions(db);
    std::vector<double> runs;
    for (int i = 0; i < 20; ++i) {
        QElapsedTimer t;
        t.start();
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "select KOD1,KOD2,KOD3,POPIS from pr_program WHERE ROK = ? order by KOD1,KOD2,KOD3",
                           -1, &st, nullptr);
        sqlite3_bind_int(st, 1, year);
        long long sum = 0;
        QTreeWidgetItem* root = nullptr;
        QTreeWidgetItem* levels[2] = {nullptr, nullptr};
        if (tree) {
            tree->clear();
            root = new QTreeWidgetItem;
            root->setText(0, QStringLiteral("Programy"));
        }
        int row = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            const int k[] = {sqlite3_column_int(st, 0), sqlite3_column_int(st, 1), sqlite3_column_int(st, 2)};
            sum += k[0] + k[1] + k[2];
            sum += sqlite3_column_bytes(st, 3);
            if (!tree)
                continue;
            const int level = k[2] ? 2 : k[1] ? 1 : 0;
            auto* item = new QTreeWidgetItem(level == 0 ? root : levels[level - 1] ? levels[level - 1] : root);
            if (level < 2)
                levels[level] = item;
            item->setText(0, QString::number(k[level]) + QStringLiteral("- ")
                                 + QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 3)))
                                       .trimmed());
            item->setData(0, Qt::UserRole, QStringLiteral("%1%2%3").arg(k[0], 3).arg(k[1], 3).arg(k[2], 3));
            item->setData(0, Qt::UserRole + 1, ++row);
            item->setIcon(0, images.itemIcon(k[0], k[1], k[2]));
        }
        sqlite3_finalize(st);
        if (tree) {
            tree->addTopLevelItem(root);
            root->setExpanded(true);
        }
        runs.push_back(t.nsecsElapsed() / 1e6 + (sum < 0 ? 1 : 0));
    }
    sqlite3_close(db);
    return median(runs);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir folder;
    const int year = QDate::currentDate().year();
    QString file;
    auto conn = bench::openLargeDemo(folder.filePath(QStringLiteral("demo")), year, &file);
    if (!conn)
        return 1;
    pr::ui::ScriptedPromptService prompts;
    aUserInfo().SPOJENIE = conn.get();
    aUserInfo().DEF_AKT_ROK = year;
    aUserInfo().DEF_PRIVILEG = true;
    aUserInfo().DEF_UZIVATEL = QStringLiteral("spravca");
    aUserInfo().DEF_ROZP2004 = QStringLiteral("ROZP2004");

    STANDARDSHELLWINDOW shell;
    auto* start = bench::openStartWindow(shell);
    QApplication::processEvents();

    std::vector<double> fills;
    for (int i = 0; i < 20; ++i) {
        QElapsedTimer t;
        t.start();
        start->REFRESTREEVIEWPROGRAM();
        fills.push_back(t.nsecsElapsed() / 1e6);
    }
    int nodes = 0;
    QList<QTreeWidgetItem*> items;
    for (QTreeWidgetItemIterator it(start->treeView()); *it; ++it) {
        items << *it;
        ++nodes;
    }
    const double fill = median(fills);
    const double raw = rawTreeQuery(file, year);
    std::printf("tree fill of %d items: %.2f ms, raw query %.2f ms, ratio %.2f (goals < 50 ms, <= 2.0)\n", nodes - 1,
                fill, raw, fill / raw);
    QTreeWidget bare;
    bare.resize(start->treeView()->size());
    bare.show();
    const double rawItems = rawTreeQuery(file, year, &bare);
    std::printf("  for reference, the raw query and the same items in a tree widget: %.2f ms\n", rawItems);

    std::vector<double> clicks;
    for (int i = 1; i < items.size(); i += 7) {
        QElapsedTimer t;
        t.start();
        start->treeView()->setCurrentItem(items[i]);
        clicks.push_back(t.nsecsElapsed() / 1e6);
    }
    std::printf("tree click to page refilled, %zu nodes: median %.2f ms, worst %.2f ms (goal < 50 ms)\n", clicks.size(),
                median(clicks), *std::max_element(clicks.begin(), clicks.end()));
    aUserInfo() = UserInfo{};
    return 0;
}
