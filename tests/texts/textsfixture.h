#pragma once
// A fresh embedded database for the text kinds: the goals fixture's nodes,
// users, parameters and readers, plus a builder that puts a text of any
// kind straight into its table and readers of what was written.

#include "goals/goalsfixture.h"

#include "platform/richtext/rtfreader.h"
#include "platform/richtext/rtfwriter.h"
#include "texts/textkind.h"

#include <QTextDocument>

// One text row; an empty id gets a fresh one. `popis` is the plain text the
// stored RTF shows.
struct TextRow {
    const pr::texts::TextKind* kind = &pr::texts::kinds::KOMENTAR();
    int kod1 = 5;
    int kod2 = 0;
    int kod3 = 0;
    int rok = kGoalsYear;
    int porcis = 1;
    int mesiac = 0;   // monthly kinds only
    QString skrPopis = QStringLiteral("Krátky popis");
    QString popis = QStringLiteral("Uložený text");
    QString popisTxt = QStringLiteral("Uložený text");
    QString id{};
};

// The RTF the editors write for a plain text.
inline QString rtfOf(const QString& plain)
{
    QTextDocument doc;
    doc.setPlainText(plain);
    return QString::fromLatin1(pr::richtext::writeRtf(doc));
}

class TextsDb : public GoalsDb {
protected:
    QString addTextRow(TextRow t)
    {
        if (t.id.isEmpty())
            t.id = nextId();
        const QString stored = rtfOf(t.popis).replace(u'\'', u'"');
        const QString table = t.kind->tableName();
        if (t.kind->isMonthly())
            exec(QStringLiteral("INSERT INTO %1 (KOD1,KOD2,KOD3,ROK,MESIAC,SKR_POPIS,POPIS,POPIS_TXT,ID,PORCIS) "
                                "VALUES(?,?,?,?,?,?,?,?,?,?)")
                     .arg(table),
                 {t.kod1, t.kod2, t.kod3, t.rok, t.mesiac, t.skrPopis, stored, t.popisTxt, t.id, t.porcis});
        else
            exec(QStringLiteral("INSERT INTO %1 (KOD1,KOD2,KOD3,ROK,SKR_POPIS,POPIS,POPIS_TXT,ID,PORCIS) "
                                "VALUES(?,?,?,?,?,?,?,?,?)")
                     .arg(table),
                 {t.kod1, t.kod2, t.kod3, t.rok, t.skrPopis, stored, t.popisTxt, t.id, t.porcis});
        commit();
        return t.id;
    }

    qint64 textsOf(const pr::texts::TextKind& kind, int k1, int k2, int k3, int year = Y)
    {
        return count(QStringLiteral("SELECT count(*) FROM %1 WHERE KOD1=? AND KOD2=? AND KOD3=? AND ROK=?")
                         .arg(kind.tableName()),
                     {k1, k2, k3, year});
    }
    QVariant textColumn(const pr::texts::TextKind& kind, const QString& name, const QString& id, int year = Y)
    {
        return column(kind.tableName(), name, id, year);
    }
    // What the stored rich text of the row shows.
    QString storedPlain(const pr::texts::TextKind& kind, const QString& id, int year = Y)
    {
        QTextDocument doc;
        QString stored = textColumn(kind, QStringLiteral("POPIS"), id, year).toString();
        pr::richtext::readRtf(stored.replace(u'"', u'\'').toLatin1(), &doc);
        return doc.toPlainText();
    }
};
