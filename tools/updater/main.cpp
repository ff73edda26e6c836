// vepe-updater: installs a newer console. The console starts it with
// "-lxml <address of the version document> -name <product>" and closes;
// the updater downloads the package the document names for this
// installation, checks it against the maker's key built into it, installs
// it and starts the console again. Only a version newer than its own is
// installed, unless the operator adds "-version a.b.c.d" to ask for exactly
// that one. It takes no other option, and no key from outside; only --help
// and --version, alone, answer without a window.

#include "built_in_key.h"
#include "package_install.h"
#include "updater_run.h"
#include "updater_window.h"

#include "base/data_folder.h"
#include "base/version_text.h"
#include "update/app_update/updater_handover.h"
#include "widgets/dark_theme.h"

#include <QApplication>
#include <QDir>
#include <QStandardPaths>

#include <cstdio>

using namespace vepe;

namespace {

constexpr char kUsage[] =
    "usage: vepe-updater -lxml <address of the version document> -name <product> [-version <a.b.c.d>]\n";

constexpr char kHelp[] =
    "Installs a newer VE-PE-ZEXEL console. The console starts it with these\n"
    "options when the operator accepts an update, and closes; the updater\n"
    "downloads the package that the version document names for this\n"
    "installation, checks it against the maker's key built into it, installs\n"
    "it and starts the console again. Only a version newer than the installed\n"
    "one is installed.\n"
    "\n"
    "  -version a.b.c.d   install exactly this version, even when it is not\n"
    "                     newer (to go back to it); the document must offer it\n"
    "  -h, --help         show this help and exit\n"
    "  --version          show the version and exit\n";

} // namespace

int main(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    // Answered before Qt looks for a screen, so that they work without one.
    if (arguments == QStringList{QStringLiteral("--help")} || arguments == QStringList{QStringLiteral("-h")}) {
        std::fputs(kUsage, stdout);
        std::fputs(kHelp, stdout);
        return 0;
    }
    if (arguments == QStringList{QStringLiteral("--version")}) {
        std::fputs("vepe-updater " VEPE_VERSION "\n", stdout);
        return 0;
    }
    QString problem;
    const std::optional<UpdaterArguments> parsed = parseUpdaterArguments(arguments, &problem);
    if (!parsed) {
        std::fprintf(stderr, "vepe-updater: %s\n%s", problem.toLocal8Bit().constData(), kUsage);
        return 2;
    }

    QApplication app(argc, argv);
    // The console's name: the console's data folder, which holds the
    // hand-over file, is found under it.
    QApplication::setApplicationName(QStringLiteral("VE-PE-ZEXEL"));
    applyDarkTheme(app);

    const QString programFolder = QCoreApplication::applicationDirPath();
    const std::optional<QString> root = installRootFor(programFolder, &problem);
    std::unique_ptr<UpdaterRun> run;
    if (root) {
        UpdaterConfig config;
        config.documentUrl = parsed->documentUrl;
        config.product = parsed->product;
        config.installedVersion = parseVersionDotted(QStringLiteral(VEPE_VERSION)).value_or(0);
        config.requestedVersion = parsed->requestedVersion;
        config.publicKeyPem = builtInPublicKey();
        config.installRoot = *root;
        config.kind = installKindFor(*root);
        // The lock the console holds while it runs (its instance lock).
        QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
        if (runtime.isEmpty())
            runtime = QDir::tempPath();
        config.consoleLockFile = QDir(runtime).filePath(QStringLiteral("ZarvoVE-1.lock"));
        const QString console = readHandOverFile(dataFolderFor(programFolder));
        if (!console.isEmpty())
            config.consoleProgram = console;
        run = std::make_unique<UpdaterRun>(config);
        QObject::connect(run.get(), &UpdaterRun::finished, [](bool ok, const QString &text) {
            std::fprintf(ok ? stdout : stderr, "vepe-updater: %s\n", text.toLocal8Bit().constData());
        });
    } else {
        std::fprintf(stderr, "vepe-updater: %s\n", problem.toLocal8Bit().constData());
    }

    UpdaterWindow window(run.get(), problem);
    window.show();
    if (run)
        run->start();
    const int shown = window.exec();
    return shown == QDialog::Accepted ? 0 : 1;
}
