/*
 * Builds the eight text-kind descriptors and hands each one out by reference. yearly() gives the
 * base shape: one-year write, no month, save under page rights, striped list. monthly() starts
 * from that base, and each make function overrides only where its kind differs. Each kinds::
 * accessor keeps its descriptor in a function-local static that is built on first use and lives
 * until the program exits, so the pointers in allKinds() and kindOfPage() stay valid everywhere.
 */
#include "texts/textkind.h"

namespace pr::texts {

namespace {

// Colours shared by several kinds: the default page background, the default and the lighter editor
// background, and the element-row colour used only by ZAMER.
const QColor kPageBlue(141, 196, 230);
const QColor kEditorGrey(192, 192, 192);
const QColor kEditorLight(227, 239, 255);
const QColor kSubprogramRow(71, 152, 209);

// A kind kept per node and year, striped list, comment-like editor.
TextKind yearly(const char* page, const char* editor, const char* record, const char* table, const QString& word)
{
    // The designators follow TextKind's declaration order, as C++20 requires. The three message
    // prefixes start empty and every make function fills them in. The invalid colours for the
    // number column and the element row mean the grid keeps its own and the header keeps its own.
    return TextKind{.pageClass = page,
                    .editorClass = editor,
                    .recordClass = record,
                    .table = table,
                    .tabCaption = word,
                    .heading = word,
                    .editorCaption = word + QStringLiteral(" - podrobnosti"),
                    .editorLabel = word,
                    .editorLabelWidth = 74,
                    .exportPrefix = {},
                    .readErrorPrefix = {},
                    .fillErrorPrefix = {},
                    .textColumnCaption = word + QStringLiteral("\r\n"),
                    .textColumnWidth = 640,
                    .answersView = true,
                    .hasPadMenu = true,
                    .listLook = ListLook::Striped,
                    .pageBackground = kPageBlue,
                    .numberColumnBackground = {},
                    .editorBackground = kEditorGrey,
                    .elementRowColour = {},
                    .hidesMissingLevelNames = false,
                    .write = WritePolicy::OneYear,
                    .month = MonthPolicy::None,
                    .save = SavePolicy::PageRights};
}

// A kind of one text per node, year and month.
TextKind monthly(const char* page, const char* editor, const char* record, const char* table, const QString& tab,
                 const QString& label, int labelWidth)
{
    // Both monthly kinds get their editor caption "Komentár - podrobnosti" and their text column
    // caption from the word "Komentár", whatever tab and label they are given.
    TextKind k = yearly(page, editor, record, table, QStringLiteral("Komentár"));
    k.tabCaption = tab;
    // An empty heading makes W_TEXT hide TXT_NADPIS, so monthly pages have no heading line.
    k.heading.clear();
    k.editorLabel = label;
    k.editorLabelWidth = labelWidth;
    k.textColumnWidth = 830;
    // A monthly kind always saves under the monthly rules: W_TEXT_DIALOG checks the month against
    // the save policy, so these two settings go together.
    k.month = MonthPolicy::Monthly;
    k.save = SavePolicy::MonthlyRules;
    return k;
}

TextKind makeKomentar()
{
    TextKind k = yearly("W_KOMENTAR", "W_KOMENTAR_DIALOG", "C_PR_KOMENTAR", "PR_Komentar", QStringLiteral("Komentár"));
    k.exportPrefix = QStringLiteral("Komentar");
    k.readErrorPrefix = QStringLiteral("SELECT_PR_Komentar - ");
    k.fillErrorPrefix = QStringLiteral("Naplnenie pr_Komentar browser  ");
    return k;
}

TextKind makeZamer()
{
    TextKind k = yearly("W_ZAMER", "W_ZAMER_DIALOG", "C_PR_ZAMER", "PR_ZAMER", QStringLiteral("Zámer"));
    k.exportPrefix = QStringLiteral("ZAMER");
    k.readErrorPrefix = QStringLiteral("SELECT_PR_ZAMER - ");
    k.fillErrorPrefix = QStringLiteral("Naplnenie pr_Zamer browser  ");
    // ZAMER differs from the base only in a wider text column and the colour of the element rows
    // in the editor header.
    k.textColumnWidth = 665;
    k.elementRowColour = kSubprogramRow;
    return k;
}

TextKind makeVizia()
{
    TextKind k = yearly("W_VIZIA", "W_VIZIA_DIALOG", "C_PR_VIZIA", "PR_VIZIA", QStringLiteral("Vízia"));
    k.exportPrefix = QStringLiteral("Vizia");
    k.readErrorPrefix = QStringLiteral("SELECT_PR_VIZIA - ");
    k.fillErrorPrefix = QStringLiteral("Naplnenie pr_vizia browser  ");
    // Vision is the only kind with ThreeYearFamily. It also has no view command, a plain list, a
    // light editor and hidden name lines for missing levels.
    k.answersView = false;
    k.listLook = ListLook::Plain;
    k.editorBackground = kEditorLight;
    k.hidesMissingLevelNames = true;
    k.write = WritePolicy::ThreeYearFamily;
    return k;
}

TextKind makePoslanie()
{
    TextKind k = yearly("W_POSLANIE", "W_POSLANIE_DIALOG", "C_PR_POSLANIE", "PR_POSLANIE", QStringLiteral("Poslanie"));
    k.exportPrefix = QStringLiteral("Poslanie");
    k.readErrorPrefix = QStringLiteral("SELECT_PR_POSLANIE - ");
    k.fillErrorPrefix = QStringLiteral("Naplnenie TREEVIEW ");
    k.answersView = false;
    k.hasPadMenu = false;
    k.listLook = ListLook::Plain;
    // An invalid colour makes setUpLook skip painting, so the mission editor keeps the window's
    // own background.
    k.editorBackground = QColor();
    k.hidesMissingLevelNames = true;
    return k;
}

TextKind makeZodpovedny()
{
    TextKind k = yearly("W_ZODPOVEDNY", "W_ZODPOVEDNY_DIALOG", "C_PR_ZODPOVEDNY", "PR_ZODPOVEDNY",
                        QStringLiteral("Zodpovedný"));
    // Its tab says "Zodpovedný" but the page heading says "Zodpovednosť".
    k.heading = QStringLiteral("Zodpovednosť");
    k.editorLabelWidth = 91;
    k.exportPrefix = QStringLiteral("Zodpovedny");
    k.readErrorPrefix = QStringLiteral("SELECT_PR_ZODPOVEDNY - ");
    k.fillErrorPrefix = QStringLiteral("Naplnenie pr_Zodpovedny browser  ");
    k.numberColumnBackground = QColor(105, 175, 221);
    k.editorBackground = kEditorLight;
    k.hidesMissingLevelNames = true;
    return k;
}

// The three comments of subsystem 8 once shared the comment's export name,
// so one export replaced another's: each now names its kind after "Komentar".
TextKind makeKomentarRoz()
{
    TextKind k = yearly("W_KOMENTAR_ROZ", "W_KOMENTAR_ROZ_DIALOG", "C_PR_KOMENTAR_ROZ", "PR_Komentar_Roz",
                        QStringLiteral("Komentár"));
    k.tabCaption = QStringLiteral("Komentár k rozpočtu");
    k.heading = QStringLiteral("Komentár pre rozpočet");
    k.exportPrefix = QStringLiteral("KomentarRoz");
    // The read-error prefix is the same as KOMENTAR's. The export prefix and the fill prefix are
    // its own.
    k.readErrorPrefix = QStringLiteral("SELECT_PR_Komentar - ");
    k.fillErrorPrefix = QStringLiteral("Naplnenie pr_Komentar_roz browser  ");
    return k;
}

TextKind makeKomentarMonitor()
{
    TextKind k = monthly("W_KOMENTAR_MONITOR", "W_KOMENTAR_MONITOR_DIALOG", "C_PR_KOMENTAR_MONITOR",
                         "PR_Komentar_Monitor", QStringLiteral("Monitoring"), QStringLiteral("Monitoring"), 86);
    k.exportPrefix = QStringLiteral("KomentarMonitor");
    k.readErrorPrefix = QStringLiteral("SELECT_PR_Komentar_Monitor - ");
    k.fillErrorPrefix = QStringLiteral("Naplnenie pr_Komentar_Monitor browser  ");
    // Of the two monthly kinds, only monitoring has its own page colour.
    k.pageBackground = QColor(208, 220, 238);
    return k;
}

TextKind makeKomentarPlnenie()
{
    TextKind k = monthly("W_KOMENTAR_PLNENIE", "W_KOMENTAR_PLNENIE_DIALOG", "C_PR_KOMENTAR_PLNENIE",
                         "PR_Komentar_Plnenie", QStringLiteral("Komentár k plneniu rozpočtu"),
                         QStringLiteral("Plnenie rozpočtu"), 194);
    k.exportPrefix = QStringLiteral("KomentarPlnenie");
    k.readErrorPrefix = QStringLiteral("SELECT_PR_Komentar_Plnenie - ");
    k.fillErrorPrefix = QStringLiteral("Naplnenie pr_Komentar_Plnenie browser  ");
    // An invalid page colour makes W_TEXT turn off auto-fill, so the page shows its parent's
    // background.
    k.pageBackground = QColor();
    return k;
}

} // namespace

namespace kinds {

const TextKind& KOMENTAR()
{
    // The C++ rules for a function-local static make the first call build the descriptor exactly
    // once, even when calls come from several threads. Every later call returns the same object.
    static const TextKind kind = makeKomentar();
    return kind;
}

const TextKind& ZAMER()
{
    static const TextKind kind = makeZamer();
    return kind;
}

const TextKind& VIZIA()
{
    static const TextKind kind = makeVizia();
    return kind;
}

const TextKind& POSLANIE()
{
    static const TextKind kind = makePoslanie();
    return kind;
}

const TextKind& ZODPOVEDNY()
{
    static const TextKind kind = makeZodpovedny();
    return kind;
}

const TextKind& KOMENTAR_ROZ()
{
    static const TextKind kind = makeKomentarRoz();
    return kind;
}

const TextKind& KOMENTAR_MONITOR()
{
    static const TextKind kind = makeKomentarMonitor();
    return kind;
}

const TextKind& KOMENTAR_PLNENIE()
{
    static const TextKind kind = makeKomentarPlnenie();
    return kind;
}

} // namespace kinds

const QList<const TextKind*>& allKinds()
{
    // The list is in tab order, which is not the order of the accessors. Example: VIZIA comes
    // first and KOMENTAR fifth.
    static const QList<const TextKind*> list = {
        &kinds::VIZIA(),      &kinds::POSLANIE(),     &kinds::ZAMER(),          &kinds::KOMENTAR_MONITOR(),
        &kinds::KOMENTAR(),   &kinds::ZODPOVEDNY(),   &kinds::KOMENTAR_ROZ(),   &kinds::KOMENTAR_PLNENIE(),
    };
    return list;
}

const TextKind* kindOfPage(QStringView pageClass)
{
    // The search ignores case and returns the first match. Example: "w_zamer" finds ZAMER. A class
    // name that matches no kind gives nullptr.
    for (const TextKind* kind : allKinds())
        if (pageClass.compare(QLatin1String(kind->pageClass), Qt::CaseInsensitive) == 0)
            return kind;
    return nullptr;
}

QString monthTakenCaption()
{
    return QStringLiteral("Monitoring");
}

QString monthTakenText(int month)
{
    // Example: monthTakenText(3) reads "Hodnotenie (monitoring) k mesiacu 3 už existuje. Použite
    // voľbu Zmena."
    return QStringLiteral("Hodnotenie (monitoring) k mesiacu %1 už existuje. Použite voľbu Zmena.").arg(month);
}

} // namespace pr::texts
