#pragma once
// The real shell with the real start window for GUI tests: the pages a
// test gives, the rights of the screen applied as in the application, and
// the selection of a tree node as the user makes it.

#include "core/shell/standardshellwindow.h"
#include "core/config/userinfo.h"
#include "mainwindow/mailtreeview.h"
#include "mainwindow/screenrightsapplier.h"
#include "mainwindow/startwindow.h"

#include <QPointer>
#include <QTest>
#include <QTreeWidgetItemIterator>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

struct StartWindowHarness {
    std::unique_ptr<pr::core::STANDARDSHELLWINDOW> shell;
    QPointer<pr::mainwindow::STARTWINDOW> start;

    // Opens the shell and its start window; `prepare` runs on the new start
    // window before it is shown (editors for New and the like).
    void open(const pr::mainwindow::STARTWINDOW::PageFactory& pages,
              const std::function<void(pr::mainwindow::STARTWINDOW*)>& prepare = {})
    {
        shell = std::make_unique<pr::core::STANDARDSHELLWINDOW>();
        pr::core::aUserInfo().DEF_SHELL = shell.get();
        shell->setStartWindowFactory([pages, prepare](pr::core::STANDARDSHELLWINDOW* owner) {
            auto* window = new pr::mainwindow::STARTWINDOW(owner, pages);
            window->setRightsPush([window, owner](const QString& what) {
                pr::mainwindow::applyScreenRights(*window, *owner, what);
            });
            if (prepare)
                prepare(window);
            return window;
        });
        shell->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(shell.get()));
        shell->STARTWINDOW();
        start = qobject_cast<pr::mainwindow::STARTWINDOW*>(shell->startWindow());
        ASSERT_TRUE(start);
    }

    // Selects the node of a nine-character tree code.
    void select(const QString& code)
    {
        for (QTreeWidgetItemIterator it(start->treeView()); *it; ++it)
            if ((*it)->data(0, Qt::UserRole).toString() == code) {
                start->treeView()->setCurrentItem(*it);
                return;
            }
        FAIL() << code.toStdString();
    }
};
