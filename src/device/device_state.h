#pragma once

// The record of the attached controller and the one device handle.
// They live in one context object that the whole process reaches through
// deviceContext(); tests make a fresh one with resetDeviceContext().

#include "device/hid/hid_backend.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace vepe {

inline constexpr std::uint16_t kControllerVendorId = 1003;   // 0x03EB
inline constexpr std::uint16_t kControllerProductId = 25349; // 0x6305
inline constexpr std::uint16_t kAppIdentityWord = 23065;     // 0x5A19
inline constexpr std::uint16_t kBootIdentityWord = 23072;    // 0x5A20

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
    bool Simulated = false;

    // A controller or the demo controller is there to answer requests.
    bool reachable() const { return Present || Simulated; }
};

TDeviceState initialAppDevice();
TDeviceState initialBootDevice();

using HidBackendFactory = std::function<std::unique_ptr<HidBackend>()>;

class HidIoThread;
class SimulatedDevice;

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
    // The connected bootloader is older than the built-in one: the next
    // update rewrites it first.
    bool BootUpdateNeeded = false;

    // The bound HID access layer (see BindHidLibrary): null when unbound.
    std::unique_ptr<HidBackend> hid;
    // The thread every transfer on the bound layer runs on; it ends before
    // the layer goes.
    std::unique_ptr<HidIoThread> io;
    // Makes the platform backend; replaced by tests and by the virtual link.
    HidBackendFactory hidFactory;

    // The demo-mode controller, made on first use.
    SimulatedDevice &simulated();

private:
    std::unique_ptr<SimulatedDevice> m_simulated;
};

namespace detail {
// The current context; null until the first use.
extern DeviceContext *currentContext;
DeviceContext &createContext();
} // namespace detail

// Inline: the transport asks for it on every transfer.
inline DeviceContext &deviceContext()
{
    DeviceContext *context = detail::currentContext;
    return context ? *context : detail::createContext();
}
// Replaces the context by a fresh one with the initial values.
void resetDeviceContext();

} // namespace vepe
