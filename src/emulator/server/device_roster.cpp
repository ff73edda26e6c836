/*
 * Keeps the devices in a vector whose index is the device id; entries are not erased, and a device
 * that leaves is only marked absent. A handle begins with a DeviceBinding from bind(), which
 * setFeature() and getFeature() take back. Both go through transfer(), which checks the binding,
 * calls the peer and logs the outcome. Arrival and removal signals go out after the state has
 * changed, so a slot that looks the device up sees the new state.
 */
#include "emulator/server/device_roster.h"

#include "device/hid/virtual_link/virtual_link_protocol.h"


namespace vepe::emu {

QString RosterDevice::path() const
{
    return vlink::devicePath(id);
}

DeviceRoster::DeviceRoster(ReportLog &log, QObject *parent) : QObject(parent), m_log(log) {}

std::optional<std::uint32_t> DeviceRoster::attach(std::shared_ptr<HidPeer> peer, DeviceIdentity identity)
{
    if (m_devices.size() >= static_cast<std::size_t>(vlink::kMaxDevices))
        return std::nullopt;
    auto device = std::make_unique<RosterDevice>();
    // The id is the index the entry is about to get: the first device is 0, the next 1. Lookups
    // depend on this, so entries must not be erased or reordered.
    device->id = static_cast<std::uint32_t>(m_devices.size());
    device->identity = identity;
    device->peer = std::move(peer);
    // Copied out first because the pointer is null after the move below.
    const std::uint32_t id = device->id;
    m_devices.push_back(std::move(device));
    m_log.note(vlink::devicePath(id) + QStringLiteral(" attached"));
    emit deviceArrived(id);
    return id;
}

std::optional<std::uint32_t> DeviceRoster::attachController(std::shared_ptr<ControllerEmulator> controller,
                                                            DeviceIdentity identity)
{
    const std::optional<std::uint32_t> id = attach(controller, identity);
    if (!id)
        return std::nullopt;
    // Relies on the entry just attached still being the last one, so a slot of deviceArrived must
    // not attach another device.
    m_devices.back()->controller = controller;
    connect(controller.get(), &ControllerEmulator::leaveBusRequested, this, [this, id = *id] { detach(id); });
    connect(controller.get(), &ControllerEmulator::returnToBusRequested, this, [this, id = *id] { reattach(id); });
    return id;
}

bool DeviceRoster::detach(std::uint32_t id)
{
    RosterDevice *device = findMutable(id);
    if (!device || !device->present)
        return false;
    device->present = false;
    // A handle bound at generation 0 fails after this step makes it 1, even once the device is
    // back; a handle bound after the return carries 1 and works.
    ++device->generation;
    m_log.note(device->path() + QStringLiteral(" left the bus"));
    emit deviceRemoved(id);
    return true;
}

bool DeviceRoster::reattach(std::uint32_t id)
{
    RosterDevice *device = findMutable(id);
    if (!device || device->present)
        return false;
    device->present = true;
    m_log.note(device->path() + QStringLiteral(" came back"));
    emit deviceArrived(id);
    return true;
}

bool DeviceRoster::restartAsBootloader(std::uint32_t id)
{
    RosterDevice *device = findMutable(id);
    if (!device || !device->controller || !device->present)
        return false;
    // The present flag is left alone here; it changes through the bus signals that
    // attachController() connected.
    device->controller->restartIntoBootloader();
    return true;
}

const RosterDevice *DeviceRoster::find(std::uint32_t id) const
{
    return id < m_devices.size() ? m_devices[id].get() : nullptr;
}

RosterDevice *DeviceRoster::findMutable(std::uint32_t id)
{
    return id < m_devices.size() ? m_devices[id].get() : nullptr;
}

std::vector<const RosterDevice *> DeviceRoster::devices() const
{
    std::vector<const RosterDevice *> list;
    for (const auto &device : m_devices)
        list.push_back(device.get());
    return list;
}

std::optional<DeviceBinding> DeviceRoster::bind(std::uint32_t id) const
{
    const RosterDevice *device = find(id);
    if (!device || !device->present)
        return std::nullopt;
    return DeviceBinding{id, device->generation};
}

RosterDevice *DeviceRoster::bound(const DeviceBinding &binding)
{
    RosterDevice *device = findMutable(binding.device);
    // Presence alone is not enough: a device that left and came back is present again, but its
    // older bindings must stay dead.
    if (!device || !device->present || device->generation != binding.generation)
        return nullptr;
    return device;
}

// Report is deduced as const for a set and as writable for a get, so one body serves both
// directions.
template <typename Report, typename Transfer>
ReportLog::Outcome DeviceRoster::transfer(const DeviceBinding &binding, Report &report, const char *direction,
                                          Transfer peerTransfer)
{
    RosterDevice *device = bound(binding);
    ReportLog::Outcome outcome = ReportLog::Outcome::Gone;
    if (device) {
        // The peer may leave the bus while it takes the report.
        const std::shared_ptr<HidPeer> peer = device->peer;
        outcome = ((*peer).*peerTransfer)(report) ? ReportLog::Outcome::Ok : ReportLog::Outcome::Failed;
    }
    // Logged after the peer has run, so a get shows the bytes the peer filled in. A dead binding
    // is logged too, as gone, with the report as the caller passed it.
    m_log.report(vlink::devicePath(binding.device), direction, report, outcome);
    return outcome;
}

ReportLog::Outcome DeviceRoster::setFeature(const DeviceBinding &binding, const FeatureReport &report)
{
    return transfer(binding, report, "set", &HidPeer::onSetFeature);
}

ReportLog::Outcome DeviceRoster::getFeature(const DeviceBinding &binding, FeatureReport &report)
{
    return transfer(binding, report, "get", &HidPeer::onGetFeature);
}

} // namespace vepe::emu
