#pragma once
// Joins .docx documents into one: the result starts from a base document
// (the merge template) and each document follows as its own section on a
// new page, keeping its page setup, headers and footers. Styles are matched
// by id and the base wins; numbering, pictures, hyperlinks and the other
// parts a document's text refers to are copied under new names and ids, so
// the result is one ordinary document (no embedded documents).
//
// A document with content this merge cannot carry (footnotes, comments,
// embedded objects, charts, tracked changes) or that cannot be read is left
// out, and said so, rather than joined half.

#include "platform/office/docxpackage.h"
#include "platform/office/officeerror.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

namespace pr::office {

class DocxMerger {
public:
    DocxMerger();
    ~DocxMerger();
    DocxMerger(const DocxMerger&) = delete;
    DocxMerger& operator=(const DocxMerger&) = delete;

    // The base document the others are appended to.
    bool open(const QString& basePath);
    bool openBytes(const QByteArray& zip, const QString& nameForErrors);

    // Why a document was left out; empty when it was appended.
    QString append(const QString& path);
    QString appendBytes(const QByteArray& zip, const QString& nameForErrors);

    // How many documents were appended so far.
    int appended() const;

    bool saveAs(const QString& path);
    const OfficeError& error() const;
    DocxPackage& package();

    // What in a document this merge cannot carry, in Slovak ("komentáre,
    // sledované zmeny"); empty when nothing.
    static QString unsupportedContent(DocxPackage& document);

private:
    QString appendPackage(DocxPackage& source);

    struct State;
    std::unique_ptr<State> d;
};

// One merge as the document store runs it: the base, the documents in
// order, the result written through a temporary file and a rename.
struct MergeReport {
    bool saved = false;
    OfficeError error;               // why nothing was saved
    QList<QPair<QString, QString>> leftOut;   // document path, reason
    int appended = 0;
};
MergeReport mergeDocuments(const QString& basePath, const QStringList& documents, const QString& target);

} // namespace pr::office
