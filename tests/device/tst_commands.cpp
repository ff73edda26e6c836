/*
 * Runs the device command functions against an emulated controller and checks them from both ends:
 * the exact bytes of the reports they send, and the emulator state they change or read back. Tests
 * prepare fx.state(), or inject faults tied to a command, then call the function and look at its
 * result, its output arguments and the report log. Further groups cover the stepping of setpoints
 * and parameters, the sine upload with its progress calls, and sample capture. The last tests
 * check number conversions and the uniqueness of catalogue entries without sending anything.
 */
#include "base/numeric.h"
#include "controller_fixture.h"
#include "device/command_catalogue.h"
#include "device/commands.h"

#include <QSet>
#include <QtTest>

#include <functional>
#include <tuple>

using namespace vepe;
using namespace vepe::test;

using Call = std::function<bool()>;
// Needed so that a std::function can be stored in a test data column. The macro has to stand at
// global scope, outside any namespace.
Q_DECLARE_METATYPE(Call)

namespace {

// Covers the whole report from byte 0, so stray bytes after the data show up in a comparison as
// well as wrong data.
QByteArray hexOf(const FeatureReport &r)
{
    return QByteArray(reinterpret_cast<const char *>(r.data()), kFeatureReportSize).toHex();
}

// The expected report: the given leading bytes, zeros to 65.
QByteArray paddedHex(const char *hex)
{
    // The fill character is essential: resize() without it leaves the added bytes uninitialised,
    // and the comparison with a zero-padded report would fail at random.
    QByteArray bytes = QByteArray::fromHex(hex);
    bytes.resize(kFeatureReportSize, '\0');
    return bytes.toHex();
}

// Records what UploadSineTable reports, in order.
class RecordingProgress : public UploadProgress
{
public:
    // Each call appends one text, so a single comparison of the list checks values, order and the
    // absence of extra calls.
    QStringList events;
    void setVisible(bool visible) override { events << (visible ? "show" : "hide"); }
    void setMaximum(int maximum) override { events << QStringLiteral("max %1").arg(maximum); }
    void setPosition(int position) override { events << QStringLiteral("pos %1").arg(position); }
    void processEvents() override { events << "events"; }
};

} // namespace

// The fixture is shared by all slots. Qt Test calls init() before each slot and again before each
// data row, so tests set only the state they depend on and read the report log from its first
// entry.
class CommandsTest : public QObject
{
    Q_OBJECT

    ControllerFixture fx;

    // The group/code/data of request reports sent since the last clearLog.
    QList<QByteArray> sentHex() const
    {
        QList<QByteArray> list;
        for (const FeatureReport &r : fx.bus->setReports())
            list << hexOf(r);
        return list;
    }

private slots:
    void init()
    {
        // If this check fails, Qt Test does not run the test function, so no test works with a
        // half-built fixture.
        QVERIFY(fx.setUp());
    }

