/*
 * Decides each step of the automatic search but touches neither the device nor the screen. The
 * caller alternates beginRound, its own reading and filtering, and afterReading; the first counts
 * the round, the last picks the move. An end state stays until start is called again.
 */
#include "service/calibration/temperature_calibration.h"

namespace vepe {

namespace {

constexpr std::uint32_t kCoarseBandMv = 500;
constexpr std::uint32_t kMiddleBandMv = 100;
constexpr std::uint16_t kCoarseStep = 100;
constexpr std::uint16_t kMiddleStep = 10;
constexpr std::uint16_t kFineStep = 1;

static_assert(filterSettlingReadings(0, 3300) == 26, "the bound's reasoning counts on this settling");

} // namespace

std::optional<SearchMove> searchMove(std::uint32_t filteredMv)
{
    if (filteredMv == kTempTargetMv)
        return std::nullopt;
    const std::uint32_t distance = filteredMv > kTempTargetMv ? filteredMv - kTempTargetMv : kTempTargetMv - filteredMv;
    // Both comparisons are strict: 557 mV is exactly 500 away and moves up by 10, 556 mV by 100,
    // and 957 mV, exactly 100 away, by 1.
    const std::uint16_t size = distance > kCoarseBandMv   ? kCoarseStep
                               : distance > kMiddleBandMv ? kMiddleStep
                                                          : kFineStep;
    return SearchMove{filteredMv > kTempTargetMv ? StepDirection::Down : StepDirection::Up, size};
}

void TemperatureSearch::start()
{
    m_state = State::Running;
    m_rounds = 0;
    m_failedReadings = 0;
}

void TemperatureSearch::stop(State reason)
{
    if (running() && reason != State::Running && reason != State::Idle)
        m_state = reason;
}

bool TemperatureSearch::beginRound(bool controllerPresent)
{
    if (!running())
        return false;
    if (!controllerPresent) {
        m_state = State::ControllerGone;
        return false;
    }
    if (m_rounds >= kRoundBound) {
        m_state = State::RoundsSpent;
        return false;
    }
    ++m_rounds;
    return true;
}

std::optional<SearchMove> TemperatureSearch::afterReading(bool readingOk, std::uint32_t filteredMv)
{
    if (!running())
        return std::nullopt;
    // Up to eleven failures in a row still go on to searchMove with the value passed in; the
    // twelfth ends the search, and one good reading sets the count back to 0.
    m_failedReadings = readingOk ? 0 : m_failedReadings + 1;
    if (m_failedReadings >= kFailedReadingsBound) {
        m_state = State::NotAnswering;
        return std::nullopt;
    }
    const std::optional<SearchMove> move = searchMove(filteredMv);
    if (!move)
        m_state = State::Reached;
    return move;
}

} // namespace vepe
