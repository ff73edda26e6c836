/*
 * Checks the byte layout and the failure rules of the device transport against a scripted peer on
 * an emulated bus, without hardware. Requests and blocks go out through a handle opened on that
 * bus; the tests then compare the reports the peer received, or the answer bytes it produced, with
 * hand-computed ones. The bus, peer and handle are set up anew before each test function and table
 * row, so counters and failure limits start fresh. Device presence and the bound backend live in
 * the global deviceContext(), which tests change directly when the rule under test depends on it.
 */
#include "device/device_state.h"
#include "device/transport.h"
#include "emulated_hid_bus.h"
#include "scripted_peer.h"

#include <QtTest>

#include <vector>

using namespace vepe;
using namespace vepe::test;

// Lets a whole report be a table column that QFETCH can read back by type.
Q_DECLARE_METATYPE(vepe::FeatureReport)

namespace {

// The report starts zero-filled, so the hex needs to give only the leading bytes: "0055021a"
// becomes 00 55 02 1a followed by zeros. The hex must not describe more bytes than a report holds,
// because the copy is bounded by the input alone.
FeatureReport reportFromHex(const char *hex)
{
    FeatureReport r{};
    const QByteArray bytes = QByteArray::fromHex(hex);
    std::copy(bytes.begin(), bytes.end(), r.begin());
    return r;
}

} // namespace

// Qt Test runs each private slot as a test; a slot ending in _data fills the table for the slot of
// the same name, which then runs once per row.
class TransportTest : public QObject
{
    Q_OBJECT

    EmulatedHidBus *bus = nullptr;
    std::shared_ptr<ScriptedPeer> peer;
    HidHandlePtr handle;

private slots:
    void init()
    {
        // There is no cleanup(), so the peer and handle of the previous row live on until they are
        // overwritten here, after the new bus has been installed.
        bus = installEmulatedBus();
        QVERIFY(bus);
        peer = std::make_shared<ScriptedPeer>();
        handle = bus->open(bus->attach(peer));
        QVERIFY(handle);
    }

