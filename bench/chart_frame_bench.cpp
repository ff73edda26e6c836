// Times the live chart: one frame of the console's chart frame with its
// decorations against one of a bare QCustomPlot and, where Qt Charts is
// installed, one of a Qt Charts view, all holding 40 s of a 100 Hz rack
// trace at 1000 x 400 pixels (what a frame includes: chart_frames.h); and
// the 200 ms sampling tick that fetches 99 new samples from an emulated
// controller on the in-process bus. Prints the figures, their ratios and
// whether each target is met. A measurement, not a gate: it fails only
// when a variant does not draw or a tick does not take its samples.

#include "bench_rounds.h"
#include "chart_frames.h"
#include "rack_trace.h"

#include "charts/chart_decorations.h"
#include "charts/live_chart/live_chart_plot.h"
#include "session_fixture.h"

#include <QApplication>

#include <cstdio>

using namespace vepe;
using namespace vepe::bench;

namespace {

constexpr int kRetainedSamples = 4000; // 40 s at 100 Hz
constexpr std::int32_t kSetpointMv = 2500;
constexpr int kRounds = 11;
constexpr std::chrono::milliseconds kRoundLength{400};
constexpr long kFirstTryFrames = 4;
constexpr int kTickSamples = 99;
constexpr long kWarmUpTicks = 20;
constexpr long kTimedTicks = 2000;

// The live chart's frame costs about what the bare plot's does (1.01 on a
// busy two-core machine): a bound of 1.15 catches a 20 % regression and
// leaves room for the noise of a busy machine.
constexpr double kTargetLiveOverBare = 1.15;
constexpr double kTargetQtChartsOverLive = 8.0;
constexpr double kTargetTickMs = 2.0;

constexpr int kTraceTolerance = 70; // antialiased edges blend into the background
constexpr int kMinTracePixels = 800;
constexpr int kMinSetpointPixels = 100;

const char *verdict(bool met)
{
    return met ? "target met" : "target NOT met";
}

// Draws one frame and checks that the picture shows the trace.
template <class Frame>
bool drawsTrace(const char *variant, Frame &frame, const QColor &trace)
{
    frame();
    const int pixels = pixelsNear(frame.image(), trace, kTraceTolerance);
    if (pixels < kMinTracePixels)
        std::fprintf(stderr, "%s: the picture shows %d trace pixels\n", variant, pixels);
    return pixels >= kMinTracePixels;
}

bool drawsDecorations(const LiveChartFrame &frame)
{
    const int pixels = pixelsNear(frame.image(), kSetpointColour, 0);
    if (pixels < kMinSetpointPixels)
        std::fprintf(stderr, "live chart: the picture shows %d setpoint pixels\n", pixels);
    return pixels >= kMinSetpointPixels;
}

void printFrame(const char *variant, const std::vector<double> &times, long frames)
{
    std::printf("  %-34s %8.3f ms/frame  (%ld frames a round)\n", variant, median(times) / 1000.0, frames);
}

void printRatio(const char *name, double ratio, const char *comparison, double target, bool met)
{
    std::printf("  %-34s %8.2f  (target %s %.1f): %s\n", name, ratio, comparison, target, verdict(met));
}

// The 200 ms tick, the chart already holding 40 s: before each tick the
// controller gets 99 fresh samples, continuing the trace, which the tick
// fetches (2/60, 2/61) and adds, dropping as many of the oldest points and
// moving the time axis, before it reads 2/20. Returns false when a tick did
// not take its samples or the series did not keep its length.
bool timeTicks(LiveChart &chart, test::SessionFixture &fixture)
{
    std::uint32_t nextMs = kRetainedSamples * kSamplePeriodMs;
    auto prepare = [&] {
        fixture.state()->captureBytes = captureBytes(nextMs, kTickSamples);
        nextMs += kTickSamples * kSamplePeriodMs;
    };
    // The tick's exchange on the session and its samples added on this
    // thread, as one round trip.
    auto tick = [&] {
        chart.sampleTick();
        fixture.settle();
    };
    // The first tick reaches 40 s; every later one also drops the oldest.
    medianMicroseconds(prepare, tick, kWarmUpTicks);
    const int held = chart.Series1->dataCount();
    const double tickUs = medianMicroseconds(prepare, tick, kTimedTicks);

    const double newest = (chart.Series1->data()->constEnd() - 1)->key;
    const double expectedNewest = (nextMs - kSamplePeriodMs) * 0.001;
    const qsizetype left = fixture.state()->captureBytes.size();
    if (left != 0 || newest != expectedNewest || chart.Series1->dataCount() != held) {
        std::fprintf(stderr, "sampling tick: samples left %lld, newest %.3f s (expected %.3f), %d points (was %d)\n",
                     static_cast<long long>(left), newest, expectedNewest,
                     chart.Series1->dataCount(), held);
        return false;
    }
    const double tickMs = tickUs / 1000.0;
    std::printf("sampling tick, %d new points, %d held: %.4f ms median of %ld ticks (target < %.1f ms): %s\n",
                kTickSamples, held, tickMs, kTimedTicks, kTargetTickMs, verdict(tickMs < kTargetTickMs));
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    test::SessionFixture fixture;
    if (!fixture.setUp()) {
        std::fprintf(stderr, "the emulated controller did not open\n");
        return 1;
    }
    fixture.bus->logging = false;

    const RackTrace trace = rackTrace(0, kRetainedSamples);
    LiveChartFrame live(*fixture.session, trace, kSetpointMv);
    const QCustomPlot &livePlot = *live.chart().CH;
    BarePlotFrame bare(trace, livePlot);
#ifdef VEPE_BENCH_QT_CHARTS
    QtChartsFrame qtCharts(trace, livePlot);
#endif
    QApplication::processEvents();
    if (livePlot.size() != kPlotSize) {
        std::fprintf(stderr, "the live chart's plot is %d x %d\n", livePlot.width(), livePlot.height());
        return 1;
    }
    // Every variant draws with the live chart's own pen.
    const QColor traceColour = live.chart().Series1->pen().color();
    if (!drawsTrace("live chart", live, traceColour) || !drawsDecorations(live) ||
        !drawsTrace("bare plot", bare, traceColour))
        return 1;
#ifdef VEPE_BENCH_QT_CHARTS
    qtCharts.drawEmpty();
    if (pixelsNear(qtCharts.image(), traceColour, kTraceTolerance) >= kMinTracePixels) {
        std::fprintf(stderr, "Qt Charts: the picture shows a trace without points\n");
        return 1;
    }
    if (!drawsTrace("Qt Charts", qtCharts, traceColour))
        return 1;
#endif

    const long liveFrames = cyclesLasting(live, kRoundLength, kFirstTryFrames);
    const long bareFrames = cyclesLasting(bare, kRoundLength, kFirstTryFrames);
#ifdef VEPE_BENCH_QT_CHARTS
    const long qtChartsFrames = cyclesLasting(qtCharts, kRoundLength, kFirstTryFrames);
    const auto times = timeRounds(kRounds, {liveFrames, bareFrames, qtChartsFrames}, live, bare, qtCharts);
#else
    const auto times = timeRounds(kRounds, {liveFrames, bareFrames}, live, bare);
#endif

    std::printf("chart frame %d x %d, %d points (%.0f s shown), median of %d rounds:\n", kPlotSize.width(),
                kPlotSize.height(), kRetainedSamples, livePlot.xAxis->range().size(), kRounds);
    printFrame("live chart frame with decorations", times[0], liveFrames);
    printFrame("bare QCustomPlot", times[1], bareFrames);
    const double liveOverBare = medianRatio(times[0], times[1]);
    printRatio("live / bare", liveOverBare, "<=", kTargetLiveOverBare, liveOverBare <= kTargetLiveOverBare);
#ifdef VEPE_BENCH_QT_CHARTS
    printFrame("Qt Charts view", times[2], qtChartsFrames);
    const double qtChartsOverLive = medianRatio(times[2], times[0]);
    printRatio("Qt Charts / live", qtChartsOverLive, ">=", kTargetQtChartsOverLive,
               qtChartsOverLive >= kTargetQtChartsOverLive);
#else
    std::printf("  Qt Charts comparison not built: Qt Charts was not found when the build was configured\n");
#endif

    const bool ticked = timeTicks(live.chart(), fixture);
    // The line a script reads.
    std::printf("live chart frame ratio %.2f\n", liveOverBare);
    return ticked ? 0 : 1;
}
