/*
 * Tests the controller emulator from three sides: report by report, on an emulated HID bus, and
 * driven by a real-time clock. In the first group requests go in through onSetFeature and answers
 * come out through onGetFeature, while the tests also read and set the emulator's state directly
 * and move its time with advance, so timing results do not depend on the machine. The bus group
 * works through opened handles and waits for arrival and removal signals. The clock group lets
 * real time pass. Each test gets a new emulator, so no controller state passes from one test to
 * the next.
 */
#include "base/numeric.h"
#include "device/command_catalogue.h"
#include "device/command_request.h"
#include "device/device_state.h"
#include "device/transport.h"
#include "emulated_hid_bus.h"
#include "emulator/controller_emulator.h"
#include "emulator/server/controller_clock.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QThread>
#include <QtTest>

#include <functional>

using namespace vepe;
using namespace vepe::emu;

using Setup = std::function<void(ControllerState &)>;
using Check = std::function<bool(const ControllerState &)>;
// QtTest can hold these types in data columns only once they are known to the meta-type system.
// The macro has to stand at global scope, outside the unnamed namespace below.
Q_DECLARE_METATYPE(Setup)
Q_DECLARE_METATYPE(Check)
Q_DECLARE_METATYPE(vepe::TAutoBlock)

namespace {

// Byte 0 is the report number, then come the 0x55 mark, the group, the code and the data. Shorter
// hex leaves the rest zero; hex longer than a report must not be passed, as the copy has no bound.
FeatureReport reportFromHex(const QByteArray &hex)
{
    FeatureReport r{};
    const QByteArray bytes = QByteArray::fromHex(hex);
    std::copy(bytes.begin(), bytes.end(), r.begin());
    return r;
}

// Sets the request and gets up to n answer bytes, as a host would; stops at
// the first refused read.
QByteArray exchange(ControllerEmulator &c, const FeatureReport &request, int n)
{
    // The text sets a refused request apart from a request that was taken but has no answer, which
    // gives an empty array.
    if (!c.onSetFeature(request))
        return "set refused";
    QByteArray answer;
    while (answer.size() < n) {
        FeatureReport r{};
        if (!c.onGetFeature(r))
            break;
        // Skips the report number in byte 0 and trims the last piece: for n = 104 the loop appends
        // 64 bytes and then 40.
        answer.append(reinterpret_cast<const char *>(r.data()) + 1, std::min<int>(64, n - int(answer.size())));
    }
    return answer;
}

// The request report of a command, laid out by its sender, with data words
// from the first.
FeatureReport requestReport(const CommandDef &command, std::initializer_list<std::uint16_t> data = {})
{
    TDeviceRequest request = requestFor(command);
    std::copy(data.begin(), data.end(), request.Data.begin());
    return command.sender == Sender::Long ? buildLongReport(request) : buildShortReport(request);
}

// For a variable answer 4096 is only an upper bound, and the first refused read ends it. With an
// answer length of 0 the request is sent and no read is tried.
QByteArray ask(ControllerEmulator &c, const CommandDef &command, std::uint8_t d0 = 0)
{
    return exchange(c, requestReport(command, {d0}),
                    command.answerLength == kVariableAnswer ? 4096 : command.answerLength);
}

// The block has to be written before the start, because the start takes the setpoint to the W0
// already stored. If the block is refused, the start is not sent.
bool startMovement(ControllerEmulator &c, const TAutoBlock &block)
{
    return c.onSetFeature(requestReport(cmd::WriteAutoBlock, {block.W0, block.W1, block.W2, block.W3}))
        && c.onSetFeature(requestReport(cmd::StartStopAuto, {1}));
}

// The capture sample at index i: value and time.
std::pair<std::uint32_t, std::uint32_t> sampleAt(const QByteArray &capture, int i)
{
    // A sample is 8 bytes: the value in the first four and the time in the next four, both
    // little-endian. Index i must lie inside the capture.
    const auto *bytes = reinterpret_cast<const std::uint8_t *>(capture.constData()) + i * kCaptureSampleBytes;
    return {readLE32(bytes), readLE32(bytes + 4)};
}

} // namespace

class ControllerEmulatorTest : public QObject
{
    Q_OBJECT

private slots:
    void identityAndInformation()
    {
        ControllerEmulator c;
        // 17039365 is 0x01040005, so the little-endian answer below reads 05 00 04 01.
        c.state.firmwareVersion = 17039365;
        c.state.serialNumber = 150;
        QCOMPARE(ask(c, cmd::Identity).toHex(), "195a");
        QCOMPARE(ask(c, cmd::FirmwareVersion).toHex(), "05000401");
        QCOMPARE(ask(c, cmd::SerialNumber).toHex(), "96000000");
        QCOMPARE(ask(c, cmd::BootVersion), QByteArray()); // the application has no bootloader version
    }

