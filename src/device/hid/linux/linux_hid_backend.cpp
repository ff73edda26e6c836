/*
 * Joins the node list, the udev events and the opened handles into one access layer. Arrivals and
 * removals pass through the arrival log on their way to the backend's signals. open() then
 * consults that log to choose between one try and several.
 */
#include "device/hid/linux/linux_hid_backend.h"

#include "device/hid/linux/hidraw_handle.h"
#include "device/hid/linux/hidraw_open.h"
#include "device/hid/linux/udev_enumerator.h"
#include "device/hid/linux/udev_monitor.h"
#include "device/hid/report_descriptor.h"

#include <QFile>

namespace vepe {

LinuxHidBackend::LinuxHidBackend(QObject *parent)
    : LinuxHidBackend(std::make_unique<UdevHidrawEnumerator>(), std::make_unique<UdevMonitor>(), parent)
{
}

LinuxHidBackend::LinuxHidBackend(std::unique_ptr<HidrawEnumerator> enumerator, std::unique_ptr<UdevMonitor> monitor,
                                 QObject *parent)
    : HidBackend(parent), m_enumerator(std::move(enumerator)), m_monitor(std::move(monitor))
{
    // The log is updated before the signal, because a directly connected slot may call open() at
    // once and must find the node marked as new.
    connect(m_monitor.get(), &UdevMonitor::arrived, this, [this](const QString &path) {
        m_arrivals.arrived(path, ArrivalLog::Clock::now());
        emit interfaceArrived(path);
    });
    connect(m_monitor.get(), &UdevMonitor::removed, this, [this](const QString &path) {
        m_arrivals.removed(path);
        emit interfaceRemoved(path);
    });
}

LinuxHidBackend::~LinuxHidBackend() = default;

bool LinuxHidBackend::start()
{
    return m_monitor->start();
}

QList<HidInterfaceInfo> LinuxHidBackend::enumerate()
{
    QList<HidInterfaceInfo> interfaces;
    for (const HidrawRecord &record : m_enumerator->list()) {
        const auto *bytes = reinterpret_cast<const std::uint8_t *>(record.reportDescriptor.constData());
        const FeatureReportLength length
            = featureReportLength({bytes, static_cast<std::size_t>(record.reportDescriptor.size())});
        interfaces.append({record.devnode, record.vendorId, record.productId, length.bytes});
    }
    return interfaces;
}

HidHandlePtr LinuxHidBackend::open(const QString &path)
{
    const QByteArray nativePath = QFile::encodeName(path);
    // A node that arrived 300 ms ago gets the retries; one that the monitor never announced is not
    // in the log and gets a single try.
    const bool isNew = m_arrivals.isNew(path, ArrivalLog::Clock::now());
    UniqueFd fd(openHidrawNode(nativePath, isNew ? kRetryAfterArrival : OpenRetry{}));
    if (!fd.valid())
        return {};
    // The handle takes over the descriptor and keeps the encoded path for its later check whether
    // the node still exists.
    return std::make_shared<HidrawHandle>(std::move(fd), nativePath);
}

} // namespace vepe
