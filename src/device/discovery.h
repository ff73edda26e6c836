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

// Opens the first interface whose vendor id, product id, feature report
// length (65) and answer to the identity request match state; sets
// state.Present. Returns the handle, or null when none matched.
HidHandlePtr OpenDevice(TDeviceState &state);

enum TDeviceOperation { doInsert = 0, doRemove = 1 };

// Turns the bound HID layer's arrival and removal notifications into
// OnChange calls on the main thread. Like the notifications it follows, it
// fires for every HID interface, not only for the controller.
class TUSBDetector : public QObject
{
    Q_OBJECT
public:
    using TDeviceChangeEvent = std::function<void(QObject *sender, TDeviceOperation operation)>;

    explicit TUSBDetector(QObject *parent = nullptr);

    TDeviceChangeEvent OnChange;

private:
    void notify(TDeviceOperation operation);
};

} // namespace vepe
