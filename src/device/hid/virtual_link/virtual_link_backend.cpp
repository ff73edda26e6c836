/*
 * Presents the devices of a link session as HID interfaces and hands out handles for them. Calls
 * go straight to the session and block, while session events are put in a queue under a mutex and
 * emitted by deliverEvents() from the event loop. connectLink() makes a new session for each
 * attempt; with reconnecting on, retryLater() repeats it on a timer after a failed start or an
 * ended link. Handles hold the session weakly and remember the device's generation, so they do not
 * carry over to a later link or a device that came back.
 */
#include "device/hid/virtual_link/virtual_link_backend.h"

#include "device/hid/virtual_link/virtual_link_session.h"

#include <QMetaObject>
#include <QPointer>

#include <algorithm>
#include <utility>

namespace vepe {

namespace {

using vlink::LinkSession;

// An opened device of the link. It fails once the link ended or its device
// left, also after the device came back: the console must open it anew.
class VirtualLinkHandle : public HidHandle
{
public:
    VirtualLinkHandle(std::weak_ptr<LinkSession> session, std::uint32_t device, std::uint32_t handle, int generation)
        : m_session(std::move(session)), m_device(device), m_handle(handle), m_generation(generation)
    {
    }

    ~VirtualLinkHandle() override
    {
        // The handle may outlive the link; with the session gone there is nothing left to release.
        if (const auto session = m_session.lock())
            session->release(m_handle);
    }

    bool setFeature(const FeatureReport &report) override
    {
        const auto session = usableSession();
        return session && session->setFeature(m_handle, report);
    }

    bool getFeature(FeatureReport &report) override
    {
        const auto session = usableSession();
        return session && session->getFeature(m_handle, report);
    }

private:
    std::shared_ptr<LinkSession> usableSession() const
    {
        auto session = m_session.lock();
        // An absent device yields an empty optional, which differs from any number, so a missing
        // device and one that came back with a new generation are both refused here.
        if (!session || session->presentGeneration(m_device) != m_generation)
            return nullptr;
        return session;
    }

