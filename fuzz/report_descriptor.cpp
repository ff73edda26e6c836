// HID report descriptors as the kernel hands them over for every hidraw
// node, whatever device it belongs to. The sanitizers watch the reads; the
// properties are those the header promises: a malformed descriptor gives
// 0 bytes, an empty one is well-formed and declares no feature report.

#include "device/hid/report_descriptor.h"
#include "fuzz_support.h"

using namespace vepe;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const FeatureReportLength length = featureReportLength(std::span<const std::uint8_t>(data, size));
    VEPE_FUZZ_CHECK(length.ok() == (length.error == DescriptorError::None));
    VEPE_FUZZ_CHECK(length.bytes >= 0);
    if (!length.ok())
        VEPE_FUZZ_CHECK(length.bytes == 0);
    if (size == 0)
        VEPE_FUZZ_CHECK(length.ok() && length.bytes == 0);
    return 0;
}
