#pragma once

// Finding the controller among the HID interfaces of the system, and
// noticing interfaces that come and go.

#include "device/device_state.h"

#include <QObject>

#include <functional>

namespace vepe {

// The controller's vendor and product ids and its feature report length
// (65): the interfaces worth asking for an identity.
bool isControllerInterface(const HidInterfaceInfo &info);

// Opens, among the interfaces of the demo controller while demo mode is
// chosen and of the bound HID layer otherwise, the first one whose vendor id, product id, feature report
// length (65) and answer to the identity request match state; sets
// state.Present. Returns the handle, or null when none matched.
HidHandlePtr OpenDevice(TDeviceState &state);

enum TDeviceOperation { doInsert = 0, doRemove = 1 };

// Turns the arrival and removal notifications of the bound HID layer and of
// the demo controller into OnChange calls on the thread that made it. Like
// the notifications it follows, it fires for every HID interface, not only
// for the controller.
class UsbDetector : public QObject
{
    Q_OBJECT
public:
    using TDeviceChangeEvent = std::function<void(QObject *sender, TDeviceOperation operation)>;

    explicit UsbDetector(QObject *parent = nullptr);

    TDeviceChangeEvent OnChange;

private:
    void follow(HidBackend *backend);
    void notify(TDeviceOperation operation);
};

} // namespace vepe
