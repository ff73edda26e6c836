/*
 * Averages a run of controller reads paced by a timer. start() clears the counters and starts the
 * timer, each tick hands one read to the controller, and take() adds its result to the sum or
 * counts a failure. finish() ends complete and interrupted runs alike and publishes the result.
 * m_running ties these steps together: ticks and results that arrive after the end are dropped.
 */
#include "service/user_settings/ratio_sampler.h"

#include "device/commands.h"
#include "device/controller.h"

#include <QTimer>

#include <utility>

namespace vepe {

namespace {

// A count of 150000 stands for a ratio of 1.5.
constexpr double kRatioScale = 100000.0;

} // namespace

bool RatioMeasurement::complete() const
{
    return samples == RatioSampler::kSamples;
}

RatioSampler::RatioSampler(Controller &controller, QObject *parent)
    : QObject(parent), m_controller(controller), m_read(ReadControlValues)
{
    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("TimerSample"));
    m_timer->setInterval(kPeriodMs);
    m_timer->setTimerType(Qt::PreciseTimer);
    connect(m_timer, &QTimer::timeout, this, &RatioSampler::sample);
}

bool RatioSampler::isRunning() const
{
    return m_running;
}

void RatioSampler::start()
{
    if (isRunning())
        return;
    m_block = {};
    m_sum = 0;
    m_samples = 0;
    m_reported = 0;
    m_failedInRow = 0;
    m_running = true;
    m_timer->start();
    emit runningChanged(true);
}

void RatioSampler::stop()
{
    if (isRunning())
        finish();
}

void RatioSampler::sample()
{
    if (!isRunning())
        return; // a tick delivered after the end
    // The closure takes its own copy of the reader, so setReader() cannot replace the function
    // while a read is using it.
    m_controller.tick(
        m_reading, this,
        [read = m_read] {
            TControlValue block;
            const bool ok = read(block);
            return std::make_pair(ok, block);
        },
        [this](const std::pair<bool, TControlValue> &read) { take(read.first, read.second); });
}

void RatioSampler::take(bool ok, const TControlValue &block)
{
    if (!isRunning())
        return; // the measurement ended while the read was under way
    if (!ok) {
        if (++m_failedInRow >= kFailedReadsBound)
            finish();
        return;
    }
    // Only an unbroken row of failures ends the run; after 99 of them one good read starts the
    // count afresh.
    m_failedInRow = 0;
    m_block = block;
    m_sum += block.tKDiv_CV;
    ++m_samples;
    if (m_samples - m_reported > kProgressGap) {
        m_reported = m_samples;
        emit progressChanged(m_samples);
    }
    if (m_samples >= kSamples)
        finish();
}

void RatioSampler::finish()
{
    // Cleared before the signals go out, so a slot that asks isRunning() while handling the result
    // already sees the run as over.
    m_running = false;
    m_timer->stop();
    RatioMeasurement result;
    result.samples = m_samples;
    // One division of the whole sum: no rounding piles up over the samples.
    if (m_samples > 0)
        result.average = static_cast<double>(m_sum) / (kRatioScale * m_samples);
    result.last = m_block;
    emit progressChanged(0);
    emit finished(result);
    emit runningChanged(false);
}

} // namespace vepe
