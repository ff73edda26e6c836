#pragma once

// The recorded delivery rack movement (mV, one entry per playback step)
// that the demo controller plays when its automatic movement runs.

#include <array>
#include <cstdint>

namespace vepe {

inline constexpr int kSimProfileLength = 1218;

const std::array<std::uint16_t, kSimProfileLength> &simProfile();

} // namespace vepe
