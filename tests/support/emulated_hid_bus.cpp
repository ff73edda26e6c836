/*
 * Emulates a HID bus in memory, so that device code can run against emulated peers. Each attached
 * peer gets a slot, and opening its path gives a handle that shares the slot. A transfer passes
 * from the handle through an optional delay or hold to the peer, and is then logged with its
 * outcome. Peers may come and go on other threads: the slot list, the hold and the log have a
 * mutex each, and arrivals and removals are announced through the event loop of the bus. A port
 * passes calls and signals on to a bus that several users share.
 */
#include "emulated_hid_bus.h"

#include "device/device_state.h"
#include "device/transport.h"
#include "emulator/controller_emulator.h"

#include <QMetaObject>

#include <thread>

namespace vepe::test {

// Owned jointly by the bus and the open handles, so it outlives the bus while a handle remains.
// Path, spec and peer are set before the slot joins the list and stay unchanged, which lets
// handles read them without the lock.
struct EmulatedHidBus::Slot
{
    QString path;
    BusDeviceSpec spec;
    std::shared_ptr<emu::HidPeer> peer;
    // The test's thread attaches and detaches while the console's session
    // transfers on its own.
    std::atomic<bool> present = true;
    std::atomic<int> generation = 0; // counts the times the device left the bus
    std::atomic<bool> openFails = false;
    std::atomic<EmulatedHidBus *> bus = nullptr; // cleared when the bus goes away
};

class EmulatedHandle : public HidHandle
{
public:
    // Remembers the generation at the time of opening; usable() compares against it.
    explicit EmulatedHandle(std::shared_ptr<EmulatedHidBus::Slot> slot)
        : m_slot(std::move(slot)), m_generation(m_slot->generation)
    {
    }

    bool setFeature(const FeatureReport &report) override
    {
        // The wait comes before the check, so a device detached while the transfer is held makes
        // that transfer fail.
        if (EmulatedHidBus *bus = m_slot->bus)
            bus->waitWhileHeld();
        // No bus mutex is held here. The peer may ask to leave the bus while taking the report,
        // and detach() then locks the slots on this same thread.
        const bool ok = usable() && m_slot->peer->onSetFeature(report);
        if (EmulatedHidBus *bus = m_slot->bus)
            bus->logReport(*m_slot, LoggedReport::Set, report, ok);
        return ok;
    }

    bool getFeature(FeatureReport &report) override
    {
        if (EmulatedHidBus *bus = m_slot->bus)
            bus->waitWhileHeld();
        const bool ok = usable() && m_slot->peer->onGetFeature(report);
        // Logged after the peer has run, so the entry holds the report as the peer left it. Failed
        // transfers are logged too.
        if (EmulatedHidBus *bus = m_slot->bus)
            bus->logReport(*m_slot, LoggedReport::Get, report, ok);
        return ok;
    }

private:
    // A handle of a device that left the bus fails from then on, also when
    // the same device comes back: the host must open it anew.
    bool usable() const
    {
        // Example: opened at generation 0, a handle fails once detach() has raised the slot to 1.
        // After reattach() the device is present again but still at 1, so the old handle keeps
        // failing while a new one works.
        return m_slot->bus.load() && m_slot->present && m_slot->generation == m_generation;
    }

