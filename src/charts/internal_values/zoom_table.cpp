/*
 * Keeps ratio texts and factors side by side in one table, from which zoomTexts() lists the texts
 * and zoomFactor() finds a factor by exact match, so every text offered can be looked up again.
 */
#include "charts/internal_values/zoom_table.h"

#include <array>

namespace vepe {

namespace {

struct Zoom
{
    const char *text;
    double factor;
};

constexpr std::array<Zoom, 33> kZooms{{
    {"1000:1", 1000.0}, {"800:1", 800.0}, {"500:1", 500.0}, {"400:1", 400.0}, {"200:1", 200.0},
    {"100:1", 100.0},   {"50:1", 50.0},   {"40:1", 40.0},   {"25:1", 25.0},   {"20:1", 20.0},
    {"15:1", 15.0},     {"10:1", 10.0},   {"8:1", 8.0},     {"6:1", 6.0},     {"4:1", 4.0},
    {"2:1", 2.0},       {"1:1", 1.0},     {"1:2", 0.5},     {"1:4", 0.25},    {"1:6", 0.166},
    {"1:8", 0.125},     {"1:10", 0.1},    {"1:15", 0.066},  {"1:20", 0.05},   {"1:25", 0.04},
    {"1:40", 0.025},    {"1:50", 0.02},   {"1:100", 0.01},  {"1:200", 0.005}, {"1:400", 0.0025},
    {"1:500", 0.002},   {"1:800", 0.00125}, {"1:1000", 0.001},
}};

// Stops the build if a row inserted or removed above "1:1" shifts it away from the index the scale
// lists start with.
static_assert(kZooms[kZoomOneToOneIndex].factor == 1.0);

} // namespace

const QStringList &zoomTexts()
{
    // Built on the first call and kept for the rest of the run, so the returned reference stays
    // valid.
    static const QStringList texts = [] {
        QStringList list;
        for (const Zoom &zoom : kZooms)
            list << QString::fromLatin1(zoom.text);
        return list;
    }();
    return texts;
}

double zoomFactor(const QString &text)
{
    for (const Zoom &zoom : kZooms) {
        if (text == QLatin1String(zoom.text))
            return zoom.factor;
    }
    return 0.0;
}

} // namespace vepe
