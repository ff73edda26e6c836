/*
 * Tests the demo controller, a simulated device that answers the same transport calls as a real
 * one. init() selects demo mode, opens its interface into the device context and stops the
 * simulation thread; most tests then write the device's variables directly and call
 * simulationPass() themselves, so results depend on the number of passes and not on time. Requests
 * go through exchange() and its helpers, which use the context's handle. The last tests cover the
 * buffer that cuts answers into reports and the reader for received requests, both without a
 * device.
 */
#include "base/numeric.h"
#include "device/answer_buffer.h"
#include "device/command_catalogue.h"
#include "device/command_request.h"
#include "device/device_state.h"
#include "device/received_request.h"
#include "device/controller_ids.h"
#include "device/hid/demo/demo_backend.h"
#include "device/hid/demo/sim_profile.h"
#include "device/hid/demo/simulated_device.h"
#include "device/transport.h"

#include <QtTest>

#include <algorithm>
#include <array>

using namespace vepe;

namespace {

// One exchange with the demo controller through the transport, as the
// console makes it: on the handle its access layer opened.
bool exchange(const CommandDef &command, std::uint8_t *answer, std::uint32_t n, std::uint16_t value = 0)
{
    // The value goes into the first data word even for commands that take none; it is 0 by
    // default.
    TDeviceRequest request = requestFor(command);
    putShortWord(request, 0, value);
    // Looked up on each call, so an exchange uses the handle the context holds at that moment.
    const HidHandlePtr &handle = deviceContext().DeviceHandle;
    const bool sent = command.sender == Sender::Long ? SendLongRequest(handle, request)
                                                     : SendShortRequest(handle, request);
    // With n at 0 a successful send is enough and no answer is fetched. Otherwise the result is
    // false if either half fails.
    return sent && (n == 0 || ReadAnswer(handle, answer, n));
}

// Returns 0xFFFF if the exchange fails, which several tests use to see that the device is gone. A
// real answer of 0xFFFF would look the same. Callers interested in a single byte mask the result
// with 0xFF.
std::uint16_t readWord(const CommandDef &command)
{
    std::uint8_t a[2] = {0xFF, 0xFF};
    return exchange(command, a, 2) ? readLE16(a) : 0xFFFF;
}

// Drops the result of the exchange, so a test learns whether the write took effect by reading the
// value back.
void write(const CommandDef &command, std::uint16_t value = 0)
{
    exchange(command, nullptr, 0, value);
}

// Runs passes of the simulation until the measured value changes or
// limit passes went by; returns the new value.
std::uint16_t nextMeasured(SimVariables &v, std::uint32_t &counter, int limit = 10)
{
    // If the limit runs out, the old value is returned, so an unchanged result means that the
    // value has settled. The limit has to exceed the longest gap between two steps, which is four
    // passes. The counter belongs to the caller and carries the rhythm of the steps from one call
    // to the next.
    const std::uint16_t before = v.measured;
    for (int i = 0; i < limit && v.measured == before; ++i)
        simulationPass(v, counter);
    return v.measured;
}

} // namespace

class SimulatedDeviceTest : public QObject
{
    Q_OBJECT

    static DemoBackend &demo() { return deviceContext().demo(); }
    // Refers to the device's own variables, not to a copy. Tests write them without going through
    // the transport, which is why the simulation thread has to be stopped first.
    static SimVariables &vars() { return demo().device().variables; }

private slots:
    void init()
    {
        resetDeviceContext();
        // No pause between leaving and coming back, so the pump type test does not have to wait
        // for the restart.
        demo().restartDelay = std::chrono::milliseconds(0);
        demo().choose(true);
        const QList<HidInterfaceInfo> interfaces = demo().enumerate();
        QCOMPARE(interfaces.size(), 1);
        // Has to be stored in the context and not in a local, because exchange() takes its handle
        // from there.
        deviceContext().DeviceHandle = demo().open(interfaces[0].path);
        QVERIFY(deviceContext().DeviceHandle);
        // The tests below drive the simulation pass by pass.
        demo().device().stopAndWait();
    }

    // Spot values along the curve, in mV: the flat start, the rise, the top, the fall and the last
    // entry, 1217. Together with the ranges in profileShape() they notice a table that was shifted
    // or scaled.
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

