// Recording and sampling of the live chart: start and stop, the 200 ms
// tick that fetches the controller's samples, scrolling back in time.

#include "charts/live_chart/live_chart_frame.h"

#include "charts/live_chart/live_chart_plot.h"
#include "charts/time_window.h"
#include "device/commands.h"
#include "device/controller.h"
#include "widgets/jog_wheel.h"
#include "widgets/on_off_slider.h"

#include <QPushButton>
#include <QTimer>

namespace vepe {

void LiveChart::toggleRecording()
{
    if (BPusk->isChecked())
        startRecording();
    else
        stopRecording();
}

void LiveChart::startRecording()
{
    tim_g->start();
    m_controller.post(this, [] { WriteCapture(true); });
    BPusk->setText(tr("СТОП"));
    trackX->setEnabled(false);
    trackX->setValue(0);
    Series1->data()->clear();
}

void LiveChart::stopRecording()
{
    tim_g->stop();
    m_controller.post(this, [] { WriteCapture(false); });
    trackX->setEnabled(true);
    BPusk->setText(tr("ПУСК"));
    // The button shows the state, however recording was stopped.
    BPusk->setChecked(false);
}

namespace {

struct SamplingTick
{
    CaptureReader reader;
    int count = 0;
    std::optional<std::uint8_t> running;
};

} // namespace

void LiveChart::sampleTick()
{
    // A slow controller delays the ticks; they never pile up.
    if (!m_connected || m_sampling)
        return;
    m_sampling = true;
    m_controller.request(
        this,
        [] {
            SamplingTick tick;
            tick.count = tick.reader.fetch();
            std::uint8_t running = 1;
            if (ReadAutoRunning(running))
                tick.running = running;
            return tick;
        },
        [this](const SamplingTick &tick) {
            m_sampling = false;
            addSamples(tick.reader, tick.count, tick.running);
        });
}

void LiveChart::addSamples(const CaptureReader &reader, int count, std::optional<std::uint8_t> running)
{
    m_reader = reader;
    if (count > 0)
        addBatch(count);
    // The controller ends a movement by itself; a failed read ends nothing.
    if (running == 0)
        slider_Auto->setOn(false);
}

double LiveChart::seriesSpan() const
{
    const QCPGraphDataContainer &data = *Series1->data();
    if (data.isEmpty())
        return 0.0;
    return (data.constEnd() - 1)->key - data.constBegin()->key;
}

void LiveChart::removeOldest(int count)
{
    QCPGraphDataContainer &data = *Series1->data();
    // Removing at the front only moves the container's start.
    for (int i = 0; i < count && !data.isEmpty(); ++i)
        data.remove(data.constBegin()->key);
}

void LiveChart::addBatch(int count)
{
    if (seriesSpan() >= RetentionSeconds)
        removeOldest(count);
    trackX->setMinimum(-seriesSpan());
    showTimeWindow(CH->xAxis, m_reader.sample(0).seconds());
    for (int i = 0; i < count; ++i) {
        const CaptureSample sample = m_reader.sample(i);
        Series1->addData(sample.seconds(), sample.valueMv);
        m_statistics.add(sample.valueMv, sample.timeMs);
    }
}

void LiveChart::trackXValueChanged(double value)
{
    if (tim_g->isActive())
        return;
    const QCPGraphDataContainer &data = *Series1->data();
    const double newest = data.isEmpty() ? 0.0 : (data.constEnd() - 1)->key;
    showTimeWindow(CH->xAxis, newest + value);
    CH->replot();
    trackX->update();
}

void LiveChart::returnToNewest()
{
    trackX->setValue(0);
}

void LiveChart::repaintIfChanged()
{
    if (picture() != m_shown)
        CH->replot();
}

} // namespace vepe