    void bootloaderAnswersOnlyItsOwnCommands()
    {
        ControllerEmulator c;
        // The identity word alone is what turns this emulator into a bootloader; the two versions
        // only supply its answers.
        c.state.identityWord = kBootIdentityWord;
        c.state.firmwareVersion = 0x01000003;
        c.state.bootVersion = 0x01000002;
        QVERIFY(c.isBootloader());
        QCOMPARE(ask(c, cmd::Identity).toHex(), "205a");
        QCOMPARE(ask(c, cmd::FirmwareVersion).toHex(), "03000001");
        QCOMPARE(ask(c, cmd::BootVersion).toHex(), "02000001");
        // An empty array, not "set refused", means that the request was taken and only the read
        // was refused.
        QCOMPARE(ask(c, cmd::ReadPodMeasured), QByteArray());
        QCOMPARE(ask(c, cmd::SerialNumber), QByteArray());
    }

    void readsAnswerFromTheState_data()
    {
        QTest::addColumn<CommandDef>("command");
        QTest::addColumn<int>("d0");
        QTest::addColumn<Setup>("setup");
        QTest::addColumn<QByteArray>("answer");

        // d0 comes last so that it can default to 0; only commands that pick a table entry by pump
        // give it.
        auto row = [](const char *name, CommandDef command, Setup setup, const char *hex, int d0 = 0) {
            QTest::newRow(name) << command << d0 << setup << QByteArray(hex);
        };
        row("2/0 measured", cmd::ReadPodMeasured, [](ControllerState &s) { s.podMeasured = 1997; }, "cd07");
        row("2/1 setpoint", cmd::ReadPodSetpoint, [](ControllerState &s) { s.podSetpoint = 5000; }, "8813");
        row("2/7 current", cmd::ReadPodCurrent, [](ControllerState &s) { s.podCurrent = 25; }, "1900");
        row("2/9 temperature", cmd::ReadTemperature, [](ControllerState &s) { s.temperature = 203; }, "cb00");
        row("2/11 advance", cmd::ReadOperSetpoint, [](ControllerState &s) { s.operSetpoint = 125; }, "7d00");
        row("2/13 amplitude", cmd::ReadSineAmplitude, [](ControllerState &s) { s.sineAmplitude = 16500; }, "74400000");
        // The distinct values 1 to 10 show the order of the fields. The sine amplitude and offset
        // take four bytes each and the other eight fields two, 24 bytes in all.
        row("2/18 parameter block", cmd::ReadParameterBlock, [](ControllerState &s) {
            s.regP = 1; s.regD = 2; s.regI = 3; s.tempDac = 4; s.sineAmplitude = 5; s.sineOffset = 6;
            s.resRegP = 7; s.resRegD = 8; s.resRegI = 9; s.sineSize = 10;
        }, "010002000300040005000000060000000700080009000a00");
        // The setup is empty, so this row fixes the values a new state starts with: 0, 1218, 10
        // and 1.
        row("2/21 auto block", cmd::ReadAutoBlock, [](ControllerState &) {}, "0000c2040a000100");
        row("2/22 protection flags", cmd::ReadProtectionFlags, [](ControllerState &s) {
            s.protectionFlags[0] = 1; s.protectionFlags[3] = 1;
        }, "01000001000000");
        row("2/23 sound", cmd::ReadSound, [](ControllerState &s) { s.sound = 0; }, "00");
        row("2/24 advance current", cmd::ReadOperCurrent, [](ControllerState &s) { s.operCurrent = 1234; }, "d204");
        row("2/26 sensor", cmd::ReadSensorType, [](ControllerState &s) { s.sensorType = 1; }, "01");
        row("2/27 mode", cmd::ReadControlMode, [](ControllerState &s) { s.controlMode = 1; }, "01");
        row("2/28 pump", cmd::ReadPumpType, [](ControllerState &s) { s.pumpType = PumpZEXEL; }, "03");
        // These are ten default words. The first, 0x0174, is the 372 that
        // restoreDefaultsKeepsLiveValues expects again.
        row("2/32 levels", cmd::ReadProtectionLevels, [](ControllerState &) {},
            "74017c001400e9022c01c800d007401fa00fc832");
        // Only the entry of the asked pump is changed, so an answer from another entry would not
        // match: 150 is 0x0096 and 4400 is 0x1130.
        row("2/33 range of the pump in d0", cmd::ReadRackRange, [](ControllerState &s) {
            s.rackRanges[PumpPE] = {150, 4400};
        }, "96003011", PumpPE);
        // The coefficients are signed 32-bit values, so -1 goes out as four ff bytes.
        row("2/49 coefficients of the pump in d0", cmd::ReadLinearisation, [](ControllerState &s) {
            s.linearisation[PumpVE] = {-1, 1, 2, 3};
        }, "ffffffff010000000200000003000000", PumpVE);
        row("2/63 model", cmd::ReadDeviceModel, [](ControllerState &s) { s.model = 8; s.brand = 1; }, "080100");
        row("2/64 language", cmd::ReadDeviceLanguage, [](ControllerState &s) { s.language = 1; }, "01");
        row("2/65 calibration range", cmd::ReadResCalibrationRange, [](ControllerState &s) {
            s.resCalibrationRange = {700, 4600};
        }, "bc02f811");
    }

