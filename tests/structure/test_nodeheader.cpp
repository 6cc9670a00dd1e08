// The editors' node head: controls taken from a form or made for it, and
// the names of the node for the year the editor was opened for.

#include "structurefixture.h"

#include "platform/ui/fieldedit.h"
#include "structure/nodeheader.h"

#include <QGridLayout>
#include <QLabel>

using namespace pr::structure;

namespace {

class NodeHead : public NodeModelDb {
protected:
    void SetUp() override
    {
        NodeModelDb::SetUp();
        addNode(5, 0, 0, Y, QStringLiteral("Doprava"));
        addNode(5, 1, 0, Y, QStringLiteral("Údržba ciest"));
        addNode(5, 1, 2, Y, QStringLiteral("Zimná údržba"));
        // The next year renamed the program.
        addNode(5, 0, 0, Y + 1, QStringLiteral("Doprava a komunikácie"));
    }
};

const char* const kNames[] = {"KOD1", "KOD2", "KOD3", "ROK", "FIXEDTEXT4", "FIXEDTEXT6", "FIXEDTEXT7",
                              "TXT_PROGRAM", "TXT_PODPROGRAM", "TXT_PRVOK"};

TEST_F(NodeHead, TakesTheFormsOwnControlsAndMakesTheMissingOnes)
{
    QWidget form;
    auto* ownKod2 = new pr::ui::FieldEdit(&form);
    ownKod2->setObjectName(QStringLiteral("KOD2"));
    auto* ownName = new QLabel(&form);
    ownName->setObjectName(QStringLiteral("TXT_PROGRAM"));

    NodeHeader head(&form);
    EXPECT_EQ(head.KOD2(), ownKod2);
    EXPECT_EQ(head.TXT_PROGRAM(), ownName);
    for (const char* name : kNames)
        EXPECT_EQ(form.findChildren<QWidget*>(QString::fromLatin1(name)).size(), 1) << name;
    EXPECT_EQ(head.FIXEDTEXT4()->text(), QStringLiteral("Program"));
    EXPECT_EQ(head.FIXEDTEXT6()->text(), QStringLiteral("Podprogram"));
    EXPECT_EQ(head.FIXEDTEXT7()->text(), QStringLiteral("Prvok, Projekt"));
    EXPECT_TRUE(head.KOD1()->isReadOnly());
    EXPECT_EQ(head.ROK()->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(head.KOD1()->palette().color(QPalette::Base), QColor(56, 141, 200));
    EXPECT_EQ(head.TXT_PRVOK()->palette().color(QPalette::Window), QColor(33, 161, 215));
    EXPECT_EQ(head.ROK()->palette().color(QPalette::Base), QColor(202, 255, 202));

    // Laid out by the head's own grid, every control finds its place once.
    QGridLayout* grid = head.makeLayout();
    form.setLayout(grid);
    EXPECT_EQ(grid->count(), 10);

    head.setCodes({12, 2, 1}, 2025);
    EXPECT_EQ(head.codes(), (NodeKey{12, 2, 1}));
    EXPECT_EQ(head.year(), 2025);
}

TEST_F(NodeHead, ShowsTheLevelsTheNodeHasWithTheNamesOfItsYear)
{
    struct Case {
        NodeKey node;
        int year;
        const char* program;
        const char* subprogram;   // nullptr: hidden with its code
        const char* element;
    };
    const Case cases[] = {
        {{5, 0, 0}, Y, "Doprava", nullptr, nullptr},
        {{5, 1, 0}, Y, "Doprava", "Údržba ciest", nullptr},
        {{5, 1, 2}, Y, "Doprava", "Údržba ciest", "Zimná údržba"},
        // The year it was opened for, whatever the working year is now.
        {{5, 0, 0}, Y + 1, "Doprava a komunikácie", nullptr, nullptr},
    };
    pr::core::aUserInfo().DEF_AKT_ROK = Y + 1;
    QWidget form;
    NodeHeader head(&form);
    form.setLayout(head.makeLayout());
    form.show();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.node.kod1 << "/" << c.node.kod2 << "/" << c.node.kod3 << " " << c.year);
        head.NAPNPOPISPROGRAMU(c.node, c.year);
        EXPECT_EQ(head.TXT_PROGRAM()->text(), QString::fromUtf8(c.program));
        EXPECT_EQ(head.TXT_PODPROGRAM()->text(), QString::fromUtf8(c.subprogram ? c.subprogram : ""));
        EXPECT_EQ(head.KOD2()->isVisible(), c.subprogram != nullptr);
        EXPECT_EQ(head.FIXEDTEXT6()->isVisible(), c.subprogram != nullptr);
        EXPECT_EQ(head.TXT_PRVOK()->text(), QString::fromUtf8(c.element ? c.element : ""));
        EXPECT_EQ(head.KOD3()->isVisible(), c.element != nullptr);
        EXPECT_EQ(head.FIXEDTEXT7()->isVisible(), c.element != nullptr);
        // The name fields stay on screen, empty and without their coloured
        // bar where the level is missing.
        EXPECT_TRUE(head.TXT_PODPROGRAM()->isVisible());
        EXPECT_TRUE(head.TXT_PRVOK()->isVisible());
        EXPECT_EQ(head.TXT_PODPROGRAM()->autoFillBackground(), c.subprogram != nullptr);
        EXPECT_EQ(head.TXT_PRVOK()->autoFillBackground(), c.element != nullptr);
    }
    EXPECT_TRUE(prompts.shown().isEmpty());
}

} // namespace
