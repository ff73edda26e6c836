#include "device_state.h"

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

DeviceContext &deviceContext()
{
    return *contextSlot();
}

void resetDeviceContext()
{
    contextSlot() = std::make_unique<DeviceContext>();
}

} // namespace vepe