    void readsAnswerFromTheState()
    {
        QFETCH(CommandDef, command);
        QFETCH(int, d0);
        QFETCH(Setup, setup);
        QFETCH(QByteArray, answer);
        ControllerEmulator c;
        setup(c.state);
        QCOMPARE(ask(c, command, static_cast<std::uint8_t>(d0)).toHex(), answer);
    }

    void writesChangeTheState_data()
    {
        QTest::addColumn<QByteArray>("request");
        QTest::addColumn<Check>("check");

        auto row = [](const char *name, const char *hex, Check check) {
            QTest::newRow(name) << QByteArray(hex) << check;
        };
        // The data starts at the fifth byte: 88 13 is 0x1388, or 5000, and the next word is the
        // flag.
        row("3/0 setpoint and flag", "005503008813010000", [](const ControllerState &s) {
            return s.podSetpoint == 5000 && s.lastSetpointFlag == 1;
        });
        row("3/10 advance", "0055030a7800", [](const ControllerState &s) { return s.operSetpoint == 120; });
        row("3/13 sine amplitude and offset", "0055030d10270000204e0000", [](const ControllerState &s) {
            return s.sineAmplitude == 10000 && s.sineOffset == 20000;
        });
        // The first data word of 3/14 chooses what is written: 1 brings the ranges of two pumps, 2
        // in the row below brings the sine values.
        row("3/14 rack ranges", "0055030e010064009411c8002c01", [](const ControllerState &s) {
            return s.rackRanges[PumpVE].Min == 100 && s.rackRanges[PumpVE].Max == 4500
                && s.rackRanges[PumpPE].Min == 200 && s.rackRanges[PumpPE].Max == 300;
        });
        row("3/14 sine", "0055030e020010270000204e0000", [](const ControllerState &s) {
            return s.sineAmplitude == 10000 && s.sineOffset == 20000;
        });
        row("3/15 start movement", "0055030f01", [](const ControllerState &s) { return s.autoRunning == 1; });
        row("3/16 block", "00550310580294111900050000", [](const ControllerState &s) {
            return s.autoBlock.W0 == 600 && s.autoBlock.W1 == 4500 && s.autoBlock.W2 == 25 && s.autoBlock.W3 == 5;
        });
        row("3/18 sound off", "0055031200", [](const ControllerState &s) { return s.sound == 0; });
        row("3/20 manual", "00550314", [](const ControllerState &s) { return s.controlMode == 1; });
        // The request carries no data; the sensor type goes from its starting 0 to 1.
        row("3/23 sensor toggles", "00550317", [](const ControllerState &s) { return s.sensorType == 1; });
        row("3/28 serial", "0055031c3930", [](const ControllerState &s) { return s.serialNumber == 12345; });
        row("3/29 defaults of PE", "0055031d02", [](const ControllerState &s) { return s.pumpDefaultsStored[PumpPE]; });
        // Here the first word is the pump, 3, and its minimum and maximum follow.
        row("3/32 range", "00550320030064009411", [](const ControllerState &s) {
            return s.rackRanges[PumpZEXEL].Min == 100 && s.rackRanges[PumpZEXEL].Max == 4500;
        });
        row("3/35 divider", "005503230a00", [](const ControllerState &s) { return s.regDivider == 10; });
        row("3/42 setpoint maximum", "0055032a1027", [](const ControllerState &s) { return s.regSetpointMax == 10000; });
        row("3/65 capture", "0055034101", [](const ControllerState &s) { return s.captureOn; });
        row("3/66 language", "0055034201", [](const ControllerState &s) { return s.language == 1; });
        row("3/67 framed step", "0055034304000000", [](const ControllerState &s) { return s.lastResCalibrationStep == 4; });
        // The second byte is aa and not 55. The set itself still succeeds, and the setpoint keeps
        // its starting 0.
        row("unmarked report ignored", "00aa0300881301", [](const ControllerState &s) { return s.podSetpoint == 0; });
        row("unknown write ignored", "00550363ffff", [](const ControllerState &s) { return s.podSetpoint == 0; });
    }

    void writesChangeTheState()
    {
        QFETCH(QByteArray, request);
        QFETCH(Check, check);
        ControllerEmulator c;
        QVERIFY(c.onSetFeature(reportFromHex(request)));
        QVERIFY(check(c.state));
        FeatureReport r{};
        QVERIFY(!c.onGetFeature(r)); // writes are not answered
    }

