/*
 * Builds the list of hidraw nodes from a udev scan. For each node the ids come from the HID
 * parent's property or else from the USB parent's attributes, and the report descriptor comes from
 * sysfs. Whatever is still missing is asked of the node itself. A node without ids is left out,
 * while one that lacks only its descriptor stays in the list.
 */
#include "device/hid/linux/udev_enumerator.h"

#include "device/hid/linux/hidraw_probe.h"
#include "device/hid/linux/udev_handles.h"

#include <QFile>

#include <charconv>

namespace vepe {

namespace {

std::string_view orEmpty(const char *text)
{
    // udev returns null for a property or attribute that is not there, and a string_view must not
    // be built from null.
    return text ? std::string_view(text) : std::string_view();
}

std::optional<std::uint32_t> parseHex(std::string_view text)
{
    std::uint32_t value = 0;
    const char *end = text.data() + text.size();
    const auto [next, error] = std::from_chars(text.data(), end, value, 16);
    // from_chars stops at the first character that is not a hex digit, so "12xy" would pass as
    // 0x12 without the check against end.
    if (text.empty() || error != std::errc() || next != end)
        return std::nullopt;
    return value;
}

std::optional<VendorProduct> idsOf(udev_device *hid, udev_device *usb)
{
    if (hid) {
        if (const auto ids = parseHidId(orEmpty(udev_device_get_property_value(hid, "HID_ID"))))
            return ids;
    }
    if (usb) {
        const auto vendor = parseHexId(orEmpty(udev_device_get_sysattr_value(usb, "idVendor")));
        const auto product = parseHexId(orEmpty(udev_device_get_sysattr_value(usb, "idProduct")));
        // Both ids must parse; a vendor without a product counts as no ids, which leads to the
        // probe.
        if (vendor && product)
            return VendorProduct{*vendor, *product};
    }
    return std::nullopt;
}

QByteArray descriptorOf(udev_device *hid)
{
    if (!hid)
        return {};
    QFile file(QFile::decodeName(udev_device_get_syspath(hid)) + QStringLiteral("/report_descriptor"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

std::optional<HidrawRecord> recordOf(udev_device *node)
{
    const char *devnode = udev_device_get_devnode(node);
    if (!devnode)
        return std::nullopt;
    // Parents belong to the node; they are not released here.
    udev_device *hid = udev_device_get_parent_with_subsystem_devtype(node, "hid", nullptr);
    udev_device *usb = udev_device_get_parent_with_subsystem_devtype(node, "usb", "usb_device");

    HidrawRecord record;
    record.devnode = QFile::decodeName(devnode);
    record.reportDescriptor = descriptorOf(hid);
    std::optional<VendorProduct> ids = idsOf(hid, usb);
    // The probe has to open the node, so it runs only when something is missing, and it fills just
    // the gaps: values found in sysfs are kept.
    if (!ids || record.reportDescriptor.isEmpty()) {
        // The node itself tells what sysfs did not.
        if (const std::optional<HidrawRecord> probed = probeHidrawNode(record.devnode)) {
            if (!ids)
                ids = VendorProduct{probed->vendorId, probed->productId};
            if (record.reportDescriptor.isEmpty())
                record.reportDescriptor = probed->reportDescriptor;
        }
    }
    if (!ids)
        return std::nullopt;
    record.vendorId = ids->vendorId;
    record.productId = ids->productId;
    return record;
}

} // namespace

std::optional<VendorProduct> parseHidId(std::string_view hidId)
{
    const std::size_t first = hidId.find(':');
    // Without a first colon the search must not go on, as npos + 1 wraps to 0.
    const std::size_t second = first == std::string_view::npos ? first : hidId.find(':', first + 1);
    if (second == std::string_view::npos)
        return std::nullopt;
    const auto bus = parseHex(hidId.substr(0, first));
    const auto vendor = parseHex(hidId.substr(first + 1, second - first - 1));
    const auto product = parseHex(hidId.substr(second + 1));
    // The fields are wider than 16 bits, so "0003:00001234:0000ABCD" gives 0x1234 and 0xABCD,
    // while 00012345 is refused instead of cut short. The bus only has to be valid hex; its value
    // is not used.
    if (!bus || !vendor || !product || *vendor > 0xFFFF || *product > 0xFFFF)
        return std::nullopt;
    return VendorProduct{static_cast<std::uint16_t>(*vendor), static_cast<std::uint16_t>(*product)};
}

std::optional<std::uint16_t> parseHexId(std::string_view text)
{
    const auto value = parseHex(text);
    if (!value || *value > 0xFFFF)
        return std::nullopt;
    return static_cast<std::uint16_t>(*value);
}

QList<HidrawRecord> UdevHidrawEnumerator::list()
{
    QList<HidrawRecord> records;
    const udevptr::Context udev(udev_new());
    if (!udev)
        return records;
    const udevptr::Enumerate scan(udev_enumerate_new(udev.get()));
    if (!scan || udev_enumerate_add_match_subsystem(scan.get(), "hidraw") < 0
        || udev_enumerate_scan_devices(scan.get()) < 0)
        return records;

    udev_list_entry *entry = nullptr;
    udev_list_entry_foreach(entry, udev_enumerate_get_list_entry(scan.get()))
    {
        const udevptr::Device node(udev_device_new_from_syspath(udev.get(), udev_list_entry_get_name(entry)));
        // A node can vanish between the scan and this lookup; it is skipped and the others are
        // still listed.
        if (!node)
            continue;
        if (std::optional<HidrawRecord> record = recordOf(node.get()))
            records.append(std::move(*record));
    }
    return records;
}

} // namespace vepe
