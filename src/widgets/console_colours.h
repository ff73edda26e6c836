#pragma once

// Colours shared by the console's painted controls, so that the LED
// displays, the LEDs, the wheels and the switches read as one instrument.

#include <QColor>

namespace vepe::colours {

// A lit LED segment or lamp.
inline constexpr QRgb Lime = 0x00FF00;
// An unlit seven-segment bar: just visible against the display glass.
inline constexpr QRgb UnlitSegment = 0x1A1A1A;
// The glass behind the seven-segment digits.
inline constexpr QRgb DisplayGlass = 0x050505;
// An LED that is off.
inline constexpr QRgb LampOff = 0x6E6E6E;
// Accent of "on" states and selections: a calmer lime than the LEDs.
inline constexpr QRgb Accent = 0x5FA82A;

} // namespace vepe::colours
