#pragma once

// The nine reads of the 200 ms poll and where each value goes.

#include <cstdint>

namespace vepe {

class PollDisplay
{
public:
    virtual ~PollDisplay() = default;
    virtual void ShowPodMeasured(std::uint16_t value) = 0;
    virtual void ShowSensorType(std::uint8_t value) = 0;
    virtual void ShowControlMode(std::uint8_t value) = 0;
    virtual void ShowPodCurrent(std::uint16_t value) = 0;
    // Also the live chart's setpoint line.
    virtual void ShowPodUstavka(std::uint16_t value) = 0;
    virtual void ShowOperUstavka(std::uint16_t value) = 0;
    virtual void ShowTemperature(std::uint16_t value) = 0;
    virtual void ShowOperCurrent(std::uint16_t value) = 0;
    virtual void ShowSoundState(std::uint8_t value) = 0;
};

// One poll cycle: 18 feature transfers; a read whose send or answer fails
// is skipped and the display keeps what it showed.
void runPollCycle(PollDisplay &display);

} // namespace vepe
