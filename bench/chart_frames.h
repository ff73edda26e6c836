#pragma once

// The chart frames timed side by side. Each is a widget of 1000 x 400
// pixels showing the same trace over the same time and value ranges, and
// one call of it is one frame, which ends with the finished picture in a
// QImage of that size:
// - LiveChartFrame: the console's chart frame with its decorations:
//   CH->replot(rpImmediateRefresh), which draws every layer into the
//   plot's buffers and repaints the widget from them at once, then the plot
//   rendered into the image (a copy of those buffers);
// - BarePlotFrame: the same on a plain QCustomPlot with one graph;
// - QtChartsFrame: the series handed all its points anew with replace(),
//   as a Qt Charts line is fed live, then the view rendered into the image,
//   which draws the scene once. Its widget is not repainted besides, so a
//   frame of it does a little less than one of the other two.

#include "charts/live_chart/live_chart_frame.h"
#include "rack_trace.h"

#include <qcustomplot.h>

#include <QImage>
#include <QList>
#include <QPointF>

#ifdef VEPE_BENCH_QT_CHARTS
#include <QChartView>
#include <QLineSeries>
#endif

#include <cstdint>

namespace vepe::bench {

inline constexpr QSize kPlotSize{1000, 400};

// How many pixels of image are within tolerance of colour in every channel.
int pixelsNear(const QImage &image, const QColor &colour, int tolerance);

class LiveChartFrame
{
public:
    LiveChartFrame(Controller &session, const RackTrace &trace, std::int32_t setpointMv);
    void operator()();

    LiveChart &chart() { return m_frame; }
    const QImage &image() const { return m_image; }

private:
    LiveChart m_frame;
    QImage m_image;
};

class BarePlotFrame
{
public:
    // Draws trace over the axis ranges of like, with the pen and the
    // antialiasing of its first graph.
    BarePlotFrame(const RackTrace &trace, const QCustomPlot &like);
    void operator()();

    const QImage &image() const { return m_image; }

private:
    QCustomPlot m_plot;
    QImage m_image;
};

#ifdef VEPE_BENCH_QT_CHARTS
class QtChartsFrame
{
public:
    QtChartsFrame(const RackTrace &trace, const QCustomPlot &like);
    void operator()();

    const QImage &image() const { return m_image; }
    // Renders the view with no points, for checking that a frame really
    // draws what replace() handed over.
    void drawEmpty();

private:
    void render();

    QChartView m_view;
    QLineSeries *m_series = nullptr;
    QList<QPointF> m_points;
    QImage m_image;
};
#endif

} // namespace vepe::bench
