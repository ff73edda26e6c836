// The live chart frame against the emulated controller: sampling, the
// retention of 40 s, scrolling back, the decorations, the automatic
// movement, zooming and saving.

#include "widgets/control_tag.h"
#include "../widgets/painted_pixels.h"
#include "base/numeric.h"
#include "charts/live_chart/live_chart_frame.h"
#include "charts/live_chart/live_chart_plot.h"
#include "session_fixture.h"
#include "message_box_answer.h"
#include "widgets/jog_wheel.h"
#include "widgets/on_off_slider.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <memory>

using namespace vepe;
using namespace vepe::test;

namespace {

// Puts samples into the controller's buffer as its firmware records them.
void record(emu::ControllerState &state, const QList<std::pair<std::uint32_t, std::uint32_t>> &samples)
{
    // A record is 8 bytes, the value first and then the time in ms, both little-endian. {1200,
    // 25000} becomes B0 04 00 00 A8 61 00 00. Samples are appended, so several calls before a tick
    // form one batch.
    for (const auto &[value, timeMs] : samples) {
        std::uint8_t bytes[8];
        writeLE32(bytes, value);
        writeLE32(bytes + 4, timeMs);
        state.captureBytes.append(reinterpret_cast<const char *>(bytes), sizeof bytes);
    }
}

// n samples 10 ms apart from firstMs on.
void recordRun(emu::ControllerState &state, int n, std::uint32_t firstMs, std::uint32_t value = 1000)
{
    // The value climbs by one per sample, and the last time is firstMs + 10 * (n - 1): 99 samples
    // from 10000 end at 10980.
    for (int i = 0; i < n; ++i)
        record(state, {{value + static_cast<std::uint32_t>(i), firstMs + 10u * static_cast<std::uint32_t>(i)}});
}

// The plot's data container keeps its points sorted by key, so the list comes out in rising time
// whatever the order of adding.
QList<double> keys(const QCPGraph *graph)
{
    QList<double> list;
    for (auto it = graph->data()->constBegin(); it != graph->data()->constEnd(); ++it)
        list << it->key;
    return list;
}

// Both colour tests ignore alpha and use strict bounds. Their green ranges don't meet (above 100
// here, below 70 for the count), so no pixel can pass as both.
bool isSetpointColour(QRgb p)
{
    return qRed(p) > 220 && qGreen(p) > 100 && qGreen(p) < 160 && qBlue(p) < 100;
}

bool isCountColour(QRgb p)
{
    return qRed(p) > 150 && qGreen(p) < 70 && qBlue(p) < 70;
}

// Reads each scan line as QRgb, so the image must have 32 bits per pixel; any other depth would be
// misread.
int countPixels(const QImage &image, bool (*kind)(QRgb))
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            n += kind(line[x]) ? 1 : 0;
    }
    return n;
}

} // namespace

// Every test function, and every data row of one, gets a new frame from init() and loses it in
// cleanup(), so samples, zoom and panel state don't carry over. Tests drive the sampling with
// tick() and then compare the requests on the bus with what the frame shows.
class LiveChartTest : public QObject
{
    Q_OBJECT

    SessionFixture fx;
    // Built on the session that fx owns. Declared after fx, it is also destroyed before it.
    std::unique_ptr<LiveChart> frame;

    // What went out, once everything asked so far has.
    QStringList requests()
    {
        // The exchanges run asynchronously, so reading the log without settling first could miss
        // the last requests. The names are the pairs that emu::commandKey() takes: "2/60" is
        // commandKey(2, 60).
        fx.settle();
        return fx.bus->requestNames();
    }

    // Running the controller's clock and the console's tick one after the other.
    void tick()
    {
        // Emptying the log first makes requests() after a tick list that tick alone. Settling
        // afterwards matters as much, since sampleTick() only sets the exchange going.
        fx.bus->clearLog();
        frame->sampleTick();
        QVERIFY(fx.settle());
    }

private slots:
    void init()
    {
        // The order counts: the session must exist before the frame is built on it, and the frame
        // needs its size and an exposed window before tests turn coordinates into pixels or send
        // mouse events.
        QVERIFY(fx.setUp());
        frame = std::make_unique<LiveChart>(*fx.session);
        frame->followConnection(ConnectionState::Connected);
        frame->resize(1000, 500);
        // With the repaint timer at rest, a test that looks at pixels has to call replot() itself.
        frame->Timer1->stop();
        frame->show();
        QVERIFY(QTest::qWaitForWindowExposed(frame.get()));
        // Whatever connecting and showing put on the bus is dropped here; initialState() relies on
        // it when it expects no requests.
        fx.bus->clearLog();
    }

