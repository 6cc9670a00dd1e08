/*
 * Holds the fixed catalog of an invented Slovak town: economic items, functional codes, cost
 * centres, funding sources, organisation codes, ten programs with their subprograms and elements,
 * district names and pools of comment sentences. Each list is a function-local static built on
 * first call and returned by reference. postingText and documentKind turn an economic code into a
 * posting's text and document kind; they draw from the shared std::mt19937 only in some branches,
 * so every draw shifts what later calls pick. Repeated runs reproduce the same text only when the
 * generator is seeded the same and called with the same codes in the same order.
 */
#include "democatalog.h"

namespace pr::demo {

namespace {

// Returns a uniform index from 0 to count - 1; count must be at least 1.
int pick(std::mt19937& rng, int count)
{
    return std::uniform_int_distribution<int>(0, count - 1)(rng);
}

// Every list passed in here has at least two entries, so pick always gets a valid count.
QString pickOf(const QStringList& list, std::mt19937& rng)
{
    return list.at(pick(rng, static_cast<int>(list.size())));
}

// Suppliers by what they deliver.
const QStringList& builders()
{
    // Drawn by postingText for every code starting with 7 except 721001. The same firm may appear
    // in several of these lists.
    static const QStringList list = {QStringLiteral("Stavby Kubica, s.r.o."), QStringLiteral("Lúčan, s.r.o."),
                                     QStringLiteral("Elektro Šuňavec, a.s."),
                                     QStringLiteral("Cestné stavby Horná Lúka, a.s.")};
    return list;
}

const QStringList& repairers()
{
    // Drawn only for codes of the 635 group.
    static const QStringList list = {QStringLiteral("Stavby Kubica, s.r.o."), QStringLiteral("Lúčan, s.r.o."),
                                     QStringLiteral("Elektro Šuňavec, a.s."),
                                     QStringLiteral("Technické služby Horná Lúka")};
    return list;
}

const QStringList& shops()
{
    // Drawn for the 633 group except 633009, which has its own list.
    static const QStringList list = {QStringLiteral("Kancelárske potreby Ďurica"), QStringLiteral("Lúčan, s.r.o."),
                                     QStringLiteral("Záhradníctvo Ľalia")};
    return list;
}

const QStringList& bookshops()
{
    // Only 633009 draws from here, so with two entries each draw is pick(rng, 2).
    static const QStringList list = {QStringLiteral("Kníhkupectvo Pod lipou"),
                                     QStringLiteral("Kancelárske potreby Ďurica")};
    return list;
}

const QStringList& serviceFirms()
{
    // Serves both the 637 group, 637027 excepted, and the final fallback of postingText.
    static const QStringList list = {QStringLiteral("Technické služby Horná Lúka"), QStringLiteral("Lúčan, s.r.o."),
                                     QStringLiteral("Elektro Šuňavec, a.s."), QStringLiteral("Slovak Telekom, a.s."),
                                     QStringLiteral("Záhradníctvo Ľalia")};
    return list;
}

} // namespace

const std::vector<EkItem>& ekItems()
{
    // Each entry holds a six-digit economic code, its name, an OR of group flags (one item may
    // belong to several groups), two amounts with the smaller always first, and for some long
    // names a shortened one: "Na poistenie do rezervného fondu solidarity" has 43 characters, its
    // short form 40. lineHead and postingText look items up by index and by code.
    static const std::vector<EkItem> items = {
        {"611000", "Tarifný plat, osobný plat, základný plat, funkčný plat", GroupStaff, 20000, 240000,
         "Tarifný, osobný, základný, funkčný plat"},
        {"612001", "Osobný príplatok", GroupStaff, 2000, 30000},
        {"614000", "Odmeny", GroupStaff, 1000, 15000},
        {"621000", "Poistné do Všeobecnej zdravotnej poisťovne", GroupStaff, 2000, 24000,
         "Poistné do Všeobecnej zdravotnej poisť."},
        {"623000", "Poistné do ostatných zdravotných poisťovní", GroupStaff, 800, 9000,
         "Poistné do ostatných zdravotných poisť."},
        {"625001", "Na nemocenské poistenie", GroupStaff, 300, 3500},
        {"625002", "Na starobné poistenie", GroupStaff, 3000, 34000},
        {"625003", "Na úrazové poistenie", GroupStaff, 100, 2000},
        {"625007", "Na poistenie do rezervného fondu solidarity", GroupStaff, 1000, 11000,
         "Poistenie do rezervného fondu solidarity"},
        {"631001", "Cestovné náhrady – tuzemské", GroupStaff | GroupOffice, 100, 2500},
        {"632001", "Energie", GroupOperations, 1000, 60000},
        {"632002", "Vodné, stočné", GroupOperations, 300, 8000},
        {"632003", "Poštové služby a telekomunikačné služby", GroupOffice, 300, 12000},
        {"633006", "Všeobecný materiál", GroupOffice | GroupOperations | GroupCulture, 300, 15000},
        {"633009", "Knihy, časopisy, noviny, učebnice", GroupCulture, 100, 6000},
        {"634001", "Palivo, mazivá, oleje, špeciálne kvapaliny", GroupVehicles, 500, 20000,
         "Palivo, mazivá, oleje, špec. kvapaliny"},
        {"635006", "Údržba budov, priestorov a objektov", GroupOperations, 1000, 40000},
        {"636001", "Nájomné za prenájom budov", GroupOperations, 500, 15000},
        {"637004", "Všeobecné služby", GroupOffice | GroupOperations | GroupVehicles | GroupCulture, 1000, 80000},
        {"637005", "Špeciálne služby", GroupOffice, 500, 20000},
        {"637027", "Odmeny zamestnancov mimopracovného pomeru", GroupCulture | GroupOffice, 300, 10000,
         "Odmeny zamestnancov mimopracovného pom."},
        {"641001", "Transfer príspevkovej organizácii", GroupTransfers, 20000, 300000},
        {"642001", "Transfer občianskemu združeniu, nadácii", GroupTransfers, 1000, 30000},
        {"642014", "Transfer jednotlivcovi", GroupSocial, 500, 12000},
        {"642026", "Na členské príspevky", GroupFees, 200, 5000},
        {"651002", "Splácanie úrokov tuzemskému veriteľovi", GroupDebt, 2000, 30000},
        {"711001", "Nákup pozemkov", GroupCapital, 5000, 80000},
        {"713004", "Nákup prevádzkových strojov, prístrojov, zariadení", GroupCapital | GroupVehicles, 2000, 60000,
         "Nákup strojov, prístrojov, zariadení"},
        {"716000", "Prípravná a projektová dokumentácia", GroupCapital, 2000, 40000},
        {"717001", "Realizácia nových stavieb", GroupCapital, 20000, 400000},
        {"717002", "Rekonštrukcia a modernizácia", GroupCapital, 10000, 300000},
        {"721001", "Kapitálový transfer príspevkovej organizácii", GroupTransfers, 5000, 100000,
         "Kapitálový transfer príspevkovej org."},
        {"821005", "Splácanie istiny z bankového úveru", GroupDebt, 10000, 120000},
    };
    return items;
}

const std::vector<FkItem>& fkItems()
{
    // Functional codes are dotted with three or four parts; every code used in townPrograms
    // appears here, while 04.7.3 is used by no subprogram.
    static const std::vector<FkItem> items = {
        {"01.1.1", "Výkonné a zákonodarné orgány"},
        {"01.3.3", "Iné všeobecné služby"},
        {"01.6.0", "Všeobecné verejné služby inde neklasifikované"},
        {"01.7.0", "Transakcie verejného dlhu"},
        {"02.2.0", "Civilná ochrana"},
        {"03.1.0", "Policajné služby"},
        {"03.2.0", "Ochrana pred požiarmi"},
        {"04.5.1", "Cestná doprava"},
        {"04.7.3", "Cestovný ruch"},
        {"05.1.0", "Nakladanie s odpadmi"},
        {"05.2.0", "Nakladanie s odpadovými vodami"},
        {"06.2.0", "Rozvoj obcí"},
        {"06.4.0", "Verejné osvetlenie"},
        {"06.6.0", "Bývanie a občianska vybavenosť"},
        {"08.1.0", "Rekreačné a športové služby"},
        {"08.2.0", "Kultúrne služby"},
        {"08.3.0", "Vysielacie a vydavateľské služby"},
        {"08.4.0", "Náboženské a iné spoločenské služby"},
        {"09.1.1.1", "Predprimárne vzdelávanie s bežnou starostlivosťou"},
        {"09.1.2.1", "Primárne vzdelávanie s bežnou starostlivosťou"},
        {"09.5.0", "Vzdelávanie nedefinovateľné podľa úrovne"},
        {"09.6.0.1", "Vedľajšie služby v predprimárnom vzdelávaní"},
        {"10.2.0", "Staroba"},
        {"10.7.0", "Sociálna pomoc občanom v hmotnej núdzi"},
    };
    return items;
}

const std::vector<CodeText>& costCentres()
{
    // Four-digit codes; each program in townPrograms names one of them, and so do the subprograms
    // that give a code of their own.
    static const std::vector<CodeText> items = {
        {"1000", "Mestský úrad"},
        {"2000", "Mestská polícia"},
        {"3000", "Technické služby mesta"},
        {"4000", "Školstvo"},
        {"5000", "Šport a kultúra"},
        {"6000", "Sociálne služby"},
    };
    return items;
}

const std::vector<CodeText>& sources()
{
    // Each code is padded with trailing spaces to four characters, e.g. "41  ", matching the
    // four-character source column that lineHead writes.
    static const std::vector<CodeText> items = {
        {"41  ", "Zdroje obce"},
        {"43  ", "Z predaja majetku obce"},
        {"46  ", "Z úverov"},
        {"72c ", "Z darov"},
        {"111 ", "Zo štátneho rozpočtu"},
        {"11T1", "Z prostriedkov Európskej únie"},
        {"11T2", "Spolufinancovanie zo štátneho rozpočtu"},
    };
    return items;
}

const QStringList& orgCodes()
{
    // The same three codes appear beside the school elements in townPrograms, where the other
    // elements carry an empty code.
    static const QStringList codes = {QStringLiteral("ZS1"), QStringLiteral("ZS2"), QStringLiteral("ZUS")};
    return codes;
}

const std::vector<ProgramDef>& townPrograms()
{
    // Each program has a name, a cost-centre code, an intent, a responsible person and its
    // subprograms. A subprogram gives a functional code, its own cost-centre code or nullptr,
    // group flags, a goal, an indicator, a CountedNoun with the one, few and many forms, a target
    // value and a list of elements. Where that list is non-empty, a goal template, an indicator
    // template with a %1 placeholder, a second CountedNoun and a second value follow. Units such
    // as "%" or "km" repeat one form in all three slots.
    static const std::vector<ProgramDef> programs = {
        {"Plánovanie, manažment a kontrola", "1000",
         "Transparentne a efektívne spravované mesto, ktoré plánuje svoj rozvoj s občanmi.",
         "Prednosta mestského úradu Ing. Ján Hudec",
         {
             {"Manažment mesta", "01.1.1", nullptr, GroupStaff | GroupOffice,
              "Zabezpečiť efektívne a otvorené riadenie mesta", "Počet zasadnutí mestského zastupiteľstva",
              {"zasadnutie", "zasadnutia", "zasadnutí"}, 8, {}},
             {"Plánovanie", "01.1.1", nullptr, GroupOffice,
              "Zabezpečiť včasné a kvalitné plánovanie rozvoja mesta",
              "Počet aktualizácií programového rozpočtu", {"aktualizácia", "aktualizácie", "aktualizácií"}, 4, {}},
             {"Kontrolná činnosť", "01.1.1", nullptr, GroupStaff | GroupOffice,
              "Zabezpečiť nezávislú kontrolu hospodárenia mesta", "Počet vykonaných kontrol",
              {"kontrola", "kontroly", "kontrol"}, 12, {}},
             {"Členstvo v samosprávnych organizáciách", "01.3.3", nullptr, GroupFees,
              "Presadzovať záujmy mesta v regionálnych a celoštátnych organizáciách",
              "Počet organizácií, v ktorých je mesto členom", {"organizácia", "organizácie", "organizácií"}, 6, {}},
             {"Propagácia a marketing", "08.3.0", nullptr, GroupOffice | GroupCulture,
              "Zvýšiť povedomie o meste doma i v zahraničí", "Počet vydaných čísel mestských novín",
              {"číslo", "čísla", "čísel"}, 12, {}},
         }},
        {"Interné služby mesta", "1000",
         "Spoľahlivé zázemie mestského úradu za primerané náklady.",
         "Vedúca ekonomického oddelenia Ing. Mária Kováčová",
         {
             {"Hospodárska správa a evidencia majetku", "01.3.3", nullptr, GroupOperations | GroupOffice,
              "Zabezpečiť správu a úplnú evidenciu majetku mesta", "Počet inventarizovaných položiek",
              {"položka", "položky", "položiek"}, 4200, {}},
             {"Výpočtová technika", "01.3.3", nullptr, GroupOffice | GroupCapital,
              "Zabezpečiť spoľahlivú prevádzku informačného systému", "Dostupnosť informačného systému",
              {"%", "%", "%"}, 99, {}},
             {"Vozový park", "01.3.3", nullptr, GroupVehicles,
              "Udržiavať služobné vozidlá v prevádzkyschopnom stave", "Počet služobných vozidiel",
              {"vozidlo", "vozidlá", "vozidiel"}, 6,
              {}},
             {"Voľby a referendá", "01.6.0", nullptr, GroupOffice,
              "Zabezpečiť organizačne a technicky priebeh volieb", "Počet volebných okrskov",
              {"okrsok", "okrsky", "okrskov"}, 7, {}},
             {"Splácanie úverov", "01.7.0", nullptr, GroupDebt,
              "Splácať úvery mesta v dohodnutých termínoch", "Podiel dlhu na bežných príjmoch",
              {"%", "%", "%"}, 18, {}},
         }},
        {"Služby občanom", "1000",
         "Úrad otvorený občanom, ktorý vybaví ich záležitosti rýchlo a ľudsky.",
         "Vedúca oddelenia služieb občanom Mgr. Katarína Šťastná",
         {
             {"Matrika", "01.3.3", nullptr, GroupStaff | GroupOffice,
              "Zabezpečiť kvalitný výkon matričnej činnosti", "Počet matričných udalostí",
              {"udalosť", "udalosti", "udalostí"}, 350, {}},
             {"Evidencia obyvateľstva", "01.3.3", nullptr, GroupOffice,
              "Viesť aktuálnu evidenciu obyvateľov mesta", "Počet prihlásení a odhlásení pobytu",
              {"zmena", "zmeny", "zmien"}, 600,
              {}},
             {"Cintorínske služby", "08.4.0", "3000", GroupOperations | GroupCapital,
              "Zabezpečiť dôstojné prostredie na cintorínoch", "Počet udržiavaných cintorínov",
              {"cintorín", "cintoríny", "cintorínov"}, 3,
              {}},
             {"Opatrovateľská služba", "10.2.0", "6000", GroupStaff,
              "Umožniť seniorom žiť čo najdlhšie doma", "Počet opatrovaných občanov",
              {"občan", "občania", "občanov"}, 45, {}},
             {"Denné centrum seniorov", "10.2.0", "6000", GroupOperations | GroupCulture,
              "Ponúknuť seniorom zmysluplné trávenie voľného času", "Počet členov denného centra",
              {"člen", "členovia", "členov"}, 220,
              {}},
             {"Pomoc občanom v hmotnej núdzi", "10.7.0", "6000", GroupSocial,
              "Pomôcť občanom v náhlej hmotnej núdzi", "Počet poskytnutých jednorazových dávok",
              {"dávka", "dávky", "dávok"}, 60, {}},
         }},
        {"Bezpečnosť, právo a poriadok", "2000",
         "Bezpečné mesto pre obyvateľov aj návštevníkov.",
         "Náčelník mestskej polície Bc. Ľubomír Ďurčo",
         {
             {"Mestská polícia", "03.1.0", nullptr, GroupStaff | GroupVehicles | GroupOperations,
              "Zvýšiť bezpečnosť obyvateľov a návštevníkov mesta", "Počet hodín hliadkovej činnosti",
              {"hodina", "hodiny", "hodín"}, 8760, {}},
             {"Kamerový systém", "03.1.0", nullptr, GroupCapital | GroupOperations,
              "Monitorovať rizikové verejné priestranstvá", "Počet kamier mestského kamerového systému",
              {"kamera", "kamery", "kamier"}, 24, {}},
             {"Ochrana pred požiarmi", "03.2.0", nullptr, GroupOperations | GroupTransfers,
              "Zabezpečiť akcieschopnosť dobrovoľného hasičského zboru", "Počet zásahov hasičského zboru",
              {"zásah", "zásahy", "zásahov"}, 20, {}},
             {"Civilná ochrana", "02.2.0", "1000", GroupOffice,
              "Pripraviť mesto na mimoriadne udalosti", "Počet cvičení civilnej ochrany",
              {"cvičenie", "cvičenia", "cvičení"}, 2, {}},
         }},
        {"Odpadové hospodárstvo", "3000",
         "Čisté mesto, ktoré triedi a zhodnocuje čo najviac odpadu.",
         "Riaditeľ technických služieb Ing. Dušan Mráz",
         {
             {"Zvoz a odvoz komunálneho odpadu", "05.1.0", nullptr, GroupOperations | GroupVehicles,
              "Zabezpečiť pravidelný zvoz komunálneho odpadu", "Množstvo zvezeného odpadu",
              {"tona", "tony", "ton"}, 2800, {}},
             {"Separovaný zber", "05.1.0", nullptr, GroupOperations,
              "Zvýšiť podiel vytriedeného odpadu", "Miera vytriedenia komunálneho odpadu", {"%", "%", "%"}, 45, {}},
             {"Zberný dvor", "05.1.0", nullptr, GroupOperations | GroupCapital,
              "Zabezpečiť prevádzku zberného dvora", "Počet otváracích dní zberného dvora",
              {"deň", "dni", "dní"}, 250, {}},
             {"Odvádzanie odpadových vôd", "05.2.0", nullptr, GroupCapital | GroupOperations,
              "Rozšíriť kanalizačnú sieť mesta", "Dĺžka novej kanalizácie", {"m", "m", "m"}, 600, {}},
         }},
        {"Komunikácie", "3000",
         "Bezpečné a zjazdné cesty a chodníky po celý rok.",
         "Riaditeľ technických služieb Ing. Dušan Mráz",
         {
             {"Údržba miestnych komunikácií", "04.5.1", nullptr, GroupOperations,
              "Zabezpečiť bezpečné a zjazdné miestne komunikácie", "Plocha opravených komunikácií",
              {"m2", "m2", "m2"}, 5000,
              {}},
             {"Zimná údržba", "04.5.1", nullptr, GroupVehicles | GroupOperations,
              "Zabezpečiť zjazdnosť komunikácií v zimnom období", "Dĺžka udržiavaných ciest",
              {"km", "km", "km"}, 42, {}},
             {"Výstavba a rekonštrukcia komunikácií", "04.5.1", nullptr, GroupCapital,
              "Zlepšiť technický stav komunikácií v meste", "Počet dokončených stavieb",
              {"stavba", "stavby", "stavieb"}, 3,
              {{"Rekonštrukcia Hlavnej ulice", ""},
               {"Chodník na Sadovej ulici", ""},
               {"Parkovisko pri poliklinike", ""}},
              "Dokončiť stavbu „%1“ v termíne", "Podiel vykonaných prác na stavbe „%1“", {"%", "%", "%"}, 100},
         }},
        {"Vzdelávanie", "4000",
         "Moderné školy a škôlky, do ktorých deti chodia rady.",
         "Vedúca školského úradu PaedDr. Zuzana Ševčíková",
         {
             {"Materské školy", "09.1.1.1", nullptr, GroupStaff | GroupOperations,
              "Zabezpečiť kvalitnú predprimárnu výchovu", "Počet detí v materských školách",
              {"dieťa", "deti", "detí"}, 210,
              {{"MŠ Lipová", ""}, {"MŠ Záhradná", ""}, {"MŠ Slnečná", ""}},
              "Zabezpečiť kvalitnú výchovu a vzdelávanie v %1", "Počet detí v %1", {"dieťa", "deti", "detí"}, 70},
             {"Základné školy", "09.1.2.1", nullptr, GroupStaff | GroupOperations,
              "Zabezpečiť kvalitné základné vzdelanie", "Počet žiakov základných škôl",
              {"žiak", "žiaci", "žiakov"}, 840,
              {{"ZŠ Komenského", "ZS1"}, {"ZŠ Ulica SNP", "ZS2"}},
              "Zabezpečiť kvalitné vzdelávanie v %1", "Počet žiakov %1", {"žiak", "žiaci", "žiakov"}, 420},
             {"Školské jedálne", "09.6.0.1", nullptr, GroupStaff | GroupOperations,
              "Zabezpečiť zdravé stravovanie detí a žiakov", "Počet vydaných obedov denne",
              {"obed", "obedy", "obedov"}, 650, {}},
             {"Základná umelecká škola", "09.5.0", nullptr, GroupStaff | GroupCulture,
              "Rozvíjať umelecký talent detí a mládeže", "Počet žiakov umeleckej školy",
              {"žiak", "žiaci", "žiakov"}, 380,
              {{"ZUŠ Jána Cikkera", "ZUS"}},
              "Zabezpečiť umelecké vzdelávanie v %1", "Počet absolventských koncertov %1",
              {"koncert", "koncerty", "koncertov"}, 6},
             {"Centrum voľného času", "09.5.0", nullptr, GroupTransfers,
              "Ponúknuť deťom zmysluplné záujmové aktivity", "Počet záujmových krúžkov",
              {"krúžok", "krúžky", "krúžkov"}, 35, {}},
         }},
        {"Šport", "5000",
         "Mesto, v ktorom má každý príležitosť športovať.",
         "Vedúci oddelenia kultúry a športu Mgr. Peter Čierny",
         {
             {"Podpora športových klubov", "08.1.0", nullptr, GroupTransfers,
              "Podporiť športovú činnosť detí a mládeže", "Počet podporených klubov",
              {"klub", "kluby", "klubov"}, 12, {}},
             {"Športová hala", "08.1.0", nullptr, GroupOperations | GroupStaff,
              "Zabezpečiť prevádzku športovej haly", "Počet hodín prenájmu haly",
              {"hodina", "hodiny", "hodín"}, 2200, {}},
             {"Mestská plaváreň", "08.1.0", nullptr, GroupOperations | GroupCapital,
              "Zabezpečiť dostupné plávanie pre verejnosť a školy", "Počet návštevníkov plavárne",
              {"návštevník", "návštevníci", "návštevníkov"}, 45000, {}},
             {"Športové podujatia", "08.1.0", nullptr, GroupCulture,
              "Organizovať športové podujatia pre verejnosť", "Počet športových podujatí",
              {"podujatie", "podujatia", "podujatí"}, 15, {}},
         }},
        {"Kultúra", "5000",
         "Živé kultúrne mesto s tradíciou aj novými nápadmi.",
         "Vedúci oddelenia kultúry a športu Mgr. Peter Čierny",
         {
             {"Dom kultúry", "08.2.0", nullptr, GroupStaff | GroupOperations,
              "Ponúknuť pestrý program kultúrnych podujatí", "Počet kultúrnych podujatí",
              {"podujatie", "podujatia", "podujatí"}, 120, {}},
             {"Mestská knižnica", "08.2.0", nullptr, GroupCulture | GroupStaff,
              "Sprístupniť knihy a informácie všetkým obyvateľom", "Počet výpožičiek",
              {"výpožička", "výpožičky", "výpožičiek"}, 48000, {}},
             {"Kultúrne leto", "08.2.0", nullptr, GroupCulture,
              "Oživiť centrum mesta v letných mesiacoch", "Počet podujatí festivalu",
              {"podujatie", "podujatia", "podujatí"}, 20, {}},
             {"Mestské múzeum", "08.2.0", nullptr, GroupCulture | GroupOperations,
              "Zachovať a sprístupniť históriu mesta", "Počet návštevníkov múzea",
              {"návštevník", "návštevníci", "návštevníkov"}, 9000, {}},
             {"Zbor pre občianske záležitosti", "08.4.0", "1000", GroupCulture,
              "Dôstojne sprevádzať občanov pri životných jubileách", "Počet občianskych obradov",
              {"obrad", "obrady", "obradov"}, 90,
              {}},
         }},
        {"Prostredie pre život", "3000",
         "Zelené, čisté a bezpečne osvetlené mesto.",
         "Riaditeľ technických služieb Ing. Dušan Mráz",
         {
             {"Verejná zeleň", "06.2.0", nullptr, GroupOperations | GroupVehicles,
              "Udržiavať verejnú zeleň v dobrom stave", "Plocha udržiavanej zelene", {"m2", "m2", "m2"}, 180000, {}},
             {"Verejné osvetlenie", "06.4.0", nullptr, GroupOperations | GroupCapital,
              "Zabezpečiť spoľahlivé a úsporné verejné osvetlenie", "Počet svetelných bodov",
              {"bod", "body", "bodov"}, 1450, {}},
             {"Detské ihriská", "06.2.0", nullptr, GroupCapital | GroupOperations,
              "Zabezpečiť bezpečné detské ihriská", "Počet udržiavaných ihrísk", {"ihrisko", "ihriská", "ihrísk"}, 14,
              {{"Sídlisko Sever", ""}, {"Park mládeže", ""}},
              "Obnoviť a udržiavať ihrisko „%1“", "Počet nových herných prvkov na ihrisku „%1“",
              {"prvok", "prvky", "prvkov"}, 6},
             {"Bytové hospodárstvo", "06.6.0", nullptr, GroupOperations | GroupCapital,
              "Spravovať mestské nájomné byty hospodárne", "Počet spravovaných nájomných bytov",
              {"byt", "byty", "bytov"}, 160,
              {}},
         }},
    };
    // All four-digit codes used above, the programs' and the subprograms' own, are entries of
    // costCentres.
    return programs;
}

const QStringList& districts()
{
    // The second entry equals the name of one playground element in townPrograms.
    static const QStringList list = {
        QStringLiteral("Centrum"),        QStringLiteral("Sídlisko Sever"), QStringLiteral("Juh"),
        QStringLiteral("Podhorie"),       QStringLiteral("Záhumnie"),       QStringLiteral("Dolný koniec"),
        QStringLiteral("Horný koniec"),   QStringLiteral("Ľubochňa"),       QStringLiteral("Šťavnica"),
    };
    return list;
}

const QStringList& commentSentences()
{
    // Only the second sentence holds a %1 placeholder for the year; the rest are fixed text.
    static const QStringList list = {
        QStringLiteral("Výdavky pokrývajú bežnú prevádzku a mzdy zamestnancov."),
        QStringLiteral("V roku %1 sa počíta s miernym nárastom cien energií."),   // the year of the text
        QStringLiteral("Časť výdavkov je krytá dotáciou zo štátneho rozpočtu."),
        QStringLiteral("Aktivita nadväzuje na úlohy z predchádzajúceho roka."),
        QStringLiteral("Zodpovedný útvar predkladá správu o plnení štvrťročne."),
        QStringLiteral("Súčasťou sú aj výdavky na drobné opravy a údržbu."),
        QStringLiteral("Rozsah služieb sa nemení, upravujú sa len ceny dodávateľov."),
        QStringLiteral("Projekt je zaradený do plánu hospodárskeho a sociálneho rozvoja mesta."),
    };
    return list;
}

const QStringList& budgetCommentSentences()
{
    // A pool kept apart from commentSentences, like the monitoring and fulfilment pools below.
    static const QStringList list = {
        QStringLiteral("Rozpočet bol upravený rozpočtovým opatrením primátora."),
        QStringLiteral("Navýšenie súvisí s valorizáciou platov podľa kolektívnej zmluvy."),
        QStringLiteral("Kapitálové výdavky sú viazané na schválenie úveru."),
        QStringLiteral("Zníženie vyplýva z úspory energií po zateplení budovy."),
        QStringLiteral("Spolufinancovanie projektu je 5 % z oprávnených výdavkov."),
    };
    return list;
}

const QStringList& monitorCommentSentences()
{
    // Every sentence here is fixed, with no placeholder.
    static const QStringList list = {
        QStringLiteral("Úlohy sa plnia podľa harmonogramu."),
        QStringLiteral("Plnenie mierne zaostáva pre nepriaznivé počasie."),
        QStringLiteral("Verejné obstarávanie je ukončené, zmluva s dodávateľom je podpísaná."),
        QStringLiteral("Čerpanie zodpovedá uplynulej časti roka."),
        QStringLiteral("Ukazovateľ bol prekročený vďaka vyššiemu záujmu občanov."),
    };
    return list;
}

const QStringList& fulfilmentCommentSentences()
{
    // Every sentence here is fixed, with no placeholder.
    static const QStringList list = {
        QStringLiteral("Bežné výdavky sa čerpajú rovnomerne, bez prekročenia rozpočtu."),
        QStringLiteral("Kapitálové výdavky sa začnú čerpať po ukončení verejného obstarávania."),
        QStringLiteral("Príjmy z poplatkov sú vyššie, ako sa predpokladalo."),
        QStringLiteral("Úspora na energiách sa presunie na údržbu budov."),
        QStringLiteral("Čerpanie je nižšie pre posunutý termín dodávky."),
    };
    return list;
}

FkParts splitFk(const char* dotted)
{
    const QStringList parts = QString::fromLatin1(dotted).split(QLatin1Char('.'));
    FkParts fk;
    fk.od = parts.value(0);
    fk.sk = parts.value(1);
    fk.tr = parts.value(2);
    fk.pt = parts.value(3);
    return fk;
}

QString postingText(const QString& pol, int month, int year, std::mt19937& rng)
{
    // The month is zero-padded to two digits, so month 3 gives "03" followed by a slash and the
    // year.
    const QString period = QStringLiteral("%1/%2").arg(month, 2, 10, QLatin1Char('0')).arg(year);
    // The first three digits select a group; the whole code is compared wherever one item needs
    // its own text.
    const QStringView group = QStringView(pol).left(3);
    // The checks run top to bottom and the first match wins, so each specific code must stay above
    // the group it belongs to.
    if (group == u"611" || group == u"612" || group == u"614")
        return QStringLiteral("Mzdy za %1").arg(period);
    if (group.startsWith(u"62"))
        return QStringLiteral("Odvody do poisťovní za %1").arg(period);
    // Travel always gets the same text and, like every branch without a firm, leaves the generator
    // untouched.
    if (pol == u"631001")
        return QStringLiteral("Cestovné náhrady – pracovná cesta Bratislava");
    if (pol == u"632001")
        return QStringLiteral("Elektrická energia a plyn za %1").arg(period);
    if (pol == u"632002")
        return QStringLiteral("Vodné a stočné za %1").arg(period);
    if (pol == u"632003")
        return QStringLiteral("Poštovné a telefóny za %1").arg(period);
    // Must stay above the 633 check, or books would take a shop's text.
    if (pol == u"633009")
        return QStringLiteral("Knihy a periodiká – %1").arg(pickOf(bookshops(), rng));
    if (group == u"633")
        return QStringLiteral("Nákup materiálu – %1").arg(pickOf(shops(), rng));
    if (group == u"634")
        return QStringLiteral("Pohonné hmoty za %1").arg(period);
    if (group == u"635")
        return QStringLiteral("Oprava a údržba – %1").arg(pickOf(repairers(), rng));
    if (group == u"636")
        return QStringLiteral("Nájomné za %1").arg(period);
    // Must stay above the 637 check, which would otherwise catch it.
    if (pol == u"637027")
        return QStringLiteral("Odmeny z dohôd za %1").arg(period);
    if (group == u"637")
        return QStringLiteral("Služby – faktúra %1").arg(pickOf(serviceFirms(), rng));
    // 721001 starts with 7 and is caught here before the construction branch below.
    if (group == u"641" || pol == u"721001")
        return QStringLiteral("Príspevok organizácii na %1").arg(period);
    // Both 642 special codes sit above the 642 group check.
    if (pol == u"642014")
        return QStringLiteral("Jednorazová dávka v hmotnej núdzi");
    if (pol == u"642026")
        return QStringLiteral("Členský príspevok ZMOS na rok %1").arg(year);
    if (group == u"642")
        return QStringLiteral("Dotácia podľa VZN – %1").arg(period);
    if (group == u"651")
        return QStringLiteral("Úroky z úveru za %1").arg(period);
    if (group == u"821")
        return QStringLiteral("Splátka istiny úveru za %1").arg(period);
    // Any other capital code, 711001 to 717002 in ekItems, gets a builder.
    if (pol.startsWith(QLatin1Char('7')))
        return QStringLiteral("Stavebné práce – %1").arg(pickOf(builders(), rng));
    // No code in ekItems reaches this line; only a code outside the catalog does.
    return QStringLiteral("Úhrada faktúry – %1").arg(pickOf(serviceFirms(), rng));
}

QString documentKind(const QString& pol, std::mt19937& rng)
{
    // Staff, transfer, interest and principal codes always get BV without drawing, so the
    // generator advances only for the other codes.
    if (pol.startsWith(u"61") || pol.startsWith(u"62") || pol.startsWith(u"64") || pol.startsWith(u"65")
        || pol.startsWith(u"82"))
        return QStringLiteral("BV");
    // One draw of 0 to 19: 0 gives ID, 1 or 2 gives PD and the rest FA.
    const int r = pick(rng, 20);
    if (r == 0)
        return QStringLiteral("ID");
    // Capital codes never get PD: with r = 2, "633006" gives PD but "717001" falls through to FA,
    // so for them FA comes 19 times in 20.
    if (r < 3 && !pol.startsWith(QLatin1Char('7')))
        return QStringLiteral("PD");
    // FA is the default for every draw not caught above.
    return QStringLiteral("FA");
}

} // namespace pr::demo
