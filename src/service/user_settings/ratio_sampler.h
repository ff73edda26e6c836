#pragma once

// The measurement of the rack sensor's VAR/CONST ratio: 1000 good reads of
// the control values (2/17), one every 10 ms, averaged. Its timer runs on
// the window's thread and each tick asks the controller session for one
// read, so the window stays responsive for the ten seconds it takes. Only
// a read that came back counts; a slow controller stretches the
// measurement, and one that stops answering ends it with the count it got.

#include "device/device_records.h"

#include <QObject>

#include <cstdint>
#include <functional>

class QTimer;

namespace vepe {

class Controller;

struct RatioMeasurement
{
    double average = 0.0;   // of tKDiv_CV / 100000 over the samples
    TControlValue last;     // the block of the last sample
    int samples = 0;        // the good reads it averages
    // Every sample was taken; otherwise the measurement stopped early and
    // its average is not to be used.
    bool complete() const;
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
    // Reads failed in a row (a second's worth) before the measurement ends.
    static constexpr int kFailedReadsBound = 100;

    // How a sample reads the control values, on the session's thread;
    // ReadControlValues by default.
    using Reader = std::function<bool(TControlValue &)>;

    explicit RatioSampler(Controller &controller, QObject *parent = nullptr);

    void setReader(Reader reader) { m_read = std::move(reader); }

    // Starts a measurement; nothing while one runs.
    void start();
    // Ends a measurement under way early (the controller left): finished()
    // tells how many samples it got.
    void stop();
    bool isRunning() const;
    // A tick's read is on its way to the controller or back.
    bool readUnderWay() const { return m_reading; }
    // The timer that paces the samples (objectName "TimerSample"); a test
    // may stop it and fire its timeout itself.
    QTimer *timer() const { return m_timer; }

signals:
    void runningChanged(bool running);
    // Samples taken so far; 0 once the measurement is over.
    void progressChanged(int samples);
    void finished(const vepe::RatioMeasurement &measurement);

private:
    void sample();
    void take(bool ok, const TControlValue &block);
    void finish();

    Controller &m_controller;
    QTimer *m_timer = nullptr;
    Reader m_read;
    bool m_running = false;
    bool m_reading = false;
    TControlValue m_block;
    std::uint64_t m_sum = 0; // of tKDiv_CV, in the controller's counts
    int m_samples = 0;
    int m_reported = 0;
    int m_failedInRow = 0;
};

} // namespace vepe

Q_DECLARE_METATYPE(vepe::RatioMeasurement)