    void cleanup()
    {
        // The frame goes while the session it was built on is still there, before the next init()
        // calls setUp() again.
        frame.reset();
    }

    // Other tests build on these values: decorations() on the axis ranges 0 to 10 and 0 to 5000,
    // movementTimeAsked() on the "10" in the time field.
    void initialState()
    {
        QCOMPARE(frame->BPusk->text(), QStringLiteral("ПУСК"));
        // Since the sampling timer rests until recording starts, samples reach the series only
        // through a test's own tick().
        QVERIFY(!frame->tim_g->isActive());
        // At one sample every 10 ms, 200 ms bring 20 samples or 160 bytes, well below the 800 at
        // which a tick stops fetching.
        QCOMPARE(frame->tim_g->interval(), 200);
        QCOMPARE(frame->Timer1->interval(), 100);
        QCOMPARE(frame->CH->xAxis->range(), QCPRange(0, 10));
        QCOMPARE(frame->CH->yAxis->range(), QCPRange(0, 5000));
        // A placeholder range: the first plotted batch replaces it with the span the series really
        // held.
        QCOMPARE(frame->trackX->minimum(), -1.0);
        QCOMPARE(tagOf<PanelTag>(frame->btAuto), PanelTag::Collapsed);
        QCOMPARE(frame->panelAuto->height(), 0);
        QCOMPARE(frame->edTimeAuto->text(), QStringLiteral("10"));
        QVERIFY(frame->edTimeAuto->isReadOnly());
        QVERIFY(!frame->slider_Auto->isOn());
        QVERIFY(requests().isEmpty());
    }

    // The rows sit on both sides of the two limits: 8 bytes, the first whole sample, and 800, from
    // where nothing is fetched. The text shows the bytes and, in brackets, the whole samples in
    // them, so 20 bytes give "20 (2)".
    void fetchOnlyWhatFitsOneFetch_data()
    {
        QTest::addColumn<int>("bytes");
        QTest::addColumn<int>("plotted");
        QTest::addColumn<QString>("countText");
        QTest::newRow("empty") << 0 << 0 << "0 (0)";
        QTest::newRow("1 byte") << 1 << 0 << "1 (0)";
        QTest::newRow("7 bytes") << 7 << 0 << "7 (0)";
        QTest::newRow("one sample") << 8 << 1 << "8 (1)";
        QTest::newRow("20 bytes") << 20 << 2 << "20 (2)";
        QTest::newRow("99 samples") << 792 << 99 << "792 (99)";
        QTest::newRow("799 bytes") << 799 << 99 << "799 (99)";
        QTest::newRow("800 bytes") << 800 << 0 << "800 (100)";
        QTest::newRow("1000 bytes") << 1000 << 0 << "1000 (125)";
    }

    void fetchOnlyWhatFitsOneFetch()
    {
        QFETCH(int, bytes);
        QFETCH(int, plotted);
        QFETCH(QString, countText);
        // One sample more than needed is recorded and the buffer then cut to length. For 20 bytes
        // that is 3 samples, 24 bytes, cut so that two whole samples and half of a third remain.
        recordRun(*fx.state(), bytes / 8 + 1, 5000);
        fx.state()->captureBytes.truncate(bytes);
        tick();

        const bool fetched = bytes >= 8 && bytes < 800;
        // The running flag, 2/20, is asked on either path; only the sample read 2/61 depends on
        // the count.
        const QStringList expected = fetched ? QStringList{"2/60", "2/61", "2/20"} : QStringList{"2/60", "2/20"};
        QCOMPARE(requests(), expected);
        // The text follows the count alone, so it also changes when nothing is fetched, as with
        // "800 (100)".
        QCOMPARE(frame->sampleCountText(), countText);
        QCOMPARE(frame->Series1->data()->size(), plotted);
        // A fetch reads every byte counted, whole samples or not.
        QCOMPARE(fx.state()->captureBytes.size(), fetched ? 0 : bytes);
        if (fetched) {
            // Rounded up to whole pieces: 792 bytes take (792 + 63) / 64 = 13, which makes 15 gets
            // in all. The log still names 2/61 once, because the pieces belong to one request.
            const int pieces = (bytes + 63) / 64;
            // 4 bytes of count, the samples in 64-byte pieces, the running flag.
            QCOMPARE(fx.bus->countGets(), 1 + pieces + 1);
        }
    }

