#pragma once

// The record of the attached controller and the one device handle, as the
// controller session keeps them. A context belongs to one session and is
// bound to the thread that runs it: the command unit reaches it through
// deviceContext() on that thread only. Windows never see it; they follow
// the session's snapshots (device/controller.h).

#include "device/private_header.h"

#include "device/controller_ids.h"
#include "device/hid/hid_backend.h"
#include "device/transfer_watch.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace vepe {

struct TDeviceState
{
    bool Present = false;
    bool BootMode = false;
    std::uint16_t VendorId = 0;
    std::uint16_t ProductId = 0;
    std::uint16_t IdentityWord = 0;
    std::uint32_t FirmwareVersion = 0;
    std::uint32_t SerialNumber = 0;
    std::uint8_t PumpType = 0;
    std::uint32_t ImageFirmwareVersion = 0;
    std::uint32_t ImageBootVersion = 0;
    std::uint32_t BootVersion = 0;
    // Where the open device sits on the bus (set with Present).
    QString Path;
};

TDeviceState initialAppDevice();
TDeviceState initialBootDevice();

class ControllerLock;
class DemoBackend;

struct DeviceContext
{
    DeviceContext();
    ~DeviceContext();
    DeviceContext(const DeviceContext &) = delete;
    DeviceContext &operator=(const DeviceContext &) = delete;

    TDeviceState AppDevice = initialAppDevice();
    TDeviceState BootDevice = initialBootDevice();
    // Null is the invalid handle.
    HidHandlePtr DeviceHandle;
    bool DeviceConnected = false;

    // The bound HID access layer (see BindHidLibrary): null when unbound.
    std::unique_ptr<HidBackend> hid;
    // Makes the platform backend; replaced by tests and by the virtual link.
    HidBackendFactory hidFactory;
    // How long the transfer in flight has been waiting; read by the
    // session's owner on another thread.
    TransferWatch watch;
    // The lock of the interface DeviceHandle is open on, so that no other
    // program talks to the same controller; null when it needs none.
    std::unique_ptr<ControllerLock> deviceLock;
    // Who holds the controller interface the last search had to pass over;
    // empty when none was.
    QString lockRefusal;

    // The demo controller's access layer, made on first use.
    DemoBackend &demo();
    // Where the discovery looks: the demo controller while demo mode is
    // chosen, the bound access layer otherwise (null when unbound).
    HidBackend *searched();

private:
    std::unique_ptr<DemoBackend> m_demo;
};

namespace detail {
// The context bound to the calling thread; null until one is bound.
extern thread_local DeviceContext *currentContext;
DeviceContext &createContext();
} // namespace detail

// The context of the session running on the calling thread. A thread with
// none bound gets a fresh one of its own (the unit tests of the command
// unit work that way).
inline DeviceContext &deviceContext()
{
    DeviceContext *context = detail::currentContext;
    return context ? *context : detail::createContext();
}
// Replaces the calling thread's own context by a fresh one.
void resetDeviceContext();
// Binds context (owned by the caller) to the calling thread; null unbinds.
void bindDeviceContext(DeviceContext *context);

} // namespace vepe
