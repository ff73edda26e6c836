// The live chart draws its plot again on the 100 ms repaint tick only when
// something it shows has changed, and then the screen shows what a replot
// of the moment draws.

#include "base/numeric.h"
#include "charts/live_chart/live_chart_frame.h"
#include "charts/live_chart/live_chart_plot.h"
#include "charts/time_window.h"
#include "session_fixture.h"

#include <QScreen>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using namespace vepe;
using namespace vepe::test;

namespace {

// Puts samples into the controller's buffer as its firmware records them.
void record(emu::ControllerState &state, std::uint32_t value, std::uint32_t timeMs)
{
    // Value first, then time in ms, both little-endian: 8 bytes a sample, appended to what is
    // already waiting.
    std::uint8_t bytes[8];
    writeLE32(bytes, value);
    writeLE32(bytes + 4, timeMs);
    state.captureBytes.append(reinterpret_cast<const char *>(bytes), sizeof bytes);
}

// One entry for each thing that can change between two repaint ticks; the switch in
// tickDrawsOnlyChanges() turns each into an action. A new entry needs a case there and a data row.
enum class Change {
    Nothing,
    Setpoint,
    EngineeringOn,
    EngineeringOff,
    NewSample,
    CountOnly,
    SamplesCleared,
    TimeWindow,
    ValueRange,
    ControllerGone,
    Resized,
};

} // namespace

// Lets QFETCH and addColumn carry a Change. The macro must stand at global scope, so it follows
// the closed namespace.
Q_DECLARE_METATYPE(Change)

class LiveChartRepaintsTest : public QObject
{
    Q_OBJECT

    SessionFixture fx;
    std::unique_ptr<LiveChart> frame;
    // The frame asks for this through the lambda set in init(), so flipping it takes effect at the
    // next check without telling the frame.
    bool engineering = false;

    // What the chart's window shows on the screen now, where the plot is.
    QImage plotOnScreen()
    {
        // Gives pending paint events time to reach the screen; a grab made at once could still
        // show the picture before.
        QTest::qWait(30);
        // The grab is relative to the window, so the plot's corner is mapped into the frame first.
        // Both pictures get the same format, so that comparing them compares colours only.
        const QRect area(frame->CH->mapTo(frame.get(), QPoint(0, 0)), frame->CH->size());
        return frame->screen()
            ->grabWindow(frame->winId(), area.x(), area.y(), area.width(), area.height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    }

private slots:
    void init()
    {
        QVERIFY(fx.setUp());
        // The test object is shared by all rows, so a value left by the row before has to be
        // undone.
        engineering = false;
        frame = std::make_unique<LiveChart>(*fx.session);
        frame->followConnection(ConnectionState::Connected);
        frame->resize(1000, 500);
        // The test ticks by hand.
        frame->Timer1->stop();
        frame->engineeringMode = [this] { return engineering; };
        frame->setSetpoint(2500);
        frame->show();
        QVERIFY(QTest::qWaitForWindowExposed(frame.get()));
        // Two plotted points give the row "samples cleared" something to remove.
        record(*fx.state(), 1200, 25'000);
        record(*fx.state(), 1300, 25'010);
        frame->sampleTick();
        QVERIFY(fx.settle());
    }

    void cleanup()
    {
        frame.reset();
    }

    void tickDrawsOnlyChanges_data()
    {
        QTest::addColumn<Change>("change");
        QTest::addColumn<bool>("engineeringBefore");
        QTest::newRow("nothing") << Change::Nothing << false;
        QTest::newRow("nothing, engineering") << Change::Nothing << true;
        QTest::newRow("setpoint") << Change::Setpoint << false;
        QTest::newRow("engineering on") << Change::EngineeringOn << false;
        QTest::newRow("engineering off") << Change::EngineeringOff << true;
        QTest::newRow("new sample") << Change::NewSample << false;
        // Runs with engineering on, because the count is drawn only then; without it this change
        // would show nothing.
        QTest::newRow("buffer count only, engineering") << Change::CountOnly << true;
        QTest::newRow("samples cleared") << Change::SamplesCleared << false;
        QTest::newRow("time window") << Change::TimeWindow << false;
        QTest::newRow("value range") << Change::ValueRange << false;
        QTest::newRow("controller gone") << Change::ControllerGone << false;
        QTest::newRow("resized") << Change::Resized << false;
    }

    void tickDrawsOnlyChanges()
    {
        QFETCH(Change, change);
        QFETCH(bool, engineeringBefore);
        engineering = engineeringBefore;
        // Brings the drawing up to date with the row's starting state. The spy is created
        // afterwards, so this replot isn't counted.
        frame->repaintIfChanged();
        QSignalSpy replots(frame->CH, &QCustomPlot::afterReplot);

        // Two idle ticks must draw nothing, which shows that the first repaint has remembered all
        // it drew.
        frame->repaintIfChanged();
        frame->repaintIfChanged();
        QCOMPARE(replots.count(), 0);

        switch (change) {
        case Change::Nothing: break;
        case Change::Setpoint: frame->setSetpoint(3100); break;
        case Change::EngineeringOn: engineering = true; break;
        case Change::EngineeringOff: engineering = false; break;
        case Change::NewSample:
            record(*fx.state(), 1250, 25'200);
            frame->sampleTick();
            QVERIFY(fx.settle());
            break;
        case Change::CountOnly:
            // Too many bytes for one fetch: only the count shown changes.
            for (int i = 0; i < 110; ++i)
                record(*fx.state(), 1250, 26'000 + 10 * i);
            // 110 samples are 880 bytes, over the 800 limit, so the series and the axis stay and
            // only the count text differs.
            frame->sampleTick();
            QVERIFY(fx.settle());
            break;
        case Change::SamplesCleared: frame->clearSamples(); break;
        case Change::TimeWindow: showTimeWindow(frame->CH->xAxis, 30.0); break;
        case Change::ValueRange: frame->CH->yAxis->setRange(1000, 2000); break;
        case Change::ControllerGone: frame->followConnection(ConnectionState::Disconnected); break;
        case Change::Resized: frame->resize(900, 450); break;
        }
        frame->repaintIfChanged();
        // Taken before the forced replot below, so it holds what the tick alone put on the screen.
        const QImage shown = plotOnScreen();
        if (change == Change::Nothing)
            QCOMPARE(replots.count(), 0);
        else
            QVERIFY(replots.count() > 0);

        // Nothing more to draw until the next change.
        const auto drawn = replots.count();
        // A drawn change must be remembered as well, or each later tick would draw again. The
        // count is compared with the one just taken, not with 1, as a change such as resizing may
        // replot more than once.
        frame->repaintIfChanged();
        QCOMPARE(replots.count(), drawn);

        // What a replot now draws is on the screen already.
        frame->CH->replot();
        QCOMPARE(shown, plotOnScreen());
    }
};

QTEST_MAIN(LiveChartRepaintsTest)
#include "tst_live_chart_repaints.moc"
