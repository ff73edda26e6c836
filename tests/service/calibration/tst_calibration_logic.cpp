/*
 * Checks the calibration calculations and state machines without an emulator or a device. Sine
 * volts are turned into preview counts, display text and the number to send. For temperature, a
 * filter smooths raw readings, searchMove picks a DAC step from the filtered value, and
 * TemperatureSearch decides round by round whether to go on. For the resistive calibration, fixed
 * sequences of sends and waits are compared, then walked by ResCalibrationRun. The tests feed each
 * part by hand, so the order of calls seen here is the one a caller has to keep.
 */
#include "service/calibration/resistive_calibration.h"
#include "service/calibration/sine_calibration.h"
#include "service/calibration/temperature_calibration.h"

#include <QtTest>

#include <optional>

using namespace vepe;

// These types are used as data columns, and QtTest stores each column value in a QVariant.
Q_DECLARE_METATYPE(std::optional<SearchMove>)
Q_DECLARE_METATYPE(std::vector<std::int64_t>)
Q_DECLARE_METATYPE(ResCalibrationSequence)

class CalibrationLogicTest : public QObject
{
    Q_OBJECT

private slots:
    void sinePreview_data()
    {
        QTest::addColumn<int>("points");
        QTest::addColumn<double>("amplitude");
        QTest::addColumn<double>("offset");
        QTest::addColumn<std::vector<std::int64_t>>("expected");
        // O' = 1.65 x 4095 / 3.3 = 2047.5 rounds to the even 2048; the
        // quarter-period point 2047.5 + 1.45 x 1240.91 = 3846.82 -> 3847.
        QTest::newRow("four points of 1.45 V about 1.65 V")
            << 4 << 1.45 << 1.65 << std::vector<std::int64_t>{2048, 3847, 2048, 248};
        QTest::newRow("no points") << 0 << 1.45 << 1.65 << std::vector<std::int64_t>{};
        QTest::newRow("negative point count") << -3 << 1.0 << 1.0 << std::vector<std::int64_t>{};
        // The values are signed and not held at 0: 0.5 V is 620.45 counts and 1 V is 1240.91, so
        // the three-quarter point is -620.45, rounded to -620.
        QTest::newRow("amplitude above offset goes negative")
            << 4 << 1.0 << 0.5 << std::vector<std::int64_t>{620, 1861, 620, -620};
        QTest::newRow("flat line") << 2 << 0.0 << 3.3 << std::vector<std::int64_t>{4095, 4095};
    }

    void sinePreview()
    {
        QFETCH(int, points);
        QFETCH(double, amplitude);
        QFETCH(double, offset);
        QFETCH(std::vector<std::int64_t>, expected);
        // The qualifier is needed, because inside the class the plain name finds this test slot
        // and not the function under test.
        QCOMPARE(vepe::sinePreview(points, amplitude, offset), expected);
    }

    void sinePreviewOfTwoHundredPoints()
    {
        const std::vector<std::int64_t> values = vepe::sinePreview(200, 1.45, 1.65);
        QCOMPARE(values.size(), std::size_t{200});
        QCOMPARE(values.front(), 2048);
        const auto top = std::max_element(values.begin(), values.end());
        QCOMPARE(*top, 3847); // 4095 scaling: one count below the table's 3848
        // The crest lies a quarter period in, 200 / 4 = 50, and the trough at 150. Point 49
        // already rounds to 3846, so the largest value occurs at one index.
        QCOMPARE(top - values.begin(), 50);
        QCOMPARE(values[150], 248);
    }

    void sineParameter_data()
    {
        QTest::addColumn<double>("volts");
        QTest::addColumn<QString>("text");
        QTest::addColumn<quint32>("sent");
        // The text has at least four integer digits, four decimals and a trailing space. The
        // number sent is the same value times 10000.
        QTest::newRow("1.45 V") << 1.45 << "0001.4500 " << quint32(14500);
        QTest::newRow("1.65 V") << 1.65 << "0001.6500 " << quint32(16500);
        QTest::newRow("zero") << 0.0 << "0000.0000 " << quint32(0);
        // The four decimals decide: x 10000 alone gives 1234.5, which rounds
        // to the even 1234; the value as written is 0.1235.
        QTest::newRow("0.12345 V, written first") << 0.12345 << "0000.1235 " << quint32(1235);
        // 1.23445 x 10000 = 12344.5 would round to the even 12344, while the written 1.2345 gives
        // 12345.
        QTest::newRow("1.23445 V, written first") << 1.23445 << "0001.2345 " << quint32(12345);
        QTest::newRow("below the fourth decimal") << 0.30005 << "0000.3000 " << quint32(3000);
        // Four integer digits are a minimum width, so a fifth is kept and not cut off.
        QTest::newRow("five integer digits") << 12345.5 << "12345.5000 " << quint32(123455000);
        // A negative value goes out as 32-bit two's complement, 2^32 - 15000. The sum is written
        // this way round so that it stays within 32 bits.
        QTest::newRow("negative") << -1.5 << "-0001.5000 " << quint32(0xFFFFFFFFu - 15000 + 1);
        // The minus sign goes too once the decimals have rounded to zero, so no "-0000.0000"
        // appears.
        QTest::newRow("negative that rounds to zero") << -0.00001 << "0000.0000 " << quint32(0);
    }

