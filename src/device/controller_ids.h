#pragma once

// How the controller shows itself on USB: its vendor and product ids and
// the identity words its application and its bootloader answer with.

#include <cstdint>

namespace vepe {

inline constexpr std::uint16_t kControllerVendorId = 1003;   // 0x03EB
inline constexpr std::uint16_t kControllerProductId = 25349; // 0x6305
inline constexpr std::uint16_t kAppIdentityWord = 23065;     // 0x5A19
inline constexpr std::uint16_t kBootIdentityWord = 23072;    // 0x5A20

} // namespace vepe
