#include "device_state.h"

#include "simulated_device.h"

namespace vepe {

namespace {

TDeviceState identityRecord(std::uint16_t identityWord)
{
    TDeviceState s;
    s.VendorId = kControllerVendorId;
    s.ProductId = kControllerProductId;
    s.IdentityWord = identityWord;
    return s;
}

std::unique_ptr<DeviceContext> &contextSlot()
{
    static std::unique_ptr<DeviceContext> context = std::make_unique<DeviceContext>();
    return context;
}

} // namespace

TDeviceState initialAppDevice()
{
    return identityRecord(kAppIdentityWord);
}

TDeviceState initialBootDevice()
{
    return identityRecord(kBootIdentityWord);
}

DeviceContext::DeviceContext() = default;

// The simulation threads are stopped and waited for here, before the
// variables they share go away.
DeviceContext::~DeviceContext() = default;

SimulatedDevice &DeviceContext::simulated()
{
    if (!m_simulated)
        m_simulated = std::make_unique<SimulatedDevice>();
    return *m_simulated;
}

DeviceContext &deviceContext()
{
    return *contextSlot();
}

void resetDeviceContext()
{
    contextSlot() = std::make_unique<DeviceContext>();
}

} // namespace vepe
