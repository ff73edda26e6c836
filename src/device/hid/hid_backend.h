#pragma once

// The access layer under the transport: whatever carries 65-byte HID
// feature reports to and from a device. The Linux hidraw backend, the
// virtual link to an emulator process and the in-process bus of the tests
// all implement it.

#include <QList>
#include <QObject>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

namespace vepe {

inline constexpr int kFeatureReportSize = 65;
using FeatureReport = std::array<std::uint8_t, kFeatureReportSize>;

// One HID interface present in the system.
struct HidInterfaceInfo
{
    QString path;
    std::uint16_t vendorId = 0;
    std::uint16_t productId = 0;
    // Bytes of the largest feature report including the report id byte;
    // the controller has 65.
    int featureReportLength = 0;
};

// An opened device. Closing is releasing the last reference: whoever
// still holds a shared pointer can finish its transfer.
class HidHandle
{
public:
    virtual ~HidHandle() = default;
    // Sends exactly 65 bytes, byte 0 the report id.
    virtual bool setFeature(const FeatureReport &report) = 0;
    // Fills all 65 bytes; byte 0 holds the report id asked for on entry.
    virtual bool getFeature(FeatureReport &report) = 0;
};

using HidHandlePtr = std::shared_ptr<HidHandle>;

class HidBackend : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    ~HidBackend() override = default;

    // Prepares the backend; false when it cannot work on this system.
    virtual bool start() = 0;
    virtual QList<HidInterfaceInfo> enumerate() = 0;
    // Opens without data access; null when the path cannot be opened.
    virtual HidHandlePtr open(const QString &path) = 0;
    // Where the layer waits for its devices to become reachable at all (the
    // virtual link's socket while nobody answers there); empty when it
    // does not wait.
    virtual QString waitingFor() const { return {}; }
    // What another program would lock to use the interface at path (see
    // ControllerLock): the hidraw node, the virtual link's socket (the
    // emulator serves one program at a time). Empty for a device no other
    // program can reach (the demo controller, a test's bus).
    virtual QString lockNode(const QString &path) const
    {
        Q_UNUSED(path);
        return {};
    }

signals:
    // waitingFor() changed.
    void linkChanged();
    // Emitted on the thread that owns the backend (the main thread).
    void interfaceArrived(const QString &path);
    void interfaceRemoved(const QString &path);
};

// Makes an access layer: the console's choice, or a test's bus.
using HidBackendFactory = std::function<std::unique_ptr<HidBackend>()>;

} // namespace vepe
