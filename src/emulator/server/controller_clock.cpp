/*
 * Drives the roster's controllers from a wall clock: start() takes the zero point and tick() hands
 * each controller the milliseconds measured since the tick before.
 */
#include "emulator/server/controller_clock.h"

namespace vepe::emu {

ControllerClock::ControllerClock(DeviceRoster &roster, QObject *parent) : QObject(parent), m_roster(roster)
{
    m_timer.setTimerType(Qt::PreciseTimer);
    m_timer.setInterval(kTickMs);
    connect(&m_timer, &QTimer::timeout, this, &ControllerClock::tick);
}

void ControllerClock::start()
{
    m_elapsed.start();
    m_advancedMs = 0;
    m_timer.start();
}

void ControllerClock::tick()
{
    const qint64 now = m_elapsed.elapsed();
    const int ms = static_cast<int>(now - m_advancedMs);
    // Keeps the reading itself instead of adding kTickMs: ticks at 10 and 27 ms advance by 10 and
    // 17, so the sum matches the elapsed time.
    m_advancedMs = now;
    for (const RosterDevice *device : m_roster.devices()) {
        if (device->controller)
            device->controller->advance(ms);
    }
}

std::shared_ptr<ControllerEmulator> makeClockedController()
{
    auto controller = std::make_shared<ControllerEmulator>();
    controller->state.measuredFollowsSetpoint = true;
    return controller;
}

} // namespace vepe::emu
