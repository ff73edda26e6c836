/*
 * Finds out which controller is there and brings the console in step with it. Plug events and the
 * demo switch both lead to Check_Connect_Device, which tries the application firmware first, takes
 * the simulated device in its place, and tries the bootloader last. The shared DeviceContext holds
 * the open handle, the device states and DeviceConnected.
 */
#include "connection_supervisor.h"

#include "command_catalogue.h"
#include "command_request.h"
#include "commands.h"
#include "numeric.h"
#include "simulated_device.h"

namespace vepe {

namespace {

const QString kEnglishSetting = QStringLiteral("ENG");

// Reads a 32-bit answer into target; a failed read leaves target as it was.
void readDword(const CommandDef &command, std::uint32_t &target)
{
    // The array has no set content until the query succeeds, so it is decoded only then.
    std::uint8_t answer[4];
    if (queryCommand(command, requestFor(command), answer))
        target = readLE32(answer);
}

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
        m_view.setDemoMenuEnabled(false);
        ctx.AppDevice.Simulated = false;
        StopSimulation();
    }
    if (ctx.DeviceConnected && !ctx.AppDevice.Simulated)
        return; // already connected: nothing new to read or show
    if (ctx.AppDevice.Simulated)
        StartSimulation();

    TDeviceState &app = ctx.AppDevice;
    readDword(cmd::FirmwareVersion, app.FirmwareVersion);
    readDword(cmd::SerialNumber, app.SerialNumber);
    std::uint8_t unused[2];
    queryCommand(cmd::ReadConnectionWord, requestFor(cmd::ReadConnectionWord), unused);
    queryCommand(cmd::ReadPumpType, requestFor(cmd::ReadPumpType), &app.PumpType);

    m_view.showConnected();
    m_view.startReadParam();
    std::uint8_t sound = 0;
    queryCommand(cmd::ReadSound, requestFor(cmd::ReadSound), &sound);
    synchroniseLanguage();
}

void ConnectionSupervisor::synchroniseLanguage()
{
    // The wanted value is 1 for ENG and 0 for anything else, also when no languageSetting was
    // given.
    const std::uint8_t wanted = languageSetting && languageSetting() == kEnglishSetting ? 1 : 0;
    std::uint8_t current = 0;
    // A failed read counts as 0: a wanted 1 is then still written, a wanted 0 is not.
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
    // Both versions go into AppDevice, although the open handle is the bootloader's.
    readDword(cmd::FirmwareVersion, ctx.AppDevice.FirmwareVersion);
    readDword(cmd::BootVersion, ctx.AppDevice.BootVersion);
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
    // The flag is set before the check, which reads it; a real controller that opens clears it
    // again.
    deviceContext().AppDevice.Simulated = on;
    Check_Connect_Device();
}

} // namespace vepe
