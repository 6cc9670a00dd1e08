/*
 * Tests the rights calculation that turns a RightsInput (user kind, year, the three node codes,
 * three nine-letter masks, access kind, locks and flags) into ControlStates. ControlStates holds
 * the enabled or disabled menu command ids, the write flag, the three structure buttons, the pages
 * denied access and the monitoring flag. A table of named cases, built by the small input helpers
 * below, feeds one parameterized test that checks every part of the result. Separate tests cover
 * the pieces that calculation relies on: node level from the codes, page to mask letter, the
 * record-command switch, the run-time guards for commands, dialogs and locks, and building the
 * input from UserInfo.
 */
#include "mainwindow/screenrights.h"

#include "core/config/userinfo.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>

using namespace pr::mainwindow;

namespace {

// Record command ids; the ZAKAZTLACIDLA test shows that they are exactly the ids that switch sets.
const QList<int> kRecord = {1079, 1080, 1081};
// Navigation command ids; they are enabled together with the record commands in the baseline and
// disabled with them on a page the mask closes.
const QList<int> kNavigation = {1088, 1089, 1090, 1091};
// Administrator command ids except 1106; a plain user gets them all disabled, and an administrator
// run leaves them out of the map.
const QList<int> kAdminButRenumbering = {1095, 1100, 1102, 1104, 1107, 1110, 1111, 1113, 1116, 1118};
// The three structure buttons, looked up by these names in ControlStates::buttons.
const QStringList kAllButtons = {QStringLiteral("NOVY_PR"), QStringLiteral("ZMENA_PR"),
                                 QStringLiteral("VYMAZ_PR")};

// A user who may do everything the masks allow, on element 3/1/2 of 2024.
RightsInput user(const QString& page, const QString& kind = QString())
{
    RightsInput in;
    in.kind = kind;
    in.aktRok = 2024;
    in.kod1 = 3;
    in.kod2 = 1;
    in.kod3 = 2;
    // All-A masks open every page, so a case turns one page off by putting N at that page's
    // letter, e.g. "AAAANAAAA" closes W_CIEL, letter 5.
    in.programMask = in.podprogramMask = in.prvokMask = QStringLiteral("AAAAAAAAA");
    in.hasVisibleNodes = true;
    in.page = page;
    return in;
}

// Zeroing all three codes gives NodeLevel::None, the root node, where no mask applies and only
// NOVY_PR stays on.
RightsInput root(const QString& page, const QString& kind = QStringLiteral("PR"))
{
    RightsInput in = user(page, kind);
    in.kod1 = in.kod2 = in.kod3 = 0;
    return in;
}

// Only the privilege flag changes; the administrator cases show that it lifts the locks and the
// path-only restriction.
RightsInput admin(RightsInput in)
{
    in.privileg = true;
    return in;
}

// Works on a copy, so a case states only the fields that differ from its base helper.
RightsInput with(RightsInput in, const std::function<void(RightsInput&)>& change)
{
    change(in);
    return in;
}

// An id in on or off must be present in menuItems, and an id in untouched must be absent from it.
// pristupFalse is compared as a whole list, so a case that omits it asserts that no page is
// denied. monitor is checked only when set.
struct RightsCase {
    const char* name;
    RightsInput input;
    QList<int> on;
    QList<int> off;
    QList<int> untouched;
    bool zapis;
    QStringList buttonsOn;
    QStringList buttonsOff;
    QStringList pristupFalse = {};
    std::optional<bool> monitor = std::nullopt;
};

// Googletest calls this overload to print a failing parameter by its name instead of dumping its
// bytes.
void PrintTo(const RightsCase& c, std::ostream* os)
{
    *os << c.name;
}

class RightsTable : public testing::TestWithParam<RightsCase> {};

TEST_P(RightsTable, ControlsEndAsTheRulesSay)
{
    const RightsCase& c = GetParam();
    const ControlStates s = PRISTUP_OBRAZOVKA(c.input);
    // The contains check comes first because QMap::value returns false for a missing key, which
    // would let a missing id pass the off check.
    for (int id : c.on) {
        ASSERT_TRUE(s.menuItems.contains(id)) << id;
        EXPECT_TRUE(s.menuItems.value(id)) << id;
    }
    for (int id : c.off) {
        ASSERT_TRUE(s.menuItems.contains(id)) << id;
        EXPECT_FALSE(s.menuItems.value(id)) << id;
    }
    for (int id : c.untouched)
        EXPECT_FALSE(s.menuItems.contains(id)) << id;
    EXPECT_EQ(s.zapisPovoleny, c.zapis);
    // Default false makes a missing button fail here, and default true makes it fail the off check
    // below.
    for (const QString& b : c.buttonsOn)
        EXPECT_TRUE(s.buttons.value(b, false)) << b.toStdString();
    for (const QString& b : c.buttonsOff)
        EXPECT_FALSE(s.buttons.value(b, true)) << b.toStdString();
    EXPECT_EQ(s.pristupFalsePages, c.pristupFalse);
    if (c.monitor) {
        EXPECT_EQ(s.pristupMonitor, *c.monitor);
    }

    // Whatever else happens: renumbering off, tab control on, the two tabs gone.
    EXPECT_FALSE(s.menuItems.value(1106, true));
    EXPECT_TRUE(s.tabControlEnabled);
    EXPECT_EQ(s.removedTabs, (QStringList{QStringLiteral("W_VIZIA"), QStringLiteral("W_POSLANIE")}));
    // 1092 must be present and enabled in every case, whatever the rights.
    EXPECT_TRUE(s.menuItems.value(1092, false));
}

// Page object names; maskPosition maps most of them to a mask letter, and the two comment pages
// W_KOMENTAR_MONITOR and W_KOMENTAR_PLNENIE act as the monthly pages in the cases.
const QString Z = QStringLiteral("W_ZAMER");
const QString CIEL = QStringLiteral("W_CIEL");
const QString DOK = QStringLiteral("W_DOKUMENT");
const QString KOMPLET = QStringLiteral("W_KOMPLET");
const QString ROZ = QStringLiteral("W_ROZPOCET");
const QString KROZ = QStringLiteral("W_KOMENTAR_ROZ");
const QString MON = QStringLiteral("W_KOMENTAR_MONITOR");
const QString PLN = QStringLiteral("W_KOMENTAR_PLNENIE");

// Each entry is, in order: name, input, on, off, untouched, zapis, buttonsOn, buttonsOff,
// pristupFalse, monitor. Baseline traces the plain case: user(Z) is an element node with all-A
// masks, so the record, navigation and 1082 commands are on, 1084 and 1086 are off, no
// administrator id appears, writing is allowed and all three buttons are on. The mask cases show
// that a mask of eight letters, blanks or lowercase letters closes nothing, and that each level
// reads only its own mask.
const RightsCase kCases[] = {
    {"Baseline", user(Z), kRecord + kNavigation + QList<int>{1082}, {1084, 1086}, kAdminButRenumbering,
     true, kAllButtons, {}, {}, true},
    {"RootRunLeavesOnlyNew", root(Z), {1088}, kRecord + QList<int>{1082, 1107}, {1095, 1100}, false,
     {QStringLiteral("NOVY_PR")}, {QStringLiteral("ZMENA_PR"), QStringLiteral("VYMAZ_PR")}},
    {"UserRunDisablesAdministratorItems", user(Z, QStringLiteral("UZIVATEL")), kRecord,
     kAdminButRenumbering, {}, true, kAllButtons, {}},
    // The sign-on leaves the root selected: no node to change or delete.
    {"UserRunAtTheRootLeavesOnlyNew", root(Z, QStringLiteral("UZIVATEL")), {}, kAdminButRenumbering, {}, true,
     {QStringLiteral("NOVY_PR")}, {QStringLiteral("ZMENA_PR"), QStringLiteral("VYMAZ_PR")}},
    {"KindIsCaseSensitive", user(Z, QStringLiteral("uzivatel")), kRecord, {}, kAdminButRenumbering,
     true, kAllButtons, {}},
    {"AdministratorRootMayChangeProgramNumber", admin(root(Z)), {1107}, kRecord, {}, false,
     {QStringLiteral("NOVY_PR")}, {QStringLiteral("VYMAZ_PR")}, {}, false},
    {"Year2009KeepsProgramNumber", with(admin(root(Z)), [](RightsInput& i) { i.aktRok = 2009; }), {},
     {1107}, {}, false, {}, {}},
    {"AdministratorNodeRunLeavesProgramNumberAlone", admin(user(Z)), kRecord, {}, {1107}, true,
     kAllButtons, {}},
    {"ProgramMaskLetterAOnGoals",
     with(user(CIEL), [](RightsInput& i) { i.kod2 = i.kod3 = 0; i.programMask = QStringLiteral("NAAAAAAAN"); }),
     kRecord, {}, {}, true, kAllButtons, {}},
    {"ProgramMaskLetterNOnDocument",
     with(user(DOK), [](RightsInput& i) { i.kod2 = i.kod3 = 0; i.programMask = QStringLiteral("NAAAAAAAN"); }),
     {}, kRecord + kNavigation + QList<int>{1082}, {}, false, kAllButtons, {}},
    {"CompletePageOffWhateverTheMaskSays", user(KOMPLET), {}, kRecord + kNavigation + QList<int>{1082},
     {}, true, kAllButtons, {}},
    {"SubprogramTakesItsOwnMask",
     with(user(CIEL), [](RightsInput& i) { i.kod3 = 0; i.podprogramMask = QStringLiteral("AAAANAAAA"); }),
     {}, kRecord, {}, false, kAllButtons, {}},
    {"SubprogramIgnoresProgramMask",
     with(user(CIEL), [](RightsInput& i) { i.kod3 = 0; i.programMask = QStringLiteral("NNNNNNNNN"); }),
     kRecord, {}, {}, true, kAllButtons, {}},
    {"ElementTakesItsOwnMask",
     with(user(Z), [](RightsInput& i) { i.prvokMask = QStringLiteral("AAANAAAAA"); }), {}, kRecord, {},
     false, kAllButtons, {}},
    {"EightLetterMaskIgnored",
     with(user(Z), [](RightsInput& i) { i.prvokMask = QStringLiteral("NNNNNNNN"); }), kRecord, {}, {},
     true, kAllButtons, {}},
    {"BlankMaskIgnored", with(user(Z), [](RightsInput& i) { i.prvokMask = QStringLiteral("         "); }),
     kRecord, {}, {}, true, kAllButtons, {}},
    {"LowerCaseLetterLeavesEditable",
     with(user(Z), [](RightsInput& i) { i.prvokMask = QStringLiteral("nnnnnnnnn"); }), kRecord, {}, {},
     true, kAllButtons, {}},
    {"NodeWithoutLevelHasNoMask",
     with(user(Z), [](RightsInput& i) { i.kod1 = 0; i.prvokMask = i.podprogramMask = QStringLiteral("NNNNNNNNN"); }),
     kRecord, {}, {}, true, kAllButtons, {}},
    {"RootOnBudgetPage", root(ROZ), {1080, 1081, 1082, 1084, 1086}, {1079}, {}, true,
     {QStringLiteral("NOVY_PR")}, {QStringLiteral("ZMENA_PR"), QStringLiteral("VYMAZ_PR")}},
    {"BudgetCommentMaskLetterN",
     with(user(KROZ), [](RightsInput& i) { i.prvokMask = QStringLiteral("AAAAAAANA"); }), {1084, 1086},
     kRecord, {}, false, kAllButtons, {}},
    {"TextsOnlyOnBudget", with(user(ROZ), [](RightsInput& i) { i.accessKind = QStringLiteral("T"); }),
     {1084}, kRecord, {}, false, kAllButtons, {}},
    {"TextsOnlyOnTextPage", with(user(Z), [](RightsInput& i) { i.accessKind = QStringLiteral("t"); }),
     kRecord, {}, {}, true, kAllButtons, {}},
    {"NumbersOnlyLowerCaseOverridesBudgetMask",
     with(user(ROZ), [](RightsInput& i) { i.accessKind = QStringLiteral("c"); i.prvokMask = QStringLiteral("NNNNNNNNN"); }),
     kRecord, {}, {}, true, kAllButtons, {}},
    {"NumbersOnlyOnGoals", with(user(CIEL), [](RightsInput& i) { i.accessKind = QStringLiteral("C"); }),
     {}, kRecord, {}, false, kAllButtons, {}},
    {"NumbersOnlyLeavesCompletePage",
     with(user(KOMPLET), [](RightsInput& i) { i.accessKind = QStringLiteral("C"); }), {}, kRecord, {},
     true, kAllButtons, {}},
    {"NumbersOnlyLeavesMonthlyPage",
     with(user(MON), [](RightsInput& i) { i.accessKind = QStringLiteral("C"); }), kRecord, {}, {}, true,
     kAllButtons, {}},
    {"ReadAccessKindOnAnyPage", with(user(ROZ), [](RightsInput& i) { i.accessKind = QStringLiteral("P"); }),
     {1084, 1086}, kRecord, {}, false, kAllButtons, {}},
    // The monthly editors would not save on a node the user may only read.
    {"ReadAccessKindOnMonthlyPage", with(user(PLN), [](RightsInput& i) { i.accessKind = QStringLiteral("p"); }),
     {}, kRecord, {}, false, kAllButtons, {}},
    {"OtherAccessKindChangesNothing",
     with(user(ROZ), [](RightsInput& i) { i.accessKind = QStringLiteral("Ž"); }), kRecord, {}, {}, true,
     kAllButtons, {}},
    {"UserWithoutVisibleNodes", with(user(Z), [](RightsInput& i) { i.hasVisibleNodes = false; }), {},
     kRecord, {}, false, kAllButtons, {}},
    {"AdministratorWithoutVisibleNodes",
     with(admin(user(Z)), [](RightsInput& i) { i.hasVisibleNodes = false; }), kRecord, {}, {}, true,
     kAllButtons, {}},
    {"NoVisibleNodesOnMonitoringPage", with(user(MON), [](RightsInput& i) { i.hasVisibleNodes = false; }),
     kRecord, {}, {}, false, kAllButtons, {}, {}, true},
    // A read-only user writes on no page: a double click opens no change.
    {"ReadOnlyUser", with(user(Z), [](RightsInput& i) { i.readOnly = true; }), {1082}, kRecord, {}, false,
     {}, kAllButtons},
    {"ReadOnlyUserAtTheRootOfTheBudget", with(root(ROZ), [](RightsInput& i) { i.readOnly = true; }),
     {1082, 1084, 1086}, kRecord, {}, false, {}, kAllButtons},
    {"ReadOnlyUserOnMonthlyPage", with(user(PLN), [](RightsInput& i) { i.readOnly = true; }), {}, kRecord,
     {}, false, {}, kAllButtons},
    {"StructureLocked", with(user(Z), [](RightsInput& i) { i.blokujStrom = true; }), kRecord, {}, {}, true,
     {}, kAllButtons},
    {"StructureLockSparesAdministrator", with(admin(user(Z)), [](RightsInput& i) { i.blokujStrom = true; }),
     kRecord, {}, {}, true, kAllButtons, {}},
    {"ProgramWorkLocked", with(user(Z), [](RightsInput& i) { i.blokujKomplet = true; }), {1082}, kRecord,
     {}, false, {}, kAllButtons, {QStringLiteral("W_KOMPLET"), QStringLiteral("W_CIEL")}, true},
    {"ProgramWorkLockedMonthlyPageStillOffersRecords",
     with(user(MON), [](RightsInput& i) { i.blokujKomplet = true; }), kRecord, {}, {}, false, {},
     kAllButtons, {QStringLiteral("W_KOMPLET"), QStringLiteral("W_CIEL")}},
    {"MonitoringLockedOnMonthlyPage", with(user(PLN), [](RightsInput& i) { i.blokujMonitor = true; }), {},
     kRecord, {}, true, {}, kAllButtons, {}, true},
    {"MonitoringLockElsewhereKeepsButtons", with(user(Z), [](RightsInput& i) { i.blokujMonitor = true; }),
     kRecord, {}, {}, true, kAllButtons, {}, {}, true},
    {"PathOnlyNodeIsReadOnly", with(user(Z), [](RightsInput& i) { i.pathOnly = true; }), {1082}, kRecord, {},
     false, {}, kAllButtons, {QStringLiteral("W_KOMPLET"), QStringLiteral("W_CIEL")}, true},
    {"PathOnlyNodeOnMonthlyPage", with(user(MON), [](RightsInput& i) { i.pathOnly = true; }), {}, kRecord, {},
     false, {}, kAllButtons, {QStringLiteral("W_KOMPLET"), QStringLiteral("W_CIEL")}, true},
    {"PathOnlyNodeOnBudgetPageOfNumbersUser",
     with(user(ROZ), [](RightsInput& i) { i.pathOnly = true; i.accessKind = QStringLiteral("C"); }), {1084, 1086},
     kRecord, {}, false, {}, kAllButtons, {QStringLiteral("W_KOMPLET"), QStringLiteral("W_CIEL")}, true},
    {"PathOnlySparesAdministrator", with(admin(user(Z)), [](RightsInput& i) { i.pathOnly = true; }), kRecord, {},
     {}, true, kAllButtons, {}, {}, false},
    {"AdministratorExemptFromEveryLock",
     with(admin(user(MON)), [](RightsInput& i) { i.blokujStrom = i.blokujKomplet = i.blokujMonitor = true; }),
     kRecord, {}, {}, true, kAllButtons, {}, {}, false},
};

// Names each generated test after the case's name, so a name must be unique and made only of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, RightsTable, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<RightsCase>& info) { return std::string(info.param.name); });

// A level counts only when the codes fill from the left without a gap, e.g. 5/0/7 has an element
// code under no subprogram and gives None.
TEST(ScreenRights, NodeLevelFromTheThreeCodes)
{
    const struct {
        int k1, k2, k3;
        NodeLevel level;
    } cases[] = {
        {0, 0, 0, NodeLevel::None},       {5, 0, 0, NodeLevel::Program},
        {5, 2, 0, NodeLevel::Subprogram}, {5, 2, 7, NodeLevel::Element},
        {0, 2, 0, NodeLevel::None},       {5, 0, 7, NodeLevel::None},
        {0, 2, 7, NodeLevel::None},
    };
    for (const auto& c : cases)
        EXPECT_EQ(nodeLevel(c.k1, c.k2, c.k3), c.level) << c.k1 << "/" << c.k2 << "/" << c.k3;
}

// Positions count from 1, and 0 means the page has no letter. The lookup is case-sensitive, so
// w_ciel gets 0. The budget and budget-comment pages share letter 8.
TEST(ScreenRights, MaskPositionsOfThePages)
{
    EXPECT_EQ(maskPosition(u"W_KOMPLET"), 1);
    EXPECT_EQ(maskPosition(u"W_CIEL"), 5);
    EXPECT_EQ(maskPosition(u"W_ROZPOCET"), 8);
    EXPECT_EQ(maskPosition(u"W_KOMENTAR_ROZ"), 8);
    EXPECT_EQ(maskPosition(u"W_DOKUMENT"), 9);
    EXPECT_EQ(maskPosition(u"W_KOMENTAR_MONITOR"), 0);
    EXPECT_EQ(maskPosition(u"w_ciel"), 0);
}

// pages lists the nine pages in mask order, so index p goes with letter p+1. For example,
// "ANAAAAAAA" must stop writing on W_VIZIA alone.
TEST(ScreenRights, EveryMaskLetterGovernsItsOwnPage)
{
    const QString pages[] = {QStringLiteral("W_KOMPLET"), QStringLiteral("W_VIZIA"),
                             QStringLiteral("W_POSLANIE"), QStringLiteral("W_ZAMER"),
                             QStringLiteral("W_CIEL"), QStringLiteral("W_KOMENTAR"),
                             QStringLiteral("W_ZODPOVEDNY"), QStringLiteral("W_ROZPOCET"),
                             QStringLiteral("W_DOKUMENT")};
    for (int letter = 0; letter < 9; ++letter) {
        QString mask(9, u'A');
        mask[letter] = u'N';
        for (int p = 0; p < 9; ++p) {
            RightsInput in = user(pages[p]);
            in.prvokMask = mask;
            EXPECT_EQ(PRISTUP_OBRAZOVKA(in).zapisPovoleny, p != letter)
                << mask.toStdString() << " " << pages[p].toStdString();
        }
    }
}

// Starting from empty ControlStates proves the call adds exactly the three record ids (QMap keys
// come back sorted, as kRecord is) and the write flag, and no button.
TEST(ScreenRights, ZakazTlacidlaSwitchesOnlyTheRecordCommands)
{
    for (bool disable : {true, false}) {
        ControlStates s;
        ZAKAZTLACIDLA(s, disable);
        EXPECT_EQ(s.menuItems.keys(), kRecord);
        for (int id : kRecord)
            EXPECT_EQ(s.menuItems.value(id), !disable);
        EXPECT_EQ(s.zapisPovoleny, !disable);
        EXPECT_TRUE(s.buttons.isEmpty());
    }
}

// Run-time guards repeat the table: 1106 counts as an administrator command yet is refused even to
// the administrator, and 1107 is refused in year 2009 as in Year2009KeepsProgramNumber.
TEST(ScreenRights, AdministratorCommandsAreGuardedWhenTheyRun)
{
    const RightsInput plain = user(Z);
    const RightsInput chief = admin(user(Z));
    for (int id : kAdminButRenumbering) {
        EXPECT_TRUE(isAdministratorCommand(id)) << id;
        EXPECT_FALSE(mayRunCommand(plain, id)) << id;
        EXPECT_TRUE(mayRunCommand(chief, id)) << id;
    }
    EXPECT_TRUE(isAdministratorCommand(1106));
    EXPECT_FALSE(mayRunCommand(chief, 1106));
    // Matches Year2009KeepsProgramNumber: the same program-number command that the administrator
    // root gets at the default year is refused once aktRok is 2009.
    EXPECT_FALSE(mayRunCommand(with(chief, [](RightsInput& i) { i.aktRok = 2009; }), 1107));
    // Not governed by the rights: always allowed.
    EXPECT_FALSE(isAdministratorCommand(1120));
    EXPECT_TRUE(mayRunCommand(plain, 1120));
    EXPECT_TRUE(mayRunCommand(plain, 1097));
}

// Each guard gives the same answer as the matching table case, e.g. the root of the budget may run
// 1081 but not 1079, as in RootOnBudgetPage.
TEST(ScreenRights, RecordCommandsAndDialogsAreGuardedWhenTheyRun)
{
    EXPECT_TRUE(mayRunCommand(user(Z), 1079));
    EXPECT_FALSE(mayRunCommand(with(user(Z), [](RightsInput& i) { i.readOnly = true; }), 1080));
    EXPECT_FALSE(mayRunCommand(root(ROZ), 1079));
    EXPECT_TRUE(mayRunCommand(root(ROZ), 1081));
    EXPECT_FALSE(mayRunCommand(user(DOK), 1088));
    EXPECT_TRUE(mayRunCommand(user(ROZ), 1084));
    EXPECT_FALSE(mayRunCommand(user(Z), 1086));

    EXPECT_TRUE(mayEdit(user(CIEL)));
    EXPECT_FALSE(mayEdit(with(user(CIEL), [](RightsInput& i) { i.accessKind = QStringLiteral("C"); })));
    // Read-only leaves DEF_ZAPIS_POVOLENY alone, but a save still may not go through.
    EXPECT_FALSE(mayEdit(with(user(CIEL), [](RightsInput& i) { i.readOnly = true; })));

    EXPECT_TRUE(mayChangeStructure(root(Z), QStringLiteral("NOVY_PR")));
    EXPECT_FALSE(mayChangeStructure(root(Z), QStringLiteral("VYMAZ_PR")));
    EXPECT_FALSE(mayChangeStructure(with(user(Z), [](RightsInput& i) { i.blokujStrom = true; }),
                                    QStringLiteral("ZMENA_PR")));
    // A button name the rights do not know is refused rather than allowed.
    EXPECT_FALSE(mayChangeStructure(user(Z), QStringLiteral("NEZNAMY")));

    // Both locks are set at once to show that each edit check answers its own lock and that the
    // privilege overrides both.
    const RightsInput locked = with(user(CIEL), [](RightsInput& i) { i.blokujKomplet = i.blokujMonitor = true; });
    EXPECT_FALSE(mayEditProgramWork(locked));
    EXPECT_FALSE(mayEditMonitoring(locked));
    EXPECT_TRUE(mayEditProgramWork(admin(locked)));
    EXPECT_TRUE(mayEditMonitoring(admin(locked)));
}

// Only DEF_KOD1 and DEF_KOD2 are set, so the selection is the subprogram 12/3, and its own mask
// decides writing on W_CIEL.
TEST(ScreenRights, InputIsReadFromTheSettings)
{
    pr::core::UserInfo info;
    info.DEF_AKT_ROK = 2025;
    info.DEF_KOD1 = 12;
    info.DEF_KOD2 = 3;
    info.DEF_PRIVILEG = false;
    info.DEF_PR_PROGRAM_POV = QStringLiteral("AAAAAAAAN");
    info.DEF_PR_PODPROGRAM_POV = QStringLiteral("AAAANAAAA");
    info.DEF_PR_PRVOK_POV = QStringLiteral("NNNNNNNNN");
    info.DEF_PRISTUP_TEXT_CISLO = QStringLiteral("T");
    info.DEF_READ_ONLY = true;
    info.DEF_PRISTUP_PAR1 = {{QStringLiteral("0120300"), QStringLiteral("T")}};
    info.DEF_BLOKUJ_STROM = true;
    info.DEF_BLOKUJ_MONITOR = true;

    const RightsInput in = RightsInput::forSelection(info, CIEL);
    EXPECT_EQ(in.kind, QString());
    EXPECT_EQ(in.aktRok, 2025);
    EXPECT_EQ(nodeLevel(in.kod1, in.kod2, in.kod3), NodeLevel::Subprogram);
    EXPECT_EQ(in.podprogramMask, QStringLiteral("AAAANAAAA"));
    EXPECT_EQ(in.accessKind, QStringLiteral("T"));
    EXPECT_TRUE(in.readOnly);
    EXPECT_TRUE(in.hasVisibleNodes);
    EXPECT_TRUE(in.blokujStrom);
    // DEF_BLOKUJ_KOMPLET is left unset, so it reads back false.
    EXPECT_FALSE(in.blokujKomplet);
    EXPECT_TRUE(in.blokujMonitor);
    EXPECT_EQ(in.page, CIEL);
    EXPECT_FALSE(PRISTUP_OBRAZOVKA(in).zapisPovoleny); // subprogram letter 5

    EXPECT_FALSE(in.pathOnly);
    // The selected node 12/3/0, written as three right-aligned fields of three characters, is on
    // the path-only list, so the selection becomes path-only.
    info.pathOnlyNodes = {QStringLiteral(" 12  3  0")};
    EXPECT_TRUE(RightsInput::forSelection(info, CIEL).pathOnly);

    // With no node selected the kind defaults to PR, while fromUserInfo keeps whatever kind it is
    // given.
    info.DEF_KOD1 = info.DEF_KOD2 = 0;
    EXPECT_EQ(RightsInput::forSelection(info, CIEL).kind, QStringLiteral("PR"));
    EXPECT_EQ(RightsInput::fromUserInfo(info, QStringLiteral("UZIVATEL"), ROZ).kind,
              QStringLiteral("UZIVATEL"));
}

} // namespace
