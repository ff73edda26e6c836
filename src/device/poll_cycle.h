#pragma once

// The nine reads of the 200 ms poll, the snapshot they make and where each
// value goes.

#include <QtGlobal>

#include <cstdint>
#include <optional>

namespace vepe {

// One poll cycle's values; a read that failed is empty, and the display
// keeps what it showed for it.
struct PollSnapshot
{
    // When the cycle began, in milliseconds since the epoch.
    qint64 readAtMs = 0;
    std::optional<std::uint16_t> podMeasured;
    std::optional<std::uint8_t> sensorType;
    std::optional<std::uint8_t> controlMode;
    std::optional<std::uint16_t> podCurrent;
    std::optional<std::uint16_t> podSetpoint;
    std::optional<std::uint16_t> operSetpoint;
    std::optional<std::uint16_t> temperature;
    std::optional<std::uint16_t> operCurrent;
    std::optional<std::uint8_t> sound;

    static constexpr int kReads = 9;
    int failedReads() const;
};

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

// One poll cycle: 18 feature transfers, on the session's thread.
PollSnapshot readPollCycle();
// Hands every value the cycle read to the display, in the poll's order.
void showPollSnapshot(const PollSnapshot &values, PollDisplay &display);
// Both at once, on one thread.
void runPollCycle(PollDisplay &display);

} // namespace vepe