    void aPumpTypeWordWithAHighByteIsInvalid_data()
    {
        QTest::addColumn<std::uint16_t>("pumpWord");
        QTest::addColumn<bool>("taken");
        QTest::newRow("PE") << std::uint16_t(2) << true;
        // The low byte alone would be 2, a valid pump, so this row catches code that cuts the word
        // to a byte. 0xFF03 does the same for pump 3.
        QTest::newRow("PE with a high byte") << std::uint16_t(0x0102) << false;
        QTest::newRow("0xFF03") << std::uint16_t(0xFF03) << false;
        // The tables have entries 0 to 3, so 4 is the first index past their end.
        QTest::newRow("4") << std::uint16_t(4) << false;
    }

    void aPumpTypeWordWithAHighByteIsInvalid()
    {
        QFETCH(std::uint16_t, pumpWord);
        QFETCH(bool, taken);
        ControllerEmulator c;
        const ControllerState before = c.state;
        // After the pump word each coefficient takes two words, low word first, so 11, 0 gives K =
        // 11. The set succeeds for a bad pump word too; only its effect is missing.
        QVERIFY(c.onSetFeature(requestReport(cmd::WriteLinearisation, {pumpWord, 11, 0, 22, 0, 33, 0, 44, 0})));
        QVERIFY(c.onSetFeature(requestReport(cmd::WriteRackRange, {pumpWord, 700, 4200})));
        for (int pump = 0; pump < 4; ++pump) {
            // At most one entry may change, and with a bad pump word none, so all four are
            // compared with the copy taken before.
            const bool changed = taken && pump == pumpWord;
            QCOMPARE(c.state.linearisation[pump].K, changed ? 11 : before.linearisation[pump].K);
            QCOMPARE(c.state.rackRanges[pump].Max, changed ? 4200 : before.rackRanges[pump].Max);
        }
        QCOMPARE(c.state.sineAmplitude, before.sineAmplitude); // nothing written beside the tables
        QCOMPARE(c.state.sineOffset, before.sineOffset);
    }

    void storeSettingsAnswersOneByte()
    {
        ControllerEmulator c;
        QCOMPARE(ask(c, cmd::StoreSettings).toHex(), "01");
        QCOMPARE(c.state.settingsStored, 1);
    }

    void answersComeInPiecesOf64AndOnce()
    {
        ControllerEmulator c;
        c.state.captureOn = true;
        for (int i = 0; i < 13; ++i)
            c.recordSample(700 + i, 10 * i);
        // 13 samples of 8 bytes make 104, or 0x68. Asking for the count leaves the samples in
        // place.
        QCOMPARE(ask(c, cmd::ReadCaptureCount).toHex(), "68000000"); // 104 bytes

        QVERIFY(c.onSetFeature(buildLongReport(requestFor(cmd::ReadCaptureSamples))));
        FeatureReport r{};
        QVERIFY(c.onGetFeature(r));
        // The answer begins after the report number. One report carries 64 bytes, which is samples
        // 0 to 7.
        QCOMPARE(readLE32(r.data() + 1), 700u);
        QVERIFY(c.onGetFeature(r));
        QCOMPARE(readLE32(r.data() + 1), 708u); // sample 8 opens the second piece
        QVERIFY(!c.onGetFeature(r));             // the answer is used up
        // Handing over the samples also empties the capture, so a host cannot fetch the same ones
        // again.
        QCOMPARE(ask(c, cmd::ReadCaptureCount).toHex(), "00000000");
    }

    void aNewRequestDropsAnUnreadAnswer()
    {
        ControllerEmulator c;
        c.state.podMeasured = 1000;
        QVERIFY(c.onSetFeature(buildShortReport(requestFor(cmd::ReadPodMeasured))));
        // This request has no answer of its own, so a read that still succeeded would deliver the
        // old 1000 as if it belonged to the new request.
        QVERIFY(c.onSetFeature(buildShortReport(requestFor(cmd::SetControlManual))));
        FeatureReport r{};
        QVERIFY(!c.onGetFeature(r));
    }

    void captureRecordsOnlyWhileOn()
    {
        ControllerEmulator c;
        // Calls recordSample directly, without any clock time passing: the capture switch is
        // tested inside it and not only in advance.
        c.recordSample(1000, 10);
        QCOMPARE(c.state.captureBytes.size(), 0);
        QVERIFY(c.onSetFeature(reportFromHex("0055034101")));
        c.recordSample(1000, 10);
        QCOMPARE(c.state.captureBytes.size(), 8);
    }

