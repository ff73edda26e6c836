#include "service/user_settings/ratio_sampler.h"

#include "device/commands.h"

#include <QTimer>

#include <tuple>

namespace vepe {

namespace {

constexpr double kRatioScale = 100000.0;

} // namespace

RatioSampler::RatioSampler(QObject *parent) : QObject(parent), m_read(ReadControlValues)
{
    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("TimerSample"));
    m_timer->setInterval(kPeriodMs);
    m_timer->setTimerType(Qt::PreciseTimer);
    connect(m_timer, &QTimer::timeout, this, &RatioSampler::sample);
}

bool RatioSampler::isRunning() const
{
    return m_timer->isActive();
}

void RatioSampler::start()
{
    if (isRunning())
        return;
    m_block = {};
    m_sum = 0;
    m_samples = 0;
    m_reported = 0;
    m_timer->start();
    emit runningChanged(true);
}

void RatioSampler::sample()
{
    if (!isRunning())
        return; // a tick delivered after the end
    std::ignore = m_read(m_block);
    m_sum += m_block.tKDiv_CV;
    ++m_samples;
    if (m_samples - m_reported > kProgressGap) {
        m_reported = m_samples;
        emit progressChanged(m_samples);
    }
    if (m_samples < kSamples)
        return;

    m_timer->stop();
    RatioMeasurement result;
    // One division of the whole sum: no rounding piles up over the samples.
    result.average = static_cast<double>(m_sum) / (kRatioScale * kSamples);
    result.last = m_block;
    emit progressChanged(0);
    emit finished(result);
    emit runningChanged(false);
}

} // namespace vepe