    void sineParameter()
    {
        QFETCH(double, volts);
        QFETCH(QString, text);
        QFETCH(quint32, sent);
        QCOMPARE(sineParameterText(volts), text);
        QCOMPARE(sineParameterE4(volts), sent);
    }

    void sineTexts_data()
    {
        QTest::addColumn<quint32>("voltsE4");
        QTest::addColumn<QChar>("separator");
        QTest::addColumn<QString>("text");
        QTest::newRow("16500, comma") << quint32(16500) << QChar(',') << "1,6500";
        // The decimals are padded to four digits. Without the padding, 10500 would read as 1,500
        // instead of 1,0500.
        QTest::newRow("10500, comma") << quint32(10500) << QChar(',') << "1,0500";
        QTest::newRow("14500, point") << quint32(14500) << QChar('.') << "1.4500";
        QTest::newRow("5") << quint32(5) << QChar(',') << "0,0005";
        QTest::newRow("0") << quint32(0) << QChar(',') << "0,0000";
    }

    void sineTexts()
    {
        QFETCH(quint32, voltsE4);
        QFETCH(QChar, separator);
        QFETCH(QString, text);
        QCOMPARE(sineVoltsE4Text(voltsE4, separator), text);
        // What the page shows it reads back as the same volts.
        QCOMPARE(qRound(sineVoltsValue(text) * 10000), int(voltsE4));
    }

    // Here the volts are written as short as they go, without trailing zeros, unlike the fixed
    // four decimals of sineVoltsE4Text. Both forms must be readable by sineVoltsValue.
    void chosenVolts_data()
    {
        QTest::addColumn<double>("volts");
        QTest::addColumn<QChar>("separator");
        QTest::addColumn<QString>("text");
        QTest::newRow("1.45, comma") << 1.45 << QChar(',') << "1,45";
        QTest::newRow("1.65, point") << 1.65 << QChar('.') << "1.65";
        QTest::newRow("whole") << 1.0 << QChar(',') << "1";
        QTest::newRow("zero") << 0.0 << QChar(',') << "0";
        QTest::newRow("small, no exponent") << 0.0001 << QChar(',') << "0,0001";
    }

    void chosenVolts()
    {
        QFETCH(double, volts);
        QFETCH(QChar, separator);
        QFETCH(QString, text);
        QCOMPARE(sineVoltsText(volts, separator), text);
        QCOMPARE(sineVoltsValue(text), volts);
    }

