// The regulator feed without a window: the ratio texts and their factors,
// the scaling of each term, the batches of eleven with their wrapping X
// positions, and the emulated controller's regulator, whose internals the
// feed reads.

#include "charts/internal_values/regulator_feed.h"
#include "charts/internal_values/zoom_table.h"
#include "emulator/controller_emulator.h"

#include <QTest>

#include <array>
#include <cmath>

#include <cstdint>
#include <limits>

using namespace vepe;

// Checks the regulator feed's arithmetic and batching on plain data, then the emulator that
// produces such data. A sample's terms are scaled, rounded and stored, and the eleventh sample
// releases the batch as a list of events: points, and clears where a series reaches the bottom
// maximum. feedRun joins those lists, and the wrapping test replays them the way a chart would
// apply them. The emulator tests bypass the feed and read the internals straight from the
// controller state after advancing its time. Tests share no objects, so their order does not
// matter.
Q_DECLARE_METATYPE(vepe::RegulatorSeries)

namespace {

// The two limits are the expected results where a scaled term does not fit 32 bits.
constexpr std::int32_t kInt32Max = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kInt32Min = std::numeric_limits<std::int32_t>::min();

// Sample n of a run: every term different, so that a value in the wrong
// series or from the wrong sample shows.
TRegInternals sampleNo(int n)
{
    // Sample 3 is 100003, 2003, -3003, 4003, 53. P starts at 2000 here, unlike the 500 in the
    // chart test.
    return {100000 + n, 2000 + n, -3000 - n, 4000 + n, 50 + n};
}

std::int32_t termOf(const TRegInternals &sample, int series)
{
    // Links a series index to its field, in the order of the RegulatorSeries values. The default
    // covers index 4, Ret, and would also swallow an index out of range.
    switch (series) {
    case 0: return sample.IntegralSum;
    case 1: return sample.PPart;
    case 2: return sample.DPart;
    case 3: return sample.IPart;
    default: return sample.Output;
    }
}

// Feeds samples 0 .. count-1 with the factors 1 and collects every batch.
RegulatorBatch feedRun(RegulatorFeed &feed, int count, double bottomMaximum)
{
    // Samples after the last full batch stay in the feed and are missing from the result, so
    // callers pass a multiple of eleven. Numbering starts at sample 0 on each call, even when the
    // feed has already been used.
    RegulatorBatch all;
    for (int n = 0; n < count; ++n) {
        // The feed returns an empty optional until a batch is complete, so only every eleventh
        // pass appends anything.
        if (const auto batch = feed.add(sampleNo(n), RegulatorFactors{}, bottomMaximum))
            all.insert(all.end(), batch->begin(), batch->end());
    }
    return all;
}

} // namespace

class InternalValuesFeedTest : public QObject
{
    Q_OBJECT

private slots:
    void zoomFactorOfEachText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("factor");

