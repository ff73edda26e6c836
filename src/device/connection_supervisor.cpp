#include "device/connection_supervisor.h"

#include "device/commands.h"
#include "device/controller_lock.h"
#include "device/hid/demo/demo_backend.h"

#include <tuple>

namespace vepe {

namespace {

const QString kEnglishSetting = QStringLiteral("ENG");

} // namespace

void ConnectionSupervisor::checkConnection()
{
    DeviceContext &ctx = deviceContext();
    ctx.lockRefusal.clear();
    ctx.DeviceHandle = OpenDevice(ctx.AppDevice);
    if (ctx.DeviceHandle) {
        connectApplication();
    } else {
        m_connectedPath.clear();
        connectBootloader();
    }

    if (!ctx.AppDevice.Present && !ctx.BootDevice.Present) {
        ctx.deviceLock.reset(); // another program may have the controller now
        m_view.setDemoMenuEnabled(true);
        m_view.showDisconnected();
        ctx.DeviceConnected = false;
    } else {
        ctx.DeviceConnected = true;
    }
}

void ConnectionSupervisor::connectApplication()
{
    DeviceContext &ctx = deviceContext();
    ctx.BootDevice.Present = false; // the controller runs its application now
    TDeviceState &app = ctx.AppDevice;
    // Demo mode stays open to be left; a real controller closes it.
    m_view.setDemoMenuEnabled(isDemoInterface(app.Path));
    // The same interface found again: nothing new to read or show. Another
    // one (demo mode left for a controller, the bootloader replaced by the
    // application) is a new connection.
    if (ctx.DeviceConnected && app.Path == m_connectedPath)
        return;
    m_connectedPath = app.Path;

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
        checkConnection();
}

void ConnectionSupervisor::setDemo(bool on)
{
    // The demo controller's own arrival or removal follows from the event
    // loop and then finds the connection already decided.
    deviceContext().demo().choose(on);
    checkConnection();
}

} // namespace vepe