    void shortRequestLayout_data()
    {
        QTest::addColumn<int>("group");
        QTest::addColumn<int>("code");
        QTest::addColumn<QList<int>>("data");
        QTest::addColumn<FeatureReport>("expected");

        QTest::newRow("2/26 sensor type") << 2 << 26 << QList<int>{} << reportFromHex("0055021a");
        // The code takes one byte on the wire: 0x1234 leaves as 34, and the 12 appears nowhere in
        // the report.
        QTest::newRow("only the low byte of the code") << 3 << 0x1234 << QList<int>{} << reportFromHex("00550334");
        QTest::newRow("one byte per word, high bytes dropped")
            << 3 << 0 << QList<int>{0x1388, 0x13, 1, 0, 0, 0, 0, 0xAB07}
            << reportFromHex("00550300" "88130100000000" "07");
        // Ten words are set but the expected report ends after 08; reportFromHex() makes the
        // remaining bytes zero, so a ninth word on the wire would fail the comparison.
        QTest::newRow("words beyond 8 are not sent") << 3 << 9 << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}
                                                     << reportFromHex("00550309" "0102030405060708");
    }

    void shortRequestLayout()
    {
        QFETCH(int, group);
        QFETCH(int, code);
        QFETCH(QList<int>, data);
        QFETCH(FeatureReport, expected);

        TDeviceRequest request;
        request.Group = static_cast<std::uint8_t>(group);
        request.Code = static_cast<std::uint16_t>(code);
        for (int i = 0; i < data.size(); ++i)
            request.Data[i] = static_cast<std::uint16_t>(data[i]);

        QVERIFY(SendShortRequest(handle, request));
        QCOMPARE(peer->received.size(), 1);
        QCOMPARE(peer->received[0], expected);
    }

    void longRequestLayout()
    {
        TDeviceRequest request;
        request.Group = 3;
        request.Code = 31;
        // Long requests carry whole words, low byte first. Word i sits at bytes 4 + 2i and 5 + 2i,
        // so the last one, word 29, fills bytes 62 and 63. Its value is 0x1234 + 0x1D1D = 0x2F51,
        // giving 51 and then 2F. Both halves change from word to word, so swapped or shifted bytes
        // show.
        for (int i = 0; i < 30; ++i)
            request.Data[i] = static_cast<std::uint16_t>(0x1234 + i * 0x0101);
        QVERIFY(SendLongRequest(handle, request));

        const FeatureReport &r = peer->received.at(0);
        QCOMPARE(r[0], 0);
        QCOMPARE(r[1], 0x55);
        QCOMPARE(r[2], 3);
        QCOMPARE(r[3], 31);
        QCOMPARE(r[4], 0x34);
        QCOMPARE(r[5], 0x12);
        QCOMPARE(r[62], static_cast<std::uint8_t>((0x1234 + 29 * 0x0101) & 0xFF));
        QCOMPARE(r[63], static_cast<std::uint8_t>((0x1234 + 29 * 0x0101) >> 8));
        QCOMPARE(r[64], 0);
    }

    void readAnswerSplitsIntoFeatureReads_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("reads");
        // A zero length still costs one read, whose bytes must all be dropped: the guard byte is
        // then answer[0].
        QTest::newRow("0 still reads once") << 0 << 1;
        QTest::newRow("1") << 1 << 1;
        QTest::newRow("64") << 64 << 1;
        QTest::newRow("65") << 65 << 2;
        QTest::newRow("128") << 128 << 2;
        // 799 is 12 * 64 + 31, so the thirteenth read contributes 31 bytes.
        QTest::newRow("799, the largest capture") << 799 << 13;
    }

    void readAnswerSplitsIntoFeatureReads()
    {
        QFETCH(int, length);
        QFETCH(int, reads);

        // One byte more than requested, preset to 0xEE, acts as a guard behind the answer. It also
        // keeps data() pointing at real storage when length is 0.
        std::vector<std::uint8_t> answer(static_cast<std::size_t>(length) + 1, 0xEE);
        QVERIFY(ReadAnswer(handle, answer.data(), static_cast<std::uint32_t>(length)));
        QCOMPARE(peer->gets, reads);
        // Answer byte k is byte (k mod 64) + 1 of read k / 64; the peer
        // numbers the payload bytes of its reads on from 1.
        for (int k = 0; k < length; ++k)
            QCOMPARE(answer[k], static_cast<std::uint8_t>(k + 1));
        QCOMPARE(answer[length], 0xEE); // nothing written past n
    }

    // 100 bytes need two reads and the peer allows one. The first 64 bytes are delivered, ending
    // with the value 64 at index 63, while index 64 keeps its preset 0xEE. A caller that gets
    // false may therefore find a partly filled buffer.
    void readAnswerFailingHalfWayKeepsWhatCame()
    {
        peer->getsBeforeFailure = 1;
        std::vector<std::uint8_t> answer(100, 0xEE);
        QVERIFY(!ReadAnswer(handle, answer.data(), 100));
        QCOMPARE(answer[63], 64);
        QCOMPARE(answer[64], 0xEE);
    }

    // A null handle is treated in two ways: the request senders report failure, while the block
    // writers and ReadAnswer() report success without doing anything. True from the latter is thus
    // no proof that bytes moved.
    void invalidHandleRules()
    {
        const HidHandlePtr invalid;
        TDeviceRequest request;
        request.Group = 2;
        QVERIFY(!SendShortRequest(invalid, request));
        QVERIFY(!SendLongRequest(invalid, request));

        // Marks a device as present so that the framed write below is decided by the null handle
        // and not by the presence rule.
        deviceContext().AppDevice.Present = true;
        const std::uint8_t block[4] = {1, 2, 3, 4};
        QVERIFY(WriteRawBlocks(invalid, block, 4));
        QVERIFY(WriteFramedBlocks(invalid, 3, 67, 4, block));

        std::uint8_t answer[4] = {9, 9, 9, 9};
        QVERIFY(ReadAnswer(invalid, answer, 4));
        QCOMPARE(QByteArray(reinterpret_cast<char *>(answer), 4), QByteArray("\x09\x09\x09\x09"));
        QVERIFY(bus->entries().isEmpty());
    }

    void sendReportsFailure()
    {
        // Zero refuses the very first transfer, and the refusal lasts, so both kinds of request
        // meet it.
        peer->setsBeforeFailure = 0;
        TDeviceRequest request;
        request.Group = 2;
        QVERIFY(!SendShortRequest(handle, request));
        QVERIFY(!SendLongRequest(handle, request));
    }

    void rawBlocks_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("reports");
        QTest::newRow("empty sends nothing") << 0 << 0;
        QTest::newRow("64") << 64 << 1;
        QTest::newRow("128") << 128 << 2;
        // 130 is 2 * 64 + 2: the third report carries two bytes and is padded with zeros.
        QTest::newRow("130") << 130 << 3;
    }

    void rawBlocks()
    {
        QFETCH(int, length);
        QFETCH(int, reports);
        std::vector<std::uint8_t> block(static_cast<std::size_t>(length));
        for (int i = 0; i < length; ++i)
            block[i] = static_cast<std::uint8_t>(i + 1);

        QVERIFY(WriteRawBlocks(handle, block.data(), static_cast<std::uint32_t>(length)));
        QCOMPARE(peer->received.size(), reports);
        for (int r = 0; r < reports; ++r) {
            const FeatureReport &report = peer->received[r];
            QCOMPARE(report[0], 0);
            for (int b = 1; b <= 64; ++b) {
                // Raw reports have no header, so payload starts right after the report id. With
                // length 130, report 2 has k = 129 at byte 2, the last block byte, and padding
                // from byte 3 on.
                const int k = r * 64 + b - 1;
                QCOMPARE(report[b], k < length ? block[k] : 0);
            }
        }
    }

    void rawBlocksStopAtFirstFailure()
    {
        peer->setsBeforeFailure = 1;
        // 256 bytes would fill four reports, so a writer that carried on after the refusal would
        // raise the count above two. The bus list is used because it includes the refused attempt.
        std::vector<std::uint8_t> block(256, 7);
        QVERIFY(!WriteRawBlocks(handle, block.data(), 256));
        QCOMPARE(bus->setReports().size(), 2); // one accepted, one refused, none after
    }

    void framedBlocks_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("reports");
        QTest::newRow("4 bytes") << 4 << 1;
        QTest::newRow("61 bytes") << 61 << 1;
        QTest::newRow("122 bytes") << 122 << 2;
        // The four header bytes leave 61 of 65 for payload, so 122 fills two reports exactly and
        // one byte more opens a third.
        QTest::newRow("123 bytes") << 123 << 3;
    }

    void framedBlocks()
    {
        QFETCH(int, length);
        QFETCH(int, reports);
        deviceContext().AppDevice.Present = true;
        std::vector<std::uint8_t> block(static_cast<std::size_t>(length));
        for (int i = 0; i < length; ++i)
            block[i] = static_cast<std::uint8_t>(0xA0 + i);

        QVERIFY(WriteFramedBlocks(handle, 3, 68, static_cast<std::uint32_t>(length), block.data()));
        QCOMPARE(peer->received.size(), reports);
        for (int r = 0; r < reports; ++r) {
            const FeatureReport &report = peer->received[r];
            QCOMPARE(report[0], 0);
            QCOMPARE(report[1], 0x55);
            QCOMPARE(report[2], 3);
            QCOMPARE(report[3], 68);
            for (int b = 4; b < 65; ++b) {
                // Each report repeats the header and continues the block where the last one
                // stopped: byte 4 of report 1 is block byte 61.
                const int k = r * 61 + b - 4;
                QCOMPARE(report[b], k < length ? block[k] : 0);
            }
        }
    }

    // With neither device present a framed write sends nothing yet returns true. Either one of the
    // two flags is enough to let it through.
    void framedBlocksNeedAPresentDevice_data()
    {
        QTest::addColumn<bool>("app");
        QTest::addColumn<bool>("boot");
        QTest::addColumn<int>("reports");
        QTest::newRow("none present") << false << false << 0;
        QTest::newRow("application") << true << false << 1;
        QTest::newRow("bootloader") << false << true << 1;
    }

    void framedBlocksNeedAPresentDevice()
    {
        QFETCH(bool, app);
        QFETCH(bool, boot);
        QFETCH(int, reports);
        deviceContext().AppDevice.Present = app;
        deviceContext().BootDevice.Present = boot;
        const std::uint8_t value[4] = {1, 0, 0, 0};
        QVERIFY(WriteFramedBlocks(handle, 3, 67, 4, value));
        QCOMPARE(peer->received.size(), reports);
        if (reports)
            QCOMPARE(peer->received[0], reportFromHex("0055034301000000"));
    }

    void framedBlocksStopAtFirstFailure()
    {
        deviceContext().AppDevice.Present = true;
        peer->setsBeforeFailure = 0;
        // 200 bytes would take four framed reports; the single attempt shows that the first
        // refusal ends the write.
        std::vector<std::uint8_t> block(200, 1);
        QVERIFY(!WriteFramedBlocks(handle, 3, 68, 200, block.data()));
        QCOMPARE(bus->setReports().size(), 1);
    }

    // The handle was opened before the release and is still held, yet transfers through it must
    // fail, leave the answer buffer untouched and never reach the peer.
    void releasedLibraryFailsCleanly()
    {
        ReleaseHidLibrary();
        QVERIFY(!HidLibraryBound());
        TDeviceRequest request;
        request.Group = 2;
        QVERIFY(!SendShortRequest(handle, request));
        std::uint8_t answer[2] = {5, 5};
        QVERIFY(!ReadAnswer(handle, answer, 2));
        QCOMPARE(answer[0], 5);
        QCOMPARE(peer->received.size(), 0);
    }

    void traceShowsEveryReportWhenSwitchedOn()
    {
        // Static because a message handler is a plain function pointer, so the lambda cannot
        // capture a local list.
        static QStringList lines;
        lines.clear();
        const QtMessageHandler previous = qInstallMessageHandler(
            [](QtMsgType, const QMessageLogContext &context, const QString &message) {
                if (QByteArray(context.category) == "vepe.device.reports")
                    lines << message;
            });
        TDeviceRequest request;
        request.Group = 2;
        request.Code = 26;
        SendShortRequest(handle, request); // off by default: nothing written
        QCOMPARE(lines.size(), 0);

        QLoggingCategory::setFilterRules(QStringLiteral("vepe.device.reports.debug=true"));
        SendShortRequest(handle, request);
        std::uint8_t answer[1];
        ReadAnswer(handle, answer, 1);
        // The filter rules and the handler are put back before the remaining checks, since a
        // failed check returns at once and would leave them in force for later tests.
        QLoggingCategory::setFilterRules(QString());
        qInstallMessageHandler(previous);

        QCOMPARE(lines.size(), 2);
        QVERIFY2(lines[0].contains(" set ok   00 55 02 1a 00"), qPrintable(lines[0]));
        QVERIFY2(lines[1].contains(" get ok   00 01 02 03"), qPrintable(lines[1]));
        QVERIFY(QRegularExpression("^\\d\\d:\\d\\d:\\d\\d\\.\\d{3} ").match(lines[0]).hasMatch());
    }

    void bindingNeedsAWorkingBackend()
    {
        // Resetting the context drops the backend factory, so the first bind has nothing to
        // create. The two later binds show that a backend refusing to start leaves the library
        // unbound, and that an earlier failure does not block a later success.
        resetDeviceContext();
        QVERIFY(!BindHidLibrary()); // no platform backend named

        deviceContext().hidFactory = [] {
            auto failing = std::make_unique<EmulatedHidBus>();
            failing->startFails = true;
            return failing;
        };
        QVERIFY(!BindHidLibrary());
        QVERIFY(!HidLibraryBound());

        deviceContext().hidFactory = [] { return std::make_unique<EmulatedHidBus>(); };
        QVERIFY(BindHidLibrary());
        QVERIFY(HidLibraryBound());
    }
};

QTEST_GUILESS_MAIN(TransportTest)
#include "tst_transport.moc"
