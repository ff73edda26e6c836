#include "command_catalogue.h"
#include "command_request.h"
#include "device_state.h"
#include "numeric.h"
#include "sim_profile.h"
#include "simulated_device.h"
#include "transport.h"

#include <QtTest>

#include <algorithm>

using namespace vepe;

namespace {

// One exchange with the demo controller through the transport, as the
// console makes it: there is no device handle in demo mode.
bool exchange(const CommandDef &command, std::uint8_t *answer, std::uint32_t n, std::uint16_t value = 0)
{
    TDeviceRequest request = requestFor(command);
    putShortWord(request, 0, value);
    const bool sent = command.sender == Sender::Long ? SendLongRequest(nullptr, request)
                                                     : SendShortRequest(nullptr, request);
    return sent && (n == 0 || ReadAnswer(nullptr, answer, n));
}

std::uint16_t readWord(const CommandDef &command)
{
    std::uint8_t a[2] = {0xFF, 0xFF};
    return exchange(command, a, 2) ? readLE16(a) : 0xFFFF;
}

void write(const CommandDef &command, std::uint16_t value = 0)
{
    exchange(command, nullptr, 0, value);
}

// Runs passes of the simulation until the measured value changes or
// limit passes went by; returns the new value.
std::uint16_t nextMeasured(SimVariables &v, std::uint32_t &counter, int limit = 10)
{
    const std::uint16_t before = v.measured;
    for (int i = 0; i < limit && v.measured == before; ++i)
        simulationPass(v, counter);
    return v.measured;
}

} // namespace

class SimulatedDeviceTest : public QObject
{
    Q_OBJECT

    SimVariables &vars() { return deviceContext().simulated().variables; }

private slots:
    void init()
    {
        resetDeviceContext();
        deviceContext().AppDevice.Simulated = true;
        deviceContext().simulated().restartDelay = std::chrono::milliseconds(0);
    }

    void profileTellingRows_data()
    {
        QTest::addColumn<int>("entry");
        QTest::addColumn<int>("mV");
        QTest::newRow("0") << 0 << 623;
        QTest::newRow("270") << 270 << 776;
        QTest::newRow("450") << 450 << 2129;
        QTest::newRow("570") << 570 << 4641;
        QTest::newRow("688, the top") << 688 << 4650;
        QTest::newRow("780") << 780 << 3150;
        QTest::newRow("960") << 960 << 968;
        QTest::newRow("1217") << 1217 << 618;
    }

    void profileTellingRows()
    {
        QFETCH(int, entry);
        QFETCH(int, mV);
        QCOMPARE(int(simProfile()[entry]), mV);
    }

    void profileShape()
    {
        const auto &p = simProfile();
        QCOMPARE(int(*std::max_element(p.begin(), p.end())), 4650);
        for (int i = 0; i <= 258; ++i)
            QVERIFY2(p[i] >= 620 && p[i] <= 626, qPrintable(QString::number(i)));
        for (int i = 258; i < 570; ++i)
            QVERIFY2(p[i] <= p[i + 1], qPrintable(QString::number(i)));
        for (int i = 688; i <= 750; ++i)
            QVERIFY(p[i] >= 4600);
        for (int i = 750; i < 1023; ++i)
            QVERIFY2(p[i] >= p[i + 1], qPrintable(QString::number(i)));
        for (int i = 1023; i < kSimProfileLength; ++i)
            QVERIFY2(p[i] >= 616 && p[i] <= 620, qPrintable(QString::number(i)));
    }