    std::shared_ptr<EmulatedHidBus::Slot> m_slot;
    int m_generation;
};

EmulatedHidBus::EmulatedHidBus(QObject *parent) : HidBackend(parent) {}

EmulatedHidBus::~EmulatedHidBus()
{
    // Handles may live longer than the bus. With the pointer cleared, their later transfers return
    // false instead of calling into a destroyed object.
    const std::lock_guard lock(m_slotsMutex);
    for (const auto &slot : m_slots)
        slot->bus = nullptr;
}

bool EmulatedHidBus::start()
{
    return !startFails;
}

QList<HidInterfaceInfo> EmulatedHidBus::enumerate()
{
    QList<HidInterfaceInfo> list;
    const std::lock_guard lock(m_slotsMutex);
    for (const auto &slot : m_slots) {
        // A detached device keeps its slot and is merely skipped. One set to fail on opening is
        // still listed.
        if (slot->present)
            list.append({slot->path, slot->spec.vendorId, slot->spec.productId, slot->spec.featureReportLength});
    }
    return list;
}

HidHandlePtr EmulatedHidBus::open(const QString &path)
{
    // detach() takes the same lock, so the device can't leave between the check for presence and
    // the handle's copy of the generation.
    const std::lock_guard lock(m_slotsMutex);
    for (const auto &slot : m_slots) {
        if (slot->path == path && slot->present && !slot->openFails)
            return std::make_shared<EmulatedHandle>(slot);
    }
    return nullptr;
}

QString EmulatedHidBus::attach(std::shared_ptr<emu::HidPeer> peer, BusDeviceSpec spec, bool announce)
{
    auto slot = std::make_shared<Slot>();
    // The counter gives each attached peer its own path, which it keeps when it leaves and
    // returns.
    slot->path = QStringLiteral("emu:%1").arg(m_nextId++);
    slot->spec = spec;
    slot->peer = std::move(peer);
    slot->bus = this;
    {
        // The slot is complete by now: another thread may find it as soon as the lock is released.
        const std::lock_guard lock(m_slotsMutex);
        m_slots.append(slot);
    }
    // Queued, so listeners hear of the device when the bus's thread next runs its event loop, not
    // during this call.
    if (announce)
        QMetaObject::invokeMethod(this, "announce", Qt::QueuedConnection, Q_ARG(QString, slot->path), Q_ARG(bool, true));
    return slot->path;
}

QString EmulatedHidBus::attachController(std::shared_ptr<emu::ControllerEmulator> controller, BusDeviceSpec spec,
                                         bool announce)
{
    const QString path = attach(controller, spec, announce);
    // The controller leaves while it takes the request, on whichever thread
    // carries it (the console's session).
    connect(
        controller.get(), &emu::ControllerEmulator::leaveBusRequested, this, [this, path] { detach(path); },
        Qt::DirectConnection);
    // Without a forced direct connection, a return requested on another thread is carried out on
    // the bus's own thread.
    connect(controller.get(), &emu::ControllerEmulator::returnToBusRequested, this, [this, path] { reattach(path); });
    return path;
}

void EmulatedHidBus::detach(const QString &path)
{
    const std::lock_guard lock(m_slotsMutex);
    for (const auto &slot : m_slots) {
        // A second detach finds the device absent and does nothing: no further generation, no
        // repeated announcement.
        if (slot->path == path && slot->present) {
            slot->present = false;
            ++slot->generation;
            // Queued also because the mutex is held here: a listener called directly that
            // enumerates the bus would wait for it forever.
            QMetaObject::invokeMethod(this, "announce", Qt::QueuedConnection, Q_ARG(QString, path), Q_ARG(bool, false));
        }
    }
}

void EmulatedHidBus::reattach(const QString &path)
{
    const std::lock_guard lock(m_slotsMutex);
    for (const auto &slot : m_slots) {
        if (slot->path == path && !slot->present) {
            // The generation stays as detach() left it, so handles from before the departure
            // remain unusable.
            slot->present = true;
            QMetaObject::invokeMethod(this, "announce", Qt::QueuedConnection, Q_ARG(QString, path), Q_ARG(bool, true));
        }
    }
}

void EmulatedHidBus::holdTransfers()
{
    const std::lock_guard lock(m_holdMutex);
    m_hold = true;
}

void EmulatedHidBus::releaseTransfers()
{
    {
        const std::lock_guard lock(m_holdMutex);
        m_hold = false;
    }
    // Notified after the lock is released, so that woken transfers can take it at once.
    m_holdReleased.notify_all();
}

// A device may leave on the thread that transfers (the console's session):
// the news is passed on by name, with nothing of ours to hand across.
void EmulatedHidBus::announce(const QString &path, bool arrived)
{
    if (arrived)
        emit interfaceArrived(path);
    else
        emit interfaceRemoved(path);
}

void EmulatedHidBus::setWaitingPath(const QString &path)
{
    const std::lock_guard lock(m_slotsMutex);
    m_waitingPath = path;
}

QString EmulatedHidBus::waitingFor() const
{
    const std::lock_guard lock(m_slotsMutex);
    return m_waitingPath;
}

bool EmulatedHidBus::holding() const
{
    const std::lock_guard lock(m_holdMutex);
    return m_hold;
}

int EmulatedHidBus::heldTransfers() const
{
    const std::lock_guard lock(m_holdMutex);
    return m_held;
}

void EmulatedHidBus::waitWhileHeld()
{
    // Slept before taking the lock, so a slow transfer doesn't block others or the calls that set
    // and release the hold.
    if (const int delay = delayMs.load(); delay > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(delay));
    std::unique_lock lock(m_holdMutex);
    // Counted even when nothing is held, but then the lock is not given up before the count drops
    // again. heldTransfers() therefore sees transfers that really had to wait.
    ++m_held;
    // The wait has an upper bound: if the hold is never released, the transfer goes on after
    // kLongestHold.
    m_holdReleased.wait_for(lock, kLongestHold, [this] { return !m_hold; });
    --m_held;
}

void EmulatedHidBus::setOpenFails(const QString &path, bool fails)
{
    const std::lock_guard lock(m_slotsMutex);
    for (const auto &slot : m_slots) {
        if (slot->path == path)
            slot->openFails = fails;
    }
}

QList<FeatureReport> EmulatedHidBus::setReports() const
{
    QList<FeatureReport> reports;
    for (const auto &entry : entries()) {
        if (entry.direction == LoggedReport::Set)
            reports.append(entry.report);
    }
    return reports;
}

QStringList EmulatedHidBus::requestNames() const
{
    QStringList names;
    for (const FeatureReport &r : setReports()) {
        // Byte 1 tells requests from data. Bytes 2 and 3 give the name: 2 and 49 become "2/49",
        // while a first number other than 2 or 3 stands alone, without byte 3.
        if (r[1] != kRequestMarker)
            continue; // data, not a request
        names << (r[2] == 2 || r[2] == 3 ? QStringLiteral("%1/%2").arg(r[2]).arg(r[3]) : QString::number(r[2]));
    }
    return names;
}

int EmulatedHidBus::countGets() const
{
    const QList<LoggedReport> all = entries();
    return static_cast<int>(std::count_if(all.begin(), all.end(),
                                          [](const LoggedReport &e) { return e.direction == LoggedReport::Get; }));
}

void EmulatedHidBus::logReport(const Slot &slot, LoggedReport::Direction direction, const FeatureReport &report,
                               bool ok)
{
    // Transfers made while logging is off are missing from all the counts and lists taken from the
    // log.
    if (!logging)
        return;
    const std::lock_guard lock(m_logMutex);
    m_log.append({slot.path, direction, report, ok});
}

QList<LoggedReport> EmulatedHidBus::entries() const
{
    // Returns a copy, so callers can go through it while other threads keep adding entries.
    const std::lock_guard lock(m_logMutex);
    return m_log;
}

void EmulatedHidBus::clearLog()
{
    const std::lock_guard lock(m_logMutex);
    m_log.clear();
}

EmulatedBusPort::EmulatedBusPort(std::shared_ptr<EmulatedHidBus> bus) : m_bus(std::move(bus))
{
    // The bus announces on the test's thread; the session hears it on its own.
    connect(m_bus.get(), &HidBackend::interfaceArrived, this, &HidBackend::interfaceArrived);
    connect(m_bus.get(), &HidBackend::interfaceRemoved, this, &HidBackend::interfaceRemoved);
    connect(m_bus.get(), &HidBackend::linkChanged, this, &HidBackend::linkChanged);
}

bool EmulatedBusPort::start()
{
    return m_bus->start();
}

QList<HidInterfaceInfo> EmulatedBusPort::enumerate()
{
    return m_bus->enumerate();
}

HidHandlePtr EmulatedBusPort::open(const QString &path)
{
    return m_bus->open(path);
}

QString EmulatedBusPort::waitingFor() const
{
    return m_bus->waitingFor();
}

// Starts from a reset context, then has the library bound through a factory that makes the
// emulated bus, which is why the cast below holds. The context owns the bus; the returned pointer
// must not be deleted or used after the bus is replaced.
EmulatedHidBus *installEmulatedBus()
{
    resetDeviceContext();
    deviceContext().hidFactory = [] { return std::make_unique<EmulatedHidBus>(); };
    if (!BindHidLibrary())
        return nullptr;
    return static_cast<EmulatedHidBus *>(deviceContext().hid.get());
}

} // namespace vepe::test
