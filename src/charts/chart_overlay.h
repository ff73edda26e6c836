#pragma once

// The figures the live chart draws over its plot (see ChartDecorations).

#include <QString>

#include <cstdint>

namespace vepe {

struct ChartOverlay
{
    std::int32_t setpoint = 0; // mV
    bool engineering = false;
    std::uint32_t spread = 0; // mV
    QString countText;

    bool operator==(const ChartOverlay &) const = default;
};

} // namespace vepe
