/*
 * Runs the calibration calls against an emulated controller and checks both ends: the state the
 * controller holds afterwards and the requests logged on its bus. QtTest calls init before each
 * test function and each data row, so each starts from its own fixture set-up. A test typically
 * prepares the emulator's state, issues a device command or sendResCalibration, then reads back
 * through a command or straight from the state. Requests made during set-up also pass over the
 * bus, so tests that look at the log clear it first.
 */
#include "controller_fixture.h"
#include "device/commands.h"
#include "emulator/firmware_clock.h"
#include "service/calibration/resistive_calibration.h"

#include <QtTest>

#include <numeric>

using namespace vepe;
using namespace vepe::test;

// Lets the enum travel in a QVariant, which addColumn and QFETCH rely on.
Q_DECLARE_METATYPE(ResCalibrationSend)

// The emulated controller's analog side as the calibration pages use it:
// the temperature channel following its DAC, the sine table and its
// parameters, the resistive calibration steps; and the calibration's
// requests on the wire.
class CalibrationEmulatorTest : public QObject
{
    Q_OBJECT

    ControllerFixture fx;

    // Takes the newest set report, skips its first 4 bytes and gives the next ones as hex. There
    // must be a logged report, and the report must hold at least 4 + bytes bytes.
    QByteArray sentData(int bytes) const
    {
        const FeatureReport r = fx.bus->setReports().last();
        return QByteArray(reinterpret_cast<const char *>(r.data()) + 4, bytes).toHex();
    }

private slots:
    void init() { QVERIFY(fx.setUp()); }

    void channelFollowsItsLine_data()
    {
        QTest::addColumn<double>("offset");
        QTest::addColumn<double>("slope");
        QTest::addColumn<int>("dac");
        QTest::addColumn<int>("output");
        // The line is offset + slope x DAC, rounded to whole millivolts: 150 + 0.45 x 2048 =
        // 1071.6, which gives 1072.
        QTest::newRow("the console's start value") << 150.0 << 0.45 << 2048 << 1072;
        QTest::newRow("DAC 0") << 150.0 << 0.45 << 0 << 150;
        QTest::newRow("DAC 4095") << 150.0 << 0.45 << 4095 << 1993;
        QTest::newRow("where 1057 lies") << 150.0 << 0.45 << 2016 << 1057;
        // 3000 + 4095 = 7095 is cut to 3300, and the next row's -500 + 10 = -490 is raised to 0.
        QTest::newRow("held at the converter's top") << 3000.0 << 1.0 << 4095 << 3300;
        QTest::newRow("held at 0") << -500.0 << 0.1 << 100 << 0;
    }

    void channelFollowsItsLine()
    {
        QFETCH(double, offset);
        QFETCH(double, slope);
        QFETCH(int, dac);
        QFETCH(int, output);
        emu::ControllerState &s = fx.state();
        s.tempChannelOffsetMv = offset;
        s.tempChannelMvPerCount = slope;
        // Ripple would shift the sample by a few millivolts, and the rows compare exact values.
        s.tempChannelRipple = false;
        QVERIFY(WriteTempDac(static_cast<std::uint16_t>(dac))); // the channel follows at once
        std::uint16_t mV = 0;
        QVERIFY(ReadTempSensorOutput(mV));
        QCOMPARE(int(mV), output);
    }

    // The default output must equal what a sample of the default DAC, offset and slope gives.
    // Changing one of these defaults alone would make the reading jump at the first sample.
    void theStartValueIsOnTheLine()
    {
        emu::ControllerState fresh;
        const std::uint16_t before = fresh.tempSensorOutput;
        fresh.tempChannelRipple = false;
        emu::sampleTempSensor(fresh);
        QCOMPARE(fresh.tempSensorOutput, before);
    }

    void rippleIsSmallAndRepeats()
    {
        emu::ControllerState &s = fx.state();
        // Set directly in the state, so no sample is taken here. With the default line, 150 + 0.45
        // x 2016 = 1057.2, the centre of the ripple.
        s.tempDac = 2016;
        QList<int> outputs;
        for (int i = 0; i < 32; ++i) {
            fx.controller->advance(10); // one sample per 10 ms
            outputs << s.tempSensorOutput;
        }
        QCOMPARE(s.tempSamples, 32u);
        // The ripple repeats after 16 samples, so the two halves of the 32 must be equal.
        QCOMPARE(outputs.mid(0, 16), outputs.mid(16, 16));
        const auto [low, high] = std::minmax_element(outputs.begin(), outputs.end());
        QCOMPARE(*low, 1055);
        QCOMPARE(*high, 1059);
        QCOMPARE(std::accumulate(outputs.begin(), outputs.end(), 0) / outputs.size(), 1057);
        // The clock stands at 320 ms, and 329 ms is still short of the next mark.
        fx.controller->advance(9); // no sample between the 10 ms marks
        QCOMPARE(s.tempSamples, 32u);
    }

