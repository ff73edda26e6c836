// The rack sensor calibration without its window: the four coefficients,
// the checks that refuse an input, the report texts and the ratio
// measurement driven tick by tick.

#include "service/user_settings/rack_calibration.h"
#include "service/user_settings/ratio_sampler.h"

#include "session_fixture.h"

#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include <atomic>
#include <functional>
#include <thread>
#include <vector>

using namespace vepe;

// Lets the type travel through QVariant, which addColumn() and QFETCH need. The macro specialises
// a Qt template, so it has to stand outside any namespace.
Q_DECLARE_METATYPE(TLinearisation)

namespace {

using Selection = std::array<bool, 3>;
using Voltages = std::array<RackVoltages, 3>;

// The pump types a plan sends to, in its order.
QList<int> pumpTypesOf(const std::vector<PumpCalibration> &plan)
{
    QList<int> types;
    for (const PumpCalibration &pump : plan)
        types << pump.pumpType;
    return types;
}

// The locale is handed to the text functions explicitly, so the expected texts do not depend on
// the settings of the machine running the tests.
const QLocale kRussian(QLocale::Russian);
const QLocale kC(QLocale::C);

} // namespace

// The aliases are needed here: the comma in std::array<bool, 3> would split the macro's argument
// in two. The comma in the function type is protected by its parentheses.
Q_DECLARE_METATYPE(Selection)
Q_DECLARE_METATYPE(Voltages)
Q_DECLARE_METATYPE(std::function<bool(int, vepe::TControlValue &)>)

class RackCalibrationTest : public QObject
{
    Q_OBJECT

private slots:
    void coefficients_data()
    {
        QTest::addColumn<int>("lo");
        QTest::addColumn<int>("hi");
        QTest::addColumn<double>("kDivMin");
        QTest::addColumn<double>("kDivMax");
        QTest::addColumn<TLinearisation>("expected");
        // Ky is the slope in mV per unit of ratio: (4700 - 700) / (1.8 - 0.6) = 3333.33. K is (Ky
        // * 0.6 - 700) * 100000 = 130000000. The reverse slope is 1.2 / 4000 = 0.0003, times
        // 1000000 gives KyRev 300, and KxRev is (0.6 - 700 * 0.0003) * 1000000 = 390000.
        QTest::newRow("700/4700 mV at 0.6/1.8") << 700 << 4700 << 0.6 << 1.8
            << TLinearisation{130000000, 3333, 390000, 300};
        QTest::newRow("575/3110 mV at 0.55/1.62")
            << 575 << 3110 << 0.55 << 1.62 << TLinearisation{72803738, 2369, 307298, 422};
        // The ratio falls while the voltage rises: 4070 / -0.5 = -8140. Such a sensor is valid, so
        // a negative slope must not be refused.
        QTest::newRow("a falling sensor, negative coefficients")
            << 630 << 4700 << 1.2 << 0.7 << TLinearisation{-1039800000, -8140, 1277396, -123};
        // This row and the next belong together. Slopes of 5 / 2 = 2.5 and 7 / 2 = 3.5 must become
        // 2 and 4, which half-to-even rounding alone delivers; rounding halves up gives 3 and 4,
        // cutting off gives 2 and 3.
        QTest::newRow("Ky 2.5 goes down to the even 2") << 1 << 6 << 1.0 << 3.0
            << TLinearisation{150000, 2, 600000, 400000};
        QTest::newRow("Ky 3.5 goes up to the even 4") << 1 << 8 << 1.0 << 3.0
            << TLinearisation{250000, 4, 714286, 285714};
    }

