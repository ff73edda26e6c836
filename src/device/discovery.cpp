#include "device/discovery.h"

#include "base/numeric.h"
#include "device/command_request.h"
#include "device/controller_lock.h"
#include "device/hid/demo/demo_backend.h"
#include "device/transport.h"

namespace vepe {

namespace {

constexpr int kControllerFeatureReportLength = 65;

bool answersIdentity(const HidHandlePtr &handle, std::uint16_t identityWord)
{
    std::uint8_t answer[2] = {};
    if (!SendLongRequest(handle, requestFor(cmd::Identity)) || !ReadAnswer(handle, answer, sizeof answer))
        return false;
    return readLE16(answer) == identityWord;
}

// The interface's lock, taken before it is opened; false when another
// program holds it. The lock already held for the same interface is kept.
bool lockInterface(DeviceContext &ctx, const HidBackend &hid, const QString &path,
                   std::unique_ptr<ControllerLock> &lock)
{
    const QString node = hid.lockNode(path);
    if (node.isEmpty())
        return true;
    const QString key = ControllerLock::keyForNode(node);
    if (ctx.deviceLock && ctx.deviceLock->key() == key)
        return true;
    lock = std::make_unique<ControllerLock>(key);
    if (lock->tryLock())
        return true;
    ctx.lockRefusal = lock->refusal();
    lock.reset();
    return false;
}

} // namespace

bool isControllerInterface(const HidInterfaceInfo &info)
{
    return info.vendorId == kControllerVendorId && info.productId == kControllerProductId
           && info.featureReportLength == kControllerFeatureReportLength;
}

HidHandlePtr OpenDevice(TDeviceState &state)
{
    state.Present = false;
    DeviceContext &ctx = deviceContext();
    HidBackend *hid = ctx.searched();
    if (!hid)
        return nullptr;

    for (const HidInterfaceInfo &info : hid->enumerate()) {
        // The ids and the report length are known from the enumeration, so
        // interfaces of other devices are never opened.
        if (info.vendorId != state.VendorId || info.productId != state.ProductId
            || info.featureReportLength != kControllerFeatureReportLength)
            continue;
        // Another program's controller is not asked at all.
        std::unique_ptr<ControllerLock> lock;
        if (!lockInterface(ctx, *hid, info.path, lock))
            continue;
        HidHandlePtr handle = hid->open(info.path);
        if (!handle)
            continue;
        if (answersIdentity(handle, state.IdentityWord)) {
            state.Present = true;
            state.Path = info.path;
            if (lock)
                ctx.deviceLock = std::move(lock);
            return handle;
        }
        // Not accepted: the handle closes as it goes out of scope.
    }
    return nullptr;
}

UsbDetector::UsbDetector(QObject *parent) : QObject(parent)
{
    DeviceContext &ctx = deviceContext();
    follow(&ctx.demo());
    if (ctx.hid)
        follow(ctx.hid.get()); // without a HID layer only the demo controller comes and goes
}

void UsbDetector::follow(HidBackend *backend)
{
    connect(backend, &HidBackend::interfaceArrived, this, [this] { notify(doInsert); });
    connect(backend, &HidBackend::interfaceRemoved, this, [this] { notify(doRemove); });
}

void UsbDetector::notify(TDeviceOperation operation)
{
    if (OnChange)
        OnChange(this, operation);
}

} // namespace vepe
