/*
 * Turns a QTextDocument into plain Paragraph and Run values that gtest can compare and print, and
 * builds documents from such values. paragraphs() walks blocks and fragments through runOf;
 * build() goes the other way through formatOf. So a list built into a document and read back gives
 * the same list wherever every format it names survives. The run, bold, italic, underline and
 * colored helpers compose expected runs by value. dataPath and samplePath resolve files under the
 * test data's rtf folder, and readAll reads them.
 */
#pragma once
// What the rich-text tests compare: a document as paragraphs of runs with
// the formats the RTF layer carries, adjacent runs of equal format merged
// (so two documents that look the same compare equal however their
// fragments happen to be split).

#include <QByteArray>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QList>
#include <QString>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>

struct Run {
    QString text;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    // fontPointSize reports 0 for a format that sets no size, so 0 here means no size was set.
    double points = 0;
    QRgb color = 0;   // 0: automatic
    QString family;

    // Compares every field except text; paragraphs() merges neighbouring runs for which this
    // holds.
    bool sameFormat(const Run& o) const
    {
        return bold == o.bold && italic == o.italic && underline == o.underline && points == o.points
            && color == o.color && family == o.family;
    }
    bool operator==(const Run& o) const { return text == o.text && sameFormat(o); }
};

struct Paragraph {
    Qt::Alignment align = Qt::AlignLeft;
    QList<Run> runs;
    // Compares the alignment and then the runs in order, so two documents that are split
    // differently compare equal only after paragraphs() has merged their runs.
    bool operator==(const Paragraph&) const = default;
};

// gtest uses these overloads to print Run and Paragraph values when an expectation fails.
inline void PrintTo(const Run& r, std::ostream* os)
{
    *os << '"' << r.text.toStdString() << '"' << (r.bold ? " b" : "") << (r.italic ? " i" : "")
        << (r.underline ? " ul" : "") << ' ' << r.points << "pt " << r.family.toStdString();
    if (r.color)
        *os << " #" << QColor(r.color).name().toStdString();
}

inline void PrintTo(const Paragraph& p, std::ostream* os)
{
    *os << "{align " << int(p.align) << ':';
    for (const Run& r : p.runs) {
        *os << ' ';
        PrintTo(r, os);
    }
    *os << '}';
}

inline Run runOf(const QTextFragment& f)
{
    const QTextCharFormat c = f.charFormat();
    Run r;
    r.text = f.text();
    // A DemiBold weight or heavier counts as bold when reading, although formatOf writes only Bold
    // or Normal.
    r.bold = c.fontWeight() >= QFont::DemiBold;
    r.italic = c.fontItalic();
    r.underline = c.fontUnderline();
    r.points = c.fontPointSize();
    // Only a brush that is set and visible gives a colour. rgb() returns it opaque, as 0xFF800000
    // for 0x800000, which is the value colored() produces.
    if (c.hasProperty(QTextFormat::ForegroundBrush) && c.foreground().style() != Qt::NoBrush)
        r.color = c.foreground().color().rgb();
    const QStringList families = c.property(QTextFormat::FontFamilies).toStringList();
    // Only the first family is kept; a format with no families gives an empty name.
    r.family = families.isEmpty() ? QString() : families.first();
    return r;
}

inline QList<Paragraph> paragraphs(const QTextDocument& doc)
{
    QList<Paragraph> out;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        Paragraph p;
        const Qt::Alignment a = b.blockFormat().alignment() & Qt::AlignHorizontal_Mask;
        // Only the horizontal bits are kept, and a block with none reads as AlignLeft, matching
        // Paragraph's default.
        p.align = a ? a : Qt::AlignLeft;
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const Run r = runOf(it.fragment());
            if (!p.runs.isEmpty() && p.runs.last().sameFormat(r))
                p.runs.last().text += r.text;
            else
                p.runs.append(r);
        }
        out.append(p);
    }
    return out;
}

// A run in the given format; points and family as the editors' default.
inline Run run(const QString& text, const QString& family = QStringLiteral("Tahoma"), double points = 10)
{
    Run r;
    r.text = text;
    r.family = family;
    r.points = points;
    return r;
}
inline Run bold(Run r) { r.bold = true; return r; }
inline Run italic(Run r) { r.italic = true; return r; }
inline Run underline(Run r) { r.underline = true; return r; }
// ORs in full alpha so the value compares with the opaque QColor::rgb() that runOf reads. As a
// result, colored(r, 0) is opaque black and not the automatic colour.
inline Run colored(Run r, QRgb c) { r.color = c | 0xFF000000u; return r; }

inline QTextCharFormat formatOf(const Run& r)
{
    QTextCharFormat f;
    f.setFontWeight(r.bold ? QFont::Bold : QFont::Normal);
    f.setFontItalic(r.italic);
    f.setFontUnderline(r.underline);
    f.setFontPointSize(r.points);
    f.setFontFamilies({r.family});
    // A colour of 0 sets no foreground, so the run keeps the automatic colour.
    if (r.color)
        f.setForeground(QColor(r.color));
    return f;
}

// Builds a document from paragraphs, as an editor user would type it.
inline void build(QTextDocument& doc, const QList<Paragraph>& paras)
{
    doc.clear();
    QTextCursor c(&doc);
    for (qsizetype i = 0; i < paras.size(); ++i) {
        QTextBlockFormat bf;
        bf.setAlignment(paras[i].align);
        // A cleared document still has one block, so the first paragraph formats that block and
        // each later paragraph opens a new one.
        if (i == 0)
            c.setBlockFormat(bf);
        else
            c.insertBlock(bf);
        // A paragraph with no runs stays as an empty block.
        for (const Run& r : paras[i].runs)
            c.insertText(r.text, formatOf(r));
    }
}

inline QString dataPath(const QString& name)
{
    // PR_TEST_DATA overrides the location. Otherwise the path is taken three levels up from this
    // header's own path, into a data folder.
    QString root = qEnvironmentVariable("PR_TEST_DATA");
    if (root.isEmpty())
        root = QDir::cleanPath(QStringLiteral(__FILE__ "/../../../data"));
    return root + QStringLiteral("/rtf/") + name;
}

// Rich texts and a text file in the form the old installations stored them.
inline QString samplePath(const QString& name) { return dataPath(QStringLiteral("samples/") + name); }

inline QByteArray readAll(const QString& path)
{
    QFile f(path);
    // Uses EXPECT, not ASSERT, so a file that cannot be opened is reported and the test goes on
    // with an empty byte array.
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    return f.readAll();
}
