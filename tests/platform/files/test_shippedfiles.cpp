/*
 * Tests installMissingFiles, which writes each listed file from a supplier callback into a folder
 * and skips files that already exist under any letter case. The local shipped() supplier returns
 * content derived from the name, and empty bytes for empty.rpt so that one file fails. readAll
 * turns an absent file into a marker that no written content can equal.
 */
#include "platform/files/shippedfiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using pr::files::installMissingFiles;

namespace {

QByteArray shipped(const QString& name)
{
    return name == u"empty.rpt" ? QByteArray() : ("shipped " + name).toUtf8();
}

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

} // namespace

// A customer's file stays whatever case it is spelt in; the rest is written,
// folders below included.
TEST(ShippedFiles, WritesOnlyWhatIsMissingInAnyCase)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("Rozp3R")));
    QFile own(dir.path() + QStringLiteral("/Rozp3R/TAB_PROGR1.RPT"));
    // The customer's file sits in a folder spelled Rozp3R. The lowercase list entry must find it
    // there, and the new sibling tab_progr2.rpt must go into that same folder.
    ASSERT_TRUE(own.open(QIODevice::WriteOnly) && own.write("customer's") > 0);
    own.close();

    QStringList installed;
    QString failed;
    EXPECT_TRUE(installMissingFiles(dir.path(),
                                    {QStringLiteral("rozp3r/tab_progr1.rpt"), QStringLiteral("rozp3r/tab_progr2.rpt"),
                                     QStringLiteral("rozpocet/rp2zost.rpt")},
                                    &shipped, &installed, &failed));
    EXPECT_EQ(installed, QStringList({QStringLiteral("rozp3r/tab_progr2.rpt"), QStringLiteral("rozpocet/rp2zost.rpt")}));
    EXPECT_TRUE(failed.isEmpty());
    EXPECT_EQ(readAll(dir.path() + QStringLiteral("/Rozp3R/TAB_PROGR1.RPT")), QByteArray("customer's"));
    EXPECT_EQ(readAll(dir.path() + QStringLiteral("/Rozp3R/tab_progr2.rpt")), QByteArray("shipped rozp3r/tab_progr2.rpt"));
    EXPECT_EQ(readAll(dir.path() + QStringLiteral("/rozpocet/rp2zost.rpt")), QByteArray("shipped rozpocet/rp2zost.rpt"));
}

// A file that cannot be written is named, no empty file is left, and the
// files after it are still installed.
TEST(ShippedFiles, NamesTheFirstFailureAndGoesOn)
{
    QTemporaryDir dir;
    QStringList installed;
    QString failed;
    EXPECT_FALSE(installMissingFiles(dir.path(), {QStringLiteral("empty.rpt"), QStringLiteral("b.rpt")}, &shipped,
                                     &installed, &failed));
    // Empty supplied content counts as a failure. Its full path is reported and no file is left
    // behind, while b.rpt after it is still installed and listed.
    EXPECT_EQ(failed, dir.path() + QStringLiteral("/empty.rpt"));
    EXPECT_FALSE(QFile::exists(failed));
    EXPECT_EQ(installed, QStringList({QStringLiteral("b.rpt")}));
}
