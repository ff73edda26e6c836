/*
 * Computes the feature report length in a single pass over the descriptor. nextItem() cuts out one
 * item at a time; global items change the current sizes and report id, and each Feature item adds
 * its bits to the total of the id in force. The largest total, rounded up to bytes, gives the
 * result. The first malformed item ends the walk with an error and a length of 0.
 */
#include "device/hid/report_descriptor.h"

#include <algorithm>
#include <limits>
#include <map>
#include <optional>
#include <vector>

namespace vepe {

namespace {

enum ItemType : std::uint8_t { Main = 0, Global = 1, Local = 2 };

// Global item tags.
constexpr std::uint8_t kReportSize = 0x7;
constexpr std::uint8_t kReportId = 0x8;
constexpr std::uint8_t kReportCount = 0x9;
constexpr std::uint8_t kPush = 0xA;
constexpr std::uint8_t kPop = 0xB;
// Main item tags.
constexpr std::uint8_t kFeature = 0xB;
constexpr std::uint8_t kCollection = 0xA;
constexpr std::uint8_t kEndCollection = 0xC;

constexpr std::uint8_t kLongItemPrefix = 0xFE;

struct Item
{
    std::uint8_t type = 0;
    std::uint8_t tag = 0;
    std::uint32_t value = 0; // little-endian, unsigned
    bool isLong = false;
};

// Reads the item at offset and moves offset past it; nothing when it does
// not fit in the descriptor.
std::optional<Item> nextItem(std::span<const std::uint8_t> d, std::size_t &offset)
{
    const std::uint8_t prefix = d[offset];
    // The header length is checked before the data size byte at offset + 1 is read. Both checks
    // subtract from the size, so a large offset cannot wrap around.
    if (prefix == kLongItemPrefix) {
        // Prefix, data size, long tag, then the data.
        if (d.size() - offset < 3 || d.size() - offset - 3 < d[offset + 1])
            return std::nullopt;
        offset += 3 + std::size_t{d[offset + 1]};
        return Item{.isLong = true};
    }
    // The size code 3 stands for four bytes, not three.
    static constexpr std::size_t kDataBytes[4] = {0, 1, 2, 4};
    const std::size_t size = kDataBytes[prefix & 0x3];
    if (d.size() - offset - 1 < size)
        return std::nullopt;
    Item item;
    // For the bytes 95 40 the prefix 0x95 gives size code 1, type 1 (Global) and tag 9 (Report
    // Count), with the value 64.
    item.type = static_cast<std::uint8_t>((prefix >> 2) & 0x3);
    item.tag = static_cast<std::uint8_t>(prefix >> 4);
    for (std::size_t i = 0; i < size; ++i)
        item.value |= std::uint32_t{d[offset + 1 + i]} << (8 * i);
    offset += 1 + size;
    return item;
}

// The globals stay in force from item to item until changed, and Push and Pop save and restore
// them as one. Report id 0 means that none was declared.
struct GlobalState
{
    std::uint32_t reportSize = 0;
    std::uint32_t reportCount = 0;
    std::uint32_t reportId = 0;
};

std::uint64_t saturatingAdd(std::uint64_t a, std::uint64_t b)
{
    return a > std::numeric_limits<std::uint64_t>::max() - b ? std::numeric_limits<std::uint64_t>::max() : a + b;
}

FeatureReportLength failed(DescriptorError error)
{
    return {error, 0};
}

} // namespace

FeatureReportLength featureReportLength(std::span<const std::uint8_t> descriptor)
{
    GlobalState globals;
    std::vector<GlobalState> pushed;
    int depth = 0;
    std::map<std::uint32_t, std::uint64_t> featureBits; // per report id

    // nextItem() needs offset to be inside the descriptor, which the loop condition ensures. It
    // moves on by at least the prefix byte, so the loop ends.
    for (std::size_t offset = 0; offset < descriptor.size();) {
        const std::optional<Item> item = nextItem(descriptor, offset);
        if (!item)
            return failed(DescriptorError::TruncatedItem);
        if (item->isLong)
            continue;

        // The type must be settled before the tag: 0xB is Pop among the globals but Feature among
        // the main items.
        if (item->type == Global) {
            switch (item->tag) {
            case kReportSize: globals.reportSize = item->value; break;
            case kReportCount: globals.reportCount = item->value; break;
            case kReportId:
                if (item->value == 0)
                    return failed(DescriptorError::ReportIdZero);
                globals.reportId = item->value;
                break;
            case kPush: pushed.push_back(globals); break;
            case kPop:
                if (pushed.empty())
                    return failed(DescriptorError::PopWithoutPush);
                globals = pushed.back();
                pushed.pop_back();
                break;
            default: break;
            }
        } else if (item->type == Main) {
            switch (item->tag) {
            case kFeature:
                // One report may be built from several Feature items, so their bits add up. The
                // product of two 32-bit numbers fits in 64 bits; only the sum can overflow, and it
                // stops at the maximum.
                featureBits[globals.reportId] = saturatingAdd(
                    featureBits[globals.reportId], std::uint64_t{globals.reportSize} * globals.reportCount);
                break;
            case kCollection: ++depth; break;
            case kEndCollection:
                if (depth == 0)
                    return failed(DescriptorError::EndCollectionWithoutCollection);
                --depth;
                break;
            default: break; // Input and Output do not make feature reports
            }
        }
    }
    if (depth != 0)
        return failed(DescriptorError::UnclosedCollection);
    // No feature report is a valid outcome: no error, 0 bytes.
    if (featureBits.empty())
        return {};

    std::uint64_t largest = 0;
    for (const auto &[id, bits] : featureBits)
        largest = std::max(largest, bits);
    // The leading 1 is the report id byte, and a started byte counts as whole: 504 bits give 1 +
    // 63 = 64, 12 bits give 1 + 1 + 1 = 3.
    const std::uint64_t bytes = 1 + largest / 8 + (largest % 8 != 0);
    return {DescriptorError::None,
            static_cast<int>(std::min<std::uint64_t>(bytes, std::numeric_limits<int>::max()))};
}

} // namespace vepe
