#pragma once
// The four document buttons of the "Komplet" page: the budget or the
// drawing document, stand-alone or to be joined, of the selected node, or
// with the box "Komplet" ticked of every node of its branch (the node and
// all nodes below it in the working year, in code order, those the user may
// see). A single document opens in the desktop's word processor; a branch
// run ends with a box saying how many documents it made and which nodes
// failed.

#include "combined/w_komplet.h"
#include "word/documentnames.h"

#include <QString>
#include <QStringList>

namespace pr::word {

// What a branch run did.
struct BranchReport {
    bool listed = false;     // the branch could be read
    int made = 0;
    QStringList kept;        // node numbers whose existing document stayed
    QStringList failed;      // node numbers whose document failed
    QStringList notVisible;  // node numbers the user may not see
};

// NAPLN_WORD_ZALOZKY_SPOLU and NAPLN_WORD_ZALOZKY_SPOLU_CERPANIE: the
// branch of the node in DEF_KOD1..3. The node codes are set to each node in
// turn and put back however the run ends.
BranchReport runBranch(DocumentKind kind, const QString& variant);
// The closing box of a branch run.
void reportBranch(const BranchReport& report);

// The command the page's buttons call (set with W_KOMPLET::setDocumentCommand).
void runDocumentCommand(pr::combined::W_KOMPLET& page, pr::combined::W_KOMPLET::Document document,
                        const QString& variant);

} // namespace pr::word
