/*
 * Checks W_PR_NOVY, the chooser that decides which level of new node may be opened: program,
 * subprogram or element. The selected node comes from the user's DEF_KOD1..3, and rights come from
 * StructureRights and grants in PR_PRISTUP. The fixture serves as the dialog's owner, and its
 * NOVY_PR1 override logs the model's AKCIA when the chooser hands over. The tests check which
 * buttons are enabled, that a level button sets the mode, asks the owner and closes, that the
 * title fits, and that return does nothing.
 */
#include "structurefixture.h"

#include "structure/w_pr_novy.h"
#include "support/dialogdriver.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPushButton>

using namespace pr::structure;
using pr::core::aUserInfo;

namespace {

// One combination of selection and rights, with the expected enabled state of each level button.
struct ChooserCase {
    const char* name;
    bool administrator;
    int k1, k2, k3;
    bool grantBelowProgram;   // the user's grant in program k1 names a subprogram
    bool program, subprogram, element;
};

class LevelChooser : public NodeModelDb, public StructureDialogOwner {
protected:
    // Records AKCIA at the moment the chooser hands over, which shows the mode is set before the
    // owner is asked.
    void NOVY_PR1() override { modes << model.AKCIA(); }

    // The chooser's buttons depend on these values, so each test sets them before constructing it.
    void select(int k1, int k2, int k3)
    {
        aUserInfo().DEF_KOD1 = k1;
        aUserInfo().DEF_KOD2 = k2;
        aUserInfo().DEF_KOD3 = k3;
    }
    static bool enabled(W_PR_NOVY& d, const char* name) { return control<QPushButton>(d, name)->isEnabled(); }

    C_PR_PROGRAM model;
    QStringList modes;
};

TEST_F(LevelChooser, ButtonsFollowSelectionAndRights)
{
    // An administrator with nothing selected gets only a program, and otherwise gets the selected
    // level and the one below it. An ordinary user never gets a program. At program level, an
    // ordinary user gets a subprogram only when the grant covers the whole program rather than
    // single subprograms. Inside a subprogram, the element button is on either way.
    const ChooserCase cases[] = {
        {"správca bez výberu", true, 0, 0, 0, false, true, false, false},
        {"správca, program", true, 5, 0, 0, false, true, true, false},
        {"správca, podprogram", true, 5, 1, 0, false, false, true, true},
        {"správca, prvok", true, 5, 1, 2, false, false, false, true},
        {"používateľ bez výberu", false, 0, 0, 0, false, false, false, false},
        {"používateľ, program, prístup po podprogramoch", false, 5, 0, 0, true, false, false, false},
        {"používateľ, program, prístup k programu", false, 5, 0, 0, false, false, true, false},
        {"používateľ, podprogram, prístup k programu", false, 5, 1, 0, false, false, true, true},
        {"používateľ, podprogram, prístup po podprogramoch", false, 5, 1, 0, true, false, false, true},
    };
    for (const ChooserCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Grants are cleared per case so a subprogram grant does not carry into later cases.
        exec(QStringLiteral("DELETE FROM PR_PRISTUP"));
        grant(5, 0, 0);
        if (c.grantBelowProgram)
            grant(5, 1, 0);
        grant(6, 3, 0, QStringLiteral("P"), Y - 1);   // another year's grant changes nothing
        select(c.k1, c.k2, c.k3);
        StructureRights rights;
        rights.administrator = c.administrator;
        W_PR_NOVY d(nullptr, model, this, rights);
        EXPECT_EQ(enabled(d, "NOVY_PROGRAM_DIALOG"), c.program);
        EXPECT_EQ(enabled(d, "NOVY_PODPROGRAM_DIALOG"), c.subprogram);
        EXPECT_EQ(enabled(d, "NOVY_PRVOK_DIALOG"), c.element);
        EXPECT_TRUE(enabled(d, "FILEEXIT"));
    }
    EXPECT_TRUE(prompts.shown().isEmpty());
}

TEST_F(LevelChooser, LockedOrReadOnlyUserGetsNoLevel)
{
    select(5, 1, 0);
    StructureRights locked{false, false, true, false};
    StructureRights readOnlyAdmin{true, true, false, false};
    StructureRights lockedAdmin{true, false, true, true};
    // A locked ordinary user and a read-only administrator get neither level, while an
    // administrator stays able despite both locks.
    for (const auto& [rights, open] : {std::pair{locked, false}, {readOnlyAdmin, false}, {lockedAdmin, true}}) {
        W_PR_NOVY d(nullptr, model, this, rights);
        EXPECT_EQ(enabled(d, "NOVY_PODPROGRAM_DIALOG"), open);
        EXPECT_EQ(enabled(d, "NOVY_PRVOK_DIALOG"), open);
    }
}

TEST_F(LevelChooser, LevelButtonSetsModeAsksOwnerAndCloses)
{
    select(5, 1, 2);
    const std::pair<const char*, QString> buttons[] = {
        {"NOVY_PROGRAM_DIALOG", QStringLiteral("NOVY_PROGRAM")},
        {"NOVY_PODPROGRAM_DIALOG", QStringLiteral("NOVY_PODPROGRAM")},
        {"NOVY_PRVOK_DIALOG", QStringLiteral("NOVY_PRVOK")},
    };
    for (const auto& [button, mode] : buttons) {
        modes.clear();
        // AKCIA is reset each round so the check shows that the button set it.
        model.AKCIA(QStringLiteral("ZMENA"));
        // Admin rights with element 5.1.2 selected, which greys out the program and subprogram
        // buttons.
        W_PR_NOVY d(nullptr, model, this, StructureRights{true, false, false, false});
        d.show();
        // The handlers run also when the selection greys the button out.
        QMetaObject::invokeMethod(&d, button);
        EXPECT_EQ(modes, QStringList{mode});
        EXPECT_EQ(model.AKCIA(), mode);   // stays after the chooser closed
        EXPECT_FALSE(d.isVisible());
    }
}

TEST_F(LevelChooser, TitleIsNotCut)
{
    W_PR_NOVY d(nullptr, model, this, StructureRights{true, false, false, false});
    d.show();
    // The title is measured in the bold title-bar font of MDI sub-windows.
    QFont bold = QApplication::font("QMdiSubWindowTitleBar");
    bold.setBold(true);
    // The whole caption plus room for the icon and the frame's buttons.
    EXPECT_GE(d.width(), QFontMetrics(bold).horizontalAdvance(d.windowTitle()) + 100);
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Zaevidovanie nového programu, podprogramu alebo prvku"));
}

TEST_F(LevelChooser, ReturnChangesNothing)
{
    model.AKCIA(QStringLiteral("ZMENA"));
    W_PR_NOVY d(nullptr, model, this, StructureRights{true, false, false, false});
    d.show();
    // Return closes without asking the owner and leaves AKCIA at ZMENA.
    QTest::mouseClick(control<QPushButton>(d, "FILEEXIT"), Qt::LeftButton);
    EXPECT_FALSE(d.isVisible());
    EXPECT_TRUE(modes.isEmpty());
    EXPECT_EQ(model.AKCIA(), QStringLiteral("ZMENA"));
}

} // namespace
