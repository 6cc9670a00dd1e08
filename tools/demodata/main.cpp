// pr_demodata --dir <folder> [--if-absent] [--large] [--scale N] [--year N]
// Builds the demo database and PR.ini in the folder.

#include "core/config/installation.h"
#include "demodata/countednoun.h"
#include "demodata/demobuilder.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>

#include <cstdio>

// Parses the options, writes the installation secrets when they are missing, then builds the demo
// database and prints what was made and how long it took. Any invalid option or failed step prints
// a message to stderr and returns 1.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("pr_demodata"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Vytvorí demo databázu programového rozpočtu."));
    parser.addHelpOption();
    const QCommandLineOption dirOption(QStringLiteral("dir"), QStringLiteral("Priečinok demo databázy."),
                                       QStringLiteral("folder"));
    const QCommandLineOption ifAbsentOption(QStringLiteral("if-absent"),
                                            QStringLiteral("Nerobí nič, ak databáza už existuje."));
    const QCommandLineOption largeOption(QStringLiteral("large"),
                                         QStringLiteral("Veľká databáza na meranie výkonu."));
    const QCommandLineOption scaleOption(QStringLiteral("scale"),
                                         QStringLiteral("Veľká databáza N-krát väčšia (prvky, riadky rozpočtu, pohyby)."),
                                         QStringLiteral("N"));
    const QCommandLineOption yearOption(QStringLiteral("year"), QStringLiteral("Pracovný rok."),
                                        QStringLiteral("N"));
    parser.addOptions({dirOption, ifAbsentOption, largeOption, scaleOption, yearOption});
    parser.process(app);

    pr::demo::DemoOptions options;
    options.folder = parser.value(dirOption);
    // --scale on its own also selects the large database, so it needs no separate --large.
    options.large = parser.isSet(largeOption) || parser.isSet(scaleOption);
    if (parser.isSet(scaleOption)) {
        bool ok = false;
        // A value that is not a whole number, such as "2.5", fails toInt and stops the tool.
        // Without --scale, options.scale keeps its default.
        options.scale = parser.value(scaleOption).toInt(&ok);
        if (!ok) {
            std::fprintf(stderr, "Neplatná mierka: %s\n", qPrintable(parser.value(scaleOption)));
            return 1;
        }
    }
    // This check runs after the scale check, so an invalid scale is reported first even when --dir
    // is missing.
    if (options.folder.isEmpty()) {
        std::fprintf(stderr, "Chýba --dir <priečinok>.\n");
        return 1;
    }
    if (parser.isSet(yearOption)) {
        bool ok = false;
        // Without --year, the default working year of DemoOptions is used and printed.
        options.workingYear = parser.value(yearOption).toInt(&ok);
        if (!ok) {
            std::fprintf(stderr, "Neplatný rok: %s\n", qPrintable(parser.value(yearOption)));
            return 1;
        }
    }
    // The demo's installation secrets: no service login is needed by the
    // embedded database; the code word guards the year-to-year copies.
    const QString secretsFile = QDir(options.folder).filePath(QStringLiteral("instalacia.ini"));
    // An existing secrets file is left untouched, so a rerun keeps whatever code word it already
    // holds.
    if (!QFileInfo::exists(secretsFile)) {
        pr::core::InstallationSecrets secrets;
        secrets.codeWord = QStringLiteral("koncept");
        QString error;
        // The folder is created here because the secrets file is written before the database
        // exists.
        if (!QDir().mkpath(options.folder) || !pr::core::writeInstallationSecrets(secretsFile, secrets, &error)) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return 1;
        }
    }
    // The secrets are still written when --if-absent finds the database and returns 0, so an
    // existing demo folder gains the file.
    if (parser.isSet(ifAbsentOption) && QFileInfo::exists(pr::demo::demoDatabaseFile(options.folder)))
        return 0;

    QElapsedTimer timer;
    // The timer measures only the build, not option parsing or writing the secrets.
    timer.start();
    const pr::demo::DemoResult result = pr::demo::buildDemo(options);
    if (!result.ok) {
        std::fprintf(stderr, "%s\n", qPrintable(result.error));
        return 1;
    }
    using pr::demo::counted;
    // Each count goes through counted with the singular, few and many forms of its noun. The
    // elapsed milliseconds are printed as seconds with one decimal, so 12345 ms shows as 12.3.
    std::printf("%s\n", qPrintable(QStringLiteral("Demo databáza %1 (rok %2): %3, %4, %5, %6 s")
                                       .arg(result.databaseFile)
                                       .arg(options.workingYear)
                                       .arg(counted(result.nodes, {"uzol", "uzly", "uzlov"}),
                                            counted(result.budgetLines,
                                                    {"riadok rozpočtu", "riadky rozpočtu", "riadkov rozpočtu"}),
                                            counted(result.postings,
                                                    {"účtovný pohyb", "účtovné pohyby", "účtovných pohybov"}))
                                       .arg(timer.elapsed() / 1000.0, 0, 'f', 1)));
    return 0;
}
