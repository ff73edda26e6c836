#include "device/poll_cycle.h"

#include "device/commands.h"

namespace vepe {

namespace {

// Hands the value to show only when its read succeeded.
template <typename T, typename Show>
void poll(bool (*read)(T &), Show show)
{
    T value{};
    if (read(value))
        show(value);
}

} // namespace

void runPollCycle(PollDisplay &d)
{
    poll(ReadPodMeasured, [&](std::uint16_t v) { d.ShowPodMeasured(v); });
    poll(ReadSensorType, [&](std::uint8_t v) { d.ShowSensorType(v); });
    poll(ReadControlMode, [&](std::uint8_t v) { d.ShowControlMode(v); });
    poll(ReadPodCurrent, [&](std::uint16_t v) { d.ShowPodCurrent(v); });
    poll(ReadPodSetpoint, [&](std::uint16_t v) { d.ShowPodUstavka(v); });
    poll(ReadOperSetpoint, [&](std::uint16_t v) { d.ShowOperUstavka(v); });
    poll(ReadTemperature, [&](std::uint16_t v) { d.ShowTemperature(v); });
    poll(ReadOperCurrent, [&](std::uint16_t v) { d.ShowOperCurrent(v); });
    poll(PollSound, [&](std::uint8_t v) { d.ShowSoundState(v); });
}

} // namespace vepe
