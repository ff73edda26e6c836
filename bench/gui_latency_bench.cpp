// How long the console's window waits before it handles an event while the
// controller answers slowly. The whole console runs against the emulated
// controller, which answers every feature report after 0, 2, 5 and 10 ms
// (a full-speed USB control pipe takes about 1 to 2 ms); the session polls
// as it does for the operator, the alarm watches, the live chart records.
// A probe posts an event to the window's thread every 10 ms and measures
// how late it is handled. Prints, per delay, the latency's median, 95th
// percentile and maximum and the poll's real period, then one line a
// script can read. A measurement, not a gate.

#include "base/data_folder.h"
#include "charts/live_chart/live_chart_frame.h"
#include "console/console.h"
#include "console/main_window/main_window.h"
#include "device/controller.h"
#include "emulated_hid_bus.h"
#include "emulator/controller_emulator.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

using namespace vepe;

namespace {

constexpr int kProbeEveryMs = 10;
constexpr int kRunMs = 5000;
constexpr int kDelaysMs[] = {0, 2, 5, 10};
// What an operator does not notice: one frame, and never a visible stall.
constexpr double kTargetP95Ms = 16.0;
constexpr double kTargetMaxMs = 50.0;

// Posts an event every kProbeEveryMs and records how late each one runs.
class LatencyProbe : public QObject
{
public:
    LatencyProbe()
    {
        m_clock.start();
        m_post.setInterval(kProbeEveryMs);
        m_post.setTimerType(Qt::PreciseTimer);
        connect(&m_post, &QTimer::timeout, this, [this] {
            const qint64 postedNs = m_clock.nsecsElapsed();
            QMetaObject::invokeMethod(
                this, [this, postedNs] { m_latenciesMs.push_back((m_clock.nsecsElapsed() - postedNs) / 1e6); },
                Qt::QueuedConnection);
        });
        m_post.start();
    }

    std::vector<double> latencies() const { return m_latenciesMs; }

private:
    QElapsedTimer m_clock;
    QTimer m_post;
    std::vector<double> m_latenciesMs;
};

double percentile(std::vector<double> values, double p)
{
    if (values.empty())
        return 0.0;
    std::sort(values.begin(), values.end());
    const auto at = static_cast<std::size_t>(p * static_cast<double>(values.size() - 1));
    return values[at];
}

struct Figures
{
    double p50 = 0, p95 = 0, max = 0, pollMs = 0;
};

bool measure(int delayMs, Figures &figures)
{
    test::EmulatedBusFactory factory;
    auto emulator = std::make_shared<emu::ControllerEmulator>();
    factory.bus->logging = false;
    factory.bus->attachController(emulator, {}, false);
    Console console(factory);
    console.main().show();
    if (!QTest::qWaitFor([&console] { return console.controller().device().connected(); }, 20000)) {
        std::fprintf(stderr, "the emulated controller did not connect\n");
        return false;
    }
    // The operator records the rack while the controller answers slowly.
    console.main().findChild<LiveChart *>(QStringLiteral("FGraf1"))->startRecording();
    factory.bus->delayMs = delayMs;

    int polls = 0;
    QObject::connect(&console.controller(), &Controller::polled, &console, [&polls] { ++polls; });
    QElapsedTimer run;
    LatencyProbe probe;
    run.start();
    QTest::qWait(kRunMs);
    const std::vector<double> latencies = probe.latencies();
    figures.p50 = percentile(latencies, 0.50);
    figures.p95 = percentile(latencies, 0.95);
    figures.max = percentile(latencies, 1.0);
    figures.pollMs = polls > 0 ? static_cast<double>(run.elapsed()) / polls : 0.0;
    factory.bus->delayMs = 0;
    console.main().close();
    return !latencies.empty();
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir data;
    setConsoleDataFolderForTests(data.path());

    std::printf("window latency while the controller answers each report after a delay (%d s each):\n",
                kRunMs / 1000);
    double worstP95 = 0, worstMax = 0;
    for (int delay : kDelaysMs) {
        Figures f;
        if (!measure(delay, f))
            return 1;
        std::printf("  %2d ms per report: latency p50 %6.2f ms, p95 %6.2f ms, max %6.2f ms; poll every %5.1f ms\n",
                    delay, f.p50, f.p95, f.max, f.pollMs);
        worstP95 = std::max(worstP95, f.p95);
        worstMax = std::max(worstMax, f.max);
    }
    std::printf("target p95 <= %.0f ms and max <= %.0f ms at every delay: %s\n", kTargetP95Ms, kTargetMaxMs,
                worstP95 <= kTargetP95Ms && worstMax <= kTargetMaxMs ? "met" : "NOT met");
    // The line a script reads: the window's worst p95 latency over all
    // delays, what the console adds to an event's handling.
    std::printf("gui latency added %.0f us\n", worstP95 * 1000.0);
    return 0;
}
