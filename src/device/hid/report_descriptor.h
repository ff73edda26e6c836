#pragma once

// Reads a HID report descriptor far enough to tell how long the largest
// feature report is. Only the items that decide report sizes are followed:
// Report Size, Report Count, Report ID, Push and Pop among the globals, and
// the main items; everything else is stepped over.

#include <cstdint>
#include <span>

namespace vepe {

enum class DescriptorError {
    None,
    TruncatedItem,          // an item runs past the end of the descriptor
    ReportIdZero,           // report id 0 is reserved
    PopWithoutPush,
    UnclosedCollection,
    EndCollectionWithoutCollection,
};

struct FeatureReportLength
{
    DescriptorError error = DescriptorError::None;
    // 1 (the report id byte) + the data bytes of the largest feature report;
    // 0 when the descriptor declares no feature report or is malformed.
    int bytes = 0;

    bool ok() const { return error == DescriptorError::None; }
};

FeatureReportLength featureReportLength(std::span<const std::uint8_t> descriptor);

} // namespace vepe