    void failedCountFetchesNothing()
    {
        recordRun(*fx.state(), 3, 5000);
        // Three samples are waiting, but without a count the tick can't know of them: it leaves
        // out 2/61, goes on to the running flag and keeps the text at "0 (0)".
        fx.faults()->noAnswer.insert(emu::commandKey(2, 60));
        tick();
        QCOMPARE(requests(), (QStringList{"2/60", "2/20"}));
        QCOMPARE(frame->sampleCountText(), QStringLiteral("0 (0)"));
        QVERIFY(frame->Series1->data()->isEmpty());
    }

    void failedSampleReadSkipsTheBatch()
    {
        recordRun(*fx.state(), 3, 5000);
        // Here the count arrives and only the samples don't. The unchanged axis shows that the
        // view isn't moved for a batch that never came.
        fx.faults()->noAnswer.insert(emu::commandKey(2, 61));
        tick();
        QCOMPARE(requests(), (QStringList{"2/60", "2/61", "2/20"}));
        QVERIFY(frame->Series1->data()->isEmpty());
        QCOMPARE(frame->CH->xAxis->range(), QCPRange(0, 10));
    }

    void samplesPlottedAndFollowed()
    {
        // Times arrive in ms and are plotted in seconds, so 25010 becomes the key 25.01; the
        // values stay as they are.
        record(*fx.state(), {{1200, 25'000}, {1300, 25'010}, {1250, 25'020}});
        tick();
        QCOMPARE(keys(frame->Series1), (QList<double>{25.0, 25.01, 25.02}));
        QCOMPARE((frame->Series1->data()->constBegin() + 1)->value, 1300.0);
        // The axis shows the 10 s ending at the batch's first sample.
        QCOMPARE(frame->CH->xAxis->range().lower, 15.0);
        // The upper end is the batch's first sample, 25.0, so the points at 25.01 and 25.02 lie
        // just outside the view until a later batch moves it.
        QCOMPARE(frame->CH->xAxis->range().upper, 25.0);
        // The scroll range is what the series held before the batch.
        QCOMPARE(frame->trackX->minimum(), 0.0);

        record(*fx.state(), {{1200, 27'500}});
        tick();
        // Before this batch the series held 25.00 to 25.02 s, hence -0.02. The new point at 27.5
        // counts only from the next batch on.
        QCOMPARE(frame->trackX->minimum(), -0.02);
        QCOMPARE(frame->CH->xAxis->range().upper, 27.5);
        // Highest value less lowest: 1300 - 1200.
        QCOMPARE(frame->spanStatistics().spread(), 100u);
    }

    void retentionOfFortySeconds_data()
    {
        QTest::addColumn<std::uint32_t>("lastMs");
        QTest::addColumn<QList<double>>("kept");
        // Held: 0, 10, 20, 30 s and lastMs; then a batch of 3.
        QTest::newRow("39.99 s held") << 39'990u << QList<double>{0, 10, 20, 30, 39.99, 40.01, 40.02, 40.03};
        // The limit is inclusive, and it is measured on what was held before the batch: 39.99 s
        // keeps everything although the batch itself reaches 40.03. Once it is hit, 0, 10 and 20 s
        // go together, more than would be needed to get back under 40 s.
        QTest::newRow("exactly 40 s") << 40'000u << QList<double>{30, 40, 40.01, 40.02, 40.03};
        QTest::newRow("more than 40 s") << 40'005u << QList<double>{30, 40.005, 40.01, 40.02, 40.03};
    }

    void retentionOfFortySeconds()
    {
        QFETCH(std::uint32_t, lastMs);
        QFETCH(QList<double>, kept);
        // This batch meets an empty series, so nothing is trimmed yet and all five points stay,
        // even where they span 40 s or more. The second batch triggers the check.
        record(*fx.state(), {{700, 0}, {700, 10'000}, {700, 20'000}, {700, 30'000}, {700, lastMs}});
        tick();
        QCOMPARE(frame->Series1->data()->size(), 5);
        record(*fx.state(), {{800, 40'010}, {800, 40'020}, {800, 40'030}});
        tick();
        QCOMPARE(keys(frame->Series1), kept);
        // The wheel's reach is the span left after trimming and before the new batch: 39.99 s when
        // nothing went, otherwise lastMs less the surviving 30 s, so 40.005 gives -10.005.
        QCOMPARE(frame->trackX->minimum(), -(kept.first() == 0 ? lastMs / 1000.0 : lastMs / 1000.0 - 30));
    }

    void scrollingBack()
    {
        frame->BPusk->click();
        QVERIFY(fx.settle());
        QVERIFY(frame->tim_g->isActive());
        // 99 samples are 792 bytes, the most a single tick still fetches; one more and the run
        // would stay in the buffer.
        recordRun(*fx.state(), 99, 10'000);
        tick();
        recordRun(*fx.state(), 99, 20'000);
        tick();
        // One more sample is needed because the wheel's range lags a batch behind: only now does
        // it cover the second run. It also puts the end of the view on a round 21.0 s.
        record(*fx.state(), {{900, 21'000}});
        tick();
        // The wheel reaches back over what the series held: 10.0 ... 20.98 s.
        QCOMPARE(frame->trackX->minimum(), -10.98);
        const QCPRange live = frame->CH->xAxis->range();
        QCOMPARE(live.upper, 21.0);

        // While running the wheel moves nothing (and takes no input).
        QVERIFY(!frame->trackX->isEnabled());
        // A disabled wheel can still be set from code, so this checks that the frame itself
        // ignores the movement while recording.
        frame->trackX->setValue(-5);
        QCOMPARE(frame->CH->xAxis->range(), live);

        frame->BPusk->click();
        QVERIFY(fx.settle());
        QVERIFY(!frame->tim_g->isActive());
        QVERIFY(frame->trackX->isEnabled());
        // Going through 0 makes the next call a real move to -5, even if the wheel still stands
        // there from the step above.
        frame->trackX->setValue(0);
        frame->trackX->setValue(-5);
        // The 10 s that end 5 s before the newest point, at 21.0 s.
        QCOMPARE(frame->CH->xAxis->range().upper, 16.0);
        QCOMPARE(frame->CH->xAxis->range().lower, 6.0);

        // A double click goes back to the newest data.
        QTest::mouseDClick(frame->trackX, Qt::LeftButton, {}, frame->trackX->rect().center());
        // The double click has to reset the wheel as well as the axis; otherwise the wheel's
        // position and the visible time would disagree.
        QCOMPARE(frame->trackX->value(), 0.0);
        QCOMPARE(frame->CH->xAxis->range().upper, 21.0);
        QCOMPARE(frame->CH->xAxis->range().lower, 11.0);
    }

    void startAndStop()
    {
        // A plotted point and a wheel away from 0 are set up first, so that the clearing and the
        // return to 0 at the start can be seen.
        record(*fx.state(), {{700, 1000}});
        tick();
        QCOMPARE(frame->Series1->data()->size(), 1);
        // A single batch leaves the wheel's minimum at 0, so the range is widened by hand to make
        // room for -0.5.
        frame->trackX->setMinimum(-1);
        frame->trackX->setValue(-0.5);
        fx.bus->clearLog();

        frame->BPusk->click();
        QVERIFY(fx.settle());
        QCOMPARE(requests(), QStringList{"3/65"});
        // The report's data starts at byte 4; here it is the recording switch, 1 to start and 0 to
        // stop.
        QCOMPARE(fx.bus->setReports().constLast()[4], std::uint8_t(1));
        QVERIFY(fx.state()->captureOn);
        QCOMPARE(frame->BPusk->text(), QStringLiteral("СТОП"));
        QVERIFY(frame->BPusk->isChecked());
        QVERIFY(!frame->trackX->isEnabled());
        QCOMPARE(frame->trackX->value(), 0.0);
        // Starting drops the points of the run before. Stopping keeps the wheel usable for looking
        // back.
        QVERIFY(frame->Series1->data()->isEmpty());

        fx.bus->clearLog();
        frame->BPusk->click();
        QVERIFY(fx.settle());
        QCOMPARE(requests(), QStringList{"3/65"});
        QCOMPARE(fx.bus->setReports().constLast()[4], std::uint8_t(0));
        QVERIFY(!fx.state()->captureOn);
        QCOMPARE(frame->BPusk->text(), QStringLiteral("ПУСК"));
        QVERIFY(frame->trackX->isEnabled());
        QVERIFY(!frame->tim_g->isActive());

        // Stopped from outside, the button is released with it.
        frame->BPusk->click();
        QVERIFY(fx.settle());
        // Called directly and not through a click, so the button's checked state and caption must
        // follow the recording by themselves.
        frame->stopRecording();
        QVERIFY(fx.settle());
        QVERIFY(!frame->BPusk->isChecked());
        QCOMPARE(frame->BPusk->text(), QStringLiteral("ПУСК"));
    }

    void nothingWithoutController()
    {
        fx.bus->detach(fx.path);
        // The session notices the missing device only through the event loop, so the test waits
        // for it before telling the frame.
        QTRY_VERIFY(!fx.session->device().connected());
        frame->followConnection(ConnectionState::Disconnected);
        fx.bus->clearLog();
        // With samples waiting in the controller, an empty series at the end means that nothing
        // was fetched, not that there was nothing to fetch.
        recordRun(*fx.state(), 3, 5000);
        // The methods are called directly, so that each has to hold back by itself and no disabled
        // button does it for them. toggleAutoPanel() would otherwise read 2/21.
        frame->startRecording();
        QVERIFY(fx.settle());
        frame->sampleTick();
        QVERIFY(fx.settle());
        frame->toggleAutoPanel();
        QVERIFY(fx.settle());
        frame->stopRecording();
        QVERIFY(fx.settle());
        QVERIFY(fx.bus->entries().isEmpty());
        QVERIFY(frame->Series1->data()->isEmpty());
    }

    void decorations_data()
    {
        // The setpoint needs only a connection; the sample count needs a connection and
        // engineering mode, so just the last row shows both.
        QTest::addColumn<bool>("connected");
        QTest::addColumn<bool>("engineering");
        QTest::newRow("no controller") << false << false;
        QTest::newRow("no controller, engineering") << false << true;
        QTest::newRow("controller or demo") << true << false;
        QTest::newRow("controller, engineering") << true << true;
    }

    void decorations()
    {
        QFETCH(bool, connected);
        QFETCH(bool, engineering);
        frame->followConnection(connected ? ConnectionState::Connected : ConnectionState::Disconnected);
        frame->engineeringMode = [engineering] { return engineering; };
        // 2500 is the middle of the value axis, 0 to 5000, which keeps the line well away from the
        // frame's edges. The field is set directly, so the replot() below has to bring it to the
        // screen.
        frame->ustavka_val = 2500;
        frame->CH->replot();
        const QImage image = grabbed(*frame->CH);

        const bool drawn = connected;
        const int setpointPixels = countPixels(image, isSetpointColour);
        QCOMPARE(setpointPixels > 0, drawn);
        QCOMPARE(countPixels(image, isCountColour) > 0, drawn && engineering);
        if (!drawn)
            return;
        // The line lies on the setpoint's row, across the visible time.
        const int y = static_cast<int>(roundHalfEven(frame->CH->yAxis->coordToPixel(2500)));
        // 0 and 10 are the ends of the initial time range, so left and right are the edges of the
        // plotting area.
        const int left = static_cast<int>(frame->CH->xAxis->coordToPixel(0));
        const int right = static_cast<int>(frame->CH->xAxis->coordToPixel(10));
        int onRow = 0;
        // The first 20 pixels are skipped because the solid marker sits there and would count as
        // line. That leaves right - left - 20 pixels, and a line without gaps would fill them all;
        // the strict upper bound below rules that out.
        for (int x = left + 20; x < right; ++x)
            onRow += isSetpointColour(image.pixel(x, y)) ? 1 : 0;
        // Dashed: many of the pixels of the row, not all.
        QVERIFY2(onRow > (right - left) / 3 && onRow < right - left - 20, qPrintable(QString::number(onRow)));
        // The marker's tip sits on the setpoint at the left edge.
        QVERIFY(isSetpointColour(image.pixel(left + 5, y)));
        // Nearer the edge the marker is taller than at its tip, so a point 5 pixels above the line
        // is still coloured.
        QVERIFY(isSetpointColour(image.pixel(left + 2, y - 5)));
    }

    void autoPanel()
    {
        // Judged by the checks below, the second value comes back as W1 and the fourth as W3.
        fx.state()->autoBlock = {600, 4600, 25, 5};
        frame->btAuto->click();
        QVERIFY(fx.settle());
        QCOMPARE(tagOf<PanelTag>(frame->btAuto), PanelTag::Open);
        QVERIFY(frame->panelAuto->isVisibleTo(frame.get()));
        QCOMPARE(frame->panelAuto->height(), frame->panelAuto_Height);
        QVERIFY(frame->panelAuto->height() > 0);
        // The positions are read when the panel opens; closing it sends nothing.
        QCOMPARE(requests(), QStringList{"2/21"});
        QCOMPARE(frame->autoBlock().W1, std::uint16_t(4600));
        QCOMPARE(frame->autoBlock().W3, std::uint16_t(5));
        // Anchored to the chart's bottom-right corner.
        const QRect chart = frame->CH->geometry();
        QVERIFY(qAbs(frame->panelAuto->geometry().right() - chart.right()) <= 2);
        QVERIFY(qAbs(frame->panelAuto->geometry().bottom() - chart.bottom()) <= 2);

        fx.bus->clearLog();
        const int open = frame->panelAuto->height();
        frame->btAuto->click();
        QVERIFY(fx.settle());
        QCOMPARE(tagOf<PanelTag>(frame->btAuto), PanelTag::Collapsed);
        QCOMPARE(frame->panelAuto->height(), 0);
        QVERIFY(!frame->panelAuto->isVisibleTo(frame.get()));
        // The open height is remembered apart from the real one, which is now 0, so that the next
        // opening has a height to return to.
        QCOMPARE(frame->panelAuto_Height, open);
        QVERIFY(requests().isEmpty());
    }

    void movementRunsAndEnds()
    {
        // The third value is 0 on purpose of the check below: the start must replace it with the
        // step time worked out from the field.
        fx.state()->autoBlock = {600, 700, 0, 25};
        frame->btAuto->click();
        QVERIFY(fx.settle());
        // The field is read-only to typing only; setText() still works.
        frame->edTimeAuto->setText(QStringLiteral("8"));
        QSignalSpy switched(frame.get(), &LiveChart::movementSwitched);
        fx.bus->clearLog();

        frame->slider_Auto->setOn(true);
        QVERIFY(fx.settle());
        // The movement block goes out first, and recording, 3/65, is switched on last.
        QCOMPARE(requests(), (QStringList{"3/16", "3/20", "3/15", "3/65"}));
        // 8 s over 100 mV and back in steps of 25: a step each second.
        const FeatureReport block = fx.bus->setReports().at(0);
        // Four little-endian 16-bit words follow from byte 4: the two bounds, the step time in ms
        // and the step in mV.
        QCOMPARE(readLE16(block.data() + 4), std::uint16_t(600));
        QCOMPARE(readLE16(block.data() + 6), std::uint16_t(700));
        // 100 mV in steps of 25 are 4 steps up and 4 back; 8 s over 8 steps make 1000 ms each.
        QCOMPARE(readLE16(block.data() + 8), std::uint16_t(1000));
        QCOMPARE(readLE16(block.data() + 10), std::uint16_t(25));
        QCOMPARE(fx.state()->controlMode, std::uint8_t(1));
        QCOMPARE(fx.state()->autoRunning, std::uint8_t(1));
        QVERIFY(fx.state()->captureOn);
        QCOMPARE(switched.count(), 1);
        QCOMPARE(switched.at(0).at(0).toBool(), true);
        // During the movement the slider owns the recording. The button is locked and not pressed,
        // although the sampling timer runs.
        QVERIFY(!frame->BPusk->isEnabled());
        QVERIFY(!frame->BPusk->isChecked());
        QVERIFY(frame->tim_g->isActive());

        // Half way the controller still moves: the tick leaves it be.
        fx.controller->advance(990);
        tick();
        QCOMPARE(requests(), (QStringList{"2/60", "2/61", "2/20"}));
        // 990 ms at 10 ms a sample give 99 samples, 792 bytes, which is still under the limit for
        // one fetch.
        QCOMPARE(frame->Series1->data()->size(), 99);
        QVERIFY(frame->slider_Auto->isOn());

        // The controller ends the movement by itself; the first tick that
        // sees it switches the slider off, which runs the switch-off branch.
        fx.controller->advance(8000);
        QCOMPARE(fx.state()->autoRunning, std::uint8_t(0));
        tick();
        // An ordinary tick comes first; its 2/20 answer then sets off the three switch-off
        // commands. They appear in the same tick because settling waits for what the answer
        // started.
        QCOMPARE(requests(), (QStringList{"2/60", "2/61", "2/20", "3/19", "3/65", "3/15"}));
        QVERIFY(!frame->slider_Auto->isOn());
        QCOMPARE(fx.state()->controlMode, std::uint8_t(0));
        QVERIFY(!fx.state()->captureOn);
        QCOMPARE(switched.count(), 2);
        QCOMPARE(switched.at(1).at(0).toBool(), false);
        QVERIFY(frame->BPusk->isEnabled());
        QVERIFY(!frame->tim_g->isActive());
        QCOMPARE(frame->BPusk->text(), QStringLiteral("ПУСК"));
    }

    // The switch waits for the controller's positions of the movement: a
    // switch before they came would judge by stale ones.
    void theSwitchWaitsForTheControllersPositions()
    {
        fx.state()->autoBlock = {600, 700, 0, 25};
        // With the controls allowed, only the missing positions can keep the slider disabled.
        frame->setControlsEnabled(true);
        // Must come before the click, so that the read it starts stays unanswered while the slider
        // is checked.
        fx.bus->holdTransfers();
        frame->btAuto->click();
        QVERIFY(!frame->slider_Auto->isEnabled());
        fx.bus->releaseTransfers();
        QTRY_VERIFY(frame->slider_Auto->isEnabled());
    }

    void failedRunningReadEndsNothing()
    {
        fx.state()->autoBlock = {600, 700, 0, 25};
        frame->btAuto->click();
        QVERIFY(fx.settle());
        frame->slider_Auto->setOn(true);
        QVERIFY(fx.settle());
        // The controller has really stopped, but the read that would tell fails. A missing answer
        // must not be taken for a 0, so the slider stays on.
        fx.state()->autoRunning = 0;
        fx.faults()->noAnswer.insert(emu::commandKey(2, 20));
        tick();
        QVERIFY(frame->slider_Auto->isOn());
    }

    void equalBoundsRefused()
    {
        fx.state()->autoBlock = {700, 700, 10, 5};
        frame->btAuto->click();
        QVERIFY(fx.settle());
        QSignalSpy switched(frame.get(), &LiveChart::movementSwitched);
        fx.bus->clearLog();
        QString told;
        // Armed before the slider moves, because the message box opens while setOn() runs and has
        // to be answered from there.
        answerNextQuestion(QMessageBox::Ok, &told);
        frame->slider_Auto->setOn(true);
        QVERIFY(fx.settle());
        QVERIFY2(told.contains(QStringLiteral("700 мВ")), qPrintable(told));
        // The refusal comes before anything is sent, and the slider falls back without a
        // movementSwitched signal, so listeners never hear of the attempt.
        QVERIFY(requests().isEmpty());
        QVERIFY(!frame->slider_Auto->isOn());
        QCOMPARE(switched.count(), 0);
        QVERIFY(frame->BPusk->isEnabled());
        QVERIFY(!frame->tim_g->isActive());
    }

    void failedStartLeavesSamplingStopped()
    {
        fx.state()->autoBlock = {600, 700, 0, 25};
        frame->btAuto->click();
        QVERIFY(fx.settle());
        // 3/15 comes after the movement block but before the recording command, so the start
        // breaks off half way. The button must be free again and the sampling timer at rest.
        fx.faults()->failSetOf.insert(emu::commandKey(3, 15));
        QSignalSpy switched(frame.get(), &LiveChart::movementSwitched);
        frame->slider_Auto->setOn(true);
        QVERIFY(fx.settle());
        QVERIFY(frame->BPusk->isEnabled());
        QVERIFY(!frame->tim_g->isActive());
        // The window's rack controls rest until the slider is switched off.
        QCOMPARE(switched.count(), 1);
    }

    void movementTimeAsked()
    {
        frame->setControlsEnabled(true);
        frame->btAuto->click();
        QVERIFY(fx.settle());
        QList<int> asked;
        // Takes the place of the dialog. Adding 15 each time, 10 to 25 to 40, shows that every
        // question starts from the text now in the field.
        frame->askMovementTime = [&](int seconds) {
            asked << seconds;
            return seconds + 15;
        };
        QTest::mouseClick(frame->edTimeAuto, Qt::LeftButton);
        QCOMPARE(asked, QList<int>{10});
        QCOMPARE(frame->edTimeAuto->text(), QStringLiteral("25"));
        // Return asks just as a click does, so the field can be used from the keyboard.
        QTest::keyClick(frame->edTimeAuto, Qt::Key_Return);
        QCOMPARE(asked, (QList<int>{10, 25}));
        QCOMPARE(frame->edTimeAuto->text(), QStringLiteral("40"));
        // Typing does not change the field.
        QTest::keyClicks(frame->edTimeAuto, QStringLiteral("9"));
        QCOMPARE(frame->edTimeAuto->text(), QStringLiteral("40"));

        // With the controls off, the click must not ask: the list stays at two entries.
        frame->setControlsEnabled(false);
        QTest::mouseClick(frame->edTimeAuto, Qt::LeftButton);
        QCOMPARE(asked.size(), 2);
    }

    void saving()
    {
        record(*fx.state(), {{630, 1000}, {1500, 1010}});
        tick();
        QTemporaryDir dir;
        QString path;
        // Answers in place of the file dialog: it notes the suggested name for the checks of the
        // ending and sends the file into the temporary folder.
        frame->CH->askSaveFileName = [&](const QString &, const QString &suggested, const QString &) {
            path = suggested;
            return dir.filePath(QFileInfo(suggested).fileName());
        };
        frame->CH->actExportCsv->trigger();
        QVERIFY(path.endsWith(QStringLiteral(".csv")));
        QFile csv(dir.filePath(QFileInfo(path).fileName()));
        QVERIFY(csv.open(QIODevice::ReadOnly));
        // mid(1) skips the heading line. Times are written in seconds with three decimals, and the
        // empty last part comes from the newline that ends the file.
        QCOMPARE(csv.readAll().split('\n').mid(1), (QByteArrayList{"1.000,630", "1.010,1500", ""}));

        frame->CH->actExportPng->trigger();
        QVERIFY(path.endsWith(QStringLiteral(".png")));
        const QImage image(dir.filePath(QFileInfo(path).fileName()));
        QVERIFY(!image.isNull());
        // The picture is saved in device pixels, so on a scaled screen it is larger than the
        // widget's own size.
        QCOMPARE(image.size(), frame->CH->size() * frame->CH->devicePixelRatio());

        // Cancelling the dialog writes nothing.
        frame->CH->askSaveFileName = [](const QString &, const QString &, const QString &) { return QString(); };
        const int files = QDir(dir.path()).entryList(QDir::Files).size();
        frame->CH->actExportCsv->trigger();
        frame->CH->actExportPng->trigger();
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), files);
    }

    // A drag zooms only with Ctrl and from 5 pixels on in both directions; the rows with 4 fall
    // short in one direction each.
    void zoomOnlyWithCtrl_data()
    {
        QTest::addColumn<bool>("ctrl");
        QTest::addColumn<QPoint>("from");
        QTest::addColumn<QPoint>("to");
        QTest::addColumn<bool>("zoomed");
        QTest::newRow("ctrl, a rectangle") << true << QPoint(200, 100) << QPoint(400, 250) << true;
        QTest::newRow("no ctrl") << false << QPoint(200, 100) << QPoint(400, 250) << false;
        QTest::newRow("ctrl, 4 pixels wide") << true << QPoint(200, 100) << QPoint(204, 250) << false;
        QTest::newRow("ctrl, 4 pixels high") << true << QPoint(200, 100) << QPoint(400, 104) << false;
        QTest::newRow("ctrl, 5 pixels") << true << QPoint(200, 100) << QPoint(205, 105) << true;
    }

    void zoomOnlyWithCtrl()
    {
        QFETCH(bool, ctrl);
        QFETCH(QPoint, from);
        QFETCH(QPoint, to);
        QFETCH(bool, zoomed);
        LiveChartPlot *plot = frame->CH;
        // Lays the plot out at its present size, so that pixels and coordinates match before they
        // are converted.
        plot->replot();
        const QCPRange time = plot->xAxis->range();
        const QCPRange value = plot->yAxis->range();
        // Must be taken before the drag, since the zoom changes what this pixel stands for.
        const double lower = plot->xAxis->pixelToCoord(from.x());
        const Qt::KeyboardModifiers modifiers = ctrl ? Qt::ControlModifier : Qt::NoModifier;
        QTest::mousePress(plot, Qt::LeftButton, modifiers, from);
        QTest::mouseMove(plot, to);
        QTest::mouseRelease(plot, Qt::LeftButton, modifiers, to);
        QCOMPARE(plot->xAxis->range() != time, zoomed);
        QCOMPARE(plot->canUndoZoom(), zoomed);
        if (!zoomed)
            return;
        QCOMPARE(plot->xAxis->range().lower, lower);
        // The rectangle starts below the top of the plot, so the new upper value must be lower
        // than before.
        QVERIFY(plot->yAxis->range().upper < value.upper);

        // Dragging from right to left goes back to the view before.
        QTest::mousePress(plot, Qt::LeftButton, Qt::ControlModifier, to);
        // The release lies left of the press, and that direction alone means going back; both
        // ranges must return exactly and the undo be used up.
        QTest::mouseRelease(plot, Qt::LeftButton, Qt::ControlModifier, from);
        QCOMPARE(plot->xAxis->range(), time);
        QCOMPARE(plot->yAxis->range(), value);
        QVERIFY(!plot->canUndoZoom());
    }

    void ctrlKeyAllowsZooming()
    {
        LiveChartPlot *plot = frame->CH;
        plot->replot();
        QTest::keyPress(plot, Qt::Key_Control);
        QVERIFY(plot->zoomAllowed());
        const QCPRange time = plot->xAxis->range();
        // No modifier is passed with the mouse events, so the zoom can only come from the key
        // press the plot saw earlier.
        QTest::mousePress(plot, Qt::LeftButton, {}, QPoint(200, 100));
        QTest::mouseRelease(plot, Qt::LeftButton, {}, QPoint(400, 250));
        QVERIFY(plot->xAxis->range() != time);
        // Releasing the key must withdraw the permission, or later plain drags would zoom too.
        QTest::keyRelease(plot, Qt::Key_Control);
        QVERIFY(!plot->zoomAllowed());
    }
};

// Supplies main() with a GUI application. As the class with Q_OBJECT stands in a .cpp, its moc
// output has to be included after it.
QTEST_MAIN(LiveChartTest)
#include "tst_live_chart.moc"
