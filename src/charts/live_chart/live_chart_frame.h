#pragma once

// The live chart of the delivery rack, embedded once in the main window:
// the rack position the controller records, fetched every 200 ms, with
// the setpoint drawn over it; a start/stop button, a wheel that scrolls
// back in time and a small panel that runs the controller's automatic rack
// movement while the chart records.

#include "charts/capture_reader.h"
#include "charts/chart_overlay.h"
#include "charts/span_statistics.h"
#include "device/connection_state.h"
#include "device/device_records.h"

#include <QFrame>
#include <QSize>

#include <cstdint>
#include <functional>
#include <optional>

class QCPGraph;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace vepe {

class Controller;
class JogWheel;
class LiveChartPlot;
class OnOffSlider;

class LiveChart : public QFrame
{
    Q_OBJECT
public:
    // How long the chart keeps data, in seconds of the controller's clock.
    static constexpr double RetentionSeconds = 40.0;

    explicit LiveChart(Controller &controller, QWidget *parent = nullptr);

    void startRecording();
    void stopRecording();

    // The delivery setpoint in mV; the main window's poll writes it.
    std::int32_t ustavka_val = 0;
    // The automatic-movement panel's height while it is open.
    int panelAuto_Height = 0;

    // Asked when drawing whether the engineer's figures are shown.
    std::function<bool()> engineeringMode;
    // Opens the value input window for the movement time in seconds and
    // returns the value it closed with.
    std::function<int(int seconds)> askMovementTime;

    // Follows the console's connection: with a controller the controls are
    // usable; without one a movement under way is switched off (its own
    // handler runs), the controls go dark, recording stops, the samples go
    // and the automatic-movement panel closes.
    void followConnection(ConnectionState state);
    // The delivery setpoint in mV, drawn as the setpoint line.
    void setSetpoint(std::int32_t mV) { ustavka_val = mV; }
    void clearSamples();
    // Draws the chart again at once (the setpoint line moved).
    void redraw();
    // Something floats over the chart's left edge up to x (this widget's
    // coordinates; 0 when nothing does): the plot moves right so that its
    // scale's labels stay readable beside it.
    void keepLeftClear(int x);
    // Enables or disables the controls that need a controller.
    void setControlsEnabled(bool enabled);
    // Collapses the automatic-movement panel when it is open.
    void collapseAutoPanel();

    // What the chart draws over the plot now: the setpoint line and, for
    // the engineer, the spread and the buffer count; nothing without a
    // controller or the demo.
    std::optional<ChartOverlay> overlay() const;

    // The engineer's figures of the samples so far.
    const SpanStatistics &spanStatistics() const { return m_statistics; }
    QString sampleCountText() const { return m_reader.countText(); }
    // The last automatic-movement block read from the controller.
    const TAutoBlock &autoBlock() const { return m_autoBlock; }

    LiveChartPlot *CH = nullptr;
    QCPGraph *Series1 = nullptr;
    QPushButton *BPusk = nullptr;
    JogWheel *trackX = nullptr;
    QPushButton *btAuto = nullptr;
    QFrame *panelAuto = nullptr;
    QLineEdit *edTimeAuto = nullptr;
    OnOffSlider *slider_Auto = nullptr;
    QTimer *tim_g = nullptr;
    QTimer *Timer1 = nullptr;

    // The handlers, public so that tests can drive them one at a time.
    void sampleTick();
    void repaintIfChanged();
    void toggleRecording();
    void trackXValueChanged(double value);
    void returnToNewest();
    void toggleAutoPanel();
    void editMovementTime();
    void switchMovement(bool on);

signals:
    // The automatic movement was switched on or off: the main window's
    // rack controls are usable only while it is off.
    void movementSwitched(bool on);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void buildChart();
    QWidget *buildControls();
    void buildAutoPanel();
    void setAutoPanelHeight(int height);
    void placeAutoPanel();
    void addBatch(int count);
    void removeOldest(int count);
    double seriesSpan() const;
    void addSamples(const CaptureReader &reader, int count, std::optional<std::uint8_t> running);
    void switchMovementOn(std::uint16_t stepPeriod);
    void switchMovementOff();
    void refuseMovement();

    // What the plot shows, in the figures that can change while the
    // console runs. Drawing the plot is most of what the console costs
    // while it stands still, so the 100 ms repaint tick draws it again only
    // when these differ from what the last replot drew, whoever asked for
    // that replot. The samples only ever grow at the end, lose their oldest
    // or go altogether, so their count and their two ends tell a change.
    struct Picture
    {
        qsizetype samples = -1;
        double firstKey = 0.0;
        double firstValue = 0.0;
        double lastKey = 0.0;
        double lastValue = 0.0;
        double timeLower = 0.0;
        double timeUpper = 0.0;
        double valueLower = 0.0;
        double valueUpper = 0.0;
        QSize size;
        bool decorated = false;
        ChartOverlay overlay;

        bool operator==(const Picture &) const = default;
    };
    Picture picture() const;

    Controller &m_controller;
    // The controller's application or the demo is connected.
    bool m_connected = false;
    // A sampling tick's exchange is under way: the next tick waits for it.
    bool m_sampling = false;
    Picture m_shown;
    CaptureReader m_reader;
    SpanStatistics m_statistics;
    TAutoBlock m_autoBlock;
};

} // namespace vepe
