/*
 * Carries the console from its arguments to the event loop's exit status. Options are read first,
 * then the application, theme and HID library are set up, and the windows are created behind the
 * splash. The inner block bounds the console's life, so it is destroyed before the HID library is
 * released.
 */
#include "console/startup/run_console.h"

#include "console/console.h"
#include "console/console_state.h"
#include "console/main_window/main_window.h"
#include "console/startup/instance_lock.h"
#include "console/startup/splash_screen.h"
#include "console/startup/startup.h"
#include "device/device_state.h"
#include "device/hid/platform_backend.h"
#include "device/transport.h"
#include "widgets/dark_theme.h"

#include <QApplication>

namespace vepe {

int runConsole(int argc, char *argv[], const std::function<void(Console &)> &beforeShow)
{
    // Copied before QApplication exists, since its constructor removes the arguments it recognises
    // from argv.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    consoleState().EngineeringStartFlag = engineeringFlagFromArguments(arguments);
    const ConsoleOptions options = consoleOptions(arguments);

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("VE-PE-ZEXEL"));
    applyDarkTheme(app);

    deviceContext().hidFactory = hidBackendFactory(options.virtualLink);
    BindHidLibrary();

    const InstanceLock instanceLock(QStringLiteral("ZarvoVE-1"));

    int status = 0;
    {
        auto splash = std::make_unique<TSplashScrin>();
        splash->SetProgressMax(Console::kStartupProgressMax);
        splash->show();
        splash->repaint();
        Console console(splash.get());
        // The console was given only a raw pointer, so it must not use the splash after this.
        splash.reset();

        if (options.demo)
            console.main().startOnDemo();
        if (beforeShow)
            beforeShow(console);
        console.main().show();
        status = QApplication::exec();
    }
    ReleaseHidLibrary();
    return status;
}

} // namespace vepe
