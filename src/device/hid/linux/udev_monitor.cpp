/*
 * Turns udev's socket messages into arrived and removed signals. start() builds the udev context,
 * the monitor and a socket notifier; when the socket becomes readable the notifier runs drain(),
 * which passes the strings of each received device to deliver(). There deviceEventFrom() decides
 * whether a signal goes out at all. No thread of its own is involved: signals are emitted from
 * inside drain(), so slow receivers hold up the reading.
 */
#include "device/hid/linux/udev_monitor.h"

#include <QFileInfo>
#include <QSocketNotifier>

#include <fcntl.h>
#include <poll.h>

namespace vepe {

namespace {

// Bounds one drain even if the socket keeps yielding nothing usable.
constexpr int kMaxMessagesPerDrain = 1024;

std::string_view orEmpty(const char *text)
{
    // libudev returns null for a property a device lacks, and a string_view must not be built from
    // null.
    return text ? std::string_view(text) : std::string_view();
}

bool readable(int fd)
{
    // The zero timeout makes this a mere look at the socket; it never waits.
    pollfd p{fd, POLLIN, 0};
    return ::poll(&p, 1, 0) > 0 && (p.revents & POLLIN);
}

} // namespace

std::optional<DeviceEvent> deviceEventFrom(std::string_view action, std::string_view subsystem,
                                           std::string_view devnode, std::string_view watchedSubsystem)
{
    if (subsystem != watchedSubsystem || devnode.empty())
        return std::nullopt;
    const QString path = QString::fromUtf8(devnode.data(), static_cast<qsizetype>(devnode.size()));
    if (action == "add")
        return DeviceEvent{DeviceEvent::Arrived, path};
    if (action == "remove")
        return DeviceEvent{DeviceEvent::Removed, path};
    // Other actions, such as "change" or "bind", neither add nor remove a node.
    return std::nullopt;
}

QByteArray eventSourceFor(const QString &udevControlPath)
{
    return QFileInfo::exists(udevControlPath) ? QByteArrayLiteral("udev") : QByteArrayLiteral("kernel");
}

UdevMonitor::UdevMonitor(QByteArray subsystem, QByteArray source, QObject *parent)
    : QObject(parent), m_subsystem(std::move(subsystem)), m_source(std::move(source))
{
}

UdevMonitor::~UdevMonitor() = default;

bool UdevMonitor::start()
{
    // The notifier watches the monitor's descriptor, so it has to go before the monitor closes
    // that descriptor. Starting again thus begins from nothing.
    m_notifier.reset();
    m_monitor.reset();
    m_udev.reset(udev_new());
    if (!m_udev)
        return false;
    m_monitor.reset(udev_monitor_new_from_netlink(m_udev.get(), m_source.constData()));
    if (!m_monitor
        || udev_monitor_filter_add_match_subsystem_devtype(m_monitor.get(), m_subsystem.constData(), nullptr) < 0
        || udev_monitor_enable_receiving(m_monitor.get()) < 0) {
        m_monitor.reset();
        return false;
    }
    const int fd = udev_monitor_get_fd(m_monitor.get());
    const int flags = ::fcntl(fd, F_GETFL);
    // drain() reads until nothing is left, so its last receive finds an empty socket; in blocking
    // mode that call would stall the event loop. The old flags are read first to keep them set.
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags | O_NONBLOCK) < 0) {
        m_monitor.reset();
        return false;
    }
    m_notifier = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
    connect(m_notifier.get(), &QSocketNotifier::activated, this, &UdevMonitor::drain);
    return true;
}

int UdevMonitor::drain()
{
    if (!m_monitor)
        return 0;
    const int fd = udev_monitor_get_fd(m_monitor.get());
    int received = 0;
    // A message that does not pass the filter yields no device; go on while
    // the socket still holds something.
    for (int i = 0; i < kMaxMessagesPerDrain; ++i) {
        const udevptr::Device device(udev_monitor_receive_device(m_monitor.get()));
        if (!device) {
            // Null can mean an empty socket or a message that was filtered out; only the poll
            // tells them apart.
            if (!readable(fd))
                break;
            continue;
        }
        // Counted before deliver() judges it, so a "change" event raises the result without
        // causing a signal.
        ++received;
        deliver(udev_device_get_action(device.get()), udev_device_get_subsystem(device.get()),
                udev_device_get_devnode(device.get()));
    }
    return received;
}

void UdevMonitor::deliver(const char *action, const char *subsystem, const char *devnode)
{
    const std::optional<DeviceEvent> event
        = deviceEventFrom(orEmpty(action), orEmpty(subsystem), orEmpty(devnode), std::string_view(m_subsystem.constData(), static_cast<std::size_t>(m_subsystem.size())));
    if (!event)
        return;
    if (event->kind == DeviceEvent::Arrived)
        emit arrived(event->path);
    else
        emit removed(event->path);
}

} // namespace vepe