        // The text has to match exactly: a blank before or after 1:1 already gives 0. The factors
        // are the table's own decimals, such as 0.066 for 1:15.
        const QList<std::pair<const char *, double>> rows{
            {"1000:1", 1000}, {"800:1", 800}, {"500:1", 500}, {"400:1", 400}, {"200:1", 200}, {"100:1", 100},
            {"50:1", 50},     {"40:1", 40},   {"25:1", 25},   {"20:1", 20},   {"15:1", 15},   {"10:1", 10},
            {"8:1", 8},       {"6:1", 6},     {"4:1", 4},     {"2:1", 2},     {"1:1", 1},     {"1:2", 0.5},
            {"1:4", 0.25},    {"1:6", 0.166}, {"1:8", 0.125}, {"1:10", 0.1},  {"1:15", 0.066}, {"1:20", 0.05},
            {"1:25", 0.04},   {"1:40", 0.025}, {"1:50", 0.02}, {"1:100", 0.01}, {"1:200", 0.005},
            {"1:400", 0.0025}, {"1:500", 0.002}, {"1:800", 0.00125}, {"1:1000", 0.001},
            // Anything else scales to nothing.
            {"x", 0}, {"", 0}, {"1:3", 0}, {"1:1 ", 0}, {" 1:1", 0}, {"1000:1000", 0}, {"1/100", 0},
        };
        // The row for the empty text gets a readable name, so that it can be told apart in the
        // test output.
        for (const auto &[text, factor] : rows)
            QTest::newRow(text[0] ? text : "(empty)") << QString::fromLatin1(text) << factor;
    }

    void zoomFactorOfEachText()
    {
        QFETCH(QString, text);
        QFETCH(double, factor);
        // QCOMPARE allows doubles a tiny relative difference, which shrinks to nothing at 0. So
        // 0.166 is told apart from 1/6, and the rows expecting 0 need exactly 0.
        QCOMPARE(zoomFactor(text), factor);
    }

    void zoomTextsInTheirOrder()
    {
        const QStringList expected{"1000:1", "800:1", "500:1", "400:1", "200:1", "100:1", "50:1", "40:1", "25:1",
                                   "20:1",   "15:1",  "10:1",  "8:1",   "6:1",   "4:1",   "2:1",  "1:1",  "1:2",
                                   "1:4",    "1:6",   "1:8",   "1:10",  "1:15",  "1:20",  "1:25", "1:40", "1:50",
                                   "1:100",  "1:200", "1:400", "1:500", "1:800", "1:1000"};
        // The order is part of the contract: the starting entry is found by its index, so a ratio
        // inserted before 1:1 would move it.
        QCOMPARE(zoomTexts(), expected);
        QCOMPARE(zoomTexts().at(kZoomOneToOneIndex), QStringLiteral("1:1"));
        // Every item of the lists scales by something: none falls through to 0.
        for (const QString &text : zoomTexts())
            QVERIFY2(zoomFactor(text) > 0.0, qPrintable(text));
    }

    void eachTermScaledByItsOwnFactor_data()
    {
        // The product is rounded to the nearest whole number, with an exact half going to the even
        // neighbour: 5 * 0.5 = 2.5 gives 2, 7 * 0.5 = 3.5 gives 4.
        QTest::addColumn<RegulatorSeries>("series");
        QTest::addColumn<QString>("zoom");
        QTest::addColumn<int>("term");
        QTest::addColumn<int>("expected");

        QTest::newRow("1:100 scales P 500 to 5") << RegulatorSeries::P << "1:100" << 500 << 5;
        QTest::newRow("another text scales P to 0") << RegulatorSeries::P << "x" << 500 << 0;
        QTest::newRow("D at 1:1") << RegulatorSeries::D << "1:1" << -7 << -7;
        QTest::newRow("I at 10:1") << RegulatorSeries::I << "10:1" << 123 << 1230;
        QTest::newRow("Ret at 1:4") << RegulatorSeries::Ret << "1:4" << 10 << 2;    // 2.5
        QTest::newRow("a half goes to the even 2") << RegulatorSeries::P << "1:2" << 5 << 2;
        QTest::newRow("a half goes to the even 4") << RegulatorSeries::P << "1:2" << 7 << 4;
        QTest::newRow("a negative half to -2") << RegulatorSeries::D << "1:2" << -5 << -2;
        QTest::newRow("above a half rounds up") << RegulatorSeries::I << "1:10" << 16 << 2;
        // 3000 * 0.166 = 498, where a true sixth would give 500.
        QTest::newRow("1:6 is 0.166, not a sixth") << RegulatorSeries::P << "1:6" << 3000 << 498;
        QTest::newRow("1:15 is 0.066, not a fifteenth") << RegulatorSeries::Ret << "1:15" << 15000 << 990;
        // 3000000 * 1000 is 3000000000, above the 32-bit maximum of 2147483647, so the result
        // stops at the limit and does not wrap round to a negative number.
        QTest::newRow("too large for 32 bits") << RegulatorSeries::P << "1000:1" << 3000000 << kInt32Max;
        // -3000000 * 800 is -2400000000, below the minimum of -2147483648, and stops there.
        QTest::newRow("too small for 32 bits") << RegulatorSeries::I << "800:1" << -3000000 << kInt32Min;
    }

    void eachTermScaledByItsOwnFactor()
    {
        QFETCH(RegulatorSeries, series);
        QFETCH(QString, zoom);
        QFETCH(int, term);
        QFETCH(int, expected);

        // The other terms carry 1000 at factor 3, the integral sum 1000 at no factor at all.
        TRegInternals sample{1000, 1000, 1000, 1000, 1000};
        // The factor 3 on the untouched terms makes a mix-up visible: a term scaled by a
        // neighbour's factor would not come out as 3000.
        RegulatorFactors factors{3, 3, 3, 3};
        const double factor = zoomFactor(zoom);
        // Puts the row's term and factor into the one field pair under test and leaves the other
        // three at 1000 and 3.
        switch (series) {
        case RegulatorSeries::P: sample.PPart = term; factors.p = factor; break;
        case RegulatorSeries::D: sample.DPart = term; factors.d = factor; break;
        case RegulatorSeries::I: sample.IPart = term; factors.i = factor; break;
        case RegulatorSeries::Ret: sample.Output = term; factors.ret = factor; break;
        case RegulatorSeries::IntegralSum: QFAIL("the integral sum has no factor"); break;
        }
        const auto values = scaledSample(sample, factors);
        for (int i = 0; i < kRegulatorSeriesCount; ++i) {
            // Index 0 is the integral sum and stays 1000; the terms not under test become 1000 * 3
            // = 3000.
            const std::int32_t want = i == static_cast<int>(series) ? expected : i == 0 ? 1000 : 3000;
            QCOMPARE(values[static_cast<std::size_t>(i)], want);
        }
    }

    void theIntegralSumIsNeverScaled()
    {
        // With all factors at 0 the sum still passes through whole, while P becomes 1 * 0 = 0.
        const auto values = scaledSample({-123456789, 1, 1, 1, 1}, {0, 0, 0, 0});
        QCOMPARE(values[0], -123456789);
        QCOMPARE(values[1], 0);
    }

    void nothingBeforeTheEleventhSample()
    {
        RegulatorFeed feed;
        // Ten samples only raise the stored count from 1 to 10; the eleventh releases the batch
        // and brings the count back to 0.
        for (int n = 0; n < kRegulatorBatchSamples - 1; ++n) {
            QVERIFY(!feed.add(sampleNo(n), {}, 5.0));
            QCOMPARE(feed.stored(), n + 1);
        }
        const auto batch = feed.add(sampleNo(10), {}, 5.0);
        QVERIFY(batch);
        QCOMPARE(feed.stored(), 0);

        // Sample by sample, one point per series in series order, at X 0, 0.01, ... 0.1.
        QCOMPARE(batch->size(), std::size_t(kRegulatorBatchSamples * kRegulatorSeriesCount));
        for (int n = 0; n < kRegulatorBatchSamples; ++n) {
            for (int s = 0; s < kRegulatorSeriesCount; ++s) {
                const RegulatorEvent &event = batch->at(std::size_t(n * kRegulatorSeriesCount + s));
                // Event n * 5 + s belongs to sample n and series s. Event 13 is sample 2, series
                // 3: X 0.02 and value 4002.
                const RegulatorEvent expected{RegulatorEvent::Kind::Point, s, n / 100.0, termOf(sampleNo(n), s)};
                QCOMPARE(event, expected);
            }
        }
        for (int s = 0; s < kRegulatorSeriesCount; ++s)
            QCOMPARE(feed.x(s), 0.11);

        // The next batch goes on from there.
        const RegulatorBatch next = feedRun(feed, kRegulatorBatchSamples, 5.0);
        QCOMPARE(next.front().x, 0.11);
        // The last of the eleven points lies ten steps after the first: 0.11 + 0.10 = 0.21.
        QCOMPARE(next.back().x, 0.21);
    }

    void eachSampleKeepsTheFactorsOfItsTick()
    {
        // The scale changed half-way through a batch: the samples already
        // stored keep the old one.
        RegulatorFeed feed;
        // Five samples are stored at factor 1 and the remaining six at 0.01, so scaling the whole
        // batch at its end would give eleven equal values.
        for (int n = 0; n < 5; ++n)
            QVERIFY(!feed.add({0, 500, 0, 0, 0}, {1, 1, 1, 1}, 5.0));
        // Overwritten by each add; after the loop it holds the result of the eleventh sample, the
        // one that completes the batch.
        std::optional<RegulatorBatch> batch;
        for (int n = 5; n < kRegulatorBatchSamples; ++n)
            batch = feed.add({0, 500, 0, 0, 0}, {zoomFactor("1:100"), 1, 1, 1}, 5.0);
        QVERIFY(batch);
        QList<std::int32_t> p;
        for (const RegulatorEvent &event : *batch) {
            // A batch mixes all five series, so the P points are picked out; they keep the order
            // of the samples.
            if (event.series == static_cast<int>(RegulatorSeries::P))
                p << event.value;
        }
        QCOMPARE(p, (QList<std::int32_t>{500, 500, 500, 500, 500, 5, 5, 5, 5, 5, 5}));
    }

    void seriesWrapAtTheBottomMaximum_data()
    {
        QTest::addColumn<double>("bottomMaximum");
        QTest::addColumn<int>("samples");
        // Sample numbers count from 0 and the totals are multiples of eleven, so every sample fed
        // comes out as a point.
        QTest::addColumn<QList<int>>("clearedAfter"); // samples after whose points every series is cleared
        QTest::addColumn<double>("nextX");

        QTest::newRow("0 to 5 holds two batches") << 5.0 << 22 << QList<int>{} << 0.22;
        // Sample 14 lies at 0.14 and the next X, 0.15, is no longer below the maximum, so the
        // series is cleared. Samples 15 to 29 fill it again, and 30 to 32 leave the next X at
        // 0.03.
        QTest::newRow("0 to 0.15: the 15th sample wraps") << 0.15 << 33 << QList<int>{14, 29} << 0.03;
        QTest::newRow("0 to 0.11: each batch fills it") << 0.11 << 22 << QList<int>{10, 21} << 0.0;
        QTest::newRow("0 to 0: cleared after every point")
            << 0.0 << 11 << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10} << 0.0;
        // Exactly 500 points, however far 0.01 added up 500 times is from 5.
        QTest::newRow("0 to 5 holds 500 samples") << 5.0 << 506 << QList<int>{499} << 0.06;
        // Sample 2999 lies at 29.99 and fills the width; the 14 samples after it lead to 0.14. A
        // drifting sum of steps would clear one sample early or late on a run this long.
        QTest::newRow("0 to 30 holds 3000 samples") << 30.0 << 3014 << QList<int>{2999} << 0.14;
    }

    void seriesWrapAtTheBottomMaximum()
    {
        QFETCH(double, bottomMaximum);
        QFETCH(int, samples);
        QFETCH(QList<int>, clearedAfter);
        QFETCH(double, nextX);

        RegulatorFeed feed;
        const RegulatorBatch events = feedRun(feed, samples, bottomMaximum);

        // Replays the events: for each series, the X of each point counts
        // the samples since the series was last cleared.
        std::array<int, kRegulatorSeriesCount> sinceClear{};
        std::array<QList<int>, kRegulatorSeriesCount> clears;
        std::array<int, kRegulatorSeriesCount> points{};
        for (const RegulatorEvent &event : events) {
            const auto s = static_cast<std::size_t>(event.series);
            if (event.kind == RegulatorEvent::Kind::Clear) {
                // The count was already raised for the last point, so one less is that point's
                // sample number.
                clears[s] << points[s] - 1; // right after the point of that sample
                sinceClear[s] = 0;
                continue;
            }
            // The expected X comes from a whole count divided by 100, so the comparison stays
            // independent of how the feed works out its own.
            QCOMPARE(event.x, sinceClear[s] / 100.0);
            QCOMPARE(event.value, termOf(sampleNo(points[s]), event.series));
            ++sinceClear[s];
            ++points[s];
        }
        for (int s = 0; s < kRegulatorSeriesCount; ++s) {
            QCOMPARE(points[std::size_t(s)], samples);
            // All five series have to be cleared after the same samples, since each gets one point
            // per sample.
            QCOMPARE(clears[std::size_t(s)], clearedAfter);
            QCOMPARE(feed.x(s), nextX);
        }
    }

    void emulatedRegulatorMovesWithTime_data()
    {
        QTest::addColumn<bool>("follows");
        QTest::addColumn<int>("setpoint");

        QTest::newRow("rack moving to its setpoint") << true << 2000;
        QTest::newRow("rack standing on its setpoint") << false << 630;
        QTest::newRow("rack held below its setpoint") << false << 1500;
    }

    void emulatedRegulatorMovesWithTime()
    {
        QFETCH(bool, follows);
        QFETCH(int, setpoint);

        emu::ControllerEmulator c;
        c.state.measuredFollowsSetpoint = follows;
        // The setpoint in the controller state has 16 bits, while the test data column carries an
        // int.
        c.state.podSetpoint = static_cast<std::uint16_t>(setpoint);
        // Each 100 ms tick of the feed reads something new.
        QList<TRegInternals> reads;
        // Thirty ticks of 100 ms make 3000 ms, the time the second emulator is advanced by below.
        for (int tick = 0; tick < 30; ++tick) {
            c.advance(100);
            // The list keeps a copy of each reading, because the emulator's state changes with the
            // next tick.
            reads << c.state.regInternals;
        }
        for (int i = 1; i < reads.size(); ++i) {
            const TRegInternals &a = reads[i - 1];
            const TRegInternals &b = reads[i];
            QVERIFY2(a.PPart != b.PPart || a.DPart != b.DPart || a.IntegralSum != b.IntegralSum,
                     qPrintable(QStringLiteral("tick %1 repeats the one before").arg(i)));
        }
        // The terms follow from the coefficients: P from the error, I from
        // the sum, the output from all three over the divider.
        const emu::ControllerState &s = c.state;
        // Refers to the live state, which from here on stays as the thirtieth tick left it.
        const TRegInternals &r = s.regInternals;
        const double error = s.podSetpoint - s.podMeasured;
        // P may differ by up to three units of error times the coefficient, so it need not match
        // the measured value to the last unit.
        QVERIFY2(std::abs(r.PPart - s.regP * error) <= s.regP * 3.0, qPrintable(QString::number(r.PPart)));
        QCOMPARE(r.IPart, s.regI * r.IntegralSum);
        // The limit is held in hundreds: the sum may reach a hundred times regSumLimit in either
        // direction.
        QVERIFY(std::abs(r.IntegralSum) <= s.regSumLimit * 100);
        // Converting the first term makes the whole addition run in double, so it cannot overflow
        // an int. The margin of 1 leaves room for an output in whole numbers.
        QVERIFY(std::abs(r.Output - (double(r.PPart) + r.DPart + r.IPart) / s.regDivider) <= 1.0);

        // The same run gives the same internals.
        emu::ControllerEmulator again;
        again.state.measuredFollowsSetpoint = follows;
        again.state.podSetpoint = static_cast<std::uint16_t>(setpoint);
        // One step of 3000 ms has to end where thirty steps of 100 ms did, so the result must not
        // depend on how the time is divided.
        again.advance(3000);
        const TRegInternals &q = again.state.regInternals;
        QCOMPARE(QList<std::int32_t>({q.IntegralSum, q.PPart, q.DPart, q.IPart, q.Output}),
                 QList<std::int32_t>({r.IntegralSum, r.PPart, r.DPart, r.IPart, r.Output}));
    }

    void emulatedRegulatorRespondsToTheError()
    {
        // A rack 500 mV short of its setpoint pushes up; one 500 mV above
        // pulls down, and the sum winds up in the direction of the error.
        emu::ControllerEmulator below;
        // Measured value and setpoint are set before the time advances, giving an error of 1500 -
        // 1000 = 500 from the start.
        below.state.podMeasured = 1000;
        below.state.podSetpoint = 1500;
        below.advance(200);
        QVERIFY(below.state.regInternals.PPart > 0);
        QVERIFY(below.state.regInternals.IntegralSum > 0);
        QVERIFY(below.state.regInternals.Output > 0);

        emu::ControllerEmulator above;
        // The mirror case, with an error of 1500 - 2000 = -500, has to turn the sign of P, sum and
        // output alike.
        above.state.podMeasured = 2000;
        above.state.podSetpoint = 1500;
        above.advance(200);
        QVERIFY(above.state.regInternals.PPart < 0);
        QVERIFY(above.state.regInternals.IntegralSum < 0);
        QVERIFY(above.state.regInternals.Output < 0);

        // A rack rising fast brakes with the D term.
        emu::ControllerEmulator rising;
        rising.state.measuredFollowsSetpoint = true;
        rising.state.podSetpoint = 4000;
        rising.advance(10);
        // Confirms that the rack really rose within the 10 ms; otherwise a negative D term would
        // not show that it works against the movement.
        QVERIFY(rising.state.podMeasured > 630);
        QVERIFY(rising.state.regInternals.DPart < 0);
    }
};

// Starts without a GUI application, so these tests run without a display; a test that needs a
// widget does not belong here.
QTEST_GUILESS_MAIN(InternalValuesFeedTest)
#include "tst_internal_values_feed.moc"
