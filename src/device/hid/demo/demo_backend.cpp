#include "device/hid/demo/demo_backend.h"

#include "device/controller_ids.h"
#include "device/hid/demo/simulated_device.h"

#include <QPointer>

namespace vepe {

namespace {

const QString kDemoPath = QStringLiteral("demo:controller");

// Transfers reach the simulated controller while its interface is there;
// once demo mode ends or the controller restarts they fail, as they do on
// an unplugged device.
class DemoHandle : public HidHandle
{
public:
    explicit DemoHandle(DemoBackend *backend) : m_backend(backend) {}

    bool setFeature(const FeatureReport &report) override
    {
        if (!reachable())
            return false;
        m_backend->device().handleRequest(report);
        return true;
    }

    bool getFeature(FeatureReport &report) override
    {
        return reachable() && m_backend->device().fetchAnswer(report);
    }

private:
    bool reachable() const { return m_backend && m_backend->present(); }

    QPointer<DemoBackend> m_backend;
};

} // namespace

bool isDemoInterface(const QString &path)
{
    return path == kDemoPath;
}

DemoBackend::DemoBackend(QObject *parent) : HidBackend(parent), m_device(std::make_unique<SimulatedDevice>())
{
    m_restartTimer.setSingleShot(true);
    connect(&m_restartTimer, &QTimer::timeout, this, [this] {
        if (m_chosen)
            appear();
    });
    m_device->restartHook = [this] { restart(); };
}

// The simulation thread is stopped and waited for by the device.
DemoBackend::~DemoBackend() = default;

QList<HidInterfaceInfo> DemoBackend::enumerate()
{
    if (!m_present)
        return {};
    return {HidInterfaceInfo{kDemoPath, kControllerVendorId, kControllerProductId, kFeatureReportSize}};
}

HidHandlePtr DemoBackend::open(const QString &path)
{
    if (!m_present || path != kDemoPath)
        return nullptr;
    return std::make_shared<DemoHandle>(this);
}

void DemoBackend::choose(bool on)
{
    if (on == m_chosen)
        return;
    m_chosen = on;
    if (on) {
        appear();
    } else {
        m_restartTimer.stop();
        leave();
    }
}

void DemoBackend::appear()
{
    m_device->start();
    m_present = true;
    QMetaObject::invokeMethod(this, [this] { emit interfaceArrived(kDemoPath); }, Qt::QueuedConnection);
}

void DemoBackend::leave()
{
    m_device->stop();
    if (!m_present)
        return;
    m_present = false;
    QMetaObject::invokeMethod(this, [this] { emit interfaceRemoved(kDemoPath); }, Qt::QueuedConnection);
}

void DemoBackend::restart()
{
    // Called inside the pump type write: the controller is gone from here
    // on, its removal and return are signalled from the event loop.
    m_present = false;
    m_device->stop();
    QMetaObject::invokeMethod(
        this,
        [this] {
            emit interfaceRemoved(kDemoPath);
            if (m_chosen)
                m_restartTimer.start(restartDelay);
        },
        Qt::QueuedConnection);
}

} // namespace vepe
