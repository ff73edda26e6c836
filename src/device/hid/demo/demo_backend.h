#pragma once

// The demo controller as an access layer like hidraw and the virtual link:
// one interface that appears when the operator chooses demo mode and leaves
// when he ends it. Its handle hands every report to the simulated
// controller, which restarts itself (leaves and comes back) after a pump
// type change, as the real one does.

#include "device/hid/hid_backend.h"

#include <QTimer>

#include <chrono>
#include <memory>

namespace vepe {

class SimulatedDevice;

class DemoBackend : public HidBackend
{
    Q_OBJECT
public:
    explicit DemoBackend(QObject *parent = nullptr);
    ~DemoBackend() override;

    bool start() override { return true; }
    QList<HidInterfaceInfo> enumerate() override;
    HidHandlePtr open(const QString &path) override;

    // Demo mode on: the simulation starts and the interface appears (its
    // arrival is signalled from the event loop); off: both end.
    void choose(bool on);
    bool chosen() const { return m_chosen; }
    // The interface is there to be opened (chosen and not restarting).
    bool present() const { return m_present; }

    SimulatedDevice &device() { return *m_device; }
    // How long the restart after a pump type change lasts.
    std::chrono::milliseconds restartDelay{500};

private:
    void restart();
    void appear();
    void leave();

    std::unique_ptr<SimulatedDevice> m_device;
    QTimer m_restartTimer;
    bool m_chosen = false;
    bool m_present = false;
};

// The demo controller's interface path. Whether a connection is the demo
// one matters only where its texts differ from a real controller's.
bool isDemoInterface(const QString &path);

} // namespace vepe
