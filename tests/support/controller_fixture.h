#pragma once

// A fresh device context whose HID library is an emulated bus with one
// controller emulator attached, opened as DeviceHandle and marked present,
// as after a successful connection check.

#include "device/device_state.h"
#include "emulated_hid_bus.h"
#include "emulator/controller_emulator.h"

#include <QString>

#include <memory>

namespace vepe::test {

struct ControllerFixture
{
    EmulatedHidBus *bus = nullptr;
    std::shared_ptr<emu::ControllerEmulator> controller;
    QString path;

    // Returns false when the bus could not be set up.
    bool setUp(BusDeviceSpec spec = {})
    {
        bus = installEmulatedBus();
        if (!bus)
            return false;
        controller = std::make_shared<emu::ControllerEmulator>();
        path = bus->attachController(controller, spec);
        deviceContext().DeviceHandle = bus->open(path);
        deviceContext().AppDevice.Present = true;
        return deviceContext().DeviceHandle != nullptr;
    }

    emu::ControllerState &state() { return controller->state; }
};

} // namespace vepe::test