    void automaticMovement_data()
    {
        QTest::addColumn<TAutoBlock>("block");
        QTest::addColumn<int>("stopAtMs"); // 3/15 with 0 at that clock time; -1: never
        QTest::addColumn<QList<int>>("setpoints");
        QTest::addColumn<int>("endMs");

        // Four steps of 25 go up and four come back, one each 10 ms, which gives 80 ms.
        QTest::newRow("up to W1 and back to W0") << TAutoBlock{600, 700, 10, 25} << -1
                                                  << QList<int>{600, 625, 650, 675, 700, 675, 650, 625, 600} << 80;
        // From 640 a full step would reach 660, so it is cut to 650; on the way back 610 is cut to
        // 600. Six steps take 60 ms.
        QTest::newRow("a short last step stops at W1") << TAutoBlock{600, 650, 10, 20} << -1
                                                        << QList<int>{600, 620, 640, 650, 630, 610, 600} << 60;
        QTest::newRow("W1 below W0 moves down first") << TAutoBlock{700, 600, 10, 25} << -1
                                                       << QList<int>{700, 675, 650, 625, 600, 625, 650, 675, 700} << 80;
        // An interval of 0 counts as 1 ms, so the same eight steps take 8 ms.
        QTest::newRow("W2 0 steps every millisecond") << TAutoBlock{600, 700, 0, 25} << -1
                                                       << QList<int>{600, 625, 650, 675, 700, 675, 650, 625, 600} << 8;
        // A step of 0 could never reach W1. The movement ends at the first millisecond and does
        // not wait for the 10 ms interval.
        QTest::newRow("W3 0 ends at once") << TAutoBlock{600, 700, 10, 0} << -1 << QList<int>{600} << 1;
        QTest::newRow("W1 equal to W0 ends at once") << TAutoBlock{600, 600, 10, 25} << -1 << QList<int>{600} << 1;
        // The steps at 10 and 20 ms have been made by then, and the one due at 30 ms no longer
        // happens.
        QTest::newRow("stopped on the way keeps the setpoint") << TAutoBlock{600, 700, 10, 25} << 25
                                                                << QList<int>{600, 625, 650} << 25;
    }

    void automaticMovement()
    {
        QFETCH(TAutoBlock, block);
        QFETCH(int, stopAtMs);
        QFETCH(QList<int>, setpoints);
        QFETCH(int, endMs);
        ControllerEmulator c;
        // Differs from every W0 in the table, so the first trace entry shows that the start itself
        // moves the setpoint to W0 before any time passes.
        c.state.podSetpoint = 1500;
        QVERIFY(startMovement(c, block));
        QCOMPARE(ask(c, cmd::ReadAutoRunning).toHex(), "01");

        QList<int> trace{c.state.podSetpoint};
        // The limit of 1000 ms ends the loop if a movement does not finish by itself.
        while (c.state.autoRunning && c.state.clockMs < 1000) {
            // As an unsigned number -1 becomes 4294967295, which the clock cannot reach within the
            // limit, so those rows are not stopped.
            if (c.state.clockMs == std::uint32_t(stopAtMs)) {
                QVERIFY(c.onSetFeature(requestReport(cmd::StartStopAuto, {0})));
                // Goes back to the loop condition without advancing, so the stop leaves the clock
                // at exactly 25.
                continue;
            }
            c.advance(1);
            // Time moves by 1 ms, so no step is passed over. Equal values are skipped, and the
            // trace holds one entry per step.
            if (c.state.podSetpoint != trace.last())
                trace.append(c.state.podSetpoint);
        }
        QCOMPARE(trace, setpoints);
        QCOMPARE(c.state.clockMs, std::uint32_t(endMs));
        QCOMPARE(ask(c, cmd::ReadAutoRunning).toHex(), "00");
        c.advance(200);
        QCOMPARE(int(c.state.podSetpoint), setpoints.last()); // nothing moves after the end
    }

    void measuredRackFollowsTheSetpoint_data()
    {
        QTest::addColumn<bool>("follows");
        QTest::addColumn<int>("setpoint");
        QTest::addColumn<int>("measured");
        QTest::addColumn<int>("ms");
        QTest::addColumn<int>("expected");

        QTest::newRow("only when asked to") << false << 2000 << 630 << 50 << 630;
        QTest::newRow("not before 10 ms") << true << 2000 << 630 << 9 << 630;
        // The gap is 1370 and 15 % of it is 205.5, so 835.5 is rounded to 836. The next row starts
        // from 836: 1164 * 0.15 = 174.6 gives 1011.
        QTest::newRow("15 % of the way up, rounded") << true << 2000 << 630 << 10 << 836;
        QTest::newRow("from where the first step left it") << true << 2000 << 630 << 20 << 1011;
        QTest::newRow("down") << true << 1000 << 2000 << 10 << 1850;
        // The step would lead to 4736.5, above the limit of 4700. In the row below it would lead
        // to 595, under the limit of 630.
        QTest::newRow("held at the sensor's top") << true << 5000 << 4690 << 10 << 4700;
        QTest::newRow("held at the sensor's bottom") << true << 0 << 700 << 10 << 630;
    }

