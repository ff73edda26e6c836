#pragma once

// The chart of the controller's regulator internals (caption "FIGraf"):
// the integral sum of the delivery-rack regulator and its P, D, I and Ret
// terms over time. The window has no timer and sends nothing: the service
// tools window reads the internals every 100 ms, runs them through a
// RegulatorFeed with this window's scale factors and hands the batches
// here (feedRegulatorSample() does one such tick after a successful read).
//
// The operator sets the vertical scale with ZoomLeft (the left axis shows
// -8 to +8 times its value) and the width with ZoomBot (the bottom axis
// shows 0 to its value / 100, which is its value in samples); a click on a
// legend entry switches that series on or off. The window keeps its series
// while hidden; it is created once and only shown and hidden.

#include "charts/internal_values/regulator_feed.h"

#include <qcustomplot.h>

#include <QWidget>

#include <array>
#include <cstdint>

class QComboBox;
class QLabel;

namespace vepe {

class JogWheel;

class InternalValuesChart : public QWidget
{
    Q_OBJECT
public:
    explicit InternalValuesChart(QWidget *parent = nullptr);

    // Verbs of the regulator feed.
    // The factors of the four scale lists CB_P, CB_D, CB_I and CB_Ret.
    RegulatorFactors scaleFactors() const;
    // Writes the unscaled terms into LB_P, LB_D, LB_I and LB_Ret.
    void setUnscaledValues(std::int32_t p, std::int32_t d, std::int32_t i, std::int32_t ret);
    // Adds the points and clears the series of a batch in order, then draws
    // the chart once, when the event loop next runs.
    void appendBatch(const RegulatorBatch &batch);
    // The bottom axis maximum by which the feed wraps its X positions.
    double bottomMaximum() const { return m_bottom.upper; }

    // The ranges the two wheels set. An empty range (a wheel at 0) cannot
    // be drawn: the axis then keeps the last range it could draw, while the
    // feed wraps by the maximum set here.
    QCPRange leftRange() const { return m_left; }
    QCPRange bottomRange() const { return m_bottom; }

    QCPGraph *series(RegulatorSeries which) const { return m_series[static_cast<std::size_t>(which)]; }
    bool seriesShown(RegulatorSeries which) const;
    // Switches a series on or off as its legend entry does.
    void setSeriesShown(RegulatorSeries which, bool shown);

    QCustomPlot *AmpGraff = nullptr;
    QCPGraph *IntSumm = nullptr;
    QCPGraph *PID_P = nullptr;
    QCPGraph *PID_D = nullptr;
    QCPGraph *PID_I = nullptr;
    QCPGraph *Ret = nullptr;
    JogWheel *ZoomLeft = nullptr;
    JogWheel *ZoomBot = nullptr;
    QComboBox *CB_P = nullptr;
    QComboBox *CB_D = nullptr;
    QComboBox *CB_I = nullptr;
    QComboBox *CB_Ret = nullptr;
    QLabel *LB_P = nullptr;
    QLabel *LB_D = nullptr;
    QLabel *LB_I = nullptr;
    QLabel *LB_Ret = nullptr;

    // The handlers, public so that tests can drive them one at a time.
    void applyZoom();
    void zoomVertically(double value);
    void zoomHorizontally(double value);
    void toggleLegendSeries(QCPLegend *legend, QCPAbstractLegendItem *item, QMouseEvent *event);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildChart();
    QWidget *buildSidePanel();
    QCPGraph *addSeries(const char *name, const QString &legendText, const QColor &colour, bool shown);
    void showRange(QCPAxis *axis, const QCPRange &range);
    void redraw();

    std::array<QCPGraph *, kRegulatorSeriesCount> m_series{};
    QCPRange m_left;
    QCPRange m_bottom;
};

// One tick of the regulator feed after a successful read of the internals:
// the unscaled terms go to the labels, the sample into the feed with the
// chart's factors, and a completed batch onto the chart.
void feedRegulatorSample(InternalValuesChart &chart, RegulatorFeed &feed, const TRegInternals &sample);

} // namespace vepe
