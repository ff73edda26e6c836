/*
 * Pins the wire format of the virtual link from both directions: what the encoders write, what the
 * reader cuts out of a byte stream, and what the parsers accept or refuse. One scripted exchange
 * feeds three of the checks: its frames are compared with fixed bytes, searched for in the
 * protocol document, and joined into a stream for each side to be cut up again. The remaining
 * tests use hand-written headers and payloads to probe limits, then encode values and parse them
 * back. A frame is a type byte, a little-endian 16-bit payload length and the payload, so most
 * expected bytes can be checked by hand.
 */
#include "device/command_catalogue.h"
#include "device/device_state.h"
#include "device/hid/virtual_link/virtual_link_messages.h"
#include "device/transport.h"

#include <QFile>
#include <QtTest>

#include <functional>

using namespace vepe;
using namespace vepe::vlink;

using Parse = std::function<bool()>; // true when the payload was taken
// QTest keeps table cells as meta types, so the three types used as columns below are declared to
// the meta type system. Parse is a callable, which lets one table hold calls to different parsers
// with different return types.
Q_DECLARE_METATYPE(Parse)
Q_DECLARE_METATYPE(vepe::vlink::Side)
Q_DECLARE_METATYPE(vepe::vlink::FrameReader::Outcome)

namespace {

// fromHex skips characters that are not hex digits, so the bytes can be written in spaced pairs as
// in the document.
QByteArray hex(const char *spaced)
{
    return QByteArray::fromHex(spaced);
}

QByteArray zeros(int n)
{
    return QByteArray(n, '\0');
}

// The one device of the exchange. Its entry takes 18 bytes on the wire: id 4, vendor 2, product 2,
// report length 2, path length 1 and the 7 bytes of the path.
DeviceEntry controllerEntry()
{
    return {0, kControllerVendorId, kControllerProductId, kFeatureReportSize, "vlink:0"};
}

// Goes through the same builder as real requests, so the SET_FEATURE bytes expected below (00 55
// 01, then zeros) also change if buildLongReport does.
FeatureReport identityRequest()
{
    TDeviceRequest request;
    request.Group = cmd::Identity.group;
    return buildLongReport(request);
}

// The braces zero the whole report, and byte 0 stays zero. The expected GET_FEATURE reply relies
// on that: status 00, then 00 19 5A and 62 zeros, 66 bytes in all.
FeatureReport identityAnswer()
{
    FeatureReport report{};
    report[1] = 0x19;
    report[2] = 0x5A;
    return report;
}

// The example exchange of docs/virtual-link.md, built with the encoders.
struct ExampleFrame
{
    // Serves as the row name and as the failure message; the frames below pass string literals, so
    // the pointer outlives the list.
    const char *name;
    Side from;
    QByteArray bytes;
};

// The order matters: encodesTheDocumentedBytes_data pairs these frames with its expected bytes by
// position, so a frame added here needs its bytes at the same place there. The values hang
// together as a session would: device id 0 is opened, the reply gives handle 1, and the report and
// CLOSE requests use that handle, while REMOVED names the device id again.
QList<ExampleFrame> documentedExchange()
{
    return {
        {"HELLO", Side::Console, encodeFrame(MessageType::Hello, helloPayload(kProtocolVersion))},
        {"HELLO reply", Side::Device, encodeFrame(MessageType::HelloReply, helloReplyPayload({Status::Ok, 1}))},
        {"ENUMERATE", Side::Console, encodeFrame(MessageType::Enumerate, {})},
        {"ENUMERATE reply", Side::Device,
         encodeFrame(MessageType::EnumerateReply, enumerateReplyPayload({controllerEntry()}))},
        {"OPEN", Side::Console, encodeFrame(MessageType::Open, idPayload(0))},
        {"OPEN reply", Side::Device, encodeFrame(MessageType::OpenReply, openReplyPayload(1))},
        {"SET_FEATURE", Side::Console, encodeFrame(MessageType::SetFeature, setFeaturePayload({1, identityRequest()}))},
        {"SET_FEATURE reply", Side::Device, encodeFrame(MessageType::SetFeatureReply, statusPayload(Status::Ok))},
        {"GET_FEATURE", Side::Console, encodeFrame(MessageType::GetFeature, getFeaturePayload({1, 0}))},
        {"GET_FEATURE reply", Side::Device,
         encodeFrame(MessageType::GetFeatureReply, getFeatureReplyPayload(identityAnswer()))},
        {"REMOVED", Side::Device, encodeFrame(MessageType::Removed, eventPayload({0, "vlink:0"}))},
        {"CLOSE", Side::Console, encodeFrame(MessageType::Close, idPayload(1))},
        {"CLOSE reply", Side::Device, encodeFrame(MessageType::CloseReply, statusPayload(Status::Ok))},
        {"version refused", Side::Device,
         encodeFrame(MessageType::HelloReply, helloReplyPayload({Status::VersionMismatch, 1}))},
    };
}

// A FrameReader is made for one sending side and refuses types that belong to the other, so the
// exchange has to be split by sender before it can be fed to a reader.
QByteArray streamFrom(Side side)
{
    QByteArray stream;
    for (const ExampleFrame &frame : documentedExchange()) {
        if (frame.from == side)
            stream += frame.bytes;
    }
    return stream;
}

} // namespace

