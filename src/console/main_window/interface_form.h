#pragma once

// The main window's display routines: the three connection states, the
// live values of the poll, the pump type and model, the caption and the
// version report of the firmware update window.

#include "console/main_window/menu_entry.h"
#include "device/device_snapshot.h"
#include "device/poll_cycle.h"

#include <QCoreApplication>
#include <QString>

#include <array>
#include <cstdint>

class QAction;

namespace vepe {

class MainWindow;

class InterfaceForm : public PollDisplay
{
    Q_DECLARE_TR_FUNCTIONS(InterfaceForm)

public:
    explicit InterfaceForm(MainWindow &main) : m(main) {}

    // Follows the controller session: the connection state when the
    // session shows one anew, otherwise only the link and the demo item.
    void showDevice(const DeviceSnapshot &device);

    // Connection states.
    void ShowConnected(const DeviceSnapshot &device);
    void ShowDisconnected();
    void ShowBootloader(const DeviceSnapshot &device);

    // Live values.
    void ShowPodMeasured(std::uint16_t value) override;
    void ShowPodUstavka(std::uint16_t value) override;
    void ShowOperUstavka(std::uint16_t value) override;
    void ShowPodCurrent(std::uint16_t value) override;
    void ShowOperCurrent(std::uint16_t value) override;
    void ShowTemperature(std::uint16_t value) override;
    void ShowSensorType(std::uint8_t value) override;
    void ShowControlMode(std::uint8_t value) override;
    void ShowSoundState(std::uint8_t value) override;

    // Pump type and model.
    void ShowPumpVE();
    void ShowPumpPE();
    void ShowPumpZEXEL();
    void ShowModelVE(bool on);
    void ShowModelVEPE(bool on);
    void ShowModelPE(bool on);
    void ShowModelZEXEL(bool on);

    // Without a controller: whether the HID layer waits for its link (the
    // emulator's socket) to come up.
    void ShowLinkWaiting(const DeviceSnapshot &device);
    // The controller has kept a transfer waiting for a while, or answers again.
    void ShowAnswering(bool answering);

    void UnlockDeviceSettings();
    void LockDeviceSettings();

    // The version report of the firmware update window.
    void ClearUpdateReport();
    void ReportUpdateVersion(std::uint32_t version);
    void ReportFirmwareVersion(std::uint32_t version);
    void ReportBootUpdateVersion(std::uint32_t version);
    void ReportBootVersion(std::uint32_t version);

    void EngineeringModeOn();

    // Shows a menu entry as the connection shown and the engineering mode
    // allow.
    void showMenuEntry(QAction *action, const MenuEntry &entry);

    // The last answer of 2/29, kept as the controller sent it.
    std::array<std::uint8_t, 6> connectedInfo{};

    // The connected bootloader is older than the built-in one: the next
    // update rewrites it first. Cleared by the firmware update once done.
    bool bootUpdateNeeded = false;

private:
    void setDemoMenuEnabled(bool enabled);
    void showDisconnectedStatus(const DeviceSnapshot &device);
    void showPumpType(std::uint8_t pumpType);
    void showModel(std::uint8_t model, bool on);
    void setCaption(const QString &caption);
    void setAllDisplays(const QString &text);
    void setDeviceControlsEnabled(bool enabled);
    void showMenuEntries();
    void report(const QString &label, std::uint32_t version);

    MainWindow &m;
    // The pump type of the connection shown (the displays' units follow it).
    std::uint8_t m_pumpType = 0;
    ConnectionState m_shown = ConnectionState::Disconnected;
    std::uint64_t m_shownCount = 0;
    bool m_deviceControlsEnabled = false;
};

} // namespace vepe
