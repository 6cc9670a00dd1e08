#pragma once
// The document page on a folder tree of its own: the node model's database
// fixture, the settings pointing the page at program 7 of 2024 below a
// temporary base folder, scripted boxes and desktop, and a stand-in for the
// file operations that fails where a test says.

#include "combined/docstorefiles.h"
#include "combined/docstorepage.h"
#include "platform/office/docxfixture.h"
#include "platform/ui/desktopservice.h"
#include "structure/structurefixture.h"

#include <QDir>
#include <QFile>
#include <QSet>

// Real file operations but for the paths a test makes fail.
class FailingFiles : public pr::combined::DocumentFiles {
public:
    FailingFiles() { install(this); }
    ~FailingFiles() override { install(nullptr); }
    FailingFiles(const FailingFiles&) = delete;
    FailingFiles& operator=(const FailingFiles&) = delete;

    QSet<QString> refuseRemove;   // file names
    QSet<QString> refuseCopy;     // source file names

protected:
    bool removeFile(const QString& path) override
    {
        return !refuseRemove.contains(QFileInfo(path).fileName()) && DocumentFiles::removeFile(path);
    }
    bool copyFile(const QString& from, const QString& to) override
    {
        return !refuseCopy.contains(QFileInfo(from).fileName()) && DocumentFiles::copyFile(from, to);
    }
};

class DocStore : public NodeModelDb {
protected:
    void SetUp() override
    {
        NodeModelDb::SetUp();
        auto& info = pr::core::aUserInfo();
        base = dir.filePath(QStringLiteral("belvan"));
        info.DEF_START_ADRESAR = base;
        info.DEF_KOD1 = 7;
        info.DEF_PRIVILEG = true;
        info.DEF_UZIVATEL = QStringLiteral("admin");
        working = base + QStringLiteral("/PR/DOC/7/2024/");
        finals = working + QStringLiteral("FIN/");
        archive = working + QStringLiteral("ARCH/");
        ASSERT_TRUE(QDir().mkpath(working));
    }

    // A small document, or the given bytes.
    QString put(const QString& folder, const QString& name, const QByteArray& bytes = {})
    {
        QDir().mkpath(folder);
        QFile f(folder + name);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes.isEmpty() ? docxtest::makeDocx(QStringLiteral("<w:p><w:r><w:t>%1</w:t></w:r></w:p>").arg(name))
                                : bytes);
        return folder + name;
    }
    static bool exists(const QString& path) { return QFileInfo(path).isFile(); }
    static QStringList names(const QList<pr::combined::DocumentEntry>& entries)
    {
        QStringList out;
        for (const auto& e : entries)
            out << e.name;
        return out;
    }

    QString base;
    QString working;
    QString finals;
    QString archive;
    pr::ui::ScriptedDesktopService desktop;
};