    void coefficients()
    {
        QFETCH(int, lo);
        QFETCH(int, hi);
        QFETCH(double, kDivMin);
        QFETCH(double, kDivMax);
        QFETCH(TLinearisation, expected);
        // rackLine() keeps the scaled coefficients as doubles, and roundedLine() turns them into
        // the 32-bit integers or refuses.
        const RackLine line = rackLine({lo, hi}, kDivMin, kDivMax);
        const std::optional<TLinearisation> rounded = roundedLine(line);
        QVERIFY(rounded);
        QCOMPARE(rounded->K, expected.K);
        QCOMPARE(rounded->Ky, expected.Ky);
        QCOMPARE(rounded->KxRev, expected.KxRev);
        QCOMPARE(rounded->KyRev, expected.KyRev);

        // The line runs through both measured points, in either direction.
        auto voltage = [&](double ratio) { return line.Ky * ratio - line.K / 100000.0; };
        // KyRev and KxRev are scaled by 1000000, while K in the lambda above is scaled by 100000.
        // For the first row, 700 mV gives (300 * 700 + 390000) / 1000000 = 0.6.
        auto ratio = [&](double mv) { return (line.KyRev * mv + line.KxRev) / 1000000.0; };
        // Checked on the unrounded line. The rounded one misses the points slightly: 3333 * 0.6 -
        // 1300 = 699.8 instead of 700 mV.
        QVERIFY(qAbs(voltage(kDivMin) - lo) < 1e-6);
        QVERIFY(qAbs(voltage(kDivMax) - hi) < 1e-6);
        QVERIFY(qAbs(ratio(lo) - kDivMin) < 1e-9);
        QVERIFY(qAbs(ratio(hi) - kDivMax) < 1e-9);
    }

