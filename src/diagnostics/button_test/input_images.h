#pragma once

// Which picture each of the button test's nine images shows for one input
// word (2/30): a push input shows its flag (0 released, 1 pressed), a left
// turn 2 + flag, a right turn 4 + flag. Bits 5 to 8 and 13 up mean nothing
// to the window.

#include <array>
#include <cstdint>

namespace vepe {

struct InputImage
{
    const char *name; // the image's object name
    int bit;
    int base;         // the picture index for flag 0
};

inline constexpr std::array<InputImage, 9> kInputImages{{
    {"KeyLogic1", 0, 0},
    {"KeyLogic2", 1, 0},
    {"KeyLogic3", 2, 0},
    {"Enc1Key", 3, 0},
    {"Enc2Key", 4, 0},
    {"Enc1R", 9, 4},
    {"Enc1L", 10, 2},
    {"Enc2R", 11, 4},
    {"Enc2L", 12, 2},
}};

inline constexpr int kInputPictureCount = 6;

std::array<int, kInputImages.size()> inputPictureIndexes(std::uint32_t word);

} // namespace vepe
