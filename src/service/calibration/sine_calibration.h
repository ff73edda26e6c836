#pragma once

// The arithmetic of the sine generator page: the preview of the curve, the
// volts as the page shows and reads them, and the volts as 3/13 carries
// them. The table itself is the command unit's (sineTable, UploadSineTable).

#include <QChar>
#include <QString>

#include <cstdint>
#include <vector>

namespace vepe {

// The limits the value input window gets for the page's three fields.
inline constexpr double kSineVoltsMaximum = 1.65;
inline constexpr int kSinePointsMaximum = 200;

// The preview curve: for i = 0 ... points - 1 the value
// round(O' + A' x sin(2 pi i / points)) with A' = amplitude x 4095 / 3.3 and
// O' = offset x 4095 / 3.3, halves to even. (The preview scales by 4095,
// the table the controller plays by 4096.)
std::vector<std::int64_t> sinePreview(int points, double amplitudeVolts, double offsetVolts);

// The controller's volts x 10000 as the page shows them after reading:
// whole volts, the separator, four digits (16500 -> "1,6500").
QString sineVoltsE4Text(std::uint32_t voltsE4, QChar separator);

// A value the operator chose, as the page shows it: the locale's shortest
// notation (1.45 -> "1,45" with a comma separator).
QString sineVoltsText(double volts, QChar separator);

// The number in a field's text, whichever of "." and "," it was written
// with; 0 for a text that holds no number.
double sineVoltsValue(const QString &text);

// What 3/13 carries for a value in volts: the value written with four
// integer digits and four decimals ("0001.4500 "), read back, multiplied by
// 10000 and rounded, halves to even (1.45 -> 14500). Negative values travel
// as their 32-bit two's complement.
std::uint32_t sineParameterE4(double volts);
// The text of that round trip, trailing space included.
QString sineParameterText(double volts);

} // namespace vepe