    void measuredFollowsTheSetpoint_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("setpoint");
        QTest::addColumn<QList<int>>("firstSteps");
        QTest::addColumn<int>("settles");
        QTest::newRow("at rest") << 630 << 0 << QList<int>{} << 630;
        QTest::newRow("2000") << 630 << 2000 << QList<int>{836, 1011, 1159} << 1997;
        QTest::newRow("5000 hits the clamp") << 630 << 5000 << QList<int>{1286} << 4700;
        QTest::newRow("0 from the top") << 4700 << 0 << QList<int>{3995} << 630;
    }

    void measuredFollowsTheSetpoint()
    {
        QFETCH(int, start);
        QFETCH(int, setpoint);
        QFETCH(QList<int>, firstSteps);
        QFETCH(int, settles);
        SimVariables &v = vars();
        v.measured = static_cast<std::uint16_t>(start);
        v.setpoint = static_cast<std::uint16_t>(setpoint);
        std::uint32_t counter = 0;
        for (int expected : firstSteps)
            QCOMPARE(int(nextMeasured(v, counter)), expected);
        for (int i = 0; i < 1000; ++i)
            simulationPass(v, counter);
        QCOMPARE(int(v.measured), settles);
        QCOMPARE(int(nextMeasured(v, counter, 30)), settles); // and stays there
    }

    void measuredStepsEveryThirdPass()
    {
        SimVariables &v = vars();
        v.setpoint = 2000;
        std::uint32_t counter = 0;
        QList<int> passesToStep;
        for (int step = 0; step < 3; ++step) {
            int passes = 0;
            const std::uint16_t before = v.measured;
            while (v.measured == before) {
                simulationPass(v, counter);
                ++passes;
            }
            passesToStep << passes;
        }
        QCOMPARE(passesToStep, (QList<int>{4, 3, 3}));
    }

    void answersThroughTheTransport()
    {
        QCOMPARE(readWord(cmd::ReadPodMeasured), 630);
        QCOMPARE(readWord(cmd::ReadTemperature), 203);

        std::uint8_t version[4];
        QVERIFY(exchange(cmd::FirmwareVersion, version, 4));
        QCOMPARE(readLE32(version), 17039365u);
        QVERIFY(exchange(cmd::SerialNumber, version, 4));
        QCOMPARE(readLE32(version), 150u);

        std::uint8_t a[2] = {7, 7};
        QVERIFY(!exchange(cmd::ReadConnectionWord, a, 2)); // 2/16 is not served
        QVERIFY(!exchange(cmd::Identity, a, 2));           // nor the identity request
        QCOMPARE(a[0], 7);

        QVERIFY(SendShortRequest(nullptr, requestFor(cmd::ReadPodSetpoint)));
        QVERIFY(ReadAnswer(nullptr, a, 2));
        QVERIFY(!ReadAnswer(nullptr, a, 2)); // an answer is there for one read
    }

    void writesChangeTheValues()
    {
        write(cmd::ToggleSensorType);
        QCOMPARE(readWord(cmd::ReadSensorType) & 0xFF, 1);
        write(cmd::ToggleSensorType);
        QCOMPARE(readWord(cmd::ReadSensorType) & 0xFF, 0);

        write(cmd::WritePodSetpoint, 2500);
        write(cmd::WriteOperSetpoint, 125);
        QCOMPARE(readWord(cmd::ReadPodSetpoint), 2500);
        QCOMPARE(readWord(cmd::ReadOperSetpoint), 125);
        write(cmd::ResetSetpoints);
        QCOMPARE(readWord(cmd::ReadPodSetpoint), 0);
        QCOMPARE(readWord(cmd::ReadOperSetpoint), 0);

        write(cmd::SetControlManual);
        QCOMPARE(readWord(cmd::ReadControlMode) & 0xFF, 1);
        write(cmd::WriteSound, 0);
        QCOMPARE(readWord(cmd::ReadSound) & 0xFF, 0);
        write(cmd::WriteDeviceLanguage, 1); // not served: changes nothing, answers nothing
        std::uint8_t b = 9;
        QVERIFY(!exchange(cmd::ReadDeviceLanguage, &b, 1));
    }

    void playbackFollowsTheProfile_data()
    {
        QTest::addColumn<int>("entries");
        QTest::newRow("the whole profile") << 1218;
        QTest::newRow("five entries") << 5;
    }

    void playbackFollowsTheProfile()
    {
        QFETCH(int, entries);
        SimVariables &v = vars();
        v.w1 = static_cast<std::uint16_t>(entries);
        write(cmd::StartStopAuto, 1);
        QCOMPARE(readWord(cmd::ReadAutoRunning) & 0xFF, 1);

        std::uint32_t counter = 0;
        QList<int> played;
        for (int pass = 0; pass < 10 * kSimProfileLength && v.movementRunning; ++pass) {
            const std::uint32_t before = v.playbackPosition;
            simulationPass(v, counter);
            if (v.playbackPosition != before)
                played << v.setpoint;
        }
        QCOMPARE(readWord(cmd::ReadAutoRunning) & 0xFF, 0);
        QCOMPARE(played.size(), entries);
        QCOMPARE(played.first(), 623);
        QCOMPARE(played.last(), int(simProfile()[entries - 1]));
        QCOMPARE(int(v.playbackPosition), entries); // stays at the end
        simulationPass(v, counter);
        QCOMPARE(int(v.playbackPosition), 0); // and goes back once stopped
    }

    void captureFollowsTheMeasuredValue()
    {
        SimVariables &v = vars();
        v.setpoint = 2000;
        write(cmd::WriteCapture, 1);
        std::uint32_t counter = 0;
        for (int i = 0; i < 4; ++i)
            simulationPass(v, counter);

        std::uint8_t count[4];
        QVERIFY(exchange(cmd::ReadCaptureCount, count, 4));
        QCOMPARE(readLE32(count), 8u);
        std::uint8_t sample[8];
        QVERIFY(exchange(cmd::ReadCaptureSamples, sample, 8));
        QCOMPARE(readLE32(sample), 836u);
        QCOMPARE(readLE32(sample + 4), 40u);
    }

    void startResetsOnlyTheLiveValues()
    {
        SimulatedDevice &sim = deviceContext().simulated();
        sim.variables.setpoint = 3000;
        sim.variables.sound = 0;
        sim.variables.w2 = 99;
        sim.variables.pumpType = 3;
        sim.variables.captureOn = 1;
        sim.variables.playbackClock = 70;
        sim.start();
        QCOMPARE(int(sim.variables.setpoint), 0);
        QCOMPARE(int(sim.variables.sound), 1);
        QCOMPARE(int(sim.variables.w2), 10);
        QCOMPARE(int(sim.variables.pumpType), 3);
        QCOMPARE(int(sim.variables.captureOn), 1);
        QVERIFY(sim.running());
        sim.start(); // a second start replaces the thread
        QVERIFY(sim.running());
        sim.stop();
        QVERIFY(!sim.running());
    }

    void theThreadMovesTheMeasuredValue()
    {
        // Every value the poll may see on the way from 630 to 2000.
        SimVariables model;
        model.setpoint = 2000;
        std::uint32_t modelCounter = 0;
        QList<int> path{630};
        while (path.last() != nextMeasured(model, modelCounter))
            path << model.measured;
        QCOMPARE(path.last(), 1997);

        StartSimulation();
        write(cmd::WritePodSetpoint, 2000);
        QDeadlineTimer deadline(10000);
        int last = 630;
        while (last != 1997 && !deadline.hasExpired()) {
            last = readWord(cmd::ReadPodMeasured);
            QVERIFY2(path.contains(last), qPrintable(QString::number(last)));
            QTest::qWait(5);
        }
        QCOMPARE(last, 1997);
        StopSimulation();
    }

    void pumpTypeChangeRestartsThroughTheHook()
    {
        QList<bool> simulatedAtCheck;
        deviceContext().simulated().restartHook = [&] {
            simulatedAtCheck << deviceContext().AppDevice.Simulated;
        };
        write(cmd::WritePumpType, 2);
        QCOMPARE(simulatedAtCheck, (QList<bool>{false, true}));
        QVERIFY(deviceContext().AppDevice.Simulated);
        QCOMPARE(readWord(cmd::ReadPumpType) & 0xFF, 2);
    }
};

QTEST_GUILESS_MAIN(SimulatedDeviceTest)
#include "tst_simulated_device.moc"
