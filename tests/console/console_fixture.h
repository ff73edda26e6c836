#pragma once

// The console on an emulated bus with a controller emulator, built as
// start-up builds it, for GUI tests that find controls by name.

#include "base/data_folder.h"
#include "console/console.h"
#include "console/console_state.h"
#include "console/input/input_dialog.h"
#include "console/main_window/main_window.h"
#include "console/protect_window.h"
#include "device/simulated_device.h"
#include "emulated_hid_bus.h"
#include "emulator/controller_emulator.h"
#include "service/service_tools/service_tools_window.h"
#include "update/firmware_update_window.h"

#include <QListWidget>
#include <QLocale>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

namespace vepe::test {

struct ConsoleFixture
{
    EmulatedHidBus *bus = nullptr;
    std::shared_ptr<emu::ControllerEmulator> controller;
    QString path;
    std::unique_ptr<QTemporaryDir> dataFolder;
    std::unique_ptr<Console> console;
    TFormFrUpdate *frUpdate = nullptr;
    TFormProtect *protect = nullptr;
    TFInputWin *input = nullptr;
    TMain *main = nullptr;

    // A fresh device context and console state, a controller on the bus
    // (unless attach is false) and the windows created but not shown.
    bool setUp(bool attach = true)
    {
        QLocale::setDefault(QLocale(QLocale::Russian));
        tearDown();
        resetConsoleState();
        bus = installEmulatedBus();
        if (!bus)
            return false;
        controller = std::make_shared<emu::ControllerEmulator>();
        controller->restartDelayMs = 20;
        if (attach)
            path = bus->attachController(controller);
        deviceContext().simulated().restartDelay = std::chrono::milliseconds(0);
        dataFolder = std::make_unique<QTemporaryDir>();
        setConsoleDataFolderForTests(dataFolder->path());
        console = std::make_unique<Console>();
        frUpdate = &console->firmwareUpdate();
        protect = &console->protectionAlarm();
        input = &console->valueInput();
        main = &console->main();
        return true;
    }

    // setUp, then the main window shown and connected, one poll done and
    // the bus log cleared; setup prepares the controller before it connects.
    bool connectAndPoll(const std::function<void(emu::ControllerState &)> &setup = {})
    {
        if (!setUp())
            return false;
        if (setup)
            setup(state());
        main->show();
        if (!QTest::qWaitForWindowExposed(main))
            return false;
        main->DateUpdateTimer();
        bus->clearLog();
        return true;
    }

    // setUp with the engineering start flag (the settings pages open),
    // setup run on the controller first, the main window and the service
    // tools shown and the bus log cleared. Gives the service tools, or null.
    TFormServisTools *openServiceTools(const std::function<void(emu::ControllerState &)> &setup = {})
    {
        if (!setUp())
            return nullptr;
        consoleState().EngineeringStartFlag = true;
        if (setup)
            setup(state());
        main->show();
        if (!QTest::qWaitForWindowExposed(main))
            return nullptr;
        TFormServisTools *tools = &console->serviceTools();
        tools->showOver(main);
        if (!QTest::qWaitForWindowExposed(tools))
            return nullptr;
        bus->clearLog();
        return tools;
    }

    void tearDown()
    {
        StopSimulation();
        main = nullptr;
        input = nullptr;
        protect = nullptr;
        frUpdate = nullptr;
        console.reset();
        setConsoleDataFolderForTests(QString());
        dataFolder.reset();
    }

    emu::ControllerState &state() { return controller->state; }

    template <typename T>
    T *find(const char *name) const
    {
        return main->findChild<T *>(QString::fromLatin1(name));
    }

    QStringList report() const
    {
        QStringList lines;
        for (int i = 0; i < frUpdate->ListBoxReport->count(); ++i)
            lines << frUpdate->ListBoxReport->item(i)->text();
        return lines;
    }
};

} // namespace vepe::test
