#include "emulated_hid_bus.h"

#include "device/device_state.h"
#include "device/transport.h"
#include "emulator/controller_emulator.h"

#include <QMetaObject>

namespace vepe::test {

struct EmulatedHidBus::Slot
{
    QString path;
    BusDeviceSpec spec;
    std::shared_ptr<emu::HidPeer> peer;
    bool present = true;
    int generation = 0; // counts the times the device left the bus
    bool openFails = false;
    EmulatedHidBus *bus = nullptr; // cleared when the bus goes away
};

class EmulatedHandle : public HidHandle
{
public:
    explicit EmulatedHandle(std::shared_ptr<EmulatedHidBus::Slot> slot)
        : m_slot(std::move(slot)), m_generation(m_slot->generation)
    {
    }

    bool setFeature(const FeatureReport &report) override
    {
        if (m_slot->bus)
            m_slot->bus->waitWhileHeld();
        const bool ok = usable() && m_slot->peer->onSetFeature(report);
        if (m_slot->bus)
            m_slot->bus->logReport(*m_slot, LoggedReport::Set, report, ok);
        return ok;
    }

    bool getFeature(FeatureReport &report) override
    {
        if (m_slot->bus)
            m_slot->bus->waitWhileHeld();
        const bool ok = usable() && m_slot->peer->onGetFeature(report);
        if (m_slot->bus)
            m_slot->bus->logReport(*m_slot, LoggedReport::Get, report, ok);
        return ok;
    }

private:
    // A handle of a device that left the bus fails from then on, also when
    // the same device comes back: the host must open it anew.
    bool usable() const
    {
        return m_slot->bus && m_slot->present && m_slot->generation == m_generation;
    }

    std::shared_ptr<EmulatedHidBus::Slot> m_slot;
    int m_generation;
};

EmulatedHidBus::EmulatedHidBus(QObject *parent) : HidBackend(parent) {}

EmulatedHidBus::~EmulatedHidBus()
{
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
    for (const auto &slot : m_slots) {
        if (slot->present)
            list.append({slot->path, slot->spec.vendorId, slot->spec.productId, slot->spec.featureReportLength});
    }
    return list;
}

HidHandlePtr EmulatedHidBus::open(const QString &path)
{
    for (const auto &slot : m_slots) {
        if (slot->path == path && slot->present && !slot->openFails)
            return std::make_shared<EmulatedHandle>(slot);
    }
    return nullptr;
}

QString EmulatedHidBus::attach(std::shared_ptr<emu::HidPeer> peer, BusDeviceSpec spec)
{
    auto slot = std::make_shared<Slot>();
    slot->path = QStringLiteral("emu:%1").arg(m_nextId++);
    slot->spec = spec;
    slot->peer = std::move(peer);
    slot->bus = this;
    m_slots.append(slot);
    QMetaObject::invokeMethod(this, [this, path = slot->path] { emit interfaceArrived(path); }, Qt::QueuedConnection);
    return slot->path;
}

QString EmulatedHidBus::attachController(std::shared_ptr<emu::ControllerEmulator> controller, BusDeviceSpec spec)
{
    const QString path = attach(controller, spec);
    // The controller leaves while it takes the request, on whichever thread
    // carries it (the HID I/O thread, which the console waits for).
    connect(
        controller.get(), &emu::ControllerEmulator::leaveBusRequested, this, [this, path] { detach(path); },
        Qt::DirectConnection);
    connect(controller.get(), &emu::ControllerEmulator::returnToBusRequested, this, [this, path] { reattach(path); });
    return path;
}

void EmulatedHidBus::detach(const QString &path)
{
    for (const auto &slot : m_slots) {
        if (slot->path == path && slot->present) {
            slot->present = false;
            ++slot->generation;
            QMetaObject::invokeMethod(this, [this, path] { emit interfaceRemoved(path); }, Qt::QueuedConnection);
        }
    }
}

void EmulatedHidBus::reattach(const QString &path)
{
    for (const auto &slot : m_slots) {
        if (slot->path == path && !slot->present) {
            slot->present = true;
            QMetaObject::invokeMethod(this, [this, path] { emit interfaceArrived(path); }, Qt::QueuedConnection);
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
    m_holdReleased.notify_all();
}

int EmulatedHidBus::heldTransfers() const
{
    const std::lock_guard lock(m_holdMutex);
    return m_held;
}

void EmulatedHidBus::waitWhileHeld()
{
    std::unique_lock lock(m_holdMutex);
    ++m_held;
    m_holdReleased.wait_for(lock, kLongestHold, [this] { return !m_hold; });
    --m_held;
}

void EmulatedHidBus::setOpenFails(const QString &path, bool fails)
{
    for (const auto &slot : m_slots) {
        if (slot->path == path)
            slot->openFails = fails;
    }
}

QList<FeatureReport> EmulatedHidBus::setReports() const
{
    QList<FeatureReport> reports;
    for (const auto &entry : log) {
        if (entry.direction == LoggedReport::Set)
            reports.append(entry.report);
    }
    return reports;
}

QStringList EmulatedHidBus::requestNames() const
{
    QStringList names;
    for (const FeatureReport &r : setReports()) {
        if (r[1] != kRequestMarker)
            continue; // data, not a request
        names << (r[2] == 2 || r[2] == 3 ? QStringLiteral("%1/%2").arg(r[2]).arg(r[3]) : QString::number(r[2]));
    }
    return names;
}

int EmulatedHidBus::countGets() const
{
    return static_cast<int>(std::count_if(log.begin(), log.end(),
                                          [](const LoggedReport &e) { return e.direction == LoggedReport::Get; }));
}

void EmulatedHidBus::logReport(const Slot &slot, LoggedReport::Direction direction, const FeatureReport &report,
                               bool ok)
{
    if (logging)
        log.append({slot.path, direction, report, ok});
}

EmulatedHidBus *installEmulatedBus()
{
    resetDeviceContext();
    deviceContext().hidFactory = [] { return std::make_unique<EmulatedHidBus>(); };
    if (!BindHidLibrary())
        return nullptr;
    return static_cast<EmulatedHidBus *>(deviceContext().hid.get());
}

} // namespace vepe::test
