#include "console/run_console.h"

#include "auxiliary/language_module.h"
#include "console/console.h"
#include "console/main_window/console_state.h"
#include "console/main_window/main_window.h"
#include "console/instance_lock.h"
#include "console/splash_screen.h"
#include "console/command_line.h"
#include "device/platform_backend.h"
#include "widgets/dark_theme.h"

#include <QApplication>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QTranslator>

#include <cstdio>

namespace vepe {

namespace {

void print(std::FILE *stream, const QString &text)
{
    std::fputs(text.toLocal8Bit().constData(), stream);
    std::fflush(stream);
}

} // namespace

int runConsole(int argc, char *argv[], const std::function<void(Console &)> &beforeShow)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);

    // Everything that needs no window is answered before Qt looks for a
    // screen, so that it works on a machine without one.
    const QString program = QFileInfo(arguments.value(0, QStringLiteral("vepe-console"))).fileName();
    QString problem;
    switch (CommandLine::check(arguments, &problem)) {
    case CommandLine::Action::ShowHelp:
        print(stdout, CommandLine::usage(program));
        return 0;
    case CommandLine::Action::ShowVersion:
        print(stdout, CommandLine::version());
        return 0;
    case CommandLine::Action::Refuse:
        print(stderr, problem + QStringLiteral("\n\n") + CommandLine::usage(program));
        return 2;
    case CommandLine::Action::Run:
        break;
    }
    if (!CommandLine::hasDisplay(arguments, QProcessEnvironment::systemEnvironment())) {
        print(stderr, CommandLine::noDisplay());
        return 1;
    }

    consoleState().EngineeringStartFlag = engineeringFlagFromArguments(arguments);
    const ConsoleOptions options = consoleOptions(arguments);

    QApplication app(argc, argv);
    QApplication::setApplicationName(QLatin1String(kApplicationTitle));
    // Ties the window to its menu entry and icon on Wayland as well.
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.vepe.Console"));
    // The English module when the setting asks for it; otherwise Qt's own
    // dialogs and buttons speak Russian like the console.
    QTranslator consoleTexts;
    QTranslator qtTexts;
    if (loadInterfaceLanguage(consoleTexts, QCoreApplication::applicationFilePath()))
        QCoreApplication::installTranslator(&consoleTexts);
    else if (loadQtTranslation(qtTexts))
        QCoreApplication::installTranslator(&qtTexts);
    else
        qWarning("Qt's Russian texts (qtbase_ru.qm) are not installed: standard dialogs show English");
    applyDarkTheme(app);

    // A restarted console opens the controller only after the one that
    // restarted it has let it go.
    constexpr std::chrono::seconds kLongestHandOver{15};
    const InstanceLock instanceLock(QStringLiteral("ZarvoVE-1"),
                                    options.restarted ? kLongestHandOver : std::chrono::seconds(0));

    int status = 0;
    {
        auto splash = std::make_unique<SplashScreen>();
        splash->SetProgressMax(Console::kStartupProgressMax);
        splash->show();
        splash->repaint();
        Console console(hidBackendFactory(options.virtualLink), splash.get());
        splash.reset();

        if (options.demo)
            console.main().startOnDemo();
        if (beforeShow)
            beforeShow(console);
        console.main().show();
        status = QApplication::exec();
    }
    return status;
}

} // namespace vepe
