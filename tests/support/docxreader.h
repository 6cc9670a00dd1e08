#pragma once
// What an independent reader (python-docx from Debian) sees in a .docx: the
// body as blocks (a paragraph's text, or a table as rows of cell texts), the
// default header text of each section and the style ids. Tests use it to
// prove a written document opens outside this program.

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <gtest/gtest.h>

struct DocxReading {
    bool ok = false;
    QString error;
    QVariantList body;       // QString for a paragraph, QVariantList of QStringList rows for a table
    QStringList headers;
    int sections = 0;
    QStringList styles;

    // The paragraphs of the body (tables left out).
    QStringList paragraphs() const
    {
        QStringList out;
        for (const QVariant& b : body)
            if (b.typeId() == QMetaType::QString)
                out << b.toString();
        return out;
    }
    // The tables of the body, each as rows of cell texts.
    QList<QList<QStringList>> tables() const
    {
        QList<QList<QStringList>> out;
        for (const QVariant& b : body)
            if (b.typeId() != QMetaType::QString) {
                QList<QStringList> rows;
                for (const QVariant& r : b.toList())
                    rows << r.toStringList();
                out << rows;
            }
        return out;
    }
    // Every text of the body in order, tables cell by cell.
    QStringList allTexts() const
    {
        QStringList out;
        for (const QVariant& b : body) {
            if (b.typeId() == QMetaType::QString) {
                out << b.toString();
                continue;
            }
            for (const QVariant& r : b.toList())
                out << r.toStringList();
        }
        return out;
    }
};

inline DocxReading readDocx(const QString& path)
{
    DocxReading reading;
    QProcess python;
    // The system's interpreter, where Debian's python3-docx lives.
    python.start(QStringLiteral("/usr/bin/python3"),
                 {qEnvironmentVariable("PR_TEST_DATA") + QStringLiteral("/office/docx_dump.py"), path});
    if (!python.waitForFinished(60000) || python.exitCode() != 0) {
        reading.error = QString::fromUtf8(python.readAllStandardError());
        return reading;
    }
    const QJsonObject json = QJsonDocument::fromJson(python.readAllStandardOutput()).object();
    reading.ok = true;
    for (const QJsonValue& b : json.value(QStringLiteral("body")).toArray()) {
        if (b.isString()) {
            reading.body << b.toString();
            continue;
        }
        QVariantList rows;
        for (const QJsonValue& r : b.toArray())
            rows << QVariant(r.toVariant().toStringList());
        reading.body << QVariant(rows);
    }
    for (const QJsonValue& h : json.value(QStringLiteral("headers")).toArray())
        reading.headers << h.toString();
    for (const QJsonValue& s : json.value(QStringLiteral("styles")).toArray())
        reading.styles << s.toString();
    reading.sections = json.value(QStringLiteral("sections")).toInt();
    return reading;
}
