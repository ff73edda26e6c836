#pragma once

#include "device/private_header.h"

// Watches udev for devices of one subsystem coming and going and reports
// their device nodes on the thread that owns the monitor. Events come from
// udev once it has set a device up, or straight from the kernel when no
// udev daemon runs.

#include "device/hid/linux/udev_handles.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <memory>
#include <optional>
#include <string_view>

class QSocketNotifier;

namespace vepe {

struct DeviceEvent
{
    enum Kind { Arrived, Removed };
    Kind kind = Arrived;
    QString path;
    bool operator==(const DeviceEvent &) const = default;
};

// Which events count: "add" and "remove" of the watched subsystem with a
// device node; everything else is nothing.
std::optional<DeviceEvent> deviceEventFrom(std::string_view action, std::string_view subsystem,
                                           std::string_view devnode, std::string_view watchedSubsystem);

// "udev" when the udev daemon's control socket exists, otherwise "kernel".
QByteArray eventSourceFor(const QString &udevControlPath = QStringLiteral("/run/udev/control"));

class UdevMonitor : public QObject
{
    Q_OBJECT
public:
    explicit UdevMonitor(QByteArray subsystem = "hidraw", QByteArray source = eventSourceFor(),
                         QObject *parent = nullptr);
    ~UdevMonitor() override;

    // false when udev or its event socket cannot be set up.
    bool start();
    // Takes every event waiting on the socket; returns how many came.
    int drain();
    // Reports one event if it counts.
    void deliver(const char *action, const char *subsystem, const char *devnode);

signals:
    void arrived(const QString &path);
    void removed(const QString &path);

private:
    QByteArray m_subsystem;
    QByteArray m_source;
    udevptr::Context m_udev;
    udevptr::Monitor m_monitor;
    std::unique_ptr<QSocketNotifier> m_notifier;
};

} // namespace vepe