    // Checks the curve piece by piece: nearly flat up to entry 258, not falling up to 570, at
    // least 4600 from 688 to 750, not rising up to 1023, and nearly flat again to the end. Between
    // 570 and 688 only the overall maximum of 4650 applies.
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

    // The expected steps fit a move of 15 % of the remaining distance, rounded. From 630 towards
    // 2000 that is 205.5, giving 836; then 174.6, giving 1011. At 1997 the move would be 0.45,
    // which rounds to nothing, so the value rests 3 short of the setpoint. The limits 630 and 4700
    // hold it in the first, third and last rows.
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
        // Far more passes than the approach needs, so the value read afterwards is the resting
        // one.
        for (int i = 0; i < 1000; ++i)
            simulationPass(v, counter);
        QCOMPARE(int(v.measured), settles);
        // The limit of 30 passes leaves room for several steps, and none of them may move the
        // value.
        QCOMPARE(int(nextMeasured(v, counter, 30)), settles); // and stays there
    }

    // With the counter starting at 0 the first step falls on the fourth pass, and the following
    // ones come three passes apart. The distance to 2000 is large enough that each of the three
    // steps changes the value; otherwise the inner loop would count too many passes.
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
        // Four bytes, low byte first: 17039365 is 0x01040005, sent as 05 00 04 01.
        QCOMPARE(readLE32(version), 17039365u);
        QVERIFY(exchange(cmd::SerialNumber, version, 4));
        QCOMPARE(readLE32(version), 150u);

        std::uint8_t a[2] = {7, 7};
        QVERIFY(!exchange(cmd::ReadConnectionWord, a, 2)); // 2/16 is not served
        QVERIFY(!exchange(cmd::ReadDeviceModel, a, 3));    // nor the model
        // A refused read must leave the caller's buffer alone, so the 7 from before is still
        // there.
        QCOMPARE(a[0], 7);

        const HidHandlePtr &handle = deviceContext().DeviceHandle;
        // Uses the transport directly because exchange() pairs each request with one read, and
        // this needs two reads after a single request.
        QVERIFY(SendShortRequest(handle, requestFor(cmd::ReadPodSetpoint)));
        QVERIFY(ReadAnswer(handle, a, 2));
        QVERIFY(!ReadAnswer(handle, a, 2)); // an answer is there for one read
    }

    // Writes and reads back through the transport, so each pair checks both directions. The two
    // setpoints get different values, 2500 and 125, to show that they are stored apart, and one
    // reset clears both.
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

    // Playback is started over the transport and then driven pass by pass. Each time the position
    // moves on, the setpoint holds the profile entry just played, so the list collects the curve
    // as the device followed it.
    void playbackFollowsTheProfile()
    {
        QFETCH(int, entries);
        SimVariables &v = vars();
        // Sets how many entries are played, and has to be written before the start.
        v.w1 = static_cast<std::uint16_t>(entries);
        write(cmd::StartStopAuto, 1);
        QCOMPARE(readWord(cmd::ReadAutoRunning) & 0xFF, 1);

        std::uint32_t counter = 0;
        QList<int> played;
        // The bound of ten passes per profile entry keeps the test from hanging if playback does
        // not come to an end.
        for (int pass = 0; pass < 10 * kSimProfileLength && v.movementRunning; ++pass) {
            const std::uint32_t before = v.playbackPosition;
            simulationPass(v, counter);
            if (v.playbackPosition != before)
                played << v.setpoint;
        }
        QCOMPARE(readWord(cmd::ReadAutoRunning) & 0xFF, 0);
        QCOMPARE(played.size(), entries);
        QCOMPARE(played.first(), 623);
        // The position counts entries already played: with five entries the last one played is
        // entry 4, and the position then stands at 5.
        QCOMPARE(played.last(), int(simProfile()[entries - 1]));
        QCOMPARE(int(v.playbackPosition), entries); // stays at the end
        simulationPass(v, counter);
        QCOMPARE(int(v.playbackPosition), 0); // and goes back once stopped
    }

    // Four passes bring exactly one step of the measured value, as measuredStepsEveryThirdPass()
    // shows, so one sample is expected. It consists of two 32-bit numbers, the first being the
    // value after that step, 836.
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

    // Each variable gets a value other than its default before the start. Setpoint, sound and w2
    // have to return to their defaults, while pumpType and captureOn keep what was set.
    void startResetsOnlyTheLiveValues()
    {
        SimulatedDevice &sim = demo().device();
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

    // The thread runs on its own clock, so a poll can miss steps or see one twice. The test
    // therefore first works out every value on the way with a model of its own, then accepts any
    // of them and requires only that the last one is reached.
    void theThreadMovesTheMeasuredValue()
    {
        // Every value the poll may see on the way from 630 to 2000.
        SimVariables model;
        model.setpoint = 2000;
        std::uint32_t modelCounter = 0;
        QList<int> path{630};
        // The loop ends when nextMeasured() returns the value already at the end of the list,
        // which means the model has settled.
        while (path.last() != nextMeasured(model, modelCounter))
            path << model.measured;
        QCOMPARE(path.last(), 1997);

        // The start comes first because it sets the setpoint back to 0 and would undo the write.
        demo().device().start();
        write(cmd::WritePodSetpoint, 2000);
        QDeadlineTimer deadline(10000);
        int last = 630;
        while (last != 1997 && !deadline.hasExpired()) {
            last = readWord(cmd::ReadPodMeasured);
            // A failed exchange is caught here too, since 0xFFFF is not on the path.
            QVERIFY2(path.contains(last), qPrintable(QString::number(last)));
            QTest::qWait(5);
        }
        QCOMPARE(last, 1997);
        demo().device().stop();
    }

    // Changing the pump type makes the demo device leave and come back by itself, as a restarting
    // controller would. The removal takes effect within the write, while the return needs the
    // event loop, which QTRY_COMPARE runs while it waits.
    void pumpTypeChangeLeavesAndComesBack()
    {
        QSignalSpy removed(&demo(), &HidBackend::interfaceRemoved);
        QSignalSpy arrived(&demo(), &HidBackend::interfaceArrived);
        QTRY_COMPARE(arrived.size(), 1); // the arrival of demo mode itself
        write(cmd::WritePumpType, 2);
        // Gone at once: its interface and its handle with it.
        QVERIFY(demo().enumerate().isEmpty());
        QCOMPARE(readWord(cmd::ReadPumpType), 0xFFFF);
        QTRY_COMPARE(arrived.size(), 2);
        QCOMPARE(removed.size(), 1);
        QVERIFY(demo().chosen());
        // The restart must keep the new type, or the change that caused it would be lost.
        QCOMPARE(readWord(cmd::ReadPumpType) & 0xFF, 2);
    }

    // The first read shows that the handle worked, so the failure after choose(false) is due to
    // leaving demo mode. The simulation thread must not be running then either.
    void leavingDemoModeEndsTheHandle()
    {
        QCOMPARE(readWord(cmd::ReadPumpType) & 0xFF, 1);
        demo().choose(false);
        QVERIFY(demo().enumerate().isEmpty());
        QCOMPARE(readWord(cmd::ReadPumpType), 0xFFFF);
        QVERIFY(!demo().device().running());
    }

    void identityIsTheApplications()
    {
        // The discovery finds it as it finds a controller's application.
        QCOMPARE(readWord(cmd::Identity), kAppIdentityWord);
    }

    // The answer buffer the demo controller and the emulator answer through:
    // pieces of 64 bytes in report bytes 1 to 64, zeros after the answer.
    void answerBufferHandsOutPieces_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("pieces");
        QTest::newRow("empty: one read of zeros") << 0 << 1;
        QTest::newRow("one byte") << 1 << 1;
        QTest::newRow("one full piece") << 64 << 1;
        QTest::newRow("one byte more") << 65 << 2;
        QTest::newRow("the full capture") << 792 << 13;
    }

    void answerBufferHandsOutPieces()
    {
        QFETCH(int, length);
        QFETCH(int, pieces);
        QByteArray bytes(length, Qt::Uninitialized);
        // The values run from 1 to 251 and avoid 0, so the padding cannot pass for data. 251 and
        // 64 have no common factor, so neighbouring pieces differ and a repeated piece is noticed.
        for (int i = 0; i < length; ++i)
            bytes[i] = static_cast<char>(i % 251 + 1);
        AnswerBuffer buffer;
        buffer.addBytes(bytes.constData(), length);

        FeatureReport untouched;
        // The fill value shows which bytes takePiece() writes. A delivered piece has to replace
        // all 65, and a refused read none.
        untouched.fill(0xEE);
        FeatureReport report = untouched;
        QByteArray received;
        int taken = 0;
        while (buffer.takePiece(report)) {
            ++taken;
            QCOMPARE(report[0], 0);
            // Skips the report id in byte 0 and takes the 64 bytes behind it, padding included;
            // the checks after the loop separate the two.
            received.append(reinterpret_cast<const char *>(report.data()) + 1, kAnswerBytesPerReport);
            report = untouched;
        }
        QCOMPARE(taken, pieces);
        QVERIFY(report == untouched); // nothing waits: the read is refused
        QCOMPARE(received.left(length), bytes);
        // For 65 bytes, two pieces give 128, so the last 63 have to be zero.
        QCOMPARE(received.mid(length), QByteArray(received.size() - length, '\0'));
    }

    void answerBufferPutsValuesLittleEndian()
    {
        AnswerBuffer buffer;
        // The bytes count up from 01 to 0b in the order they should leave the buffer, so a swapped
        // byte or a gap breaks the sequence. The leading 00 in the expected text is the report id,
        // the last one the first byte of padding.
        buffer.addByte(0x01).addWord(0x0302).addDword(0x07060504).addWords(std::array<std::uint16_t, 2>{0x0908, 0x0B0A});
        FeatureReport report{};
        QVERIFY(buffer.takePiece(report));
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(report.data()), 13).toHex(), "000102030405060708090a0b00");

        buffer.addByte(1);
        buffer.clear(); // a new request drops what the last one left
        QVERIFY(!buffer.pending());
        QVERIFY(!buffer.takePiece(report));
    }

    // Byte 1 has to be 0x55 for a request to count as marked, byte 2 is the group and byte 3 the
    // code. Groups 1 and 7 have no code, so 0 is returned whatever byte 3 holds. Without the
    // marker the group can still be read, and it is up to the caller to ask marked().
    void receivedRequestReadsTheHeader_data()
    {
        QTest::addColumn<QByteArray>("header"); // report bytes 0 to 3
        QTest::addColumn<bool>("marked");
        QTest::addColumn<int>("group");
        QTest::addColumn<int>("code");
        QTest::newRow("a read keeps its code") << QByteArray("0055021c") << true << 2 << 28;
        QTest::newRow("a write keeps its code") << QByteArray("00550341") << true << 3 << 65;
        QTest::newRow("the identity group has none") << QByteArray("00550107") << true << 1 << 0;
        QTest::newRow("the serial number group has none") << QByteArray("005507ff") << true << 7 << 0;
        QTest::newRow("no marker") << QByteArray("00540200") << false << 2 << 0;
    }

    void receivedRequestReadsTheHeader()
    {
        QFETCH(QByteArray, header);
        QFETCH(bool, marked);
        QFETCH(int, group);
        QFETCH(int, code);
        FeatureReport report{};
        const QByteArray bytes = QByteArray::fromHex(header);
        std::copy(bytes.begin(), bytes.end(), report.begin());
        const ReceivedRequest request(report);
        QCOMPARE(request.marked(), marked);
        QCOMPARE(int(request.group()), group);
        QCOMPARE(int(request.code()), code);
    }

    // Data starts at report byte 4, and the index counts units of the type asked for. Byte 2 is
    // report byte 6, and word 1 is bytes 6 and 7, which hold 3 and 4 and give 0x0403.
    // dwordAtWord() counts in words as well, so it starts at the same byte and takes four.
    void receivedRequestReadsDataLittleEndian()
    {
        FeatureReport report{};
        for (int i = 0; i < 8; ++i)
            report[4 + i] = static_cast<std::uint8_t>(i + 1);
        report[63] = 0x7F; // the last byte a long request carries, in word 29
        const ReceivedRequest request(report);
        QCOMPARE(int(request.byte(2)), 3);
        QCOMPARE(request.word(1), std::uint16_t(0x0403));
        QCOMPARE(request.dwordAtWord(1), 0x06050403u);
        // Word 29 lies in report bytes 62 and 63. The first is 0 and the second 0x7F, the high
        // byte.
        QCOMPARE(request.word(29), std::uint16_t(0x7F00));
        std::array<std::uint16_t, 3> words{};
        // The size of the array passed in decides how many words are read, here three from the
        // start of the data.
        request.words(words);
        QCOMPARE(words, (std::array<std::uint16_t, 3>{0x0201, 0x0403, 0x0605}));
    }
};

QTEST_GUILESS_MAIN(SimulatedDeviceTest)
#include "tst_simulated_device.moc"