    void coefficientsOutside32BitsAreRefused_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<bool>("fits");
        QTest::newRow("largest") << 2147483647.0 << true;
        // The range has to be checked after rounding. A check on the raw value would wrongly
        // refuse -2147483648.5, which rounds to the smallest valid integer.
        QTest::newRow("largest + 0.5 rounds to even, outside") << 2147483647.5 << false;
        QTest::newRow("one above") << 2147483648.0 << false;
        QTest::newRow("smallest") << -2147483648.0 << true;
        QTest::newRow("smallest - 0.5 rounds to even, inside") << -2147483648.5 << true;
        QTest::newRow("one below") << -2147483649.0 << false;
        // Converting an infinity or a NaN to an integer is undefined in C++, so these must be
        // refused before any conversion.
        QTest::newRow("infinite") << std::numeric_limits<double>::infinity() << false;
        QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << false;
    }

    void coefficientsOutside32BitsAreRefused()
    {
        QFETCH(double, value);
        QFETCH(bool, fits);
        // The value goes into the first field and then into the last, with 1.0 in the others, so
        // the result hangs on that one field. One coefficient out of range refuses the whole line.
        QCOMPARE(roundedLine({value, 1.0, 1.0, 1.0}).has_value(), fits);
        QCOMPARE(roundedLine({1.0, 1.0, 1.0, value}).has_value(), fits);
    }

    void planChecksAndOrders_data()
    {
        QTest::addColumn<Voltages>("voltages");
        QTest::addColumn<Selection>("selected");
        QTest::addColumn<double>("kDivMin");
        QTest::addColumn<double>("kDivMax");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QList<int>>("sentTo");

        // The pairs stand in the order VE, PE, ZEXEL, so the pair at index i belongs to pump type
        // i + 1.
        const Voltages good{{{700, 4700}, {575, 3110}, {500, 4000}}};
        const Selection ve{true, false, false};
        const Selection vePe{true, true, false};
        const Selection all{true, true, true};
        const Selection zex{false, false, true};
        // Copies the good voltages and replaces one pair, so a refused row has a single cause. The
        // index counts from 0, unlike the pump types in the last column.
        auto with = [&good](int index, RackVoltages v) {
            Voltages changed = good;
            changed[index] = v;
            return changed;
        };

        QTest::newRow("VE and PE, in that order") << good << vePe << 0.6 << 1.8 << true << QList<int>{1, 2};
        QTest::newRow("all three: VE, PE, ZEXEL") << good << all << 0.6 << 1.8 << true << QList<int>{1, 2, 3};
        QTest::newRow("ZEXEL alone") << good << zex << 0.6 << 1.8 << true << QList<int>{3};
        // An empty selection yields a plan with no entries, not a refusal, so a caller has to tell
        // "nothing to send" from "not allowed".
        QTest::newRow("nothing selected: accepted, nothing sent")
            << good << Selection{} << 0.6 << 1.8 << true << QList<int>{};
        // A ratio of 0.0 stands for one not yet measured, and either one missing is enough to
        // refuse.
        QTest::newRow("nothing measured yet") << good << ve << 0.0 << 0.0 << false << QList<int>{};
        QTest::newRow("only the minimum measured") << good << ve << 0.6 << 0.0 << false << QList<int>{};
        QTest::newRow("only the maximum measured") << good << ve << 0.0 << 1.8 << false << QList<int>{};
        // Equal ratios would make the slope a division by zero.
        QTest::newRow("both ratios equal") << good << ve << 0.9 << 0.9 << false << QList<int>{};
        // The maximum has to be strictly above the minimum; this row and the next test both sides
        // of that limit.
        QTest::newRow("VE minimum = maximum") << with(0, {4700, 4700}) << ve << 0.6 << 1.8 << false << QList<int>{};
        QTest::newRow("VE minimum above maximum") << with(0, {4701, 4700}) << ve << 0.6 << 1.8 << false << QList<int>{};
        // Only the selected types are sent, so only their pairs count.
        QTest::newRow("PE equal, VE alone") << with(1, {3110, 3110}) << ve << 0.6 << 1.8 << true << QList<int>{1};
        QTest::newRow("PE unread (0/0), VE alone") << with(1, {0, 0}) << ve << 0.6 << 1.8 << true << QList<int>{1};
        QTest::newRow("VE reversed, ZEXEL alone") << with(0, {4700, 700}) << zex
            << 0.6 << 1.8 << true << QList<int>{3};
        QTest::newRow("PE reversed with PE selected") << with(1, {3110, 575}) << vePe
            << 0.6 << 1.8 << false << QList<int>{};
        QTest::newRow("ZEXEL equal with ZEXEL selected") << with(2, {2000, 2000}) << all
            << 0.6 << 1.8 << false << QList<int>{};
        QTest::newRow("ZEXEL reversed with ZEXEL selected") << with(2, {4000, 500}) << zex
            << 0.6 << 1.8 << false << QList<int>{};
        QTest::newRow("ZEXEL equal, not selected") << with(2, {2000, 2000}) << vePe
            << 0.6 << 1.8 << true << QList<int>{1, 2};
        // The ratios differ by 0.0000001, so the slope is about 4000 / 0.0000001 = 4e10 and K
        // about 2.4e15, against a 32-bit limit of about 2.1e9.
        QTest::newRow("ratios so close that K leaves 32 bits")
            << good << ve << 0.6 << 0.6000001 << false << QList<int>{};
        // The same ratios pass when no type is selected, because no line has to be calculated.
        QTest::newRow("ratios too close only matter for selected types")
            << good << Selection{} << 0.6 << 0.6000001 << true << QList<int>{};
    }

    void planChecksAndOrders()
    {
        QFETCH(Voltages, voltages);
        QFETCH(Selection, selected);
        QFETCH(double, kDivMin);
        QFETCH(double, kDivMax);
        QFETCH(bool, accepted);
        QFETCH(QList<int>, sentTo);
        const std::optional<std::vector<PumpCalibration>> plan =
            planRackCalibration({voltages, selected, kDivMin, kDivMax});
        QCOMPARE(plan.has_value(), accepted);
        // The plan and the refusal are asked separately with the same input and must agree:
        // exactly one of them holds a value.
        QCOMPARE(!rackCalibrationRefusal({voltages, selected, kDivMin, kDivMax}).has_value(), accepted);
        // A refused row has no plan to look into, so its last column is not compared.
        if (!plan)
            return;
        QCOMPARE(pumpTypesOf(*plan), sentTo);
        for (const PumpCalibration &pump : *plan) {
            // Pump types count from 1 and the voltage pairs from 0. With another type's pair here,
            // the comparison would catch a plan that mixed up the pumps.
            const RackVoltages &v = voltages[pump.pumpType - 1];
            QCOMPARE(pump.voltages.lo, v.lo);
            QCOMPARE(pump.voltages.hi, v.hi);
            // Calculated again from this pump's own voltages, so coefficients taken from another
            // selected pump would not match.
            const TLinearisation own = *roundedLine(rackLine(v, kDivMin, kDivMax));
            QCOMPARE(pump.rounded.K, own.K);
            QCOMPARE(pump.rounded.KyRev, own.KyRev);
        }
    }

    void ratioText_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("text");
        QTest::newRow("0.6, Russian comma") << 0.6 << kRussian << "0,600000";
        QTest::newRow("0.6, C point") << 0.6 << kC << "0.600000";
        QTest::newRow("1.005") << 1.005 << kRussian << "1,005000";
        // Two steps: round to six significant digits, then print six decimals. 1.2345678 becomes
        // 1.23457 and then 1,234570, where six decimals directly would give 1,234568.
        QTest::newRow("six significant digits first") << 1.2345678 << kRussian << "1,234570";
        QTest::newRow("two whole digits") << 12.3456789 << kRussian << "12,345700";
        // With four whole digits only two decimals survive the first step: 1234.57, padded to
        // 1234,570000.
        QTest::newRow("four whole digits, no group separator") << 1234.56789 << kRussian << "1234,570000";
        QTest::newRow("zero") << 0.0 << kRussian << "0,000000";
    }

    void ratioText()
    {
        QFETCH(double, value);
        QFETCH(QLocale, locale);
        QFETCH(QString, text);
        QCOMPARE(RackCalibrationText::ratio(value, locale), text);
    }

    void generalText_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("0.6") << 0.6 << "0,6";
        QTest::newRow("a third, 15 digits") << 3333.333333333333 << "3333,33333333333";
        // The nine whole digits leave six decimals of the fifteen significant ones, so the value
        // rounds up to 130000000 and the trailing zeros are dropped. This hides the small error
        // that floating point leaves in K.
        QTest::newRow("large whole number, no group separator") << 129999999.99999999 << "130000000";
        QTest::newRow("negative") << -8140.0 << "-8140";
    }

    void generalText()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(RackCalibrationText::general(value, kRussian), text);
    }

    void measurementLines_data()
    {
        QTest::addColumn<bool>("maximum");
        QTest::addColumn<double>("average");
        QTest::addColumn<int>("position");
        QTest::addColumn<QStringList>("lines");
        // The separator is 34 dashes long; the calibration report for pump type 1 opens with the
        // same line.
        const QString separator(34, '-');
        QTest::newRow("minimum") << false << 0.6 << 700
                                 << QStringList{separator, "Отношение VAR Мин: 0,600000", "Текущее положение Мин: 700"};
        QTest::newRow("maximum")
            << true << 1.8 << 4700
            << QStringList{separator, "Отношение VAR Макс: 1,800000", "Текущее положение Макс: 4700"};
    }

    void measurementLines()
    {
        QFETCH(bool, maximum);
        QFETCH(double, average);
        QFETCH(int, position);
        QFETCH(QStringList, lines);
        QCOMPARE(RackCalibrationText::measurement(maximum, average, position, kRussian), lines);
    }

    void calibrationLines_data()
    {
        QTest::addColumn<int>("pumpType");
        QTest::addColumn<QStringList>("lines");
        // Type 1 alone carries the separator, the two ratios and the equation. The equation shows
        // the unrounded slope, 3333,33333333333, while the Ky line below it shows the rounded
        // 3333.
        QTest::newRow("VE: ratios and the line first")
            << 1
            << QStringList{QString(34, '-'),
                           "KDivMin 0,6",
                           "KDivMax 1,8",
                           "3333,33333333333 * Y - 130000000",
                           "--------------- Коэффициент VE ---------------",
                           "K 130000000",
                           "Ky 3333",
                           "KxRev 390000",
                           "KyRev 300"};
        QTest::newRow("PE: its header and the four values")
            << 2
            << QStringList{"--------------- Коэффициент PE ---------------", "K 130000000", "Ky 3333", "KxRev 390000",
                           "KyRev 300"};
        QTest::newRow("ZEXEL")
            << 3
            << QStringList{"--------------- Коэффициент ZEX ---------------", "K 130000000", "Ky 3333", "KxRev 390000",
                           "KyRev 300"};
    }

    void calibrationLines()
    {
        QFETCH(int, pumpType);
        QFETCH(QStringList, lines);
        // All three types get the same voltages and ratios, so the numbers agree and the rows
        // differ in layout alone.
        PumpCalibration pump;
        pump.pumpType = static_cast<std::uint8_t>(pumpType);
        pump.voltages = {700, 4700};
        pump.line = rackLine(pump.voltages, 0.6, 1.8);
        pump.rounded = *roundedLine(pump.line);
        QCOMPARE(RackCalibrationText::calibration(pump, 0.6, 1.8, kRussian), lines);
    }

    void header_data()
    {
        QTest::addColumn<int>("pumpType");
        QTest::addColumn<QString>("header");
        QTest::newRow("1") << 1 << "Калибровка насоса VE";
        QTest::newRow("2") << 2 << "Калибровка насоса PE";
        QTest::newRow("3") << 3 << "Калибровка насоса ZEXEL";
        // 0 and 4 are the neighbours of the valid range 1 to 3. They have no header, which
        // value_or() in the test turns into the empty text expected here.
        QTest::newRow("0: none") << 0 << QString();
        QTest::newRow("4: none") << 4 << QString();
    }

    void header()
    {
        QFETCH(int, pumpType);
        QFETCH(QString, header);
        QCOMPARE(RackCalibrationText::header(pumpType).value_or(QString()), header);
    }

    // --- The measurement -----------------------------------------------------

    void samplerPacesItsReadsByItsTimer()
    {
        Controller session({});
        RatioSampler sampler(session);
        // Atomic because the reader runs on another thread than the test.
        std::atomic<int> reads = 0;
        sampler.setReader([&reads](TControlValue &) {
            ++reads;
            return true;
        });
        // Connected before start(), as the first change of state would otherwise be missed.
        QSignalSpy running(&sampler, &RatioSampler::runningChanged);
        sampler.start();
        // Starting reads nothing: every read waits for its tick, so the
        // window that started the measurement goes on at once.
        QCOMPARE(reads.load(), 0);
        QVERIFY(sampler.isRunning());
        // At 10 ms a tick, a full run of 1000 samples lasts at least ten seconds, which is why the
        // tests send the ticks themselves.
        QCOMPARE(sampler.timer()->interval(), 10);
        QVERIFY(sampler.timer()->isActive());
        QCOMPARE(sampler.timer()->objectName(), QString("TimerSample"));
        QCOMPARE(running.size(), 1);
        QCOMPARE(running.at(0).at(0).toBool(), true);
        tick(sampler, 3);
        QCOMPARE(reads.load(), 3);
        // A second start while running changes nothing.
        sampler.start();
        QCOMPARE(running.size(), 1);
        // Together with the first three ticks this makes exactly 1000. Had the second start()
        // reset the count, the sampler would still be running after these 997.
        tick(sampler, RatioSampler::kSamples - 3);
        QCOMPARE(reads.load(), RatioSampler::kSamples);
        QVERIFY(!sampler.isRunning());
        QCOMPARE(running.size(), 2);
        QCOMPARE(running.at(1).at(0).toBool(), false);
        // A tick that arrives after the end reads nothing.
        QMetaObject::invokeMethod(sampler.timer(), "timeout");
        // Gives a read that was wrongly started the time to finish, so that the count below would
        // show it.
        QVERIFY(vepe::test::settle(session));
        QCOMPARE(reads.load(), RatioSampler::kSamples);
    }

    void aSlowReadDelaysTheNextTickNeverPilesThem()
    {
        Controller session({});
        RatioSampler sampler(session);
        std::atomic<int> reads = 0;
        std::atomic<bool> release = false;
        sampler.setReader([&](TControlValue &) {
            // Counted on entry, before the wait, so a second read would show up even while it was
            // still blocked.
            ++reads;
            while (!release)
                std::this_thread::yield();
            return true;
        });
        sampler.start();
        sampler.timer()->stop(); // the test paces the samples
        QMetaObject::invokeMethod(sampler.timer(), "timeout");
        // Waits until the read is in progress; otherwise the five ticks below might arrive before
        // there is anything to hold them back.
        QTRY_VERIFY(sampler.readUnderWay());
        // Ticks while the read waits ask nothing more of the controller.
        for (int i = 0; i < 5; ++i)
            QMetaObject::invokeMethod(sampler.timer(), "timeout");
        release = true;
        QTRY_VERIFY(!sampler.readUnderWay());
        // The five ticks were dropped, not queued: once the slow read is back, no further one has
        // taken place.
        QCOMPARE(reads.load(), 1);
        sampler.stop();
    }

    void samplerProgress_data()
    {
        QTest::addColumn<int>("ticks");
        QTest::addColumn<QList<int>>("lastReports");
        QTest::newRow("10 samples: nothing yet") << 10 << QList<int>{};
        QTest::newRow("11 samples") << 11 << QList<int>{11};
        QTest::newRow("21 samples") << 21 << QList<int>{11};
        QTest::newRow("22 samples") << 22 << QList<int>{11, 22};
        // A report comes after every 11th sample, and 90 * 11 = 990 is the last multiple below
        // 1000.
        QTest::newRow("999 samples: last report at 990") << 999 << QList<int>{968, 979, 990};
        // The 1000th sample is no multiple of 11. The 0 it brings comes from the end of the run
        // and resets the display.
        QTest::newRow("all: back to 0") << 1000 << QList<int>{979, 990, 0};
    }

    void samplerProgress()
    {
        QFETCH(int, ticks);
        QFETCH(QList<int>, lastReports);
        Controller session({});
        RatioSampler sampler(session);
        sampler.setReader([](TControlValue &) { return true; });
        QSignalSpy progress(&sampler, &RatioSampler::progressChanged);
        sampler.start();
        tick(sampler, ticks);
        QList<int> reports;
        for (const QList<QVariant> &signal : progress)
            reports << signal.at(0).toInt();
        // Compares the tail of the list: with 91 reports and 3 expected, it starts at 88. The
        // clamp keeps the start from going negative when fewer reports came than expected.
        QCOMPARE(reports.mid(std::max<qsizetype>(0, reports.size() - lastReports.size())), lastReports);
        // Integer division gives the number of full elevens, 21 / 11 = 1. For the row with 10
        // samples this is the real check, because an empty expected tail matches any list.
        if (ticks < RatioSampler::kSamples)
            QCOMPARE(reports.size(), ticks / 11);
        else
            QCOMPARE(reports.size(), 90 + 1);
        // The shorter rows leave the sampler in the middle of a run, so it is stopped here.
        sampler.stop();
    }

    void samplerAverage_data()
    {
        QTest::addColumn<std::function<bool(int, TControlValue &)>>("read");
        QTest::addColumn<double>("average");
        QTest::addColumn<int>("lastRatio");
        QTest::addColumn<int>("samples");

        using Read = std::function<bool(int, TControlValue &)>;
        // tKDiv_CV holds the ratio times 100000. The average is given as the plain ratio, while
        // the last reading stays in its raw form.
        QTest::newRow("100500 counts as 1.005") << Read([](int, TControlValue &v) {
            v.tKDiv_CV = 100500;
            return true;
        }) << 1.005 << 100500 << 1000;
        // 500 readings of 60000 and 500 of 180000 average 120000, that is 1.2. The last index,
        // 999, is odd, so the last reading is 180000.
        QTest::newRow("alternating 0.6 and 1.8") << Read([](int i, TControlValue &v) {
            v.tKDiv_CV = i % 2 ? 180000 : 60000;
            return true;
        }) << 1.2 << 180000 << 1000;
        // Every third read fails: only the good ones count, and the
        // measurement goes on until it has a thousand of them.
        QTest::newRow("failed reads are not counted") << Read([](int i, TControlValue &v) {
            // Of three calls two succeed, with 100000 and 200000, so 1000 good samples average
            // 1.5. The thousandth comes at index 1498, and 1498 % 3 = 1 makes it 200000.
            if (i % 3 == 2)
                return false;
            v.tKDiv_CV = i % 3 == 0 ? 100000 : 200000;
            return true;
        }) << 1.5 << 200000 << 1000;
        // A controller that stops answering half way ends the measurement
        // with the samples it got.
        QTest::newRow("stops answering after 500 reads") << Read([](int i, TControlValue &v) {
            // The average is taken over the 500 samples that arrived; dividing by the planned 1000
            // would give 0.5 instead of 1.0.
            if (i >= 500)
                return false;
            v.tKDiv_CV = 100000;
            return true;
        }) << 1.0 << 100000 << 500;
        // With no sample at all the average has to be 0.0, so the division by the sample count
        // must not take place.
        QTest::newRow("no read succeeds") << Read([](int, TControlValue &) { return false; }) << 0.0 << 0 << 0;
    }

    void samplerAverage()
    {
        using Read = std::function<bool(int, TControlValue &)>;
        QFETCH(Read, read);
        QFETCH(double, average);
        QFETCH(int, lastRatio);
        QFETCH(int, samples);
        Controller session({});
        RatioSampler sampler(session);
        // Counts the calls, not the good samples, so a failed read moves the pattern on as well.
        // Atomic because the reader is not called on the test's thread.
        std::atomic<int> index = 0;
        sampler.setReader([&](TControlValue &v) { return read(index++, v); });
        QSignalSpy finished(&sampler, &RatioSampler::finished);
        sampler.start();
        // The limit makes a sampler that never finishes fail at the check below instead of hanging
        // the test. The row with failing thirds needs 1499 ticks, well within it.
        for (int ticks = 0; sampler.isRunning() && ticks < 5000; ++ticks)
            tick(sampler, 1);
        QCOMPARE(finished.size(), 1);
        const auto result = finished.at(0).at(0).value<RatioMeasurement>();
        QCOMPARE(result.samples, samples);
        // A run that ended early still reports its result, and complete() is what tells the two
        // cases apart.
        QCOMPARE(result.complete(), samples == RatioSampler::kSamples);
        // One division of the whole sum: exactly the nearest double.
        QVERIFY2(result.average == average, qPrintable(QString::number(result.average, 'g', 17)));
        // The last successful reading: failed reads after it do not overwrite it, and it stays 0
        // when none succeeded.
        QCOMPARE(result.last.tKDiv_CV, static_cast<std::uint32_t>(lastRatio));
    }

    void samplerStartsEachRunFromZero()
    {
        Controller session({});
        RatioSampler sampler(session);
        std::atomic<bool> succeed = true;
        sampler.setReader([&succeed](TControlValue &v) {
            if (!succeed)
                return false;
            v.tKDiv_CV = 200000;
            return true;
        });
        QSignalSpy finished(&sampler, &RatioSampler::finished);
        sampler.start();
        tick(sampler, RatioSampler::kSamples);
        // tick() waits for each read to come back, so none is in progress when the flag changes.
        succeed = false; // the second run reads nothing and ends with nothing
        sampler.start();
        for (int ticks = 0; sampler.isRunning() && ticks < 5000; ++ticks)
            tick(sampler, 1);
        QCOMPARE(finished.size(), 2);
        QCOMPARE(finished.at(0).at(0).value<RatioMeasurement>().average, 2.0);
        // A sum or count left over from the first run would show up here as 2.0 instead of 0.0.
        QCOMPARE(finished.at(1).at(0).value<RatioMeasurement>().average, 0.0);
        QCOMPARE(finished.at(1).at(0).value<RatioMeasurement>().samples, 0);
    }

private:
    // Each tick's read done and back before the next.
    static void tick(RatioSampler &sampler, int count)
    {
        // start() also starts the real timer. Stopped here, it cannot add samples of its own, so
        // the count is exactly the number of ticks sent.
        sampler.timer()->stop(); // the test paces the samples
        for (int i = 0; i < count; ++i) {
            // timeout is a private signal of QTimer and cannot be emitted from outside, so it is
            // invoked by name.
            QMetaObject::invokeMethod(sampler.timer(), "timeout");
            // A tick that arrives during a read is dropped, so without this wait fewer samples
            // would be taken than the caller asked for.
            QVERIFY(QTest::qWaitFor([&sampler] { return !sampler.readUnderWay(); }));
        }
    }
};

// No widget is involved, so a QCoreApplication is enough. It is still needed, since the timer and
// the waits depend on an event loop.
QTEST_GUILESS_MAIN(RackCalibrationTest)
#include "tst_rack_calibration.moc"