// A slot ending in _data fills the table for the slot of the same name, which QTest then runs once
// for each row.
class VirtualLinkProtocolTest : public QObject
{
    Q_OBJECT

private slots:
    void encodesTheDocumentedBytes_data()
    {
        QTest::addColumn<QByteArray>("encoded");
        QTest::addColumn<QByteArray>("expected");
        const QList<ExampleFrame> frames = documentedExchange();
        // Written out by hand rather than computed, so an encoder mistake cannot hide in both
        // columns. For example 82 14 00 announces 20 bytes: status, count 1 and the 18-byte device
        // entry. In 05 45 00 the 69 bytes are a 4-byte handle and a 65-byte report.
        const QList<QByteArray> expected = {
            hex("01 06 00 56 4C 4E 4B 01 00"),
            hex("81 03 00 00 01 00"),
            hex("02 00 00"),
            hex("82 14 00 00 01 00 00 00 00 EB 03 05 63 41 00 07 76 6C 69 6E 6B 3A 30"),
            hex("03 04 00 00 00 00 00"),
            hex("83 05 00 00 01 00 00 00"),
            hex("05 45 00 01 00 00 00 00 55 01 00") + zeros(61),
            hex("85 01 00 00"),
            hex("06 05 00 01 00 00 00 00"),
            hex("86 42 00 00 00 19 5A") + zeros(62),
            hex("42 0C 00 00 00 00 00 07 76 6C 69 6E 6B 3A 30"),
            hex("04 04 00 01 00 00 00"),
            hex("84 01 00 00"),
            hex("81 03 00 04 01 00"),
        };
        // QCOMPARE returns from the slot on a mismatch, so the loop cannot index past the shorter
        // list.
        QCOMPARE(frames.size(), expected.size());
        for (int i = 0; i < frames.size(); ++i)
            QTest::newRow(frames[i].name) << frames[i].bytes << expected[i];
    }

    void encodesTheDocumentedBytes()
    {
        QFETCH(QByteArray, encoded);
        QFETCH(QByteArray, expected);
        // Compared as spaced hex so that a failure prints readable bytes.
        QCOMPARE(encoded.toHex(' '), expected.toHex(' '));
    }

