#pragma once

#include "device/private_header.h"

// The hidraw nodes as udev knows them: the ids come from the parent hid
// device (HID_ID) or else from the parent USB device, the report
// descriptor from the hid device's sysfs entry. A node whose sysfs entries
// do not tell is asked itself.

#include "device/hid/linux/hidraw_enumerator.h"

#include <optional>
#include <string_view>

namespace vepe {

class UdevHidrawEnumerator : public HidrawEnumerator
{
public:
    QList<HidrawRecord> list() override;
};

struct VendorProduct
{
    std::uint16_t vendorId = 0;
    std::uint16_t productId = 0;
    bool operator==(const VendorProduct &) const = default;
};

// HID_ID is "bus:vendor:product", each in hex ("0003:000003EB:00006305").
std::optional<VendorProduct> parseHidId(std::string_view hidId);
// A USB id attribute: four hex digits ("03eb").
std::optional<std::uint16_t> parseHexId(std::string_view text);

} // namespace vepe
