#pragma once

// An in-process HID bus for tests and benchmarks: devices of any vendor id,
// product id, feature report length and behaviour can be attached and
// detached, and every report that crosses the bus is logged.

#include "device/hid/hid_backend.h"
#include "emulator/hid_peer.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <atomic>
#include <chrono>
#include <functional>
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

    // Attaches a device and announces its arrival through the event loop
    // (unless announce is false: a device already there when the console
    // starts, found by its first look).
    QString attach(std::shared_ptr<emu::HidPeer> peer, BusDeviceSpec spec = {}, bool announce = true);
    // A controller emulator also leaves and rejoins the bus by itself
    // (pump type change, injected detach).
    QString attachController(std::shared_ptr<emu::ControllerEmulator> controller, BusDeviceSpec spec = {},
                             bool announce = true);
    void detach(const QString &path);
    void reattach(const QString &path);

    // Faults of the bus itself.
    bool startFails = false;
    void setOpenFails(const QString &path, bool fails);

    // A link the bus waits for (as the virtual link waits for its
    // emulator): announced with linkChanged().
    void setWaitingPath(const QString &path);
    QString waitingFor() const override;
    // Devices on the bus are locked against other programs like hidraw
    // nodes, by their path (off: a test's bus is nobody else's).
    std::atomic<bool> lockable = false;
    QString lockNode(const QString &path) const override { return lockable ? path : QString(); }

    // A controller that stops answering: from holdTransfers() on, every
    // transfer waits (on whichever thread carries it) until
    // releaseTransfers(), or at most kLongestHold, then goes on as usual.
    static constexpr std::chrono::seconds kLongestHold{10};
    void holdTransfers();
    void releaseTransfers();
    // Transfers waiting at the hold right now.
    int heldTransfers() const;
    // holdTransfers() is in force.
    bool holding() const;
    // A slow controller, or a starved machine: every transfer waits this
    // long before it goes on (0: none).
    std::atomic<int> delayMs = 0;

    std::atomic<bool> logging = true; // off for benchmarks
    // Every report so far (a copy: the session's thread adds to it).
    QList<LoggedReport> entries() const;
    // Requests (set reports) in the log, for short assertions.
    QList<FeatureReport> setReports() const;
    // The requests among them (data blocks left out) as "group/code"
    // ("group" alone for groups without a code).
    QStringList requestNames() const;
    int countGets() const;
    void clearLog();

    struct Slot;

private:
    Q_INVOKABLE void announce(const QString &path, bool arrived);
    void logReport(const Slot &slot, LoggedReport::Direction direction, const FeatureReport &report, bool ok);

    void waitWhileHeld();

    QString m_waitingPath; // guarded by m_slotsMutex
    mutable std::mutex m_slotsMutex;
    QList<std::shared_ptr<Slot>> m_slots;
    mutable std::mutex m_logMutex;
    QList<LoggedReport> m_log;
    int m_nextId = 0;
    mutable std::mutex m_holdMutex;
    std::condition_variable m_holdReleased;
    bool m_hold = false;
    int m_held = 0;
    friend class EmulatedHandle;
};

// A controller session's door to a bus that the test owns: the session
// binds it on its own thread and may go, the bus (and its log) stays for
// the test to read.
class EmulatedBusPort : public HidBackend
{
    Q_OBJECT
public:
    explicit EmulatedBusPort(std::shared_ptr<EmulatedHidBus> bus);

    bool start() override;
    QList<HidInterfaceInfo> enumerate() override;
    HidHandlePtr open(const QString &path) override;
    QString waitingFor() const override;
    QString lockNode(const QString &path) const override { return m_bus->lockNode(path); }

private:
    std::shared_ptr<EmulatedHidBus> m_bus;
};

// Makes a port to one bus, made here on the test's thread.
struct EmulatedBusFactory
{
    std::shared_ptr<EmulatedHidBus> bus = std::make_shared<EmulatedHidBus>();
    std::unique_ptr<HidBackend> operator()() const { return std::make_unique<EmulatedBusPort>(bus); }
};

// Makes a fresh device context whose HID library is an emulated bus, binds
// it and returns the bus (owned by the context).
EmulatedHidBus *installEmulatedBus();

} // namespace vepe::test
