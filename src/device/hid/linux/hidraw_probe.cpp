/*
 * Opens a node read-only and asks the kernel for its ids, descriptor size and descriptor, giving a
 * record only when every step succeeds.
 */
#include "device/hid/linux/hidraw_probe.h"

#include "device/hid/linux/unique_fd.h"

#include <QFile>

#include <fcntl.h>
#include <linux/hidraw.h>
#include <sys/ioctl.h>

namespace vepe {

std::optional<HidrawRecord> probeHidrawNode(const QString &devnode)
{
    const UniqueFd fd(::open(QFile::encodeName(devnode).constData(), O_RDONLY | O_CLOEXEC));
    if (!fd.valid())
        return std::nullopt;

    hidraw_devinfo info{};
    int size = 0;
    if (::ioctl(fd.get(), HIDIOCGRAWINFO, &info) < 0 || ::ioctl(fd.get(), HIDIOCGRDESCSIZE, &size) < 0)
        return std::nullopt;
    if (size < 0 || size > HID_MAX_DESCRIPTOR_SIZE)
        return std::nullopt;
    hidraw_report_descriptor descriptor{};
    // HIDIOCGRDESC takes from this field how many bytes to copy, so it is set before the call.
    descriptor.size = static_cast<__u32>(size);
    if (::ioctl(fd.get(), HIDIOCGRDESC, &descriptor) < 0)
        return std::nullopt;

    HidrawRecord record;
    record.devnode = devnode;
    // The kernel struct holds signed 16-bit ids; the cast brings 0x8000 and above back as positive
    // values.
    record.vendorId = static_cast<std::uint16_t>(info.vendor);
    record.productId = static_cast<std::uint16_t>(info.product);
    record.reportDescriptor = QByteArray(reinterpret_cast<const char *>(descriptor.value), size);
    return record;
}

} // namespace vepe
