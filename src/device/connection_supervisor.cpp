#include "device/connection_supervisor.h"

#include "device/commands.h"
#include "device/simulated_device.h"

#include <tuple>

namespace vepe {

namespace {

const QString kEnglishSetting = QStringLiteral("ENG");

} // namespace

void ConnectionSupervisor::Check_Connect_Device()
{
    DeviceContext &ctx = deviceContext();
    ctx.DeviceHandle = OpenDevice(ctx.AppDevice);
    if (ctx.DeviceHandle || ctx.AppDevice.Simulated)
        connectApplication(ctx.DeviceHandle != nullptr);
    else
        connectBootloader();

    if (!ctx.AppDevice.Present && !ctx.BootDevice.Present && !ctx.AppDevice.Simulated) {
        m_view.setDemoMenuEnabled(true);
        m_view.showDisconnected();
        StopSimulation();
        ctx.DeviceConnected = false;
    } else {
        ctx.DeviceConnected = true;
    }
}

void ConnectionSupervisor::connectApplication(bool realController)
{
    DeviceContext &ctx = deviceContext();
    if (realController) {
        ctx.BootDevice.Present = false; // the controller runs its application now
        m_view.setDemoMenuEnabled(false);
        ctx.AppDevice.Simulated = false;
        StopSimulation();
    }
    if (ctx.DeviceConnected && !ctx.AppDevice.Simulated)
        return; // already connected: nothing new to read or show
    if (ctx.AppDevice.Simulated)
        StartSimulation();

    TDeviceState &app = ctx.AppDevice;
    // A failed read leaves the value as it was.
    std::ignore = ReadFirmwareVersion(app.FirmwareVersion);
    std::ignore = ReadSerialNumber(app.SerialNumber);
    std::uint16_t unused = 0;
    std::ignore = ReadConnectionWord(unused);
    std::ignore = ReadPumpType(app.PumpType);

    m_view.showConnected();
    m_view.startReadParam();
    std::uint8_t sound = 0;
    std::ignore = ReadSound(sound);
    synchroniseLanguage();
}

void ConnectionSupervisor::synchroniseLanguage()
{
    if (!languageSetting)
        return;
    const std::uint8_t wanted = languageSetting && languageSetting() == kEnglishSetting ? 1 : 0;
    std::uint8_t current = 0;
    if (!ReadDeviceLanguage(current))
        current = 0;
    if (current != wanted)
        WriteDeviceLanguage(wanted);
}

void ConnectionSupervisor::connectBootloader()
{
    DeviceContext &ctx = deviceContext();
    ctx.DeviceHandle = OpenDevice(ctx.BootDevice);
    if (!ctx.DeviceHandle)
        return;
    std::ignore = ReadFirmwareVersion(ctx.AppDevice.FirmwareVersion);
    std::ignore = ReadBootVersion(ctx.AppDevice.BootVersion);
    m_view.showBootloader();
}

void ConnectionSupervisor::OnHIDChangeDevState(TDeviceOperation operation)
{
    const bool connected = deviceContext().DeviceConnected;
    if ((operation == doInsert && !connected) || (operation == doRemove && connected))
        Check_Connect_Device();
}

void ConnectionSupervisor::setDemo(bool on)
{
    deviceContext().AppDevice.Simulated = on;
    Check_Connect_Device();
}

} // namespace vepe