    // Expected bytes read as 00, 55, group, code, then data from byte 4 with the low byte first.
    // Each callable is wrapped in Call because a streamed value must have exactly the column's
    // type; a bare lambda would not match.
    void writesLayOutTheirRequests_data()
    {
        QTest::addColumn<Call>("call");
        QTest::addColumn<QByteArray>("expected");

        // Group 03, code 00, then 5005 = 0x138D sent as 8d 13, and the flag 01 in the third data
        // byte.
        QTest::newRow("3/0 setpoint and flag") << Call([] { return WritePodSetpoint(5005, 1); }) << paddedHex("005503008d1301");
        QTest::newRow("3/10 advance") << Call([] { return WriteOperSetpoint(120); }) << paddedHex("0055030a7800");
        QTest::newRow("3/9 DAC") << Call([] { return WriteTempDac(4095); }) << paddedHex("00550309ff0f");
        QTest::newRow("3/11 sine size") << Call([] { return StartSineUpload(4); }) << paddedHex("0055030b0400");
        QTest::newRow("3/12 sine point") << Call([] { return SendSinePoint(4096); }) << paddedHex("0055030c0010");
        QTest::newRow("3/15 start movement") << Call([] { return StartStopAuto(true); }) << paddedHex("0055030f01");
        QTest::newRow("3/15 stop movement") << Call([] { return StartStopAuto(false); }) << paddedHex("0055030f00");
        // Four words without a selector in front: 0, 1218 = 0x04C2 as c2 04, 10 and 1.
        QTest::newRow("3/16 auto block, long")
            << Call([] { return WriteAutoBlock({0, 1218, 10, 1}); }) << paddedHex("005503100000c2040a000100");
        QTest::newRow("3/19") << Call(SetControlAutomatic) << paddedHex("00550313");
        QTest::newRow("3/20") << Call(SetControlManual) << paddedHex("00550314");
        // The pump type takes a whole word, 02 00, and four LE32 values follow. The mix of -1, -2
        // and 0x12345678 would expose lost sign bits or swapped halves: the last must appear as 78
        // 56 34 12.
        QTest::newRow("3/24 coefficients, signed LE32 in word pairs")
            << Call([] { return WriteLinearisation(2, {-1, 0x12345678, 1, -2}); })
            << paddedHex("005503180200ffffffff7856341201000000feffffff");
        // Bit 7 is cleared before sending, so 0x83 goes out as 03.
        QTest::newRow("3/26 pump type masked") << Call([] { return WritePumpType(0x83); }) << paddedHex("0055031a03");
        QTest::newRow("3/27 test mode") << Call([] { return WriteButtonTestMode(true); }) << paddedHex("0055031b01");
        // 0xFF becoming 7f fixes the mask exactly: the low seven bits pass and only bit 7 is
        // dropped.
        QTest::newRow("3/29 masked") << Call([] { return StorePumpDefaults(0xFF); }) << paddedHex("0055031d7f");
        QTest::newRow("3/30") << Call(ResetSetpoints) << paddedHex("0055031e");
        QTest::newRow("3/31 ten levels")
            << Call([] { return WriteProtectionLevels({372, 124, 20, 745, 300, 200, 2000, 8000, 4000, 13000}); })
            << paddedHex("0055031f74017c001400e9022c01c800d007401fa00fc832");
        // The mask applies here too, 0x81 becoming 1, but the pump type is sent as a word, 01 00.
        // The limits follow, 4500 = 0x1194 as 94 11.
        QTest::newRow("3/32 range, pump masked")
            << Call([] { return WriteRackRange(0x81, {100, 4500}); }) << paddedHex("00550320010064009411");
        // Only the first and last of the 14 entries are set. Entry 13 has to land in data bytes 26
        // and 27, which fixes both the word order and the full length of the table.
        QTest::newRow("3/33 VE table") << Call([] {
            TRegulatorTable t{};
            t[0] = 1;
            t[13] = 0xABCD;
            return WriteRegTableVE(t);
        }) << paddedHex("005503210100000000000000000000000000000000000000000000000000cdab");
        QTest::newRow("3/34 PE table") << Call([] { return WriteRegTablePE(TRegulatorTable{7}); })
                                       << paddedHex("005503220700");
        QTest::newRow("3/65 capture, long") << Call([] { return WriteCapture(true); }) << paddedHex("0055034101");
        QTest::newRow("3/66 language masked") << Call([] { return WriteDeviceLanguage(0x81); }) << paddedHex("0055034201");
        // The step is widened to four bytes, 04 00 00 00, since a framed request carries four data
        // bytes; 3/68 below fills the same four with two words.
        QTest::newRow("3/67 framed step") << Call([] { return ResCalibrationStep(4); }) << paddedHex("0055034304000000");
        QTest::newRow("3/68 framed range")
            << Call([] { return WriteResCalibrationRange({700, 4600}); }) << paddedHex("00550344bc02f811");
        // The RegulatorParam value selects the command code: P goes to 3/5, and SetpointMax in the
        // next row goes to 3/42, which is 2a in hex.
        QTest::newRow("3/5 regulator P") << Call([] { return WriteRegulatorParam(RegulatorParam::P, 0x1234); })
                                         << paddedHex("005503053412");
        QTest::newRow("3/42 setpoint maximum")
            << Call([] { return WriteRegulatorParam(RegulatorParam::SetpointMax, 5000); }) << paddedHex("0055032a8813");
        QTest::newRow("3/13 sine, two LE32") << Call([] { return WriteSineParameters(14500, 16500); })
                                             << paddedHex("0055030da438000074400000");
        // In 3/14 the first data word tells the settings apart: 0 for the temperature DAC, 1 for
        // the rack ranges, 2 for the sine. The values start at the second word, here 3394 = 0x0D42
        // as 42 0d.
        QTest::newRow("3/14 temperature DAC, long")
            << Call([] { return WriteSettingsTempDac(3394); }) << paddedHex("0055030e0000420d");
        QTest::newRow("3/14 rack ranges")
            << Call([] { return WriteSettingsRackRanges({707, 4697}, {575, 3110}); })
            << paddedHex("0055030e0100c3025912" "3f02260c");
        // Each 32-bit value is sent as two words with the low half first, so 14500 = 0x38A4
        // becomes a4 38 00 00 and -2 becomes fe ff ff ff.
        QTest::newRow("3/14 sine, halves low first")
            << Call([] { return WriteSettingsSine(14500, -2); }) << paddedHex("0055030e0200a4380000feffffff");
        QTest::newRow("3/28 serial, LE32") << Call([] { return WriteSerialNumber(0x00012345); })
                                           << paddedHex("0055031c45230100");
        // A group without codes leaves the code byte 0, hence 08 00.
        QTest::newRow("8 apply") << Call(ApplyParameters) << paddedHex("00550800");
        QTest::newRow("3/8 store, answer read") << Call(StoreSettings) << paddedHex("00550308");
        QTest::newRow("2/31 restore defaults, no data") << Call(RestoreDefaults) << paddedHex("0055021f");
    }

