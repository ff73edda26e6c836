#pragma once

// The emulator's side of the bus: the devices plugged into the virtual link,
// each with an id, its USB identity and the peer that answers its reports.
// A device that leaves keeps its id and comes back under it; every time it
// leaves its generation changes, so handles opened before fail from then on.
// Controller emulators also leave and come back by themselves (pump type
// change).

#include "device/controller_ids.h"
#include "emulator/controller_emulator.h"
#include "emulator/hid_peer.h"
#include "emulator/server/report_log.h"

#include <QObject>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace vepe::emu {

struct DeviceIdentity
{
    std::uint16_t vendorId = kControllerVendorId;
    std::uint16_t productId = kControllerProductId;
    std::uint16_t reportLength = kFeatureReportSize;
};

struct RosterDevice
{
    std::uint32_t id = 0;
    DeviceIdentity identity;
    std::shared_ptr<HidPeer> peer;
    std::shared_ptr<ControllerEmulator> controller; // null for other peers
    bool present = true;
    int generation = 0;

    QString path() const;
};

// A device and the generation a handle was opened on.
struct DeviceBinding
{
    std::uint32_t device = 0;
    int generation = 0;
};

class DeviceRoster : public QObject
{
    Q_OBJECT
public:
    explicit DeviceRoster(ReportLog &log, QObject *parent = nullptr);

    // Nothing when the link already carries kMaxDevices devices.
    std::optional<std::uint32_t> attach(std::shared_ptr<HidPeer> peer, DeviceIdentity identity = {});
    std::optional<std::uint32_t> attachController(std::shared_ptr<ControllerEmulator> controller,
                                                  DeviceIdentity identity = {});
    // false when there is no such device or it is already gone / present.
    bool detach(std::uint32_t id);
    bool reattach(std::uint32_t id);
    // The controller leaves and, after its restart delay, comes back as
    // its bootloader.
    bool restartAsBootloader(std::uint32_t id);

    const RosterDevice *find(std::uint32_t id) const;
    std::vector<const RosterDevice *> devices() const;
    // The binding of a new handle; nothing when the device is not present.
    std::optional<DeviceBinding> bind(std::uint32_t id) const;

    ReportLog::Outcome setFeature(const DeviceBinding &binding, const FeatureReport &report);
    ReportLog::Outcome getFeature(const DeviceBinding &binding, FeatureReport &report);

signals:
    void deviceArrived(std::uint32_t id);
    void deviceRemoved(std::uint32_t id);

private:
    RosterDevice *findMutable(std::uint32_t id);
    // The device of a still valid binding.
    RosterDevice *bound(const DeviceBinding &binding);
    // One report to or from the bound device's peer, logged.
    template <typename Report, typename Transfer>
    ReportLog::Outcome transfer(const DeviceBinding &binding, Report &report, const char *direction,
                                Transfer peerTransfer);

    ReportLog &m_log;
    std::vector<std::unique_ptr<RosterDevice>> m_devices;
};

} // namespace vepe::emu
