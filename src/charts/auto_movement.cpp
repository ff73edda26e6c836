/*
 * Works out the step period from the length of a movement and its wanted duration.
 */
#include "charts/auto_movement.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace vepe {

std::optional<std::uint16_t> movementStepPeriod(int seconds, const TAutoBlock &block)
{
    const double distance = std::abs(static_cast<double>(block.W1) - static_cast<double>(block.W0));
    if (distance == 0.0)
        return std::nullopt;
    // With 10 seconds, a W3 of 5 and bounds 1000 apart this is 10 x 5 / 2000 x 1000 = 25; the
    // clamp turns negative results into 0 and large ones into 65535.
    const double period = std::trunc(seconds * static_cast<double>(block.W3) / (distance * 2) * 1000);
    const double largest = std::numeric_limits<std::uint16_t>::max();
    return static_cast<std::uint16_t>(std::clamp(period, 0.0, largest));
}

} // namespace vepe