    void settingsTransferMovesTheChannel()
    {
        fx.state().tempChannelRipple = false;
        // DAC 0 leaves only the offset, so 150 shows that this transfer moves the channel as
        // WriteTempDac does.
        QVERIFY(WriteSettingsTempDac(0));
        std::uint16_t mV = 0;
        QVERIFY(ReadTempSensorOutput(mV));
        QCOMPARE(int(mV), 150);
    }

    void emptySineTableEmptiesTheSize()
    {
        // Starts from a size other than 0, so the 0 below must come from the upload.
        fx.state().sineSize = 200;
        QVERIFY(StartSineUpload(0));
        QCOMPARE(fx.state().sineSize, 0);
        QVERIFY(fx.state().sineTable.empty());
        std::uint16_t points = 99;
        QVERIFY(ReadSineSize(points));
        QCOMPARE(int(points), 0);
    }

    void sineParametersAreKept()
    {
        QVERIFY(WriteSineParameters(14500, 16500));
        std::uint32_t amplitude = 0, offset = 0;
        QVERIFY(ReadSineAmplitude(amplitude));
        QVERIFY(ReadSineOffset(offset));
        QCOMPARE(amplitude, 14500u);
        QCOMPARE(offset, 16500u);
    }

    void calibrationStepsAreListed()
    {
        QVERIFY(ResCalibrationStep(1));
        QVERIFY(ResCalibrationStep(2));
        QVERIFY(ResCalibrationStep(4));
        QCOMPARE(fx.state().resCalibrationSteps, (std::vector<std::uint32_t>{1, 2, 4}));
        QCOMPARE(fx.state().lastResCalibrationStep, 4u);
    }

    // Data is little-endian: 18900 is 0x49D4 and goes out as d4 49, followed by the flag 01 00.
    void calibrationSends_data()
    {
        QTest::addColumn<ResCalibrationSend>("send");
        QTest::addColumn<QString>("request");
        QTest::addColumn<QByteArray>("data");
        QTest::newRow("minimum") << ResCalibrationSend::StepMinimum << "3/67" << QByteArray("01000000");
        QTest::newRow("maximum") << ResCalibrationSend::StepMaximum << "3/67" << QByteArray("02000000");
        QTest::newRow("calibrate") << ResCalibrationSend::StepCalibrate << "3/67" << QByteArray("04000000");
        QTest::newRow("manual") << ResCalibrationSend::ControlManual << "3/20" << QByteArray("00000000");
        QTest::newRow("automatic") << ResCalibrationSend::ControlAutomatic << "3/19" << QByteArray("00000000");
        QTest::newRow("18900 with flag 1") << ResCalibrationSend::MaximumSetpoint << "3/0" << QByteArray("d4490100");
        QTest::newRow("setpoints to zero") << ResCalibrationSend::ResetSetpoints << "3/30" << QByteArray("00000000");
        // 4697 x 65536 + 707 = 0x125902C3
        QTest::newRow("range 707 / 4697") << ResCalibrationSend::Range << "3/68" << QByteArray("c3025912");
    }

    void calibrationSends()
    {
        QFETCH(ResCalibrationSend, send);
        QFETCH(QString, request);
        QFETCH(QByteArray, data);
        // A setpoint that is neither 18900 nor 0, so both setpoint rows have to change it.
        fx.state().podSetpoint = 1000;
        fx.bus->clearLog();
        QVERIFY(sendResCalibration(send, {707, 4697}));
        // Compares the whole log, so a second request sent along with the expected one fails the
        // row.
        QCOMPARE(fx.bus->requestNames(), QStringList{request});
        QCOMPARE(sentData(4), data);
        if (send == ResCalibrationSend::Range)
            QCOMPARE(fx.state().resCalibrationRange.Max * 65536u + fx.state().resCalibrationRange.Min,
                     4697u * 65536u + 707u);
        if (send == ResCalibrationSend::MaximumSetpoint) {
            QCOMPARE(fx.state().podSetpoint, 18900);
            QCOMPARE(fx.state().lastSetpointFlag, 1);
        }
        if (send == ResCalibrationSend::ResetSetpoints)
            QCOMPARE(fx.state().podSetpoint, 0);
    }

    // With no controller present the call still returns true, but nothing reaches the bus. The
    // return value alone therefore does not tell that a step was carried out.
    void calibrationStepsNeedAController()
    {
        deviceContext().AppDevice.Present = false;
        fx.bus->clearLog();
        QVERIFY(sendResCalibration(ResCalibrationSend::StepCalibrate, {}));
        QVERIFY(fx.bus->requestNames().isEmpty());
        QVERIFY(fx.state().resCalibrationSteps.empty());
    }
};

QTEST_GUILESS_MAIN(CalibrationEmulatorTest)
#include "tst_calibration_emulator.moc"
