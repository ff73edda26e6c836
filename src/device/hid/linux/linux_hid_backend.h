#pragma once

#include "device/private_header.h"

// HID access through the Linux hidraw nodes: udev lists them and reports
// them coming and going, feature reports go through the hidraw ioctls.

#include "device/hid/hid_backend.h"
#include "device/hid/linux/arrival_log.h"

#include <memory>

namespace vepe {

class HidrawEnumerator;
class UdevMonitor;

class LinuxHidBackend : public HidBackend
{
    Q_OBJECT
public:
    // Lists and watches the system's hidraw nodes through udev.
    explicit LinuxHidBackend(QObject *parent = nullptr);
    // Takes the node list and the event source from elsewhere.
    LinuxHidBackend(std::unique_ptr<HidrawEnumerator> enumerator, std::unique_ptr<UdevMonitor> monitor,
                    QObject *parent = nullptr);
    ~LinuxHidBackend() override;

    // false when udev cannot be reached; the console then runs without HID.
    bool start() override;
    QList<HidInterfaceInfo> enumerate() override;
    HidHandlePtr open(const QString &path) override;
    QString lockNode(const QString &path) const override { return path; }

private:
    std::unique_ptr<HidrawEnumerator> m_enumerator;
    std::unique_ptr<UdevMonitor> m_monitor;
    ArrivalLog m_arrivals;
};

} // namespace vepe