    std::weak_ptr<LinkSession> m_session;
    std::uint32_t m_device;
    std::uint32_t m_handle;
    int m_generation;
};

// "vlink:<decimal id>" and nothing else.
std::optional<std::uint32_t> deviceFromPath(const QString &path)
{
    static const QString prefix = QStringLiteral("vlink:");
    if (!path.startsWith(prefix))
        return std::nullopt;
    const QStringView digits = QStringView(path).mid(prefix.size());
    bool ok = false;
    const qulonglong id = digits.toULongLong(&ok);
    // Rebuilding the path and comparing it leaves one spelling per device: "vlink:007" parses as 7
    // but is refused because 7 is written "vlink:7". The range check comes first, as the cast
    // would cut off larger ids.
    if (!ok || id > 0xFFFFFFFFull || vlink::devicePath(static_cast<std::uint32_t>(id)) != path)
        return std::nullopt;
    return static_cast<std::uint32_t>(id);
}

} // namespace

VirtualLinkBackend::VirtualLinkBackend(QString socketPath, QObject *parent)
    : HidBackend(parent), m_socketPath(std::move(socketPath))
{
}

VirtualLinkBackend::~VirtualLinkBackend() = default;

void VirtualLinkBackend::setReplyTimeout(int ms)
{
    m_replyTimeoutMs = ms;
    // The stored value serves sessions made later; a session that already exists has to be told as
    // well.
    if (m_session)
        m_session->setReplyTimeout(ms);
}

bool VirtualLinkBackend::isConnected() const
{
    return m_session && m_session->isOpen();
}

bool VirtualLinkBackend::start()
{
    const bool connected = connectLink();
    if (!m_reconnecting)
        return connected;
    // With reconnecting on, a failed first try is not an error to the caller; waitingFor() names
    // the socket until the link is up.
    if (!connected)
        retryLater();
    return true;
}

QString VirtualLinkBackend::waitingFor() const
{
    return m_reconnecting && !isConnected() ? m_socketPath : QString();
}

void VirtualLinkBackend::retryLater()
{
    if (!m_retry) {
        m_retry = new QTimer(this);
        m_retry->setSingleShot(true);
        connect(m_retry, &QTimer::timeout, this, [this] {
            if (connectLink()) {
                // The next outage starts again with the short pause.
                m_retryDelayMs = kFirstRetryMs;
                // Receivers hear of the link before its devices, since queue() only schedules the
                // arrivals for a later turn of the event loop.
                emit linkChanged();
                // The devices of a link that came up by itself arrive as
                // hot-plugged ones do.
                for (const HidInterfaceInfo &device : enumerate())
                    queue(true, device.path);
            } else {
                retryLater();
            }
        });
    }
    // A retry that is already scheduled keeps its time, and the pause is not doubled a second
    // time.
    if (m_retry->isActive())
        return;
    m_retry->start(m_retryDelayMs);
    // Successive failures wait 50, 100, 200, 400, 800 and then 1000 ms each time.
    m_retryDelayMs = std::min(2 * m_retryDelayMs, kLongestRetryMs);
}

// Runs after the queued removals were emitted, so receivers see the devices go before the link
// change. Without reconnecting the removals are the only notice.
void VirtualLinkBackend::linkEnded()
{
    if (!m_reconnecting)
        return;
    emit linkChanged();
    retryLater();
}

bool VirtualLinkBackend::connectLink()
{
    if (isConnected())
        return true;
    m_session = std::make_shared<LinkSession>(m_replyTimeoutMs,
                                              [this](const vlink::LinkEvent &event) { queueEvent(event); });
    // New events go to the back of the queue, so this count marks where those of the coming
    // attempt begin.
    const std::size_t pendingBefore = pendingCount();
    if (m_session->connectTo(m_socketPath))
        return true;
    // Nothing of a link that never came up is reported; what an earlier
    // link left to deliver still is.
    {
        const std::lock_guard lock(m_pendingMutex);
        m_pending.resize(pendingBefore);
    }
    m_session.reset();
    return false;
}

QList<HidInterfaceInfo> VirtualLinkBackend::enumerate()
{
    QList<HidInterfaceInfo> interfaces;
    // An empty list can mean a link that is down, a failed request or simply no devices; the
    // caller cannot tell which from the list.
    if (!isConnected())
        return interfaces;
    const auto devices = m_session->enumerate();
    if (!devices)
        return interfaces;
    for (const vlink::DeviceEntry &d : *devices)
        interfaces.append({vlink::devicePath(d.id), d.vendorId, d.productId, d.reportLength});
    return interfaces;
}

HidHandlePtr VirtualLinkBackend::open(const QString &path)
{
    const std::optional<std::uint32_t> device = deviceFromPath(path);
    if (!device || !isConnected())
        return nullptr;
    const std::optional<std::uint32_t> handle = m_session->open(*device);
    if (!handle)
        return nullptr;
    // The device may have left while the open was under way. Then there is no generation to bind
    // the handle to, and the handle just obtained is given back.
    const std::optional<int> generation = m_session->presentGeneration(*device);
    if (!generation) {
        m_session->release(*handle);
        return nullptr;
    }
    return std::make_shared<VirtualLinkHandle>(m_session, *device, *handle, *generation);
}

void VirtualLinkBackend::queueEvent(const vlink::LinkEvent &event)
{
    // Called with the session held, from whichever thread used the link.
    queue(event.arrived, event.ended ? QString() : vlink::devicePath(event.device));
}

void VirtualLinkBackend::queue(bool arrived, const QString &path)
{
    {
        const std::lock_guard lock(m_pendingMutex);
        if (path.isEmpty())
            m_linkEnded = true;
        else
            m_pending.emplace_back(arrived, path);
        // One scheduled call empties the whole queue, so a burst of events posts a single
        // delivery.
        if (m_deliveryScheduled)
            return;
        m_deliveryScheduled = true;
    }
    // The queued connection moves the emitting to this object's thread, even when the event was
    // read on another one.
    QMetaObject::invokeMethod(this, &VirtualLinkBackend::deliverEvents, Qt::QueuedConnection);
}

void VirtualLinkBackend::deliverEvents()
{
    if (m_session)
        m_session->eventsDelivered();
    {
        const std::lock_guard lock(m_pendingMutex);
        // Cleared before the queue is emptied: an event queued by another thread after the loop's
        // last look then schedules a new round instead of lying there unnoticed.
        m_deliveryScheduled = false;
    }
    // A receiver may start a transfer that queues more events: they are
    // delivered in this same round, after the ones before them. It may
    // also release the backend.
    const QPointer<VirtualLinkBackend> alive(this);
    while (alive) {
        std::pair<bool, QString> next;
        {
            // The lock covers just the removal from the queue. Receivers may use the link and so
            // get back into queue(), which takes the same mutex and would deadlock if it were
            // still held.
            const std::lock_guard lock(m_pendingMutex);
            if (m_pending.empty())
                break;
            next = std::move(m_pending.front());
            m_pending.pop_front();
        }
        const auto &[arrived, path] = next;
        if (arrived)
            emit interfaceArrived(path);
        else
            emit interfaceRemoved(path);
    }
    bool ended = false;
    {
        const std::lock_guard lock(m_pendingMutex);
        ended = std::exchange(m_linkEnded, false);
    }
    if (alive && ended)
        linkEnded();
}

} // namespace vepe
