/*
 * Reads nine controller values one after another into a snapshot of optionals, then passes on to a
 * display those that arrived. Reading and showing share nothing but the snapshot, so each can run
 * on its own thread; runPollCycle() does both in one call.
 */
#include "device/poll_cycle.h"

#include "device/commands.h"

#include <QDateTime>

namespace vepe {

namespace {

// Turns a read that reports success as a bool into an optional, so that a failed read's value is
// dropped.
template <typename T>
std::optional<T> poll(bool (*read)(T &))
{
    T value{};
    if (read(value))
        return value;
    return std::nullopt;
}

// An empty value makes no call, so the display is not handed a zero for a failed read.
template <typename T, typename Show>
void show(const std::optional<T> &value, Show display)
{
    if (value)
        display(*value);
}

} // namespace

int PollSnapshot::failedReads() const
{
    // Each empty field adds 1: with only temperature and sound missing the sum is 2, with nothing
    // read it is kReads.
    return int(!podMeasured) + int(!sensorType) + int(!controlMode) + int(!podCurrent) + int(!podSetpoint)
           + int(!operSetpoint) + int(!temperature) + int(!operCurrent) + int(!sound);
}

PollSnapshot readPollCycle()
{
    PollSnapshot s;
    s.readAtMs = QDateTime::currentMSecsSinceEpoch();
    s.podMeasured = poll(ReadPodMeasured);
    s.sensorType = poll(ReadSensorType);
    s.controlMode = poll(ReadControlMode);
    s.podCurrent = poll(ReadPodCurrent);
    s.podSetpoint = poll(ReadPodSetpoint);
    s.operSetpoint = poll(ReadOperSetpoint);
    s.temperature = poll(ReadTemperature);
    s.operCurrent = poll(ReadOperCurrent);
    s.sound = poll(PollSound);
    return s;
}

void showPollSnapshot(const PollSnapshot &s, PollDisplay &d)
{
    show(s.podMeasured, [&](std::uint16_t v) { d.ShowPodMeasured(v); });
    show(s.sensorType, [&](std::uint8_t v) { d.ShowSensorType(v); });
    show(s.controlMode, [&](std::uint8_t v) { d.ShowControlMode(v); });
    show(s.podCurrent, [&](std::uint16_t v) { d.ShowPodCurrent(v); });
    show(s.podSetpoint, [&](std::uint16_t v) { d.ShowPodUstavka(v); });
    show(s.operSetpoint, [&](std::uint16_t v) { d.ShowOperUstavka(v); });
    show(s.temperature, [&](std::uint16_t v) { d.ShowTemperature(v); });
    show(s.operCurrent, [&](std::uint16_t v) { d.ShowOperCurrent(v); });
    show(s.sound, [&](std::uint8_t v) { d.ShowSoundState(v); });
}

void runPollCycle(PollDisplay &display)
{
    showPollSnapshot(readPollCycle(), display);
}

} // namespace vepe
