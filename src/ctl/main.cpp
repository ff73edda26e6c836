// vepe-ctl: the controller from the command line. Lists the controllers
// attached, shows one's identity, follows its poll, and saves, compares and
// writes its settings document, on the same controller session as the
// console. See docs/command-line.md and vepe-ctl(1).

#include "auxiliary/language_module.h"
#include "ctl/ctl_commands.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTranslator>

using namespace vepe;
using namespace vepe::ctl;

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("vepe-ctl"));
    QCoreApplication::setApplicationVersion(QStringLiteral(VEPE_VERSION));

    // The interface language of the console installed beside it.
    QTranslator translator;
    const QString console = QFileInfo(QCoreApplication::applicationFilePath()).dir().filePath(QStringLiteral("vepe-console"));
    if (loadInterfaceLanguage(translator, console))
        QCoreApplication::installTranslator(&translator);

    const CtlCommandLine::Parse parse = CtlCommandLine::parse(QCoreApplication::arguments());
    if (!parse.options) {
        CtlOutput output(Verbosity::Normal, false);
        if (parse.error) {
            output.error(parse.text);
            return exitCode(ExitStatus::Usage);
        }
        output.data(parse.text.trimmed());
        return exitCode(ExitStatus::Done);
    }
    CtlOutput output(parse.options->verbosity, parse.options->json);
    return exitCode(runCommand(*parse.options, output));
}
