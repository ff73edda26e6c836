/*
 * Adds each image's flag bit to its base: word 0x400 sets bit 10, so Enc1L shows picture 2 + 1 =
 * 3.
 */
#include "diagnostics/button_test/input_images.h"

namespace vepe {

std::array<int, kInputImages.size()> inputPictureIndexes(std::uint32_t word)
{
    std::array<int, kInputImages.size()> indexes{};
    for (std::size_t i = 0; i < kInputImages.size(); ++i)
        indexes[i] = kInputImages[i].base + static_cast<int>((word >> kInputImages[i].bit) & 1U);
    return indexes;
}

} // namespace vepe
