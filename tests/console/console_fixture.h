#pragma once

// The console on an emulated bus with a controller emulator, built as
// start-up builds it, for GUI tests that find controls by name.

#include "base/data_folder.h"
#include "console/console.h"
#include "console/main_window/console_state.h"
#include "console/input/input_dialog.h"
#include "console/main_window/main_window.h"
#include "console/protection_alarm.h"
#include "device/hid/demo/demo_backend.h"
#include "emulated_hid_bus.h"
#include "emulator/controller_emulator.h"
#include "service/service_tools/service_tools_window.h"
#include "session_fixture.h"
#include "update/firmware_update_window.h"

#include <QListWidget>
#include <QLocale>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>
#include <functional>
#include <memory>

namespace vepe::test {

struct ConsoleFixture
{
    std::shared_ptr<EmulatedHidBus> busOwner;
    // Every use waits for the session first (see SettledBus).
    SettledBus bus{[this] { return sessionIfAny(); }};
    std::shared_ptr<emu::ControllerEmulator> controller;
    QString path;
    std::unique_ptr<QTemporaryDir> dataFolder;
    std::unique_ptr<Console> console;
    FirmwareUpdateWindow *frUpdate = nullptr;
    ProtectionAlarm *protect = nullptr;
    ValueInputDialog *input = nullptr;
    MainWindow *main = nullptr;

    // A fresh console state, the console on its own session and bus, and a
    // controller on the bus (unless attach is false; prepare runs on its
    // state first), the windows created but not shown. The session's
    // periodic exchanges are held: a test asks for a poll cycle when it
    // wants one, so that what it counts on the wire is its own.
    bool setUp(bool attach = true, const std::function<void(emu::ControllerState &)> &prepare = {})
    {
        QLocale::setDefault(QLocale(QLocale::Russian));
        tearDown();
        resetConsoleState();
        dataFolder = std::make_unique<QTemporaryDir>();
        setConsoleDataFolderForTests(dataFolder->path());
        EmulatedBusFactory factory;
        busOwner = factory.bus;
        bus = busOwner.get();
        console = std::make_unique<Console>(factory);
        if (!console->controller().backendBound())
            return false;
        session().holdPeriodic(true);
        session().tuneDemo([](DemoBackend &demo) { demo.restartDelay = std::chrono::milliseconds(0); });
        controller = std::make_shared<emu::ControllerEmulator>();
        controller->restartDelayMs = 20;
        if (prepare)
            prepare(controller->state);
        // On the bus from the start: the main window's first show finds it.
        if (attach)
            path = busOwner->attachController(controller, {}, false);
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
        if (!setUp(true, setup))
            return false;
        main->show();
        if (!QTest::qWaitForWindowExposed(main) || !waitShown() || !session().device().connected())
            return false;
        main->pollOnce();
        if (!settle())
            return false;
        bus->clearLog();
        return true;
    }

    // setUp with the engineering start flag (the settings pages open),
    // setup run on the controller first, the main window and the service
    // tools shown and the bus log cleared. Gives the service tools, or null.
    ServiceToolsWindow *openServiceTools(const std::function<void(emu::ControllerState &)> &setup = {})
    {
        if (!setUp(true, setup))
            return nullptr;
        consoleState().EngineeringStartFlag = true;
        main->show();
        if (!QTest::qWaitForWindowExposed(main) || !waitShown() || !session().device().connected())
            return nullptr;
        ServiceToolsWindow *tools = &console->serviceTools();
        tools->showOver(main);
        if (!QTest::qWaitForWindowExposed(tools) || !settle())
            return nullptr;
        bus->clearLog();
        return tools;
    }

    // The bus and its log stay until the next setUp: a test reads what the
    // console sent on its way out.
    void tearDown()
    {
        main = nullptr;
        input = nullptr;
        protect = nullptr;
        frUpdate = nullptr;
        console.reset();
        setConsoleDataFolderForTests(QString());
        dataFolder.reset();
    }

    Controller &session() const { return console->controller(); }
    // The first connection check has been shown (connected, bootloader or
    // nothing), with everything the session did for it.
    bool waitShown()
    {
        return QTest::qWaitFor([this] { return session().device().shownCount > 0; }, 20000) && settle();
    }
    bool settle() { return vepe::test::settle(session()); }

    // The emulator's state and faults once the session is done (see settledPart).
    LockedState state() { return settledPart(sessionIfAny(), busOwner.get(), *controller, controller->state); }
    LockedFaults faults() { return settledPart(sessionIfAny(), busOwner.get(), *controller, controller->faults); }
    Controller *sessionIfAny() const { return console ? &console->controller() : nullptr; }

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