    void measuredRackFollowsTheSetpoint()
    {
        QFETCH(bool, follows);
        QFETCH(int, setpoint);
        QFETCH(int, measured);
        QFETCH(int, ms);
        QFETCH(int, expected);
        ControllerEmulator c;
        c.state.measuredFollowsSetpoint = follows;
        c.state.podSetpoint = static_cast<std::uint16_t>(setpoint);
        c.state.podMeasured = static_cast<std::uint16_t>(measured);
        c.advance(ms);
        QCOMPARE(int(c.state.podMeasured), expected);
    }

    void captureSamplesTheMeasuredRackEvery10Ms()
    {
        ControllerEmulator c;
        c.state.measuredFollowsSetpoint = true;
        c.state.podSetpoint = 2000;
        // The clock stands at 3 and then at 23, with rack steps at 10 and 20. The remainder of a
        // call must carry over, or the steps would shift.
        c.advance(3);
        c.advance(20); // capture is off: nothing recorded
        QVERIFY(c.onSetFeature(requestReport(cmd::WriteCapture, {1})));
        c.advance(50);

        // Samples fall on multiples of 10 of the clock, not 10 ms after the capture starts at 23.
        // Each holds the value after that tick's step: from 1011 the first is 1011 + 0.15 * 989 =
        // 1159.
        const QList<std::pair<std::uint32_t, std::uint32_t>> expected{
            {1159, 30}, {1285, 40}, {1392, 50}, {1483, 60}, {1561, 70}};
        QCOMPARE(c.state.captureBytes.size(), expected.size() * kCaptureSampleBytes);
        for (int i = 0; i < expected.size(); ++i)
            QCOMPARE(sampleAt(c.state.captureBytes, i), expected[i]);
    }

    void captureKeepsTheNewest99Samples_data()
    {
        QTest::addColumn<int>("presetBytes"); // left in the buffer by hand
        QTest::addColumn<int>("ms");
        QTest::addColumn<int>("firstTime");

        QTest::newRow("99 samples fill it") << 0 << 990 << 10;
        // 2000 ms make 200 samples. The first 101 are dropped, so the 102nd, taken at 1020 ms,
        // comes first.
        QTest::newRow("the oldest go") << 0 << 2000 << 1020;
        // 800 bytes are 100 zeroed samples, and one more makes 101. Two must go at once, which
        // leaves a zeroed sample first and the new one last.
        QTest::newRow("an over-full buffer shrinks") << 800 << 10 << 0;
    }

    void captureKeepsTheNewest99Samples()
    {
        QFETCH(int, presetBytes);
        QFETCH(int, ms);
        QFETCH(int, firstTime);
        ControllerEmulator c;
        c.state.captureOn = true;
        c.state.captureBytes = QByteArray(presetBytes, '\0');
        c.advance(ms);
        // 99 samples of 8 bytes are 792, or 0x0318.
        QCOMPARE(ask(c, cmd::ReadCaptureCount).toHex(), "18030000"); // 792 bytes
        QCOMPARE(sampleAt(c.state.captureBytes, 0).second, std::uint32_t(firstTime));
        QCOMPARE(sampleAt(c.state.captureBytes, 98).second, std::uint32_t(ms));
    }

    void startingACaptureDropsTheLastOne()
    {
        ControllerEmulator c;
        c.state.captureBytes = QByteArray(16, '\1');
        QVERIFY(c.onSetFeature(requestReport(cmd::WriteCapture, {0})));
        QCOMPARE(c.state.captureBytes.size(), 16); // stopping keeps it for the console
        QVERIFY(c.onSetFeature(requestReport(cmd::WriteCapture, {1})));
        QVERIFY(c.state.captureBytes.isEmpty());
        c.advance(10);
        // 630 is the measured value of a new state, unchanged because following is not switched on
        // here.
        QCOMPARE(sampleAt(c.state.captureBytes, 0), (std::pair<std::uint32_t, std::uint32_t>(630, 10)));
        QCOMPARE(c.state.captureBytes.size(), kCaptureSampleBytes);
    }

    void protectionTripsAndAcknowledge()
    {
        ControllerEmulator c;
        // Indexes 0 and 6 are the two ends of the seven flags, one answer byte each.
        c.setProtection(0, true);
        c.setProtection(6, true);
        QCOMPARE(ask(c, cmd::ReadProtectionFlags).toHex(), "01000000000001");
        // Write 3/17 with 1 acknowledges the trips and clears all flags at once.
        QVERIFY(c.onSetFeature(reportFromHex("0055031101")));
        QCOMPARE(ask(c, cmd::ReadProtectionFlags).toHex(), "00000000000000");

        // With a lasting fault the acknowledgement is still counted, the second in this test, but
        // the flag stays up.
        c.state.protectionFaultPersists = true;
        c.setProtection(2, true);
        QVERIFY(c.onSetFeature(reportFromHex("0055031101")));
        QCOMPARE(ask(c, cmd::ReadProtectionFlags).toHex(), "00000100000000");
        QCOMPARE(c.state.protectionAcknowledged, 2);
    }