    void writesLayOutTheirRequests()
    {
        QFETCH(Call, call);
        QFETCH(QByteArray, expected);
        QVERIFY(call());
        // value(0) yields an empty array when nothing was sent, so that case fails as a mismatch
        // instead of an out-of-range access.
        QCOMPARE(sentHex().value(0), expected);
    }

    // Checks the effect instead of the bytes: the emulator has to decode each request and store
    // the values under the right pump type. The -5 also shows that the sign survives the trip.
    void writesReachTheController()
    {
        QVERIFY(WritePodSetpoint(2000, 1));
        QVERIFY(WriteRackRange(PumpPE, {150, 4400}));
        QVERIFY(WriteLinearisation(PumpZEXEL, {-5, 6, 7, 8}));
        QVERIFY(StoreSettings());
        QCOMPARE(fx.state().podSetpoint, 2000);
        QCOMPARE(fx.state().lastSetpointFlag, 1);
        QCOMPARE(fx.state().rackRanges[PumpPE].Max, 4400);
        QCOMPARE(fx.state().linearisation[PumpZEXEL].K, -5);
        QCOMPARE(fx.state().settingsStored, 1);
    }

    void readsDecodeTheAnswers()
    {
        // Values are picked to expose decoding mistakes: 0x80001234 has its top bit set, -100000
        // does not fit in 16 bits, and negative entries sit beside positive ones.
        emu::ControllerState &s = fx.state();
        s.podSetpoint = 4321;
        s.operSetpoint = 125;
        s.tempDac = 4000;
        s.autoRunning = 1;
        s.autoBlock = {600, 4600, 25, 5};
        s.inputStates = 0x80001234;
        s.rackRanges[PumpVE] = {630, 4700};
        s.linearisation[PumpPE] = {-100000, 2, -3, 4};
        s.regInternals = {-1, 2, -3, 4, -5};
        s.model = 8;
        s.brand = 1;
        s.language = 1;
        s.resCalibrationRange = {700, 4600};
        s.controlValues.tKDiv_CV = 123456;
        s.controlValues.tPoint[5] = 77;
        s.regTablePE[13] = 999;

        // The same variable serves several reads, each expecting a different number from the one
        // before, so a read that returned true without storing anything would be noticed.
        std::uint16_t w = 0;
        QVERIFY(ReadPodSetpoint(w));
        QCOMPARE(w, 4321);
        QVERIFY(ReadOperSetpoint(w));
        QCOMPARE(w, 125);
        QVERIFY(ReadTempDac(w));
        QCOMPARE(w, 4000);
        std::uint8_t b = 0;
        QVERIFY(ReadAutoRunning(b));
        QCOMPARE(b, 1);
        QVERIFY(ReadDeviceLanguage(b));
        QCOMPARE(b, 1);
        TAutoBlock block;
        QVERIFY(ReadAutoBlock(block));
        QCOMPARE(block.W1, 4600);
        QCOMPARE(block.W3, 5);
        std::uint32_t bits = 0;
        QVERIFY(ReadInputStates(bits));
        QCOMPARE(bits, 0x80001234u);
        TRackRange range;
        QVERIFY(ReadRackRange(PumpVE, range));
        QCOMPARE(range.Min, 630);
        QCOMPARE(range.Max, 4700);
        TLinearisation lin;
        QVERIFY(ReadLinearisation(PumpPE, lin));
        QCOMPARE(lin.K, -100000);
        QCOMPARE(lin.KxRev, -3);
        TRegInternals internals;
        QVERIFY(ReadRegInternals(internals));
        // Output is the last of the five values, so -5 here shows that the answer was decoded to
        // its end with the sign kept.
        QCOMPARE(internals.Output, -5);
        TDeviceModel model;
        QVERIFY(ReadDeviceModel(model));
        QCOMPARE(model.Model, 8);
        QCOMPARE(model.Brand, 1);
        TResCalibrationRange res;
        QVERIFY(ReadResCalibrationRange(res));
        QCOMPARE(res.Max, 4600);
        TControlValue values;
        QVERIFY(ReadControlValues(values));
        QCOMPARE(values.tKDiv_CV, 123456u);
        QCOMPARE(values.tPoint[5], 77);
        TRegulatorTable table{};
        QVERIFY(ReadRegTablePE(table));
        QCOMPARE(table[13], 999);
        // This test never assigns the levels, so 13000 is the value the emulated controller starts
        // with.
        TProtectionLevels levels{};
        QVERIFY(ReadProtectionLevels(levels));
        QCOMPARE(levels[9], 13000);

        s.regP = 280;
        s.regD = 1000;
        s.regI = 1;
        s.resRegP = 3000;
        s.resRegI = 25;
        s.sineAmplitude = 14500;
        // The state keeps the offset unsigned, so -16500 is held as 4294950796. The parameter
        // block must give it back as -16500.
        s.sineOffset = static_cast<std::uint32_t>(-16500);
        s.sineSize = 200;
        s.regNeutralZone = 78;
        // The block gathers values set separately. TempDac is still the 4000 assigned at the top,
        // while D, ResP and the others come from the lines just above.
        TParameterBlock parameters;
        QVERIFY(ReadParameterBlock(parameters));
        QCOMPARE(parameters.P, 280);
        QCOMPARE(parameters.D, 1000);
        QCOMPARE(parameters.TempDac, 4000);
        QCOMPARE(parameters.SineAmplitude, 14500);
        QCOMPARE(parameters.SineOffset, -16500);
        QCOMPARE(parameters.ResP, 3000);
        QCOMPARE(parameters.ResI, 25);
        QCOMPARE(parameters.SineSize, 200);
        QVERIFY(ReadRegulatorParam(RegulatorParam::NeutralZone, w));
        QCOMPARE(w, 78);
        std::uint32_t volts = 0;
        QVERIFY(ReadSineAmplitude(volts));
        QCOMPARE(volts, 14500u);
        QVERIFY(ReadSineSize(w));
        QCOMPARE(w, 200);

        // 2/33 and 2/49 carry the pump type in d0.
        const QList<QByteArray> sent = sentHex();
        // Codes 33 and 49 are 21 and 31 in hex; VE goes out as pump type 01 and PE as 02.
        QVERIFY(sent.contains(paddedHex("0055022101")));
        QVERIFY(sent.contains(paddedHex("0055023102")));
    }

