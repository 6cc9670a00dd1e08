#pragma once
// The merged document of the document page: the chosen final documents
// joined into FIN/SpojenyDokument_<user>.DOCX, starting from the merge
// template SpojenyDokument.DOCX of the template folder.

#include "combined/docstorefolders.h"
#include "core/messages/runword.h"

#include <QString>
#include <QStringList>

class QWidget;

namespace pr::combined {

struct MergeRequest {
    DocumentFolders folders;
    QStringList names;   // final documents in the order they are joined
    QString user;        // DEF_UZIVATEL
};

// Asks, merges under the wait notice, tells which documents were left out
// and opens the result in the word processor. Without a .docx merge
// template, or with nothing to join, it tells so and writes nothing. True
// when the final folder changed (the result was written).
bool buildMergedDocument(const MergeRequest& request, QWidget* owner, pr::core::WordReference& oword);

} // namespace pr::combined