    void sineTableUpload()
    {
        ControllerEmulator c;
        // 3/11 announces the number of points, here 3, and has to come first. Each 3/12 then adds
        // one point, low byte first: 00 08 is 2048.
        QVERIFY(c.onSetFeature(reportFromHex("0055030b0300")));
        for (const char *point : {"0055030c0008", "0055030c0010", "0055030c0000", "0055030c0100"})
            QVERIFY(c.onSetFeature(reportFromHex(point)));
        QCOMPARE(c.state.sineTable, (std::vector<std::uint16_t>{2048, 4096, 0})); // the fourth is one too many
        QCOMPARE(ask(c, cmd::ReadSineSize).toHex(), "0300");
    }

    void restoreDefaultsKeepsLiveValues()
    {
        ControllerEmulator c;
        c.state.regP = 999;
        c.state.protectionLevels[0] = 1;
        c.state.podSetpoint = 2000;
        QCOMPARE(ask(c, cmd::RestoreDefaults), QByteArray()); // an action: nothing to read
        // Compared with a new state, so this check need not change when the default of regP does.
        QCOMPARE(c.state.regP, ControllerState().regP);
        QCOMPARE(c.state.protectionLevels[0], 372);
        QCOMPARE(c.state.podSetpoint, 2000);
    }

    void injectedFaults()
    {
        ControllerEmulator c;
        // This fault lets the request in and refuses only the read. It is tied to one command, so
        // the other read below still works.
        c.faults.noAnswer.insert(commandKey(cmd::ReadPodMeasured));
        QCOMPARE(ask(c, cmd::ReadPodMeasured), QByteArray());
        QCOMPARE(ask(c, cmd::ReadPodSetpoint).size(), 2);

        c.faults.failSetOf.insert(commandKey(cmd::ReadPodSetpoint));
        QCOMPARE(ask(c, cmd::ReadPodSetpoint), QByteArray("set refused"));
        const int taken = c.requestCount();
        QVERIFY(!c.onSetFeature(buildShortReport(requestFor(cmd::ReadPodSetpoint))));
        QCOMPARE(c.requestCount(), taken); // a refused set is not taken

        // Also clears the two faults set above, which would otherwise hide the effect of the next
        // one.
        c.faults = {};
        // The 60-byte answer fits in one report and uses up exactly the one allowed read.
        c.faults.getsBeforeFailure = 1;
        QCOMPARE(ask(c, cmd::ReadControlValues).size(), 60); // one read allowed
        QCOMPARE(ask(c, cmd::ReadPodSetpoint), QByteArray()); // the next one fails
        QCOMPARE(ask(c, cmd::ReadPodSetpoint).size(), 2);     // and the fault is spent

        // Unlike the counted fault this one is not spent by use, and so the test switches it off
        // itself.
        c.faults.failAllGets = true;
        QCOMPARE(ask(c, cmd::ReadPodSetpoint), QByteArray());
        c.faults.failAllGets = false;
        c.faults.failAllSets = true;
        QCOMPARE(ask(c, cmd::Identity), QByteArray("set refused"));
    }
};

class ControllerOnTheBusTest : public QObject
{
    Q_OBJECT

    test::EmulatedHidBus *bus = nullptr;
    // Held here as well as by the bus, so a test can change the state and faults of a controller
    // that is already attached.
    std::shared_ptr<ControllerEmulator> controller;
    QString path;

    // Gives 0 when either the request or the read fails, which is how a dead handle shows up in
    // the tests.
    std::uint8_t readPumpType(const HidHandlePtr &handle)
    {
        std::uint8_t pump = 0;
        if (!SendShortRequest(handle, requestFor(cmd::ReadPumpType)) || !ReadAnswer(handle, &pump, 1))
            return 0;
        return pump;
    }

private slots:
    void init()
    {
        bus = test::installEmulatedBus();
        QVERIFY(bus);
        controller = std::make_shared<ControllerEmulator>();
        // Time the controller stays away after a change of pump type. 50 ms lies well within the
        // default timeout of QSignalSpy::wait.
        controller->restartDelayMs = 50;
        path = bus->attachController(controller);
    }