    void failedReadsLeaveTheCallersValues_data()
    {
        QTest::addColumn<int>("fault");
        QTest::newRow("send refused") << 0;
        QTest::newRow("no answer") << 1;
        QTest::newRow("device gone after the request") << 2;
    }

    // A read may write to its output argument only on success, so 777 must survive each kind of
    // failure. Stepping the setpoint starts with the same read, so it must also stop there, before
    // calling the display callback or sending a write.
    void failedReadsLeaveTheCallersValues()
    {
        QFETCH(int, fault);
        // The faults are attached to this one command, so other requests are not refused on its
        // account.
        const std::uint16_t key = emu::commandKey(cmd::ReadPodSetpoint);
        if (fault == 0)
            fx.controller->faults.failSetOf.insert(key);
        else if (fault == 1)
            fx.controller->faults.noAnswer.insert(key);
        else
            fx.controller->faults.leaveOn.insert(key);

        std::uint16_t value = 777;
        QVERIFY(!ReadPodSetpoint(value));
        QCOMPARE(value, 777);
        bool shown = false;
        QVERIFY(!StepPodSetpoint(StepDirection::Up, [&](std::uint16_t) { shown = true; }));
        QVERIFY(!shown);
        // Group 03 with code 00 is the setpoint write; its four leading bytes are enough to
        // recognise it, whatever value it carried.
        for (const QByteArray &hex : sentHex())
            QVERIFY(!hex.startsWith("00550300")); // no setpoint written
    }

