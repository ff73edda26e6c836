#pragma once

// The controller firmware images built into the console: the application
// firmware ("UPD") and the bootloader ("B_UPD"). Each ends in a 4-byte
// little-endian version word; the body before it is passed to the
// bootloader unchanged.

#include <QByteArray>

#include <cstdint>
#include <optional>

namespace vepe {

enum class FirmwareImage { Application, Bootloader };

// The version word at the end of every image.
inline constexpr int kImageTrailerSize = 4;

QByteArray firmwareImage(FirmwareImage which);
// The version trailer, or empty when the image is missing or too short.
std::optional<std::uint32_t> firmwareImageVersion(FirmwareImage which);
std::optional<std::uint32_t> imageVersion(const QByteArray &image);

} // namespace vepe
