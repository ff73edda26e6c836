#pragma once

// The arithmetic and the automatic search of the temperature calibration
// page. The channel is calibrated with the 1150 ohm resistor of 40 degrees on
// its input: its DAC is set so that the sensor output reads 1.057 V.

#include "device/commands.h"

#include <cstdint>
#include <optional>

namespace vepe {

inline constexpr std::uint32_t kTempTargetMv = 1057;
inline constexpr std::uint16_t kTempDacMaximum = 4095;

// One reading of the sensor output through the page's filter:
// (3 x previous + raw) / 4 in integers. Starting from 0 the filter needs a
// number of readings to settle, and it settles up to 3 mV below a steady
// output that it approaches from below.
constexpr std::uint32_t filteredVoltage(std::uint32_t previous, std::uint16_t raw)
{
    return (3 * previous + raw) / 4;
}

// Readings until the filter, starting at from, stops moving on a steady
// output raw.
constexpr int filterSettlingReadings(std::uint32_t from, std::uint16_t raw)
{
    int readings = 0;
    for (std::uint32_t v = from, next = filteredVoltage(v, raw); next != v; v = next, next = filteredVoltage(v, raw))
        ++readings;
    return readings;
}

// The step of the search for a filtered voltage: 100 DAC counts while it is
// more than 500 mV away from 1057, 10 while more than 100 mV, else 1; down
// when above 1057, up when below, none at 1057.
struct SearchMove
{
    StepDirection direction;
    std::uint16_t size;
    friend bool operator==(const SearchMove &, const SearchMove &) = default;
};
std::optional<SearchMove> searchMove(std::uint32_t filteredMv);

// The automatic search for 1057 mV. Each tick of its timer runs up to
// kRoundsPerTick rounds; a round takes a reading, shows it and then makes the
// move this class gives. It ends when the filtered voltage is 1057 mV, and
// besides when the operator stops it, when the controller is gone, when the
// controller stops answering, when the window closes, or after kRoundBound
// rounds without reaching 1057 mV. The DAC itself is stepped by the command
// unit's StepTempDac, which keeps it within 0 ... 4095.
//
// The bound: after a jump over the whole output range (0 -> 3300 mV) the
// filter needs 26 readings to settle, and the search steps the DAC every
// round whether it has settled or not, so each change of step size
// overshoots by about one settling time. A channel with the slope of the
// emulated one (0.45 mV per DAC count) reaches 1057 mV within about 300
// rounds from any DAC and any filter value; 1000 rounds, some 38 settling
// times, still let a channel of a third of that slope finish its last
// 100 mV at steps of 1, and end a search that hovers around 1057 mV without
// hitting it after a few seconds.
class TemperatureSearch
{
public:
    static constexpr int kRoundsPerTick = 6;
    static constexpr int kRoundBound = 1000;
    // Readings failed in a row, two ticks' worth, before the controller
    // counts as no longer answering.
    static constexpr int kFailedReadingsBound = 2 * kRoundsPerTick;

    enum class State {
        Idle,            // never started
        Running,
        Reached,         // the filtered voltage was 1057 mV
        Stopped,         // the operator pressed the button again
        ControllerGone,
        NotAnswering,
        RoundsSpent,     // kRoundBound rounds without reaching 1057 mV
        WindowClosed,
    };

    void start();
    // Ends a running search for the given reason; an ended one keeps its own.
    void stop(State reason);
    bool running() const { return m_state == State::Running; }
    State state() const { return m_state; }
    int rounds() const { return m_rounds; }

    // Before a round: false, with the search ended, when it has stopped,
    // when the controller is gone, or when the rounds are spent.
    bool beginRound(bool controllerPresent);
    // After the round's reading and display: the DAC step the round makes,
    // or nothing when the search ended with this round.
    std::optional<SearchMove> afterReading(bool readingOk, std::uint32_t filteredMv);

private:
    State m_state = State::Idle;
    int m_rounds = 0;
    int m_failedReadings = 0;
};

} // namespace vepe