    // Reading accepts comma or point whatever separator the page writes, and ignores spaces around
    // the number. Empty or unreadable text gives 0.0, so a caller cannot tell it from a typed
    // zero.
    void fieldValues_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("volts");
        QTest::newRow("comma") << "1,6500" << 1.65;
        QTest::newRow("point") << "1.45" << 1.45;
        QTest::newRow("spaces") << " 0,5 " << 0.5;
        QTest::newRow("empty") << "" << 0.0;
        QTest::newRow("not a number") << "abc" << 0.0;
    }

    void fieldValues()
    {
        QFETCH(QString, text);
        QFETCH(double, volts);
        QCOMPARE(sineVoltsValue(text), volts);
    }

    // The rows agree with (3 x previous + raw) / 4 in whole numbers, where the fraction is
    // dropped. From 0 with 1057 that is 1057 / 4 = 264.
    void filter_data()
    {
        QTest::addColumn<quint32>("previous");
        QTest::addColumn<int>("raw");
        QTest::addColumn<quint32>("filtered");
        QTest::newRow("first reading from 0") << quint32(0) << 1057 << quint32(264);
        QTest::newRow("rising") << quint32(1000) << 1100 << quint32(1025);
        QTest::newRow("steady") << quint32(1057) << 1057 << quint32(1057);
        // (3 x 1054 + 1057) / 4 = 4219 / 4 = 1054.75, cut to 1054. A rising value therefore stops
        // up to 3 below a steady reading.
        QTest::newRow("3 below stays (integer division)") << quint32(1054) << 1057 << quint32(1054);
        QTest::newRow("4 below moves") << quint32(1053) << 1057 << quint32(1054);
        QTest::newRow("falling") << quint32(1100) << 1000 << quint32(1075);
        // (3 x 1058 + 1057) / 4 = 1057.75, cut to 1057. Cutting always pulls downwards, so a
        // falling value does reach the reading exactly.
        QTest::newRow("1 above falls by 1") << quint32(1058) << 1057 << quint32(1057);
        QTest::newRow("largest answer") << quint32(65535) << 65535 << quint32(65535);
    }

    void filter()
    {
        QFETCH(quint32, previous);
        QFETCH(int, raw);
        QFETCH(quint32, filtered);
        QCOMPARE(filteredVoltage(previous, static_cast<std::uint16_t>(raw)), filtered);
    }

    // Counts the readings until the filtered value stops changing, which need not be at the raw
    // value. From 0 with 1057 the 22nd reading brings 1054, where it stays. From 1061 it falls by
    // 1 per reading and arrives at 1057 after 4.
    void filterSettling_data()
    {
        QTest::addColumn<quint32>("from");
        QTest::addColumn<int>("raw");
        QTest::addColumn<int>("readings");
        QTest::newRow("0 to full range") << quint32(0) << 3300 << 26;
        QTest::newRow("0 to 1057") << quint32(0) << 1057 << 22;
        QTest::newRow("settled") << quint32(1057) << 1057 << 0;
        QTest::newRow("from above") << quint32(1061) << 1057 << 4;
    }

    void filterSettling()
    {
        QFETCH(quint32, from);
        QFETCH(int, raw);
        QFETCH(int, readings);
        QCOMPARE(filterSettlingReadings(from, static_cast<std::uint16_t>(raw)), readings);
    }

    // The step depends on the distance to 1057: more than 500 away gives 100, more than 100 gives
    // 10, anything nearer gives 1. The rows sit on both sides of each limit, since an off-by-one
    // there would change the step tenfold.
    void searchMove_data()
    {
        QTest::addColumn<quint32>("filtered");
        QTest::addColumn<std::optional<SearchMove>>("move");
        // The lambdas return the optional itself, because a row's value must have exactly the type
        // of its column.
        const auto down = [](std::uint16_t s) { return std::optional<SearchMove>(SearchMove{StepDirection::Down, s}); };
        const auto up = [](std::uint16_t s) { return std::optional<SearchMove>(SearchMove{StepDirection::Up, s}); };
        QTest::newRow("1700 mV") << quint32(1700) << down(100);
        QTest::newRow("1558 mV, 501 away") << quint32(1558) << down(100);
        QTest::newRow("1557 mV, 500 away") << quint32(1557) << down(10);
        QTest::newRow("1200 mV") << quint32(1200) << down(10);
        QTest::newRow("1158 mV, 101 away") << quint32(1158) << down(10);
        QTest::newRow("1157 mV, 100 away") << quint32(1157) << down(1);
        QTest::newRow("1150 mV") << quint32(1150) << down(1);
        QTest::newRow("1058 mV") << quint32(1058) << down(1);
        // An empty move means the target is reached. Only 1057 itself gives it; there is no
        // tolerance band, so a filtered value resting at 1054 still asks for a step up.
        QTest::newRow("1057 mV") << quint32(1057) << std::optional<SearchMove>();
        // The inputs are unsigned, so 1056 - 1057 taken without care would wrap to a huge
        // distance. This row would then no longer get a step of 1 up.
        QTest::newRow("1056 mV") << quint32(1056) << up(1);
        QTest::newRow("1050 mV") << quint32(1050) << up(1);
        QTest::newRow("957 mV, 100 away") << quint32(957) << up(1);
        QTest::newRow("956 mV, 101 away") << quint32(956) << up(10);
        QTest::newRow("557 mV, 500 away") << quint32(557) << up(10);
        QTest::newRow("556 mV, 501 away") << quint32(556) << up(100);
        QTest::newRow("0 mV") << quint32(0) << up(100);
        QTest::newRow("far above") << quint32(65535) << down(100);
    }

    void searchMove()
    {
        QFETCH(quint32, filtered);
        QFETCH(std::optional<SearchMove>, move);
        QCOMPARE(vepe::searchMove(filtered), move);
    }

    // Covers the ways a search ends by itself. The present flag and the reading stay the same in
    // all rounds of a row, so only the counters inside the search can bring the last two rows to
    // an end.
    void searchEndsWhereItShould_data()
    {
        using State = TemperatureSearch::State;
        QTest::addColumn<bool>("present");
        QTest::addColumn<bool>("readingOk");
        QTest::addColumn<quint32>("filtered");
        QTest::addColumn<int>("rounds");
        QTest::addColumn<int>("state");
        // rounds: how many rounds ran before the search ended.
        QTest::newRow("reaches 1057 at once") << true << true << quint32(1057) << 1 << int(State::Reached);
        // The end is judged by the filtered value, not by whether the latest reading succeeded.
        QTest::newRow("a failed reading of 1057 still ends it") << true << false << quint32(1057) << 1
                                                                << int(State::Reached);
        // beginRound refuses before counting, so no round has run and no move was given.
        QTest::newRow("controller gone") << false << true << quint32(900) << 0 << int(State::ControllerGone);
        QTest::newRow("never there: the bound") << true << true << quint32(900) << TemperatureSearch::kRoundBound
                                                << int(State::RoundsSpent);
        QTest::newRow("readings failing in a row") << true << false << quint32(900)
                                                   << TemperatureSearch::kFailedReadingsBound
                                                   << int(State::NotAnswering);
    }

    void searchEndsWhereItShould()
    {
        QFETCH(bool, present);
        QFETCH(bool, readingOk);
        QFETCH(quint32, filtered);
        QFETCH(int, rounds);
        QFETCH(int, state);
        TemperatureSearch search;
        QCOMPARE(search.state(), TemperatureSearch::State::Idle);
        search.start();
        int moves = 0;
        // One round is beginRound, then a reading, then afterReading with the result. When
        // beginRound returns false the search has ended and state() holds the reason.
        while (search.beginRound(present)) {
            if (search.afterReading(readingOk, filtered))
                ++moves;
            // Stops the test if the search fails to keep its own bound; otherwise the loop could
            // go on without end.
            QVERIFY(search.rounds() <= TemperatureSearch::kRoundBound);
        }
        QCOMPARE(int(search.state()), state);
        QVERIFY(!search.running());
        QCOMPARE(search.rounds(), rounds);
        // Every round but an ending one steps the DAC.
        const bool lastRoundEnded = state == int(TemperatureSearch::State::Reached)
                                    || state == int(TemperatureSearch::State::NotAnswering);
        // A search that reaches 1057 in round 1 gives 1 - 1 = 0 moves. When the rounds are spent,
        // the end comes from beginRound, so every counted round has given its move.
        QCOMPARE(moves, lastRoundEnded ? rounds - 1 : rounds);
        // An ended search runs no more rounds and gives no moves.
        QVERIFY(!search.beginRound(true));
        QVERIFY(!search.afterReading(true, 900));
        QCOMPARE(int(search.state()), state);
    }

    // The failure count covers failures in a row, not the total. The loop sees more failures than
    // a plain total would allow, yet the search must keep running.
    void aGoodReadingClearsTheFailures()
    {
        TemperatureSearch search;
        search.start();
        // Three times the failure bound has to stay within kRoundBound, or beginRound would end
        // the search first.
        for (int i = 0; i < 3 * TemperatureSearch::kFailedReadingsBound; ++i) {
            QVERIFY(search.beginRound(true));
            // One good reading in every kFailedReadingsBound - 1 rounds leaves at most
            // kFailedReadingsBound - 2 failures in between. With a bound of 5, rounds 0, 4 and 8
            // would be good, with three failures between them.
            const bool ok = i % (TemperatureSearch::kFailedReadingsBound - 1) == 0;
            QVERIFY(search.afterReading(ok, 900));
        }
        QVERIFY(search.running());
    }

    // stop acts only on a running search, and the first reason given stays until the next start. A
    // late stop, such as one after the window has closed, therefore cannot overwrite why the
    // search ended.
    void stopAndRestart()
    {
        using State = TemperatureSearch::State;
        TemperatureSearch search;
        search.stop(State::Stopped); // not running: nothing to stop
        QCOMPARE(search.state(), State::Idle);
        search.start();
        QVERIFY(search.beginRound(true));
        QVERIFY(search.afterReading(true, 900));
        search.stop(State::WindowClosed);
        QCOMPARE(search.state(), State::WindowClosed);
        search.stop(State::Stopped); // an ended search keeps its reason
        QCOMPARE(search.state(), State::WindowClosed);
        QVERIFY(!search.beginRound(true));

        // start also works on an ended search and takes it back to running, with the rounds
        // counted from 0 again.
        search.start(); // a fresh count of rounds
        QVERIFY(search.running());
        QCOMPARE(search.rounds(), 0);
        // Running is refused as a reason, so stop cannot leave a search that is stopped and claims
        // to run.
        search.stop(State::Running); // not a reason to end
        QVERIFY(search.running());
    }

    // A sequence is a list of stages, each holding the sends that go out together and the wait
    // that follows them. The comparison covers the order as well as the contents.
    void resistiveSequences_data()
    {
        using enum ResCalibrationSend;
        QTest::addColumn<ResCalibrationSequence>("sequence");
        QTest::addColumn<ResCalibrationSequence>("expected");
        QTest::newRow("minimum") << resMinimumSequence()
                                 << ResCalibrationSequence{{{StepMinimum}, ResCalibrationWait::None}};
        // The maximum needs manual control and the 18900 setpoint first, then time for the
        // measurement before the step is taken. The setpoints return to zero before automatic
        // control is switched back on, with the settling wait in between.
        QTest::newRow("maximum") << resMaximumSequence()
                                 << ResCalibrationSequence{
                                        {{ControlManual, MaximumSetpoint}, ResCalibrationWait::Measurement},
                                        {{StepMaximum, ResetSetpoints}, ResCalibrationWait::Settling},
                                        {{ControlAutomatic}, ResCalibrationWait::None},
                                    };
        // The range goes out ahead of the step that calibrates, in the same stage and without a
        // wait.
        QTest::newRow("calibrate") << resCalibrateSequence()
                                   << ResCalibrationSequence{{{Range, StepCalibrate}, ResCalibrationWait::None}};
    }

    void resistiveSequences()
    {
        QFETCH(ResCalibrationSequence, sequence);
        QFETCH(ResCalibrationSequence, expected);
        QVERIFY(sequence == expected);
    }

    // The waits are milliseconds. The enum travels as int in the table and is cast back in the
    // test.
    void resistiveWaits_data()
    {
        QTest::addColumn<int>("wait");
        QTest::addColumn<int>("ms");
        QTest::newRow("measurement") << int(ResCalibrationWait::Measurement) << 5000;
        QTest::newRow("settling") << int(ResCalibrationWait::Settling) << 1000;
        QTest::newRow("none") << int(ResCalibrationWait::None) << 0;
    }

    void resistiveWaits()
    {
        QFETCH(int, wait);
        QFETCH(int, ms);
        QCOMPARE(resWaitMs(ResCalibrationWait(wait)), ms);
    }

    // Each runStage call handles one stage and returns the wait to keep before the next call; the
    // run itself does not sleep.
    void aRunGoesThroughItsStagesOnce()
    {
        // Without a device nothing goes out; the run still walks its stages.
        ResCalibrationRun run;
        QVERIFY(!run.running());
        // Before start there is no stage to run, and the call is harmless. It returns None, the
        // same as a last stage does, so a caller has to ask running() to tell whether more is to
        // come.
        QCOMPARE(run.runStage({}), ResCalibrationWait::None);
        run.start(resMaximumSequence());
        QVERIFY(run.running());
        QCOMPARE(run.runStage({}), ResCalibrationWait::Measurement);
        QCOMPARE(run.runStage({}), ResCalibrationWait::Settling);
        // Still running after the second wait, because the stage that restores automatic control
        // is yet to come. Ending here would leave the controller in manual.
        QVERIFY(run.running());
        QCOMPARE(run.runStage({}), ResCalibrationWait::None);
        // The run ends within the call that handles the last stage, so no extra call is needed to
        // finish it.
        QVERIFY(!run.running());
        QCOMPARE(run.runStage({}), ResCalibrationWait::None);
    }
};

// The tests need no GUI. The moc file is included below because the Q_OBJECT class is defined in a
// .cpp file.
QTEST_GUILESS_MAIN(CalibrationLogicTest)
#include "tst_calibration_logic.moc"
