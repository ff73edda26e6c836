// The transfer of a loaded parameter set to the controller: which requests
// each selection sends and in what order, what arrives, and that a failed
// request stops nothing.

#include "controller_fixture.h"
#include "device/commands.h"
#include "settings_file/parameter_transfer.h"

#include <QtTest>

using namespace vepe;
using namespace vepe::test;

// The data tables keep selections in columns of this type, which Qt carries through its metatype
// system. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(TransferSelection)

namespace {

// Turns the calls of the progress interface into strings in the order they come, so a test can
// check what was shown first and last. processEvents leaves no entry, so the number of times the
// transfer calls it cannot break a test.
class RecordingProgress : public UploadProgress
{
public:
    QStringList events;
    void setVisible(bool visible) override { events << (visible ? "show" : "hide"); }
    void setMaximum(int maximum) override { events << QStringLiteral("max %1").arg(maximum); }
    void setPosition(int position) override { events << QStringLiteral("pos %1").arg(position); }
    void processEvents() override {}
};

// A set whose values all differ from the emulator's own, with a short sine
// table and an amplitude that differs from the offset.
TDeviceParams loadedSet()
{
    TDeviceParams p;
    p.PidControllInd = {280, 1000, 1};
    p.TKolibrDac = 3394;
    p.SinAmp = 10500;
    p.SinOffset = 16500;
    p.PidControllRes = {3000, 20000, 25};
    // Four points keep the upload short. The sineUpload(4) in the expected sequences and the "max
    // 4" and "pos 4" progress events depend on this number.
    p.SinSize = 4;
    p.RangePosition = {707, 4697};
    p.RangePositionPE = {575, 3110};
    // Ten different levels, so two that change places are noticed; the last is the largest 16-bit
    // value.
    p.ProtectValue = {11, 12, 13, 14, 15, 16, 17, 18, 19, 65535};
    // The tables run from 1000 to 1013 and from 50000 to 50013. They share no value, so a table
    // that arrives at the wrong pump fails the comparison.
    for (int i = 0; i < 14; ++i) {
        p.PID_VE[i] = static_cast<std::uint16_t>(1000 + i);
        p.PID_PE[i] = static_cast<std::uint16_t>(50000 + i);
    }
    // K is negative in one set and Ky in the other, so the checks on arrival also show that the
    // sign of both survives.
    p.LineKoiff_VE = {137808006, -3498, 393938, 286};
    p.LineKoiff_PE = {-101244840, 2422, 418104, 413};
    return p;
}

TransferSelection only(std::initializer_list<TransferItem> items)
{
    // Starts with nothing set. The order of the items in the list leaves no trace here; the order
    // of the requests is the transfer's own.
    TransferSelection s;
    for (TransferItem item : items)
        s.set(item);
    return s;
}

// The names of one sine upload: 3/14 with offset and amplitude, 3/11 to start the table, then one
// 3/12 for each point. Four points give six names.
QStringList sineUpload(int points)
{
    QStringList names{"3/14", "3/11"};
    for (int i = 0; i < points; ++i)
        names << "3/12";
    return names;
}

// Skips the first four bytes of the report and gives the next ones as hex. The report must hold at
// least bytes + 4 bytes, since nothing here checks the length.
QByteArray dataHex(const FeatureReport &report, int bytes)
{
    return QByteArray(reinterpret_cast<const char *>(report.data()) + 4, bytes).toHex();
}

} // namespace

// Each test runs one transfer against the emulated controller of the fixture, then looks at one or
// more of three records: the requests logged on the bus, the state the emulator ended in, and the
// progress events. The data functions supply the rows for the tests named after them.
class ParameterTransferTest : public QObject
{
    Q_OBJECT

    ControllerFixture fx;

    // The reports with the given group/code, in order.
    QList<FeatureReport> sent(const QString &name) const
    {
        // The reports and their names are two lists matched by index, so this works only while the
        // bus keeps one name for each report in the same order.
        QList<FeatureReport> reports;
        const QList<FeatureReport> all = fx.bus->setReports();
        const QStringList names = fx.bus->requestNames();
        for (qsizetype i = 0; i < all.size(); ++i) {
            if (names[i] == name)
                reports << all[i];
        }
        return reports;
    }

private slots:
    // Qt Test calls this before every test function and every data row, so no row sees the
    // requests or injected faults of the one before.
    void init() { QVERIFY(fx.setUp()); }

