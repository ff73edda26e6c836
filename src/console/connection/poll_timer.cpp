/*
 * Drives the handler from a single-shot timer that is started again after each run, so runs can't
 * pile up.
 */
#include "console/connection/poll_timer.h"

#include <algorithm>

namespace vepe {

PollTimer::PollTimer(QObject *parent) : QObject(parent)
{
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &PollTimer::fire);
}

void PollTimer::setEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    if (!enabled)
        m_timer.stop();
    else if (!m_running)
        m_timer.start(m_interval);
}

void PollTimer::fire()
{
    if (!m_enabled || m_running)
        return;
    m_running = true;
    QElapsedTimer clock;
    clock.start();
    if (OnTimer)
        OnTimer();
    m_running = false;
    scheduleAfter(clock.elapsed());
}

void PollTimer::scheduleAfter(qint64 handlerMs)
{
    // The handler's time comes off the pause: at 200 ms, a 50 ms run leaves 150 and a 300 ms run
    // leaves 0.
    if (m_enabled)
        m_timer.start(static_cast<int>(std::max<qint64>(0, m_interval - handlerMs)));
}

} // namespace vepe
