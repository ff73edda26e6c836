#pragma once

// What windows know of the attached controller: an immutable copy that the
// controller session publishes after every change of the connection.

#include "device/connection_state.h"
#include "device/device_records.h"

#include <QString>

#include <array>
#include <cstdint>

namespace vepe {

struct DeviceSnapshot
{
    ConnectionState connection = ConnectionState::Disconnected;
    // Counts the times the session showed a connection state (again): a
    // snapshot with the same count only updates the link and the demo item.
    std::uint64_t shownCount = 0;
    // The built-in demo controller answers (only a few texts differ).
    bool demo = false;
    std::uint32_t firmwareVersion = 0;
    std::uint32_t bootVersion = 0;
    std::uint32_t serialNumber = 0;
    std::uint8_t pumpType = 0;
    TDeviceModel model{};
    // As the controller sent it with 2/29.
    std::array<std::uint8_t, 6> connectedInfo{};
    // The demo item of the menu may be chosen (no controller is attached).
    bool demoMenuEnabled = true;
    // Where the HID layer waits for its devices (the virtual link's socket
    // while no emulator answers there); empty when it does not wait.
    QString waitingFor;
    // Another program has the controller that is attached: who it is.
    QString heldBy;

    // The application (or the demo controller) answers requests.
    bool connected() const { return connection == ConnectionState::Connected; }
    // A real controller's application firmware answers.
    bool controllerApplication() const { return connected() && !demo; }
    bool bootloader() const { return connection == ConnectionState::Bootloader; }
};

} // namespace vepe
