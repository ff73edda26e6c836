#pragma once

// The measurement of the rack sensor's VAR/CONST ratio: 1000 reads of the
// control values (2/17), one every 10 ms, averaged. It runs from a timer on
// the main thread, one exchange per tick, so the window that started it
// stays responsive for the ten seconds it takes, and every exchange keeps
// to the one thread that talks to the controller.

#include "device/device_records.h"

#include <QObject>

#include <cstdint>
#include <functional>

class QTimer;

namespace vepe {

struct RatioMeasurement
{
    double average = 0.0;   // of tKDiv_CV / 100000 over every sample
    TControlValue last;     // the block the last sample counted
};

class RatioSampler : public QObject
{
    Q_OBJECT
public:
    static constexpr int kSamples = 1000;
    static constexpr int kPeriodMs = 10;
    // The progress is reported once more than this many samples were taken
    // since the last report: after samples 11, 22, 33, ...
    static constexpr int kProgressGap = 10;

    // How a sample reads the control values; ReadControlValues by default.
    using Reader = std::function<bool(TControlValue &)>;

    explicit RatioSampler(QObject *parent = nullptr);

    void setReader(Reader reader) { m_read = std::move(reader); }

    // Starts a measurement; nothing while one runs.
    void start();
    bool isRunning() const;
    // The timer that paces the samples (objectName "TimerSample").
    QTimer *timer() const { return m_timer; }

signals:
    void runningChanged(bool running);
    // Samples taken so far; 0 once the measurement is over.
    void progressChanged(int samples);
    void finished(const vepe::RatioMeasurement &measurement);

private:
    void sample();

    QTimer *m_timer = nullptr;
    Reader m_read;
    // A failed read leaves the block as it was, so the last good block
    // counts again; a run starts from an all-zero block.
    TControlValue m_block;
    std::uint64_t m_sum = 0; // of tKDiv_CV, in the controller's counts
    int m_samples = 0;
    int m_reported = 0;
};

} // namespace vepe

Q_DECLARE_METATYPE(vepe::RatioMeasurement)
