#pragma once

// An in-process HID bus for tests and benchmarks: devices of any vendor id,
// product id, feature report length and behaviour can be attached and
// detached, and every report that crosses the bus is logged.

#include "device/hid/hid_backend.h"
#include "emulator/hid_peer.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>

namespace vepe::emu {
class ControllerEmulator;
}

namespace vepe::test {

struct BusDeviceSpec
{
    std::uint16_t vendorId = 1003;
    std::uint16_t productId = 25349;
    int featureReportLength = 65;
};

struct LoggedReport
{
    enum Direction { Set, Get };
    QString path;
    Direction direction;
    FeatureReport report;
    bool ok;
};

class EmulatedHidBus : public HidBackend
{
    Q_OBJECT
public:
    explicit EmulatedHidBus(QObject *parent = nullptr);
    ~EmulatedHidBus() override;

    bool start() override;
    QList<HidInterfaceInfo> enumerate() override;
    HidHandlePtr open(const QString &path) override;

    // Attaches a device and announces its arrival through the event loop.
    QString attach(std::shared_ptr<emu::HidPeer> peer, BusDeviceSpec spec = {});
    // A controller emulator also leaves and rejoins the bus by itself
    // (pump type change, injected detach).
    QString attachController(std::shared_ptr<emu::ControllerEmulator> controller, BusDeviceSpec spec = {});
    void detach(const QString &path);
    void reattach(const QString &path);

    // Faults of the bus itself.
    bool startFails = false;
    void setOpenFails(const QString &path, bool fails);

    // A link the bus waits for (as the virtual link waits for its
    // emulator): announced with linkChanged().
    QString waitingPath;
    QString waitingFor() const override { return waitingPath; }

    // A controller that stops answering: from holdTransfers() on, every
    // transfer waits (on whichever thread carries it) until
    // releaseTransfers(), or at most kLongestHold, then goes on as usual.
    static constexpr std::chrono::seconds kLongestHold{10};
    void holdTransfers();
    void releaseTransfers();
    // Transfers waiting at the hold right now.
    int heldTransfers() const;

    bool logging = true; // off for benchmarks
    QList<LoggedReport> log;
    // Requests (set reports) in the log, for short assertions.
    QList<FeatureReport> setReports() const;
    // The requests among them (data blocks left out) as "group/code"
    // ("group" alone for groups without a code).
    QStringList requestNames() const;
    int countGets() const;
    void clearLog() { log.clear(); }

    struct Slot;

private:
    void logReport(const Slot &slot, LoggedReport::Direction direction, const FeatureReport &report, bool ok);

    void waitWhileHeld();

    QList<std::shared_ptr<Slot>> m_slots;
    int m_nextId = 0;
    mutable std::mutex m_holdMutex;
    std::condition_variable m_holdReleased;
    bool m_hold = false;
    int m_held = 0;
    friend class EmulatedHandle;
};

// Makes a fresh device context whose HID library is an emulated bus, binds
// it and returns the bus (owned by the context).
EmulatedHidBus *installEmulatedBus();

} // namespace vepe::test
