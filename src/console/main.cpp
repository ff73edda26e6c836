// The console's entry: command line, HID layer, splash and windows, the
// event loop, and the release of the HID layer at the end.

#include "console_state.h"
#include "console_windows.h"
#include "dark_theme.h"
#include "device_state.h"
#include "firmware_update_window.h"
#include "input_dialog.h"
#include "hid/platform_backend.h"
#include "instance_lock.h"
#include "main_window.h"
#include "protect_window.h"
#include "screenshots.h"
#include "splash_screen.h"
#include "startup.h"
#include "transport.h"

#include <QAction>
#include <QApplication>

using namespace vepe;

int main(int argc, char *argv[])
{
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
        splash->SetProgressMax(kStartupProgressMax);
        splash->show();
        splash->repaint();
        createWindows(*splash, startupSteps());
        splash.reset();

        TMain *mainWindow = consoleWindows().Main;
        if (options.demo) {
            mainWindow->Demo->setChecked(true);
            deviceContext().AppDevice.Simulated = true;
        }
        if (!options.screenshotFolder.isEmpty())
            scheduleScreenshots(options.screenshotFolder);
        mainWindow->show();
        status = QApplication::exec();
    }

    ConsoleWindows &windows = consoleWindows();
    delete windows.FInputWin;
    delete windows.FormProtect;
    delete windows.FormFrUpdate;
    delete windows.Main;
    ReleaseHidLibrary();
    return status;
}