    // Twelve samples of 8 bytes make 96 bytes, more than one 65-byte report can hold. The first
    // answer arrives and the next one fails, so bytes already received must not have been copied
    // to the caller.
    void multiReportReadFailingHalfWayLeavesTheDestination()
    {
        fx.state().captureOn = true;
        for (int i = 0; i < 12; ++i)
            fx.controller->recordSample(1000 + i, 10 * i);
        fx.controller->faults.getsBeforeFailure = 1;
        // The filler differs from real data: the first sample, 1000 = 0x3E8, would put 0xE8 into
        // byte 0, and the last byte would become 0.
        std::vector<std::uint8_t> samples(96, 0xEE);
        QVERIFY(!ReadCaptureSamples(96, samples.data()));
        QCOMPARE(samples[0], 0xEE);
        QCOMPARE(samples[95], 0xEE);
    }

    void captureNeedsAController_data()
    {
        QTest::addColumn<bool>("present");
        QTest::newRow("none") << false;
        QTest::newRow("controller") << true;
    }

    // Without a controller, the count read and the capture switch must return false, and none of
    // the three calls may send a report. With one present, each call sends exactly one request,
    // which makes three.
    void captureNeedsAController()
    {
        QFETCH(bool, present);
        deviceContext().AppDevice.Present = present;
        std::uint32_t count = 99;
        std::uint8_t samples[8] = {};
        QCOMPARE(ReadCaptureCount(count), present);
        QCOMPARE(WriteCapture(true), present);
        std::ignore = ReadCaptureSamples(8, samples); // only whether it is sent counts here
        QCOMPARE(fx.bus->setReports().size(), present ? 3 : 0);
        QCOMPARE(fx.state().captureOn, present);
        if (!present)
            QCOMPARE(count, 99u);
    }

    void captureReadsTheWaitingSamples()
    {
        QVERIFY(WriteCapture(true));
        fx.controller->recordSample(1500, 10);
        fx.controller->recordSample(1510, 20);
        std::uint32_t count = 0;
        QVERIFY(ReadCaptureCount(count));
        // The count is in bytes, not samples: two samples of 8 bytes give 16. That is why it can
        // be passed on directly as the length to read.
        QCOMPARE(count, 16u);
        std::uint8_t samples[16];
        QVERIFY(ReadCaptureSamples(count, samples));
        // The second sample starts at byte 8, with the recorded value in its first four bytes and
        // the second recordSample argument in the next four.
        QCOMPARE(readLE32(samples + 8), 1510u);
        QCOMPARE(readLE32(samples + 12), 20u);
    }

