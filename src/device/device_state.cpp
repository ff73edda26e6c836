#include "device/device_state.h"

#include "device/hid/demo/simulated_device.h"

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

thread_local std::unique_ptr<DeviceContext> t_ownContext;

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

thread_local DeviceContext *detail::currentContext = nullptr;

DeviceContext &detail::createContext()
{
    resetDeviceContext();
    return *t_ownContext;
}

void resetDeviceContext()
{
    // The new context is current before the old one is destroyed.
    auto fresh = std::make_unique<DeviceContext>();
    detail::currentContext = fresh.get();
    t_ownContext = std::move(fresh);
}

void bindDeviceContext(DeviceContext *context)
{
    detail::currentContext = context;
}

} // namespace vepe