    // The document shows the same bytes, so a device written from it
    // matches the console.
    void documentShowsTheExchange()
    {
        QFile file(QStringLiteral(VEPE_SOURCE_DIR "/docs/virtual-link.md"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        // toHex writes lower case, so the document is lowered before the search. The match is on
        // single spaces between bytes, which means a frame has to stand in the document unbroken:
        // wrapped over two lines it would not be found.
        const QByteArray document = file.readAll().toLower();
        for (const ExampleFrame &frame : documentedExchange())
            QVERIFY2(document.contains(frame.bytes.toHex(' ')), frame.name);
    }

    void readerCutsFramesAtAnyBoundary_data()
    {
        QTest::addColumn<Side>("from");
        QTest::addColumn<int>("chunk");
        for (const Side side : {Side::Console, Side::Device}) {
            const char *who = side == Side::Console ? "console" : "device";
            // Sizes 1 and 2 split the 3-byte header itself, 64 splits the 72-byte SET_FEATURE
            // frame, and 4096 hands over the whole stream at once, so several frames wait in the
            // reader after a single append.
            for (const int chunk : {1, 2, 3, 7, 64, 4096})
                QTest::addRow("%s, %d bytes a read", who, chunk) << side << chunk;
        }
    }

    void readerCutsFramesAtAnyBoundary()
    {
        QFETCH(Side, from);
        QFETCH(int, chunk);

        const QByteArray stream = streamFrom(from);
        FrameReader reader(from);
        QByteArray reencoded;
        for (qsizetype offset = 0; offset < stream.size(); offset += chunk) {
            // The last read is usually shorter: the console's 106 bytes in chunks of 7 end with a
            // read of 1.
            reader.append(stream.constData() + offset, std::min<qsizetype>(chunk, stream.size() - offset));
            Frame frame;
            FrameReader::Outcome outcome;
            // One append can complete several frames, so the reader is drained before it gets
            // more.
            while ((outcome = reader.next(frame)) == FrameReader::Outcome::Frame)
                reencoded += encodeFrame(frame.type, frame.payload);
            // Running dry between reads has to be reported as waiting, not as an error, even when
            // a header is cut in half.
            QCOMPARE(outcome, FrameReader::Outcome::NeedMore);
        }
        // Equal bytes prove that no frame was lost, repeated, reordered or altered, whatever the
        // chunk size.
        QCOMPARE(reencoded.toHex(' '), stream.toHex(' '));
    }

    // Rows hold a header without its payload. Malformed therefore means that the type or length
    // alone was enough to refuse, before a payload is waited for, and NeedMore means that the
    // header was accepted or is still incomplete.
    void readerJudgesTheHeader_data()
    {
        using O = FrameReader::Outcome;
        QTest::addColumn<Side>("from");
        QTest::addColumn<QByteArray>("header");
        QTest::addColumn<O>("outcome");
        QTest::newRow("unknown type") << Side::Device << hex("FF 00 00") << O::Malformed;
        QTest::newRow("request type from the device") << Side::Device << hex("05 45 00") << O::Malformed;
        QTest::newRow("reply type from the console") << Side::Console << hex("81 03 00") << O::Malformed;
        QTest::newRow("event from the console") << Side::Console << hex("41 0C 00") << O::Malformed;
        QTest::newRow("SET_FEATURE a byte short") << Side::Console << hex("05 44 00") << O::Malformed;
        QTest::newRow("SET_FEATURE a byte long") << Side::Console << hex("05 46 00") << O::Malformed;
        QTest::newRow("largest length there is") << Side::Console << hex("05 FF FF") << O::Malformed;
        QTest::newRow("empty ENUMERATE reply") << Side::Device << hex("82 00 00") << O::Malformed;
        // The limit is 2 bytes of status and count plus 32 entries of 11 fixed bytes and a 64-byte
        // path: 2 + 32 * 75 = 2402, or 62 09 on the wire. This row is one more.
        QTest::newRow("ENUMERATE reply past 2402") << Side::Device << hex("82 63 09") << O::Malformed;
        QTest::newRow("ENUMERATE reply of 2402") << Side::Device << hex("82 62 09") << O::NeedMore;
        // An event needs 4 bytes of id and 1 of path length, so 4 is too short, and 5 + 64 = 69
        // (0x45) is the longest.
        QTest::newRow("event without a path length") << Side::Device << hex("41 04 00") << O::Malformed;
        QTest::newRow("event path past 64") << Side::Device << hex("42 46 00") << O::Malformed;
        QTest::newRow("event path of 64") << Side::Device << hex("42 45 00") << O::NeedMore;
        // A reply to GET_FEATURE is either the status alone or status and report together, hence 1
        // byte here and at most 66 (0x42).
        QTest::newRow("GET_FEATURE reply refusal") << Side::Device << hex("86 01 00") << O::NeedMore;
        QTest::newRow("GET_FEATURE reply past 66") << Side::Device << hex("86 43 00") << O::Malformed;
        // The second length byte is still to come, so no verdict is possible although the first
        // one is already FF.
        QTest::newRow("two header bytes") << Side::Console << hex("05 FF") << O::NeedMore;
    }

    void readerJudgesTheHeader()
    {
        QFETCH(Side, from);
        QFETCH(QByteArray, header);
        QFETCH(FrameReader::Outcome, outcome);

        FrameReader reader(from);
        reader.append(header.constData(), header.size());
        Frame frame;
        QCOMPARE(reader.next(frame), outcome);
        // Rows that wait for more bytes are done; the rest checks what follows a refusal.
        if (outcome != FrameReader::Outcome::Malformed)
            return;
        // Nothing valid comes out of the stream any more.
        const QByteArray valid = streamFrom(from);
        // A refused length leaves no way to tell where the next frame starts, so the reader must
        // stay in the failed state even when well-formed frames follow.
        reader.append(valid.constData(), valid.size());
        QCOMPARE(reader.next(frame), FrameReader::Outcome::Malformed);
    }

    void parsersRefuseMalformedPayloads_data()
    {
        // A well-formed entry, so each enumeration row below fails for its own defect. The lambdas
        // capture it by value because they run after this function has returned.
        const QByteArray entry = hex("00 00 00 00 EB 03 05 63 41 00 07 76 6C 69 6E 6B 3A 30");
        QTest::addColumn<Parse>("parse");
        QTest::newRow("HELLO with another magic") << Parse([] { return bool(parseHello(hex("58 4C 4E 4B 01 00"))); });
        QTest::newRow("HELLO a byte short") << Parse([] { return bool(parseHello(hex("56 4C 4E 4B 01"))); });
        QTest::newRow("status nobody knows") << Parse([] { return bool(parseStatusReply(hex("05"))); });
        QTest::newRow("HELLO reply status nobody knows")
            << Parse([] { return bool(parseHelloReply(hex("09 01 00"))); });
        QTest::newRow("OPEN reply OK without a handle") << Parse([] { return bool(parseOpenReply(hex("00"))); });
        QTest::newRow("OPEN refusal carrying a handle")
            << Parse([] { return bool(parseOpenReply(hex("02 01 00 00 00"))); });
        QTest::newRow("GET_FEATURE reply a byte short")
            << Parse([] { return bool(parseGetFeatureReply(hex("00") + zeros(64))); });
        QTest::newRow("GET_FEATURE refusal carrying a report")
            << Parse([] { return bool(parseGetFeatureReply(hex("01") + zeros(65))); });
        // The count says 2 but a single entry follows, so the parser has to stop at the end of the
        // payload instead of reading on.
        QTest::newRow("enumeration counting more than it holds")
            << Parse([entry] { return bool(parseEnumerateReply(hex("00 02") + entry)); });
        QTest::newRow("enumeration with bytes left over")
            << Parse([entry] { return bool(parseEnumerateReply(hex("00 01") + entry + hex("00"))); });
        // The path length still says 7 while 6 bytes are left.
        QTest::newRow("enumeration path running past the end")
            << Parse([entry] { return bool(parseEnumerateReply(hex("00 01") + entry.left(entry.size() - 1))); });
        QTest::newRow("enumeration of 33 devices") << Parse([] { return bool(parseEnumerateReply(hex("00 21"))); });
        // 0x41 is 65 and all 65 bytes are there, so what is wrong is the limit of 64, not a short
        // payload.
        QTest::newRow("event path of 65 bytes")
            << Parse([] { return bool(parseEvent(hex("00 00 00 00 41") + QByteArray(65, 'x'))); });
        QTest::newRow("event path shorter than its length")
            << Parse([] { return bool(parseEvent(hex("00 00 00 00 05 41"))); });
    }

    void parsersRefuseMalformedPayloads()
    {
        QFETCH(Parse, parse);
        QVERIFY(!parse());
    }

    void parsersReadWhatTheEncodersWrite()
    {
        const std::optional<EnumerateReply> list = parseEnumerateReply(enumerateReplyPayload({controllerEntry()}));
        QVERIFY(list);
        QCOMPARE(list->devices.size(), 1);
        QCOMPARE(list->devices[0].id, 0u);
        QCOMPARE(list->devices[0].vendorId, kControllerVendorId);
        QCOMPARE(list->devices[0].productId, kControllerProductId);
        QCOMPARE(list->devices[0].reportLength, std::uint16_t(kFeatureReportSize));
        QCOMPARE(list->devices[0].path, QByteArray("vlink:0"));

        // The handle has four different bytes, so a byte dropped or swapped by either the encoder
        // or the parser alone would show.
        const std::optional<HandleReport> set = parseSetFeature(setFeaturePayload({0xA1B2C3D4, identityRequest()}));
        QVERIFY(set);
        QCOMPARE(set->handle, 0xA1B2C3D4u);
        QVERIFY(set->report == identityRequest());

        const std::optional<ReportReply> get = parseGetFeatureReply(getFeatureReplyPayload(identityAnswer()));
        QVERIFY(get && get->status == Status::Ok && get->report == identityAnswer());
        // A bare status is a complete GET_FEATURE reply when it refuses; the parser must take it
        // without a report.
        const std::optional<ReportReply> gone = parseGetFeatureReply(statusPayload(Status::Gone));
        QVERIFY(gone && gone->status == Status::Gone);
    }

    // The largest enumeration, 32 devices with 64-byte paths, still fits a
    // frame; longer paths are cut, more devices left out.
    void largestEnumerationFitsAFrame()
    {
        QList<DeviceEntry> devices;
        // Over both limits on purpose: 40 devices against 32, and paths of 80 bytes against 64.
        for (std::uint32_t id = 0; id < 40; ++id)
            devices.append({id, 1, 2, 65, QByteArray(80, 'p')});
        const QByteArray payload = enumerateReplyPayload(devices);
        QCOMPARE(payload.size(), kMaxPayload);

        const QByteArray frame = encodeFrame(MessageType::EnumerateReply, payload);
        FrameReader reader(Side::Device);
        reader.append(frame.constData(), frame.size());
        Frame read;
        // Passing through the reader shows that its length limit and the encoder's cut agree; a
        // lower limit in the reader would refuse this frame as malformed.
        QCOMPARE(reader.next(read), FrameReader::Outcome::Frame);
        const std::optional<EnumerateReply> list = parseEnumerateReply(read.payload);
        QVERIFY(list);
        QCOMPARE(list->devices.size(), kMaxDevices);
        // Ids 0 to 31 survive, so it is the tail of the list that is left out, and the order is
        // kept.
        QCOMPARE(list->devices.last().id, std::uint32_t(kMaxDevices - 1));
        QCOMPARE(list->devices.last().path, QByteArray(kMaxPathBytes, 'p'));
    }
};

QTEST_MAIN(VirtualLinkProtocolTest)
#include "tst_virtual_link_protocol.moc"