    // The delivery setpoint moves by 5 and the advance setpoint by 10. Going down stops at 0,
    // where plain 16-bit arithmetic would turn 3 - 5 into 65534.
    void stepSetpoints_data()
    {
        QTest::addColumn<QString>("which");
        QTest::addColumn<int>("start");
        QTest::addColumn<bool>("up");
        QTest::addColumn<int>("sent");

        QTest::newRow("delivery down from 3 stops at 0") << "pod" << 3 << false << 0;
        QTest::newRow("delivery down from 5") << "pod" << 5 << false << 0;
        QTest::newRow("delivery down from 1000") << "pod" << 1000 << false << 995;
        QTest::newRow("delivery up from 100") << "pod" << 100 << true << 105;
        QTest::newRow("delivery up, no upper limit") << "pod" << 5000 << true << 5005;
        QTest::newRow("advance up from 995") << "oper" << 995 << true << 1005;
        QTest::newRow("advance down from 7 stops at 0") << "oper" << 7 << false << 0;
    }

    void stepSetpoints()
    {
        QFETCH(QString, which);
        QFETCH(int, start);
        QFETCH(bool, up);
        QFETCH(int, sent);
        const bool pod = which == "pod";
        (pod ? fx.state().podSetpoint : fx.state().operSetpoint) = static_cast<std::uint16_t>(start);
        // Set to 9 so that the 0 checked later must have come from the step's own write, not from
        // an earlier state.
        fx.state().lastSetpointFlag = 9;

        // The callback delivers an unsigned value, so -1 can only mean that it was never called.
        int shown = -1;
        const auto show = [&](std::uint16_t v) { shown = v; };
        const StepDirection direction = up ? StepDirection::Up : StepDirection::Down;
        // The value shown, the value stored in the controller and the expected value must all
        // agree, so the display cannot run ahead of what was sent.
        QVERIFY(pod ? StepPodSetpoint(direction, show) : StepOperSetpoint(direction, show));

        QCOMPARE(shown, sent);
        QCOMPARE(pod ? fx.state().podSetpoint : fx.state().operSetpoint, sent);
        if (pod)
            QCOMPARE(fx.state().lastSetpointFlag, 0);
        QCOMPARE(fx.bus->setReports().size(), 2); // read, then write
    }

