#pragma once

// The console's windows on an emulated bus with a controller emulator, as
// start-up creates them, for GUI tests that find controls by name.

#include "console_state.h"
#include "console_windows.h"
#include "controller_emulator.h"
#include "emulated_hid_bus.h"
#include "data_folder.h"
#include "firmware_update_window.h"
#include "input_dialog.h"
#include "main_window.h"
#include "protect_window.h"
#include "simulated_device.h"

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
    std::unique_ptr<TFormFrUpdate> frUpdate;
    std::unique_ptr<TFormProtect> protect;
    std::unique_ptr<TFInputWin> input;
    std::unique_ptr<TMain> main;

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
        frUpdate = std::make_unique<TFormFrUpdate>();
        consoleWindows().FormFrUpdate = frUpdate.get();
        protect = std::make_unique<TFormProtect>();
        consoleWindows().FormProtect = protect.get();
        input = std::make_unique<TFInputWin>();
        consoleWindows().FInputWin = input.get();
        main = std::make_unique<TMain>();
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
        if (!QTest::qWaitForWindowExposed(main.get()))
            return false;
        main->DateUpdateTimer();
        bus->clearLog();
        return true;
    }

    void tearDown()
    {
        StopSimulation();
        main.reset();
        input.reset();
        protect.reset();
        frUpdate.reset();
        consoleWindows() = ConsoleWindows();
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
