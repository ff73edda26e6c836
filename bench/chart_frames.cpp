/*
 * Builds each chart once, in its constructor, so that a later call costs only the drawing of one
 * frame into an image the object keeps and reuses. The live chart comes first: the other variants
 * copy its pen, antialiasing and axis ranges when they are constructed, and later changes to it do
 * not reach them. The pixel count then tells whether a picture really shows a curve.
 */
#include "chart_frames.h"

#include "charts/live_chart/live_chart_plot.h"
#include "charts/time_window.h"

#include <QTimer>

#ifdef VEPE_BENCH_QT_CHARTS
#include <QValueAxis>
#endif

#include <cstdlib>

namespace vepe::bench {

namespace {

QImage framePicture()
{
    // The pixels start uninitialised, so image() means nothing until a first frame has been drawn.
    return QImage(kPlotSize, QImage::Format_ARGB32_Premultiplied);
}

void drawPlotFrame(QCustomPlot &plot, QImage &image)
{
    // Repaints before returning; a queued refresh would run later from the event loop, outside the
    // timed call.
    plot.replot(QCustomPlot::rpImmediateRefresh);
    plot.render(&image);
}

} // namespace

int pixelsNear(const QImage &image, const QColor &colour, int tolerance)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // The comparison adds 1 or 0, and both bounds are inclusive: with tolerance 70 a red
            // of 100 accepts 30 to 170, with 0 only 100.
            count += std::abs(c.red() - colour.red()) <= tolerance &&
                     std::abs(c.green() - colour.green()) <= tolerance &&
                     std::abs(c.blue() - colour.blue()) <= tolerance;
        }
    }
    return count;
}

LiveChartFrame::LiveChartFrame(Controller &session, const RackTrace &trace, std::int32_t setpointMv)
    : m_frame(session), m_image(framePicture())
{
    m_frame.followConnection(ConnectionState::Connected);
    // Only the benchmark draws: the repaint timer stops and the sampling
    // one (tim_g) is never started.
    m_frame.Timer1->stop();
    m_frame.engineeringMode = [] { return true; };
    m_frame.ustavka_val = setpointMv;
    m_frame.CH->setFixedSize(kPlotSize);
    // The true promises ascending times, so the plot skips sorting; last() below also needs a
    // trace that is not empty.
    m_frame.Series1->setData(trace.seconds, trace.millivolts, true);
    showTimeWindow(m_frame.CH->xAxis, trace.seconds.last());
    m_frame.show();
}

void LiveChartFrame::operator()()
{
    drawPlotFrame(*m_frame.CH, m_image);
}

BarePlotFrame::BarePlotFrame(const RackTrace &trace, const QCustomPlot &like)
    : m_image(framePicture())
{
    QCPGraph *graph = m_plot.addGraph();
    graph->setPen(like.graph(0)->pen());
    graph->setAntialiased(like.graph(0)->antialiased());
    graph->setData(trace.seconds, trace.millivolts, true);
    m_plot.xAxis->setRange(like.xAxis->range());
    m_plot.yAxis->setRange(like.yAxis->range());
    m_plot.resize(kPlotSize);
    m_plot.show();
}

void BarePlotFrame::operator()()
{
    drawPlotFrame(m_plot, m_image);
}

#ifdef VEPE_BENCH_QT_CHARTS

QtChartsFrame::QtChartsFrame(const RackTrace &trace, const QCustomPlot &like)
    : m_image(framePicture())
{
    // Converted here to keep this work out of the timed frames; millivolts must be at least as
    // long as seconds.
    for (qsizetype i = 0; i < trace.seconds.size(); ++i)
        m_points.append({trace.seconds[i], trace.millivolts[i]});

    auto *chart = new QChart;
    chart->legend()->hide();
    m_series = new QLineSeries(chart);
    m_series->setPen(like.graph(0)->pen());
    chart->addSeries(m_series);
    const auto addAxis = [&](const QCPRange &range, Qt::Alignment alignment) {
        auto *axis = new QValueAxis(chart);
        axis->setRange(range.lower, range.upper);
        chart->addAxis(axis, alignment);
        // Attaching works only once both series and axis belong to the chart, hence addSeries()
        // and addAxis() come first.
        m_series->attachAxis(axis);
    };
    addAxis(like.xAxis->range(), Qt::AlignBottom);
    addAxis(like.yAxis->range(), Qt::AlignLeft);

    // The view takes ownership of the chart, and with it the series, so m_series is never deleted
    // here.
    m_view.setChart(chart);
    // Drawn as smoothly as the live chart draws its line.
    m_view.setRenderHint(QPainter::Antialiasing, like.graph(0)->antialiased());
    m_view.resize(kPlotSize);
    m_view.show();
}

void QtChartsFrame::operator()()
{
    m_series->replace(m_points);
    render();
}

void QtChartsFrame::drawEmpty()
{
    // Leaves m_points alone, so the next frame brings the curve back.
    m_series->clear();
    render();
}

void QtChartsFrame::render()
{
    // QGraphicsView::render() would draw the scene only; this is the widget's.
    static_cast<QWidget &>(m_view).render(&m_image);
}

#endif

} // namespace vepe::bench