    void busListsDevicesAsAttached()
    {
        auto other = std::make_shared<ControllerEmulator>();
        other->state.identityWord = kBootIdentityWord;
        // The braces give vendor, product and feature report length, as the listing below returns
        // them. Without them the length is 65.
        const QString second = bus->attachController(other, {0x1234, 0x5678, 64});
        const QList<HidInterfaceInfo> list = bus->enumerate();
        QCOMPARE(list.size(), 2);
        QCOMPARE(list[0].path, path);
        QCOMPARE(list[0].featureReportLength, 65);
        QCOMPARE(list[1].vendorId, 0x1234);
        QCOMPARE(list[1].productId, 0x5678);
        QCOMPARE(list[1].featureReportLength, 64);

        // The interface stays listed while its opening fails, unlike a detached one, which also
        // leaves the list.
        bus->setOpenFails(second, true);
        QVERIFY(!bus->open(second));
        bus->detach(path);
        QCOMPARE(bus->enumerate().size(), 1);
        QVERIFY(!bus->open(path));
    }

    void pumpTypeChangeLeavesAndComesBack()
    {
        QSignalSpy removed(bus, &HidBackend::interfaceRemoved);
        QSignalSpy arrived(bus, &HidBackend::interfaceArrived);
        // The arrival of the controller attached in init is signalled only once events run. It is
        // taken out here, or the later wait could mistake it for the return after the restart.
        QVERIFY(arrived.wait()); // the first attachment
        arrived.clear();

        const HidHandlePtr before = bus->open(path);
        QCOMPARE(readPumpType(before), PumpVE);
        controller->state.podSetpoint = 2000;

        TDeviceRequest request = requestFor(cmd::WritePumpType);
        request.Data[0] = PumpPE;
        QVERIFY(SendShortRequest(before, request));
        // The controller leaves the list as soon as the write is taken; the removal signal follows
        // later from the event loop.
        QVERIFY(bus->enumerate().isEmpty());
        QVERIFY(removed.wait());
        QCOMPARE(removed.at(0).at(0).toString(), path);

        QVERIFY(arrived.wait());
        QCOMPARE(readPumpType(before), 0); // the old handle stays dead
        const HidHandlePtr after = bus->open(path);
        QCOMPARE(readPumpType(after), PumpPE);
        // The restart resets the setpoint from 2000 to 0, while the new pump type survives it.
        QCOMPARE(controller->state.podSetpoint, 0);
    }

    void leavingInTheMiddleOfAnExchange()
    {
        // The fault strikes after the request is taken, so sending succeeds and only reading the
        // answer fails.
        controller->faults.leaveOn.insert(commandKey(cmd::ReadControlValues));
        const HidHandlePtr handle = bus->open(path);
        std::uint8_t values[60];
        QVERIFY(SendShortRequest(handle, requestFor(cmd::ReadControlValues)));
        QVERIFY(!ReadAnswer(handle, values, 60));
        QVERIFY(bus->enumerate().isEmpty());
        // The failed read is logged too: one entry for the request and one for the answer.
        QCOMPARE(bus->entries().size(), 2);
        QVERIFY(bus->entries()[0].ok);
        QVERIFY(!bus->entries()[1].ok);
    }
};

class ControllerClockTest : public QObject
{
    Q_OBJECT

private slots:
    void runsEveryControllerByTheTimeThatReallyPassed()
    {
        // The roster works with the log and the clock with the roster, so they are declared in
        // that order and destroyed in reverse.
        ReportLog log;
        DeviceRoster roster(log);
        const auto clocked = makeClockedController();
        const auto plain = std::make_shared<ControllerEmulator>();
        QVERIFY(roster.attachController(clocked));
        QVERIFY(roster.attachController(plain));
        QVERIFY(clocked->state.measuredFollowsSetpoint);

        QElapsedTimer real;
        // Started before the clock, so its reading is an upper bound for the time the clock can
        // hand out.
        real.start();
        ControllerClock clock(roster);
        clock.start();
        // Sleeping blocks the event loop, so no tick runs for 200 ms. QTRY_VERIFY then lets events
        // through, and a clock that counted one fixed interval per tick would show less than 200.
        QThread::msleep(200); // the ticks are late: the first one makes up for them
        QTRY_VERIFY(plain->state.clockMs > 0);
        QVERIFY(plain->state.clockMs >= 200);
        QVERIFY(plain->state.clockMs <= real.elapsed());
        // Both controllers must be given the same elapsed time in a tick, whether or not their
        // rack follows the setpoint.
        QCOMPARE(clocked->state.clockMs, plain->state.clockMs);
    }
};

int main(int argc, char **argv)
{
    // The signal waits and the clock test need an event loop, so the application object must exist
    // before the tests run.
    QCoreApplication app(argc, argv);
    // Collects the results with a bitwise or, so a failure in one class keeps the exit code
    // non-zero even if later classes pass.
    int status = 0;
    {
        ControllerEmulatorTest t;
        status |= QTest::qExec(&t, argc, argv);
    }
    {
        ControllerOnTheBusTest t;
        status |= QTest::qExec(&t, argc, argv);
    }
    {
        ControllerClockTest t;
        status |= QTest::qExec(&t, argc, argv);
    }
    return status;
}

#include "tst_controller_emulator.moc"
