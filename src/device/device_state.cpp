#include "device/device_state.h"

#include "device/controller_lock.h"
#include "device/hid/demo/demo_backend.h"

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

DemoBackend &DeviceContext::demo()
{
    if (!m_demo)
        m_demo = std::make_unique<DemoBackend>();
    return *m_demo;
}

HidBackend *DeviceContext::searched()
{
    if (m_demo && m_demo->chosen())
        return m_demo.get();
    return hid.get();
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