    void sequence_data()
    {
        QTest::addColumn<TransferSelection>("selection");
        QTest::addColumn<QStringList>("expected");

        using T = TransferItem;
        // Gives the same two requests as the empty selection in the next row: this item adds
        // nothing of its own, and 3/28 and 8 are sent even when nothing is checked.
        QTest::newRow("only ZEX calibration") << only({T::CalibrationZEXEL}) << QStringList{"3/28", "8"};
        QTest::newRow("nothing checked") << TransferSelection{} << QStringList{"3/28", "8"};
        QTest::newRow("temperature DAC") << only({T::TempDac}) << QStringList{"3/14", "3/28", "8"};
        QTest::newRow("VE calibration") << only({T::CalibrationVE}) << QStringList{"3/14", "3/24", "3/29", "3/28", "8"};
        QTest::newRow("PE calibration") << only({T::CalibrationPE}) << QStringList{"3/14", "3/24", "3/29", "3/28", "8"};
        // One 3/14 carries the ranges of both pumps, so choosing both calibrations repeats 3/24
        // and 3/29 but not 3/14.
        QTest::newRow("both calibrations: the ranges once")
            << only({T::CalibrationPE, T::CalibrationVE})
            << QStringList{"3/14", "3/24", "3/29", "3/24", "3/29", "3/28", "8"};
        QTest::newRow("sine") << only({T::Sine}) << sineUpload(4) + QStringList{"3/28", "8"};
        QTest::newRow("protection") << only({T::Protection}) << QStringList{"3/28", "3/31", "8"};
        QTest::newRow("regulator VE") << only({T::RegulatorVE}) << QStringList{"3/28", "3/33", "8"};
        QTest::newRow("regulator PE") << only({T::RegulatorPE}) << QStringList{"3/28", "3/34", "8"};
        // The items are listed out of order on purpose: the DAC still goes before 3/28 and the
        // regulators after it, 3/33 first.
        QTest::newRow("regulators and DAC")
            << only({T::RegulatorPE, T::TempDac, T::RegulatorVE}) << QStringList{"3/14", "3/28", "3/33", "3/34", "8"};
        // The three 3/14 requests are the DAC, the ranges and, inside the sine upload, the
        // amplitude and offset. With four points the whole transfer is 17 requests.
        QTest::newRow("all items")
            << TransferSelection::all()
            << QStringList{"3/14", "3/14", "3/24", "3/29", "3/24", "3/29"} + sineUpload(4)
                   + QStringList{"3/28", "3/31", "3/33", "3/34", "8"};
    }

    void sequence()
    {
        QFETCH(TransferSelection, selection);
        QFETCH(QStringList, expected);
        RecordingProgress progress;
        QVERIFY(transferDeviceParams(loadedSet(), selection, 1234, progress));
        QCOMPARE(fx.bus->requestNames(), expected);
        QCOMPARE(fx.bus->countGets(), 0); // no answer is read
    }

    void allItemsReachTheController()
    {
        const TDeviceParams p = loadedSet();
        RecordingProgress progress;
        QVERIFY(transferDeviceParams(p, TransferSelection::all(), 0x00012345, progress));

        const emu::ControllerState &s = fx.state();
        QCOMPARE(s.tempDac, 3394);
        QCOMPARE(s.rackRanges[PumpVE].Min, 707);
        QCOMPARE(s.rackRanges[PumpVE].Max, 4697);
        QCOMPARE(s.rackRanges[PumpPE].Min, 575);
        QCOMPARE(s.rackRanges[PumpPE].Max, 3110);
        QCOMPARE(s.linearisation[PumpVE].K, 137808006);
        QCOMPARE(s.linearisation[PumpVE].Ky, -3498);
        QCOMPARE(s.linearisation[PumpPE].K, -101244840);
        QCOMPARE(s.linearisation[PumpPE].KyRev, 413);
        QVERIFY(s.pumpDefaultsStored[PumpVE]);
        QVERIFY(s.pumpDefaultsStored[PumpPE]);
        // The ZEXEL item is part of all(), yet the transfer stores no defaults for that pump.
        QVERIFY(!s.pumpDefaultsStored[PumpZEXEL]);
        QCOMPARE(s.sineAmplitude, 10500u);
        QCOMPARE(s.sineOffset, 16500u);
        QCOMPARE(s.sineSize, 4);
        QCOMPARE(s.serialNumber, 0x00012345u);
        QVERIFY(s.protectionLevels == p.ProtectValue);
        QVERIFY(s.regTableVE == p.PID_VE);
        QVERIFY(s.regTablePE == p.PID_PE);
        QCOMPARE(s.parametersApplied, 1);
    }

