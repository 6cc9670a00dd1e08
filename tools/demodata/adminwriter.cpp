/*
 * Writes the demo database's administration: users with their function rights and employee rows,
 * access of users to nodes of the working year, the organisation row, the parameters, and the code
 * lists of three years. writeAdministration runs the first five writers in a fixed order, and
 * writeCodeLists is separate. Rows go either through BatchInsert, which takes a statement and a
 * column count, gets rows from add and must get finish, or one at a time through ctx.exec. The
 * context supplies the working year, the reference month and the IDs from nextId.
 */
#include "demowriters.h"

#include <QSet>

#include <algorithm>

namespace pr::demo {

namespace {

// readOnly is written as given, " " or "A". fullName may be null, and such a user gets no
// PR_ADRESY row.
struct DemoUser {
    const char* login;
    const char* password;
    const char* readOnly;
    const char* fullName;
};

// Passwords in plain text: the accounting system owns HESLO's format and an
// installation of the demo has nothing to protect.
const DemoUser kUsers[] = {
    {"spravca", "spravca", " ", "Ing. Ján Hudec"},
    {"referent", "referent", " ", "Mgr. Katarína Šťastná"},
    {"kontrola", "kontrola", "A", "Ing. Ľudmila Ďurčová"},
};

// Users an administrator keeps besides: an economist with narrower access
// to nodes, and an accounting clerk who is no employee yet.
const DemoUser kMoreUsers[] = {
    {"ekonom", "ekonom", " ", "Ing. Eva Horváthová"},
    {"uctovnik", "uctovnik", " ", nullptr},
};

// Both strings go into A_FUNKCIE and again into each A_PRISTUP row that grants the right.
struct Right {
    const char* code;
    const char* text;
};

// kGrants and the rights loop index this array, so its order is the column order of kGrants.
const Right kRights[] = {
    {"ROZPRO", "Programové rozpočtovanie"},
    {"SPRAVCA", "Správca systému"},
    {"DOCSPOJ", "Spájanie dokumentov"},
};

// Granted rights, in the order of kRights, per user.
const char* const kGrants[][3] = {
    {"A", "A", "A"},   // spravca
    {"A", " ", " "},   // referent
    {"R", " ", " "},   // kontrola
};

// A_USER gets seven columns per user: login, password, the read-only flag and four blanks. Then
// A_FUNKCIE gets the PR functions, and A_PRISTUP gets one row per user and right, 3 × 3 = 9. Each
// user then gets a PR_ADRESY row with a fresh ID.
void writeUsers(DemoContext& ctx)
{
    BatchInsert users(ctx, QStringLiteral("INSERT INTO A_USER"), 7);
    for (const DemoUser& u : kUsers)
        users.add({QString::fromLatin1(u.login), QString::fromLatin1(u.password), QString::fromLatin1(u.readOnly),
                   QStringLiteral(" "), QStringLiteral(" "), QStringLiteral(" "), QStringLiteral(" ")});
    users.finish();

    BatchInsert functions(ctx, QStringLiteral("INSERT INTO A_FUNKCIE"), 4);
    for (const Right& r : kRights)
        functions.add({QStringLiteral("PR"), QString::fromLatin1(r.code), QString::fromUtf8(r.text),
                       QStringLiteral(" ")});
    functions.finish();

    BatchInsert rights(ctx, QStringLiteral("INSERT INTO A_PRISTUP (PROGRAM,UZIVATEL,KOD,FUNKCIA,POV)"), 5);
    // kGrants needs a row for every entry of kUsers, in the same order, because u indexes both.
    for (std::size_t u = 0; u < std::size(kUsers); ++u)
        for (std::size_t r = 0; r < std::size(kRights); ++r)
            rights.add({QStringLiteral("PR"), QString::fromLatin1(kUsers[u].login),
                        QString::fromLatin1(kRights[r].code), QString::fromUtf8(kRights[r].text),
                        QString::fromLatin1(kGrants[u][r])});
    rights.finish();

    BatchInsert employees(ctx, QStringLiteral("INSERT INTO PR_ADRESY"), 5);
    // Each kUsers entry has a full name. The null name of the clerk is never read here.
    for (const DemoUser& u : kUsers)
        employees.add({ctx.nextId(), QString(), QString::fromLatin1(u.login), QString::fromUtf8(u.fullName),
                       QStringLiteral(" ")});
    employees.finish();
}

// The economist works with the program only, the clerk only with the
// accounting system, whose functions the administration does not show.
void writeMoreUsers(DemoContext& ctx)
{
    // The same seven-column A_USER shape as writeUsers.
    BatchInsert users(ctx, QStringLiteral("INSERT INTO A_USER"), 7);
    for (const DemoUser& u : kMoreUsers)
        users.add({QString::fromLatin1(u.login), QString::fromLatin1(u.password), QString::fromLatin1(u.readOnly),
                   QStringLiteral(" "), QStringLiteral(" "), QStringLiteral(" "), QStringLiteral(" ")});
    users.finish();

    // The accounting function belongs to program UC, not PR.
    ctx.exec(QStringLiteral("INSERT INTO A_FUNKCIE VALUES (?,?,?,?)"),
             {QStringLiteral("UC"), QStringLiteral("UCTO"), QStringLiteral("Účtovníctvo"), QStringLiteral(" ")});
    // The economist gets a row for each PR right, with "A" for ROZPRO only and a blank for the
    // rest. The clerk gets only the UC row for UCTO.
    BatchInsert rights(ctx, QStringLiteral("INSERT INTO A_PRISTUP (PROGRAM,UZIVATEL,KOD,FUNKCIA,POV)"), 5);
    for (const Right& r : kRights)
        rights.add({QStringLiteral("PR"), QStringLiteral("ekonom"), QString::fromLatin1(r.code),
                    QString::fromUtf8(r.text), QString::fromLatin1(qstrcmp(r.code, "ROZPRO") == 0 ? "A" : " ")});
    rights.add({QStringLiteral("UC"), QStringLiteral("uctovnik"), QStringLiteral("UCTO"),
                QStringLiteral("Účtovníctvo"), QStringLiteral("A")});
    rights.finish();

    // Only the economist gets a PR_ADRESY row, with "C" in the last column where writeUsers writes
    // " ". The clerk, who has a null name, gets none.
    ctx.exec(QStringLiteral("INSERT INTO PR_ADRESY VALUES (?,?,?,?,?)"),
             {ctx.nextId(), QString(), QString::fromLatin1(kMoreUsers[0].login),
              QString::fromUtf8(kMoreUsers[0].fullName), QStringLiteral("C")});
}

// Access of the ordinary users to nodes of the working year: whole programs
// for two of them, and for the referent one subprogram of another program,
// whose program shows in his tree only as the path to it, read only; one
// element with its path for the economist.
void writeNodeAccess(DemoContext& ctx, const DemoModel& model)
{
    struct Grant {
        const char* login;
        int program;
        int subprogram;     // 0: the whole program
        const char* kind;   // PAR1: " " texts and numbers, "T" texts, "P" read only
    };
    const Grant grants[] = {
        {"referent", 7, 0, " "},
        {"referent", 8, 0, " "},
        {"referent", 9, 0, "T"},
        {"referent", 6, 1, " "},
        {"kontrola", 10, 0, "P"},
    };
    // Each PR_PRISTUP row holds the three codes, the year, a fresh ID, the login, an empty value
    // and the kind.
    BatchInsert access(ctx, QStringLiteral("INSERT INTO PR_PRISTUP"), 8);
    // A grant with subprogram 0 matches every node of its program. {referent, 6, 1} matches only
    // nodes with kod2 1, so program node 6.0.0 gets no row from it.
    for (const Grant& g : grants)
        for (const DemoNode& node : model.nodes)
            if (node.kod1 == g.program && (g.subprogram == 0 || node.kod2 == g.subprogram))
                access.add({node.kod1, node.kod2, node.kod3, ctx.year, ctx.nextId(), QString::fromLatin1(g.login),
                            QString(), QString::fromLatin1(g.kind)});
    // The economist sees one element of the structure and the path to it:
    // the program for texts and figures, the subprogram for figures, the
    // element for texts.
    const auto element = std::find_if(model.nodes.begin(), model.nodes.end(),
                                      [](const DemoNode& node) { return node.typ == 3; });
    if (element != model.nodes.end()) {
        const struct {
            int kod2;
            int kod3;
            const char* kind;
        } path[] = {{0, 0, " "}, {element->kod2, 0, "C"}, {element->kod2, element->kod3, "T"}};
        for (const auto& p : path)
            access.add({element->kod1, p.kod2, p.kod3, ctx.year, ctx.nextId(), QStringLiteral("ekonom"), QString(),
                        QString::fromLatin1(p.kind)});
    }
    // One finish sends both the grant rows and the economist's rows.
    access.finish();
}

void writeOrganisation(DemoContext& ctx)
{
    // One row with six columns, written as given.
    ctx.exec(QStringLiteral("INSERT INTO VLASQL (NF1_VLA,NF2_VLA,ULI_VLA,PSC_VLA,U_TYPORG,U_KSTR) "
                            "VALUES (?,?,?,?,?,?)"),
             {QStringLiteral("Mesto Horná Lúka"), QStringLiteral("Mestský úrad"),
              // A town with budgetary organisations: their lines carry an ORG code.
              QStringLiteral("Námestie SNP 1"), QStringLiteral("027 44"), QStringLiteral("22"),
              QStringLiteral("N")});
}

void writeParameters(DemoContext& ctx)
{
    // With year 2024, the budget names are RIADNY for 2023 and KONCEPT for 2024, 2025 and 2026.
    const int y = ctx.year;
    const QString year = QString::number(y);
    struct Param {
        QString key;
        QString value;
        QString text;
    };
    const Param params[] = {
        {QStringLiteral("PR_TRIEDENIE"), QStringLiteral("FK"), QStringLiteral("Triedenie rozpočtu (HS, FK, EK)")},
        {QStringLiteral("PR_ROZP_MENO_%1").arg(y - 1), QStringLiteral("RIADNY"),
         QStringLiteral("Súbor rozpočtu pre rok %1").arg(y - 1)},
        {QStringLiteral("PR_ROZP_MENO_%1").arg(y), QStringLiteral("KONCEPT"),
         QStringLiteral("Súbor rozpočtu pre rok %1").arg(y)},
        {QStringLiteral("PR_ROZP_MENO_%1").arg(y + 1), QStringLiteral("KONCEPT"),
         QStringLiteral("Súbor rozpočtu pre rok %1").arg(y + 1)},
        {QStringLiteral("PR_ROZP_MENO_%1").arg(y + 2), QStringLiteral("KONCEPT"),
         QStringLiteral("Súbor rozpočtu pre rok %1").arg(y + 2)},
        {QStringLiteral("PR_TRI_ROKY"), QStringLiteral("A"), QStringLiteral("Trojročný rozpočet (A/N)")},
        {QStringLiteral("PR_PROGRAM_POV"), QStringLiteral("NAAAAAAAN"),
         QStringLiteral("Záložky programu povolené na úpravu")},
        {QStringLiteral("PR_PODPROGRAM_POV"), QStringLiteral("NAAAAAAAN"),
         QStringLiteral("Záložky podprogramu povolené na úpravu")},
        {QStringLiteral("PR_PRVOK_POV"), QStringLiteral("NAAAAAAAN"),
         QStringLiteral("Záložky prvku povolené na úpravu")},
        {QStringLiteral("BLOKUJ_STROM"), QStringLiteral("N"), QStringLiteral("Zablokovanie zmien stromu programov")},
        {QStringLiteral("BLOKUJ_MONITOR_%1").arg(y - 1), QStringLiteral("A"),
         QStringLiteral("Zablokovanie monitorovania pre rok %1").arg(y - 1)},
        {QStringLiteral("BLOKUJ_KOMPLET_%1").arg(y - 1), QStringLiteral("A"),
         QStringLiteral("Zablokovanie programového rozpočtu pre rok %1").arg(y - 1)},
        // The regular budget of the year before is drawn to its end.
        {QStringLiteral("PR_CERPANIE_MES_%1").arg(y - 1), QStringLiteral("12"),
         QStringLiteral("Mesiac čerpania a monitorovania pre rok %1").arg(y - 1)},
        {QStringLiteral("BLOKUJ_MONITOR_%1").arg(y + 1), QStringLiteral("N"),
         QStringLiteral("Zablokovanie monitorovania pre rok %1").arg(y + 1)},
        {QStringLiteral("BLOKUJ_KOMPLET_%1").arg(y + 1), QStringLiteral("N"),
         QStringLiteral("Zablokovanie programového rozpočtu pre rok %1").arg(y + 1)},
        {QStringLiteral("PR_CERPANIE_MES_%1").arg(y + 1), QStringLiteral("1"),
         QStringLiteral("Mesiac čerpania a monitorovania pre rok %1").arg(y + 1)},
        {QStringLiteral("BLOKUJ_MONITOR_") + year, QStringLiteral("N"),
         QStringLiteral("Zablokovanie monitorovania pre rok %1").arg(y)},
        {QStringLiteral("BLOKUJ_KOMPLET_") + year, QStringLiteral("N"),
         QStringLiteral("Zablokovanie programového rozpočtu pre rok %1").arg(y)},
        {QStringLiteral("ZAOKR_EUR"), QStringLiteral("N"), QStringLiteral("Zaokrúhľovanie súm v korunách")},
        {QStringLiteral("PR_CERPANIE_MES_") + year, QString::number(ctx.referenceMonth),
         QStringLiteral("Mesiac čerpania a monitorovania pre rok %1").arg(y)},
        {QStringLiteral("CESTA_PR"), QString(), QStringLiteral("Základný priečinok programového rozpočtu")},
        {QStringLiteral("blok_rs") + year, QStringLiteral("NIE"),
         QStringLiteral("Nové riadky konceptu rozpočtu %1 so schváleným rozpočtom 0").arg(y)},
    };
    // The parameter editor changes every row of a key at once and lists
    // each: a key is written once.
    QSet<QString> keys;
    // Every key is checked before the batch exists, so a duplicate fails the context and writes no
    // parameter at all.
    for (const Param& p : params) {
        if (keys.contains(p.key)) {
            ctx.fail(QStringLiteral("Parameter %1 je zadaný dvakrát.").arg(p.key));
            return;
        }
        keys.insert(p.key);
    }
    // Each row holds the key, the value, the text, program PR and two empty columns.
    BatchInsert rows(ctx, QStringLiteral("INSERT INTO PARAMVEX"), 6);
    for (const Param& p : params)
        rows.add({p.key, p.value, p.text, QStringLiteral("PR"), QString(), QString()});
    rows.finish();
}

} // namespace

// IDs come from ctx.nextId in call order: three in writeUsers, one in writeMoreUsers, then the
// node access rows. Reordering the writers changes which rows get which IDs.
void writeAdministration(DemoContext& ctx, const DemoModel& model)
{
    writeUsers(ctx);
    writeMoreUsers(ctx);
    writeNodeAccess(ctx, model);
    writeOrganisation(ctx);
    writeParameters(ctx);
}

// Five batches stay open together and are filled year by year, so each table gets its rows for the
// three years in year order. Codes are brought to a fixed width with fixed(): FK parts to 2, 1, 1
// and 1 characters, and cost centre and source codes to 4.
void writeCodeLists(DemoContext& ctx)
{
    BatchInsert ek(ctx, QStringLiteral("INSERT INTO skladbae (ROK,POL,TEXTS)"), 3);
    BatchInsert fk(ctx, QStringLiteral("INSERT INTO skladbaf (ROK,OD,SK,TR,PT,TEXTS)"), 6);
    BatchInsert hs(ctx, QStringLiteral("INSERT INTO stred (ROK,HS,NAZSTR)"), 3);
    BatchInsert src(ctx, QStringLiteral("INSERT INTO zdroj (ROK,KOD,NAZOV)"), 3);
    BatchInsert org(ctx, QStringLiteral("INSERT INTO org (ROK,ORG)"), 2);
    // With year 2024, the years are 2023, 2024 and 2025.
    for (int year = ctx.year - 1; year <= ctx.year + 1; ++year) {
        const QString rok = QString::number(year);
        for (const EkItem& item : ekItems())
            ek.add({rok, QString::fromLatin1(item.pol), QString::fromUtf8(item.text)});
        for (const FkItem& item : fkItems()) {
            // splitFk breaks the FK code into the four parts that skladbaf keeps in separate
            // columns.
            const FkParts parts = splitFk(item.code);
            fk.add({rok, fixed(parts.od, 2), fixed(parts.sk, 1), fixed(parts.tr, 1), fixed(parts.pt, 1),
                    QString::fromUtf8(item.text)});
        }
        for (const CodeText& item : costCentres())
            hs.add({rok, fixed(QString::fromLatin1(item.code), 4), QString::fromUtf8(item.text)});
        for (const CodeText& item : sources())
            src.add({rok, fixed(QString::fromLatin1(item.code), 4), QString::fromUtf8(item.text)});
        for (const QString& code : orgCodes())
            org.add({rok, code});
    }
    ek.finish();
    fk.finish();
    hs.finish();
    src.finish();
    org.finish();
}

} // namespace pr::demo
