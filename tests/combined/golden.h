#pragma once
// Golden files of the combined text under tests/data/combined. With
// PR_UPDATE_GOLDEN set the test writes what it got instead, for review.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <gtest/gtest.h>

inline void expectGolden(const QString& name, const QByteArray& actual)
{
    const QString path = qEnvironmentVariable("PR_TEST_DATA") + QStringLiteral("/combined/") + name;
    if (qEnvironmentVariableIsSet("PR_UPDATE_GOLDEN")) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly)) << path.toStdString();
        out.write(actual);
        return;
    }
    QFile in(path);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly)) << path.toStdString();
    EXPECT_EQ(in.readAll(), actual) << name.toStdString();
}
