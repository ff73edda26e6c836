#include "device/hid/demo/sim_profile.h"

#include "base/numeric.h"

#include <algorithm>
#include <cmath>

namespace vepe {

namespace {

struct Knot
{
    double entry;
    double mV;
};

// The recording: resting near 623 mV, a rise to a plateau around 4650 mV,
// a fall back below 640 mV and rest near 618 mV. Between these points the
// curve is a monotone cubic, so it never overshoots a knot.
constexpr Knot kKnots[] = {
    {0, 623},    {258, 624},  {270, 776},  {450, 2129}, {570, 4641}, {688, 4650},
    {750, 4630}, {780, 3150}, {960, 968},  {1023, 620}, {1100, 616}, {1217, 618},
};
constexpr int kKnotCount = static_cast<int>(std::size(kKnots));

// Tangents after Fritsch and Carlson: zero at local extremes and limited so
// that every segment stays monotone.
std::array<double, kKnotCount> monotoneTangents()
{
    std::array<double, kKnotCount - 1> secant{};
    for (int i = 0; i + 1 < kKnotCount; ++i)
        secant[i] = (kKnots[i + 1].mV - kKnots[i].mV) / (kKnots[i + 1].entry - kKnots[i].entry);

    std::array<double, kKnotCount> m{};
    m[0] = secant[0];
    m[kKnotCount - 1] = secant[kKnotCount - 2];
    for (int i = 1; i + 1 < kKnotCount; ++i)
        m[i] = secant[i - 1] * secant[i] <= 0 ? 0.0 : (secant[i - 1] + secant[i]) / 2;
    for (int i = 0; i + 1 < kKnotCount; ++i) {
        if (secant[i] == 0) {
            m[i] = m[i + 1] = 0;
            continue;
        }
        const double a = m[i] / secant[i];
        const double b = m[i + 1] / secant[i];
        const double norm = std::hypot(a, b);
        if (norm > 3) {
            m[i] = 3 * a / norm * secant[i];
            m[i + 1] = 3 * b / norm * secant[i];
        }
    }
    return m;
}

std::array<std::uint16_t, kSimProfileLength> buildProfile()
{
    const std::array<double, kKnotCount> m = monotoneTangents();
    std::array<std::uint16_t, kSimProfileLength> profile{};
    int k = 0;
    for (int entry = 0; entry < kSimProfileLength; ++entry) {
        while (k + 2 < kKnotCount && entry > kKnots[k + 1].entry)
            ++k;
        const double h = kKnots[k + 1].entry - kKnots[k].entry;
        const double t = (entry - kKnots[k].entry) / h;
        const double t2 = t * t;
        const double t3 = t2 * t;
        const double v = (2 * t3 - 3 * t2 + 1) * kKnots[k].mV + (t3 - 2 * t2 + t) * h * m[k]
            + (-2 * t3 + 3 * t2) * kKnots[k + 1].mV + (t3 - t2) * h * m[k + 1];
        profile[entry] = static_cast<std::uint16_t>(roundHalfEven(v));
    }
    return profile;
}

} // namespace

const std::array<std::uint16_t, kSimProfileLength> &simProfile()
{
    static const std::array<std::uint16_t, kSimProfileLength> profile = buildProfile();
    return profile;
}

} // namespace vepe
