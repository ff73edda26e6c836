/*
 * Queries the live values one after another in a fixed order and passes each answer to its own
 * display method. A query that fails skips that method, so the display hears nothing about the
 * value in this cycle, and the next query still runs.
 */
#include "live_poll.h"

#include "command_catalogue.h"
#include "command_request.h"
#include "numeric.h"

namespace vepe {

namespace {

template <typename Show>
void pollWord(const CommandDef &command, Show show)
{
    // Left uninitialised because it is read only after a successful query.
    std::uint8_t answer[2];
    if (queryCommand(command, requestFor(command), answer))
        show(readLE16(answer));
}

template <typename Show>
void pollByte(const CommandDef &command, Show show, std::uint32_t length = 1)
{
    // Only the first byte is shown, but length may ask for more, and it must not exceed these two
    // bytes.
    std::uint8_t answer[2] = {};
    if (queryCommand(command, requestFor(command), answer, length))
        show(answer[0]);
}

} // namespace

void runPollCycle(PollDisplay &d)
{
    pollWord(cmd::ReadPodMeasured, [&](std::uint16_t v) { d.ShowPodMeasured(v); });
    pollByte(cmd::ReadSensorType, [&](std::uint8_t v) { d.ShowSensorType(v); });
    pollByte(cmd::ReadControlMode, [&](std::uint8_t v) { d.ShowControlMode(v); });
    pollWord(cmd::ReadPodCurrent, [&](std::uint16_t v) { d.ShowPodCurrent(v); });
    pollWord(cmd::ReadPodSetpoint, [&](std::uint16_t v) { d.ShowPodUstavka(v); });
    pollWord(cmd::ReadOperSetpoint, [&](std::uint16_t v) { d.ShowOperUstavka(v); });
    pollWord(cmd::ReadTemperature, [&](std::uint16_t v) { d.ShowTemperature(v); });
    pollWord(cmd::ReadOperCurrent, [&](std::uint16_t v) { d.ShowOperCurrent(v); });
    pollByte(cmd::ReadSound, [&](std::uint8_t v) { d.ShowSoundState(v); }, cmd::kSoundPollLength);
}

} // namespace vepe