    void requestPayloads()
    {
        RecordingProgress progress;
        QVERIFY(transferDeviceParams(loadedSet(), TransferSelection::all(), 0x00012345, progress));

        // 3/14: selector word, then its values.
        const QList<FeatureReport> settings = sent("3/14");
        // QCOMPARE leaves the function when it fails, so the indexing below never runs on a
        // shorter list.
        QCOMPARE(settings.size(), 3);
        // Words go low byte first: 3394 is 0x0D42 and appears as 42 0d.
        QCOMPARE(dataHex(settings[0], 4), QByteArray("0000420d"));                 // 0, 3394
        QCOMPARE(dataHex(settings[1], 10), QByteArray("0100c30259123f02260c"));    // 1, 707 4697 575 3110
        // Amplitude and offset take four bytes each, unlike the two-byte ranges above: 10500 is
        // 0x2904, sent as 04 29 00 00.
        QCOMPARE(dataHex(settings[2], 10), QByteArray("0200042900007440" "0000")); // 2, 10500, 16500
        const QList<FeatureReport> coefficients = sent("3/24");
        QCOMPARE(coefficients.size(), 2);
        // The two coefficient reports begin with a two-byte number, 1 and then 2; 3/29 below uses
        // the same numbers in one byte.
        QCOMPARE(dataHex(coefficients[0], 2), QByteArray("0100"));
        QCOMPARE(dataHex(coefficients[1], 2), QByteArray("0200"));
        const QList<FeatureReport> defaults = sent("3/29");
        QCOMPARE(dataHex(defaults[0], 1), QByteArray("01"));
        QCOMPARE(dataHex(defaults[1], 1), QByteArray("02"));
        // The serial number 0x00012345 as four bytes, lowest first.
        QCOMPARE(dataHex(sent("3/28").value(0), 4), QByteArray("45230100"));
    }

    void sineTableFromTheSet()
    {
        const TDeviceParams p = loadedSet();
        RecordingProgress progress;
        QVERIFY(transferDeviceParams(p, only({TransferItem::Sine}), 1, progress));

        // Offset 1.65 V, amplitude 1.05 V: swapping the two would give
        // another table.
        const std::vector<std::int32_t> table = sineTable(4, 1.65, 1.05);
        QCOMPARE(fx.state().sineTable.size(), table.size());
        for (std::size_t i = 0; i < table.size(); ++i)
            QCOMPARE(fx.state().sineTable[i], static_cast<std::uint16_t>(table[i] & 0xFFFF));
        // Proves that the comparison above can tell the two arguments apart; with equal tables a
        // swap would pass unseen.
        QVERIFY(sineTable(4, 1.05, 1.65) != table);
        QCOMPARE(progress.events.first(), QStringLiteral("show"));
        QVERIFY(progress.events.contains(QStringLiteral("max 4")));
        QVERIFY(progress.events.contains(QStringLiteral("pos 4")));
        QCOMPARE(progress.events.last(), QStringLiteral("hide"));
    }

    void failedRequestsStopNothing_data()
    {
        QTest::addColumn<int>("code");
        QTest::newRow("3/14 refused") << 14;
        QTest::newRow("3/24 refused") << 24;
        QTest::newRow("sine start refused") << 11;
        QTest::newRow("3/28 refused") << 28;
    }

    void failedRequestsStopNothing()
    {
        QFETCH(int, code);
        // Refuses every request with this code, so the 3/14 row fails three requests of the
        // transfer, not just one.
        fx.controller->faults.failSetOf.insert(emu::commandKey(3, static_cast<std::uint8_t>(code)));
        RecordingProgress progress;
        // The refusal shows only in the result: false here, while the requests below still go out.
        QVERIFY(!transferDeviceParams(loadedSet(), TransferSelection::all(), 7, progress));

        QStringList expected = QStringList{"3/14", "3/14", "3/24", "3/29", "3/24", "3/29"} + sineUpload(4)
            + QStringList{"3/28", "3/31", "3/33", "3/34", "8"};
        // The refused 3/11 itself stays in the expected list, because the bus logs a request
        // whether or not it succeeds.
        if (code == 11) // the table's points are not sent when its start was refused
            expected.removeAll(QStringLiteral("3/12"));
        QCOMPARE(fx.bus->requestNames(), expected);
        QCOMPARE(fx.state().parametersApplied, 1);
    }

    void pauseWrapsTheTransfer_data()
    {
        QTest::addColumn<bool>("wasRunning");
        QTest::newRow("timer running: paused and resumed") << true;
        QTest::newRow("timer stopped: not started") << false;
    }

    void pauseWrapsTheTransfer()
    {
        QFETCH(bool, wasRunning);
        // -1 means never called, which a count of 0 requests could not be told from.
        qsizetype sentAtPause = -1;
        qsizetype sentAtResume = -1;
        int resumes = 0;
        // The first function is called before anything is sent and answers whether the timer was
        // running. The second is called at the end, and only if that answer was true.
        const TransferPause pause{[&] {
                                      sentAtPause = fx.bus->setReports().size();
                                      return wasRunning;
                                  },
                                  [&] {
                                      ++resumes;
                                      sentAtResume = fx.bus->setReports().size();
                                  }};
        RecordingProgress progress;
        QVERIFY(transferDeviceParams(loadedSet(), only({TransferItem::Protection}), 1, progress, pause));
        QCOMPARE(sentAtPause, 0);
        QCOMPARE(resumes, wasRunning ? 1 : 0);
        if (wasRunning)
            QCOMPARE(sentAtResume, 3); // after 3/28, 3/31 and 8
    }
};

// Runs on QCoreApplication, so the test needs no display.
QTEST_GUILESS_MAIN(ParameterTransferTest)

#include "tst_parameter_transfer.moc"