    // Unlike the setpoints, regulator parameters step by 1 and are not limited: 0 - 1 wraps to
    // 65535 and 65535 + 1 wraps to 0.
    void stepRegulatorParamWraps_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<bool>("up");
        QTest::addColumn<int>("sent");
        QTest::newRow("0 down wraps") << 0 << false << 65535;
        QTest::newRow("65535 up wraps") << 65535 << true << 0;
        QTest::newRow("100 up") << 100 << true << 101;
    }

    void stepRegulatorParamWraps()
    {
        QFETCH(int, start);
        QFETCH(bool, up);
        QFETCH(int, sent);
        fx.state().regD = static_cast<std::uint16_t>(start);
        const auto result = StepRegulatorParam(RegulatorParam::D, up ? StepDirection::Up : StepDirection::Down);
        // An empty result would show up as -1, a number no 16-bit parameter can hold.
        QCOMPARE(result.value_or(-1), sent);
        QCOMPARE(fx.state().regD, sent);
    }

    // The new value is computed from the one read, so without an answer there is nothing to step
    // from. The result must be empty, no 3/7 may go out, and the stored 5 stays.
    void stepRegulatorParamSendsNothingAfterAFailedRead()
    {
        fx.controller->faults.noAnswer.insert(emu::commandKey(cmd::ReadRegI));
        fx.state().regI = 5;
        QVERIFY(!StepRegulatorParam(RegulatorParam::I, StepDirection::Up));
        for (const QByteArray &hex : sentHex())
            QVERIFY(!hex.startsWith("00550307"));
        QCOMPARE(fx.state().regI, 5);
    }

    // The step size comes from the caller and the result is held between 0 and 4095: 4050 + 100 =
    // 4150 becomes 4095, and 50 - 100 becomes 0 instead of wrapping.
    void stepTempDac_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("step");
        QTest::addColumn<bool>("up");
        QTest::addColumn<int>("sent");
        QTest::newRow("up clamps at 4095") << 4050 << 100 << true << 4095;
        QTest::newRow("down clamps at 0") << 50 << 100 << false << 0;
        QTest::newRow("up by 10") << 1000 << 10 << true << 1010;
        QTest::newRow("down by 1") << 1000 << 1 << false << 999;
    }

    void stepTempDac()
    {
        QFETCH(int, start);
        QFETCH(int, step);
        QFETCH(bool, up);
        QFETCH(int, sent);
        fx.state().tempDac = static_cast<std::uint16_t>(start);
        QVERIFY(StepTempDac(static_cast<std::uint16_t>(step), up ? StepDirection::Up : StepDirection::Down));
        QCOMPARE(fx.state().tempDac, sent);
    }

    // One start request with the size, then one request per point, makes 5 reports. Four points
    // fall on the quarters of the wave: 1.65 V, 3.3 V, 1.65 V and 0 V, or 2048, 4096, 2048 and 0
    // counts. The position advances after each point and events are processed each time; at the
    // end it returns to 0 and the bar is hidden.
    void uploadSineTable()
    {
        RecordingProgress progress;
        QVERIFY(UploadSineTable(4, progress, 1.65, 1.65));

        const QList<QByteArray> sent = sentHex();
        QCOMPARE(sent.size(), 5);
        QCOMPARE(sent[0], paddedHex("0055030b0400"));
        QCOMPARE(sent[1], paddedHex("0055030c0008")); // 2048
        QCOMPARE(sent[2], paddedHex("0055030c0010")); // 4096
        QCOMPARE(sent[3], paddedHex("0055030c0008")); // 2048
        QCOMPARE(sent[4], paddedHex("0055030c0000")); // 0
        QCOMPARE(fx.state().sineTable, (std::vector<std::uint16_t>{2048, 4096, 2048, 0}));
        QCOMPARE(progress.events,
                 QStringList({"show", "max 4", "pos 0", "pos 1", "events", "pos 2", "events", "pos 3", "events",
                              "pos 4", "events", "pos 0", "hide"}));
    }

    // A refused start ends the upload before any point is sent, yet the bar must still be hidden.
    // The refused report itself is logged, hence the count of 1.
    void uploadSineTableStopsWhenTheFirstSendFails()
    {
        fx.controller->faults.failSetOf.insert(emu::commandKey(cmd::StartSineUpload));
        RecordingProgress progress;
        QVERIFY(!UploadSineTable(4, progress, 1.65, 1.65));
        QCOMPARE(fx.bus->setReports().size(), 1);
        QCOMPARE(progress.events, QStringList({"show", "max 4", "pos 0", "hide"}));
    }

    // Only the start request decides the result. Every point is refused here, but all 8 are still
    // attempted and the upload reports success: 1 + 8 = 9 reports.
    void uploadSineTableIgnoresFailedPoints()
    {
        fx.controller->faults.failSetOf.insert(emu::commandKey(cmd::SineUploadPoint));
        RecordingProgress progress;
        QVERIFY(UploadSineTable(8, progress, 1.0, 0.5));
        QCOMPARE(fx.bus->setReports().size(), 9);
    }

    void sineTableValues()
    {
        // Offset 1.0 V, amplitude 0.5 V: from 1.5 V at the top to 0.5 V.
        const std::vector<std::int32_t> t = sineTable(4, 1.0, 0.5);
        // At 4096 counts for 3.3 V, 1.0 V is 1241.2, 1.5 V is 1861.8 and 0.5 V is 620.6, each
        // rounded to the nearest whole count.
        QCOMPARE(t, (std::vector<std::int32_t>{1241, 1862, 1241, 621}));
    }

    // The pairs correspond to about 12.412 counts per milliamp. 8000 mA gives 99297, more than 16
    // bits can hold, so the conversion needs a wider type.
    void currentConversions_data()
    {
        QTest::addColumn<int>("milliamps");
        QTest::addColumn<int>("counts");
        QTest::newRow("1000 mA") << 1000 << 12412;
        QTest::newRow("0") << 0 << 0;
        QTest::newRow("200 mA") << 200 << 2482;
        QTest::newRow("8000 mA") << 8000 << 99297;
    }

    // Each row is checked both ways, which works because these amounts return exactly: 2482 counts
    // are about 199.97 mA and round to 200.
    void currentConversions()
    {
        QFETCH(int, milliamps);
        QFETCH(int, counts);
        QCOMPARE(MilliampsToCounts(milliamps), counts);
        QCOMPARE(CountsToMilliamps(counts), milliamps);
    }

    void currentConversionsInvertUpToRounding()
    {
        // One count is about 0.08 mA, so rounding to whole counts loses far less than the 1 mA
        // allowed here. The message carries the current at which the loop failed.
        for (int mA = 0; mA <= 20000; mA += 7)
            QVERIFY2(std::abs(CountsToMilliamps(MilliampsToCounts(mA)) - mA) <= 1, qPrintable(QString::number(mA)));
    }

    // Exact halves go to the even neighbour: 0.5 gives 0, but 1.5 and 2.5 both give 2. Anything
    // off the half goes to the nearest integer, so 2.5001 gives 3. Adding 0.5 and truncating would
    // get 2.5 wrong.
    void roundHalfEvenTable_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<qint64>("rounded");
        QTest::newRow("0.5") << 0.5 << qint64(0);
        QTest::newRow("1.5") << 1.5 << qint64(2);
        QTest::newRow("2.5") << 2.5 << qint64(2);
        QTest::newRow("2.4999") << 2.4999 << qint64(2);
        QTest::newRow("2.5001") << 2.5001 << qint64(3);
        QTest::newRow("-0.5") << -0.5 << qint64(0);
        QTest::newRow("-1.5") << -1.5 << qint64(-2);
        QTest::newRow("-2.5") << -2.5 << qint64(-2);
        QTest::newRow("-2.6") << -2.6 << qint64(-3);
        // A double holds this half exactly, so it is a true tie and goes down to the even
        // 1000000000.
        QTest::newRow("large half") << 1000000000.5 << qint64(1000000000);
    }

    void roundHalfEvenTable()
    {
        QFETCH(double, x);
        QFETCH(qint64, rounded);
        QCOMPARE(roundHalfEven(x), rounded);
    }

    void catalogueHasOneDefinitionPerCommand()
    {
        QSet<int> seen;
        for (const CommandDef &c : applicationCommands()) {
            // Joins group and code into one number, so 2/26 becomes 538. Keys stay distinct as
            // long as codes are below 256.
            const int key = c.group * 256 + c.code;
            QVERIFY2(!seen.contains(key), qPrintable(QStringLiteral("%1/%2 twice").arg(c.group).arg(c.code)));
            seen.insert(key);
            // Ties the framed sender to the four-byte framed layout: a framed command with any
            // other layout fails here.
            QVERIFY(c.sender != Sender::Framed || c.layout == RequestLayout::Framed4);
        }
        // Spot checks that the lookup returns the right entry, followed by a code that does not
        // exist, which must give an empty result.
        QCOMPARE(findApplicationCommand(2, 26)->answerLength, 1);
        QCOMPARE(findApplicationCommand(2, 61)->sender, Sender::Long);
        QVERIFY(!findApplicationCommand(2, 99));
    }
};

QTEST_GUILESS_MAIN(CommandsTest)
#include "tst_commands.moc"
