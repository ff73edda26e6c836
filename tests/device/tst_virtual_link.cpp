/*
 * Tests the virtual link, which carries HID feature reports between the console's backend and an
 * emulated device over a local socket. Most tests run a real emulator server, bind the console's
 * device context to its socket and then compare transfers, handles and arrival or removal events.
 * Where a device must misbehave, a fake one plays back prepared frames; where the emulator's exact
 * bytes matter, a raw console talks to it without the backend. The last test drives the emulator
 * program itself through its standard input. Events reach the tests through the event loop, so
 * expectations on them wait, while transfers complete within the call.
 */
#include "base/numeric.h"
#include "device/command_catalogue.h"
#include "device/device_state.h"
#include "device/hid/virtual_link/virtual_link_backend.h"
#include "device/hid/virtual_link/virtual_link_messages.h"
#include "device/hid/virtual_link_selection.h"
#include "device/transport.h"
#include "emulator_server_thread.h"
#include "scripted_peer.h"
#include "virtual_link_peers.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QSignalSpy>
#include <QtTest>

#include <optional>

using namespace vepe;
using namespace vepe::test;

Q_DECLARE_METATYPE(vepe::FeatureReport)

namespace {

// Keeps the rows in which no answer ever comes from waiting out the backend's normal reply limit.
constexpr int kShortReplyTimeoutMs = 200;

// Every arrival and removal a backend emits, as "arrived <path>" or
// "removed <path>", in order.
class EventRecord
{
public:
    // Records what is emitted from now on. Since the signals are delivered by the event loop, a
    // change that happened just before construction but was not yet delivered still appears.
    explicit EventRecord(HidBackend *backend)
    {
        QObject::connect(backend, &HidBackend::interfaceArrived, backend,
                         [this](const QString &path) { events.append(QStringLiteral("arrived ") + path); });
        QObject::connect(backend, &HidBackend::interfaceRemoved, backend,
                         [this](const QString &path) { events.append(QStringLiteral("removed ") + path); });
    }
    QStringList events;
};

// Makes one full round trip, a long request followed by a read, and returns nothing if the handle
// is null or either half fails. Tests use it both to check the identity and to find out whether a
// handle still works.
std::optional<std::uint16_t> readIdentity(const HidHandlePtr &handle)
{
    if (!handle)
        return std::nullopt;
    TDeviceRequest request;
    request.Group = cmd::Identity.group;
    std::uint8_t answer[2] = {};
    if (!SendLongRequest(handle, request) || !ReadAnswer(handle, answer, sizeof answer))
        return std::nullopt;
    // The word travels low byte first: answer bytes 19 5a give 0x5A19.
    return readLE16(answer);
}

// Byte i is first + i * step, reduced to eight bits. A step of 0 gives a uniform report;
// patternReport(7, 3) starts 7, 10, 13 and ends with 199 at byte 64.
FeatureReport patternReport(int first, int step)
{
    FeatureReport r{};
    for (int i = 0; i < kFeatureReportSize; ++i)
        r[i] = static_cast<std::uint8_t>(first + i * step);
    return r;
}

// A SET_FEATURE frame in hex.
QByteArray setFrame(std::uint32_t handle, const FeatureReport &report)
{
    // Hex output lets these frames stand in the same step lists as the handwritten ones; the
    // reader of a step turns it back into bytes.
    return vlink::encodeFrame(vlink::MessageType::SetFeature, vlink::setFeaturePayload({handle, report})).toHex();
}

// Uses the long layout, as readIdentity() does, so the raw-console tests send the same report as
// the real console.
QByteArray identityRequestFrame(std::uint32_t handle)
{
    TDeviceRequest request;
    request.Group = cmd::Identity.group;
    return setFrame(handle, buildLongReport(request));
}

QByteArray pumpTypeFrame(std::uint32_t handle, std::uint8_t pumpType)
{
    TDeviceRequest request;
    request.Group = cmd::WritePumpType.group;
    request.Code = cmd::WritePumpType.code;
    request.Data[0] = pumpType;
    return setFrame(handle, buildShortReport(request));
}

} // namespace

class VirtualLinkTest : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    // Numbers the socket paths so that each server or fake device gets a path of its own in the
    // shared directory, and a socket file left by an earlier row cannot affect a later one.
    int socketCount = 0;
    QString socketPath;
    std::unique_ptr<EmulatorServerThread> server;
    // Borrowed from deviceContext().hid, which owns the backend. It must not be used after the
    // library is released or the context is reset; bindConsole() points it at the new backend.
    VirtualLinkBackend *link = nullptr;

    QString freshSocketPath() { return dir.filePath(QStringLiteral("link-%1.sock").arg(++socketCount)); }

    // The console's device context bound to the virtual link on path.
    bool bindConsole(const QString &path)
    {
        resetDeviceContext();
        // The path is captured by value because the factory stays in the global context after this
        // call returns.
        deviceContext().hidFactory = [path] { return std::make_unique<VirtualLinkBackend>(path); };
        if (!BindHidLibrary())
            return false;
        // The cast needs no check: the factory just installed creates this type and no other.
        link = static_cast<VirtualLinkBackend *>(deviceContext().hid.get());
        return true;
    }

    // Sets how long a controller stays away when it restarts. The device id must exist, since the
    // lookup result is used directly. The change goes through run(), like the other accesses to
    // server state in these tests.
    void setRestartDelay(std::uint32_t device, int ms)
    {
        server->run([&](emu::EmulatorServer &s) { s.roster().find(device)->controller->restartDelayMs = ms; });
    }

private slots:
    void init()
    {
        QVERIFY(dir.isValid());
        socketPath = freshSocketPath();
        server = std::make_unique<EmulatorServerThread>();
        // The server has to listen before the console binds: without reconnecting switched on, a
        // backend fails to start when nobody answers at its path.
        QVERIFY(server->start(socketPath));
        QVERIFY(bindConsole(socketPath));
    }

    void cleanup()
    {
        // The console lets go first, while the server still runs, so the link ends from the
        // console's side. Tests that already destroyed the server may pass through here too, as
        // resetting an empty pointer does nothing.
        ReleaseHidLibrary();
        resetDeviceContext();
        link = nullptr;
        server.reset();
    }

    void enumeratesThePresentDevices()
    {
        EventRecord record(link);
        QList<HidInterfaceInfo> list = link->enumerate();
        // A fresh emulator comes with one controller, id 0. The device attached next gets id 1,
        // and the path is the id behind "vlink:".
        QCOMPARE(list.size(), 1);
        QCOMPARE(list[0].path, QStringLiteral("vlink:0"));
        QCOMPARE(list[0].vendorId, kControllerVendorId);
        QCOMPARE(list[0].productId, kControllerProductId);
        QCOMPARE(list[0].featureReportLength, kFeatureReportSize);

        QCOMPARE(server->command(QStringLiteral("attach boot")), QStringLiteral("ok 1 vlink:1"));
        // Waits for the announcement before listing again, so the second enumeration is known to
        // come after the attach.
        QTRY_COMPARE(record.events, QStringList{QStringLiteral("arrived vlink:1")});
        list = link->enumerate();
        QCOMPARE(list.size(), 2);
        QCOMPARE(list[1].path, QStringLiteral("vlink:1"));
    }

    void identityThroughTheTransport()
    {
        QCOMPARE(readIdentity(link->open(QStringLiteral("vlink:0"))), std::optional<std::uint16_t>(kAppIdentityWord));
    }

    void reportBytesCrossUnchanged_data()
    {
        QTest::addColumn<FeatureReport>("report");
        QTest::addColumn<int>("firstAnswerByte");
        QTest::newRow("zeros") << FeatureReport{} << 1;
        QTest::newRow("all ones") << patternReport(0xFF, 0) << 0xFF;
        // Steps of 3 do not repeat within 65 bytes, so any exchanged pair shows. The answer runs
        // from 200 to 255 in 56 bytes and goes on with 0 to 7.
        QTest::newRow("every byte differs, answer wraps past 255") << patternReport(7, 3) << 200;
        // Byte 0 is a report id other than the usual 0: it must reach the peer in the set and come
        // back in the get.
        QTest::newRow("report id 9 asked for") << patternReport(9, 1) << 0;
    }

    void reportBytesCrossUnchanged()
    {
        QFETCH(FeatureReport, report);
        QFETCH(int, firstAnswerByte);

        std::shared_ptr<ScriptedPeer> peer;
        std::uint32_t id = 0;
        // The peer is configured before it is attached, so no transfer can meet it half set up.
        server->run([&](emu::EmulatorServer &s) {
            peer = std::make_shared<ScriptedPeer>();
            peer->nextByte = firstAnswerByte;
            id = *s.roster().attach(peer);
        });
        const HidHandlePtr handle = link->open(vlink::devicePath(id));
        QVERIFY(handle);

        QVERIFY(handle->setFeature(report));
        // Filled with 0xEE so that a byte the answer does not overwrite is noticed. Only byte 0 is
        // input to the get: it names the report asked for.
        FeatureReport answer = patternReport(0xEE, 0);
        answer[0] = report[0];
        QVERIFY(handle->getFeature(answer));

        QList<FeatureReport> received;
        // The list is copied out inside run(), and the comparison then works on the copy.
        server->run([&](emu::EmulatorServer &) { received = peer->received; });
        QCOMPARE(received, QList<FeatureReport>{report});
        // Payload byte b should be firstAnswerByte + b - 1. Starting the pattern one lower puts
        // firstAnswerByte at byte 1; byte 0 is then replaced by the report id.
        FeatureReport expected = patternReport(firstAnswerByte - 1, 1);
        expected[0] = report[0]; // the report id asked for
        QCOMPARE(answer, expected);
    }

    void refusedTransferFailsAndTheLinkStays_data()
    {
        QTest::addColumn<bool>("refuseSet");
        QTest::newRow("set refused") << true;
        QTest::newRow("get refused") << false;
    }

    // A transfer the device refuses is an ordinary failure of that one call. The other direction
    // on the same handle still works, the link stays connected, and no removal is reported, unlike
    // the protocol violations tested further down.
    void refusedTransferFailsAndTheLinkStays()
    {
        QFETCH(bool, refuseSet);

        std::shared_ptr<ScriptedPeer> peer;
        std::uint32_t id = 0;
        server->run([&](emu::EmulatorServer &s) {
            peer = std::make_shared<ScriptedPeer>();
            (refuseSet ? peer->setsBeforeFailure : peer->getsBeforeFailure) = 0;
            id = *s.roster().attach(peer);
        });
        // Created after the attach, yet the arrival of vlink:1 is still expected below, because it
        // waits for the event loop to deliver it.
        EventRecord record(link);
        const HidHandlePtr handle = link->open(vlink::devicePath(id));
        QVERIFY(handle);
        FeatureReport report{};
        QCOMPARE(handle->setFeature(report), !refuseSet);
        QCOMPARE(handle->getFeature(report), refuseSet);

        QVERIFY(link->isConnected());
        QCOMPARE(readIdentity(link->open(QStringLiteral("vlink:0"))), std::optional<std::uint16_t>(kAppIdentityWord));
        QTRY_COMPARE(record.events, QStringList{QStringLiteral("arrived vlink:1")});
    }

    // A handle belongs to one stay of a device. When the device returns it has the same id and
    // path, but the old handle remains dead and a new open is required.
    void detachedDeviceMustBeOpenedAnew()
    {
        const HidHandlePtr old = link->open(QStringLiteral("vlink:0"));
        // Proves the handle worked before the detach, so the later failures can be put down to the
        // detach.
        QVERIFY(readIdentity(old));
        EventRecord record(link);

        QCOMPARE(server->command(QStringLiteral("detach 0")), QStringLiteral("ok"));
        QTRY_COMPARE(record.events, QStringList{QStringLiteral("removed vlink:0")});
        FeatureReport report{};
        QVERIFY(!old->setFeature(report));
        QVERIFY(!old->getFeature(report));
        QVERIFY(!link->open(QStringLiteral("vlink:0")));
        QVERIFY(link->enumerate().isEmpty());

        QCOMPARE(server->command(QStringLiteral("reattach 0")), QStringLiteral("ok"));
        QTRY_COMPARE(record.events,
                     (QStringList{QStringLiteral("removed vlink:0"), QStringLiteral("arrived vlink:0")}));
        QVERIFY(!readIdentity(old));
        QCOMPARE(readIdentity(link->open(QStringLiteral("vlink:0"))), std::optional<std::uint16_t>(kAppIdentityWord));
    }

    void pumpTypeChangeIsARemovalThenAnArrival()
    {
        // Short enough to keep the test quick, but still a real gap between the removal and the
        // arrival.
        setRestartDelay(0, 50);
        const HidHandlePtr old = link->open(QStringLiteral("vlink:0"));
        QVERIFY(old);
        EventRecord record(link);

        TDeviceRequest write;
        write.Group = cmd::WritePumpType.group;
        write.Code = cmd::WritePumpType.code;
        write.Data[0] = PumpPE;
        // The write is acknowledged although it makes the controller restart: the command itself
        // succeeds, and the handle it went through is finished afterwards.
        QVERIFY(SendShortRequest(old, write));
        // The removal came ahead of the reply: the handle already knows,
        // but the signal waits for the event loop.
        FeatureReport report{};
        QVERIFY(!old->getFeature(report));
        QVERIFY(record.events.isEmpty());

        QTRY_COMPARE(record.events,
                     (QStringList{QStringLiteral("removed vlink:0"), QStringLiteral("arrived vlink:0")}));
        const HidHandlePtr fresh = link->open(QStringLiteral("vlink:0"));
        TDeviceRequest read;
        read.Group = cmd::ReadPumpType.group;
        read.Code = cmd::ReadPumpType.code;
        std::uint8_t pumpType = 0;
        // The new type has to survive the restart. The null check comes first because the open
        // could fail, and the other two calls would then say nothing about the stored value.
        QVERIFY(fresh && SendShortRequest(fresh, read) && ReadAnswer(fresh, &pumpType, 1));
        QCOMPARE(pumpType, std::uint8_t(PumpPE));
    }

    // The emulator program's operator presses the controller's buttons and
    // turns its encoders: the input word of 2/30 follows.
    void steeringThePanelInputs_data()
    {
        QTest::addColumn<QStringList>("commands");
        QTest::addColumn<QString>("lastAnswer");
        QTest::addColumn<quint32>("bits");
        QTest::newRow("button 1") << QStringList{"input 0 button1 on"} << "ok" << 0x1u;
        // Inputs held together add up: encoder 1 right is 0x200 and button 3 is 0x4, giving 0x204.
        QTest::newRow("encoder 1 right, then button 3")
            << QStringList{"input 0 enc1right on", "input 0 button3 on"} << "ok" << 0x204u;
        QTest::newRow("pressed and released") << QStringList{"input 0 enc2left on", "input 0 enc2left off"} << "ok"
                                              << 0x0u;
        QTest::newRow("unknown input") << QStringList{"input 0 button9 on"}
                                       << "error usage: input <id> button1|button2|button3|enc1push|enc2push|"
                                          "enc1right|enc1left|enc2right|enc2left on|off"
                                       << 0x0u;
        QTest::newRow("no such device") << QStringList{"input 7 button1 on"} << "error no controller 7 (see list)"
                                        << 0x0u;
    }

    void steeringThePanelInputs()
    {
        QFETCH(QStringList, commands);
        QFETCH(QString, lastAnswer);
        QFETCH(quint32, bits);
        QString answer;
        for (const QString &command : commands)
            answer = server->command(command);
        QCOMPARE(answer, lastAnswer);
        // Starts with all bits set, so that a read which did not happen cannot pass for "no input
        // active".
        quint32 state = 0xFFFFFFFF;
        server->run([&](emu::EmulatorServer &s) { state = s.roster().find(0)->controller->state.inputStates; });
        QCOMPARE(state, bits);
    }

    // The emulator program's operator sets how the bootloader behaves in
    // an update, faults included.
    void steeringTheBootloader_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("state");
        QTest::newRow("never ready") << "bootloader 0 busy-reads -1" << "ok" << "busy -1";
        QTest::newRow("revision") << "bootloader 0 config-revision 7" << "ok" << "revision 7";
        QTest::newRow("refused block") << "bootloader 0 fail-block 12" << "ok" << "fail 12";
        QTest::newRow("gone") << "bootloader 0 vanish-after 3" << "ok" << "vanish 3";
        QTest::newRow("stays away") << "bootloader 0 app-stays-away" << "ok" << "away";
        // Rejected commands expect an empty state: they must not have changed any setting.
        QTest::newRow("bad number") << "bootloader 0 fail-block x"
                                    << "error usage: bootloader <id> busy-reads <n>|config-revision <n>|fail-block "
                                       "<k>|vanish-after <k>|app-stays-away|clear"
                                    << "";
        QTest::newRow("no such device") << "bootloader 5 clear" << "error no controller 5 (see list)" << "";
    }

    void steeringTheBootloader()
    {
        QFETCH(QString, command);
        QFETCH(QString, answer);
        QFETCH(QString, state);
        QCOMPARE(server->command(command), answer);
        QStringList seen;
        server->run([&](emu::EmulatorServer &s) {
            const emu::BootloaderState &boot = s.roster().find(0)->controller->state.boot;
            // Compares with a freshly constructed state instead of a number, so the test does not
            // depend on what the default count is. The other settings are tested against values
            // that mean unused, such as 0 or a negative block.
            if (boot.busyReadsAfterRewrite != emu::BootloaderState{}.busyReadsAfterRewrite)
                seen << QStringLiteral("busy %1").arg(boot.busyReadsAfterRewrite);
            if (boot.minimumConfigRevision != 0)
                seen << QStringLiteral("revision %1").arg(boot.minimumConfigRevision);
            if (boot.failBlock >= 0)
                seen << QStringLiteral("fail %1").arg(boot.failBlock);
            if (boot.vanishAfterBlock >= 0)
                seen << QStringLiteral("vanish %1").arg(boot.vanishAfterBlock);
            if (!boot.applicationReturns)
                seen << QStringLiteral("away");
        });
        // Lists only what differs from the defaults, so a command that also changed some other
        // setting would add an entry and fail.
        QCOMPARE(seen.join(QLatin1Char(',')), state);
    }

    void bootloaderAnswersItsIdentity_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QStringList>("events");
        QTest::newRow("attached as bootloader") << "attach boot" << "vlink:1" << QStringList{"arrived vlink:1"};
        // A restart keeps the id, so the same path leaves and returns; attaching adds a second
        // device and removes nothing.
        QTest::newRow("restarted into the bootloader")
            << "boot 0" << "vlink:0" << QStringList{"removed vlink:0", "arrived vlink:0"};
    }

    void bootloaderAnswersItsIdentity()
    {
        QFETCH(QString, command);
        QFETCH(QString, path);
        QFETCH(QStringList, events);

        setRestartDelay(0, 50);
        EventRecord record(link);
        QVERIFY(server->command(command).startsWith(QStringLiteral("ok")));
        // The open must wait for these events: before the restart is over, vlink:0 is either still
        // the application or absent.
        QTRY_COMPARE(record.events, events);
        QCOMPARE(readIdentity(link->open(path)), std::optional<std::uint16_t>(kBootIdentityWord));
    }

    void emulatorGoneEndsTheLink_data()
    {
        QTest::addColumn<bool>("noticedByACall");
        QTest::newRow("noticed while idle") << false;
        QTest::newRow("noticed by a call") << true;
    }

    // Losing the emulator must look the same whether the event loop or a failing transfer finds
    // out first: one removal for each known device, lowest id first, and after that no open, list
    // or restart succeeds.
    void emulatorGoneEndsTheLink()
    {
        QFETCH(bool, noticedByACall);

        QCOMPARE(server->command(QStringLiteral("attach")), QStringLiteral("ok 1 vlink:1"));
        const HidHandlePtr handle = link->open(QStringLiteral("vlink:1"));
        QVERIFY(readIdentity(handle));
        EventRecord record(link);
        // The arrival is taken in before the server goes, which fixes its place ahead of the two
        // removals.
        QTRY_COMPARE(record.events, QStringList{QStringLiteral("arrived vlink:1")});

        server.reset();
        if (noticedByACall)
            QVERIFY(!readIdentity(handle));
        QTRY_COMPARE(record.events, (QStringList{QStringLiteral("arrived vlink:1"), QStringLiteral("removed vlink:0"),
                                                 QStringLiteral("removed vlink:1")}));
        QVERIFY(!link->isConnected());
        QVERIFY(!readIdentity(handle));
        QVERIFY(!link->open(QStringLiteral("vlink:0")));
        QVERIFY(link->enumerate().isEmpty());
        QVERIFY(!link->start());
    }

    // A frame is a type byte, a two-byte length with the low byte first, and then the payload. 85
    // is the reply type to SET_FEATURE, so 85010000 is a reply with one payload byte, status 0.
    // Each row breaks one expectation about what may arrive, and the backend must drop the link
    // rather than try to find its place in the stream again.
    void misbehavingDeviceEndsTheLink_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("whileIdle");
        QTest::addColumn<bool>("closeAfter");
        QTest::newRow("no reply in time") << QByteArray() << false << false;
        // The header alone announces 0xFFFF bytes. That is enough to end the link; the payload
        // never comes.
        QTest::newRow("oversized frame") << QByteArray::fromHex("85ffff") << false << false;
        QTest::newRow("reply to another request") << QByteArray::fromHex("86010000") << false << false;
        QTest::newRow("Ok reply carrying data") << QByteArray::fromHex("8502000000") << false << false;
        QTest::newRow("status nobody knows") << QByteArray::fromHex("85010007") << false << false;
        QTest::newRow("a console's frame type") << QByteArray::fromHex("010600564c4e4b0100") << false << false;
        // The event's path claims 5 bytes but holds one. A proper reply follows directly behind it
        // and must not rescue the call.
        QTest::newRow("malformed event before the reply")
            << QByteArray::fromHex("42060000000000054185010000") << false << false;
        QTest::newRow("closed in the middle of a frame") << QByteArray::fromHex("8501") << false << true;
        // The bytes would be a good reply to a SET_FEATURE, but none was sent.
        QTest::newRow("reply without a request") << QByteArray::fromHex("85010000") << true << false;
        QTest::newRow("garbage") << QByteArray("GET / HTTP/1.1\r\n") << true << false;
    }

    void misbehavingDeviceEndsTheLink()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, whileIdle);
        QFETCH(bool, closeAfter);

        const QString path = freshSocketPath();
        FakeDevice device(path);
        QList<QByteArray> answers = handshakeAnswers();
        // The fake device plays its answers in request order: the handshake, then the OPEN, then
        // the row's bytes in answer to the SET_FEATURE. Idle rows leave that last place empty and
        // push the bytes unasked instead.
        answers.append(vlink::encodeFrame(vlink::MessageType::OpenReply, vlink::openReplyPayload(1)));
        if (!whileIdle)
            answers.append(bytes);
        QVERIFY(device.serve(answers, closeAfter));
        VirtualLinkBackend backend(path);
        QVERIFY(backend.start());
        EventRecord record(&backend);
        const HidHandlePtr handle = backend.open(QStringLiteral("vlink:0"));
        QVERIFY(handle);
        // Shortened only now, so the handshake and the open still have the normal limit and the
        // test does not fail in its own preparation.
        backend.setReplyTimeout(kShortReplyTimeoutMs);

        FeatureReport report{};
        if (whileIdle)
            QVERIFY(device.push(bytes));
        else
            QVERIFY(!handle->setFeature(report));
        // The backend reports the device as removed although no such event was sent: ending the
        // link takes its devices with it.
        QTRY_COMPARE(record.events, QStringList{QStringLiteral("removed vlink:0")});
        QVERIFY(!backend.isConnected());
        QVERIFY(!handle->getFeature(report));
        QVERIFY(!backend.open(QStringLiteral("vlink:0")));
    }

    // The console itself fails the handle of a device that left, also
    // when the device would still take it.
    void handleOfADeviceThatLeftFailsWhateverTheDeviceSays()
    {
        using namespace vlink;
        const QString path = freshSocketPath();
        FakeDevice device(path);
        QList<QByteArray> answers = handshakeAnswers();
        // The order carries the proof. If the old handle sent its SET_FEATURE, the device would
        // answer it with the second OPEN reply, a reply to the wrong request, and the link would
        // end.
        answers << encodeFrame(MessageType::OpenReply, openReplyPayload(1))
                << encodeFrame(MessageType::OpenReply, openReplyPayload(2))
                << encodeFrame(MessageType::SetFeatureReply, statusPayload(Status::Ok));
        QVERIFY(device.serve(answers, false));
        VirtualLinkBackend backend(path);
        QVERIFY(backend.start());
        const HidHandlePtr old = backend.open(QStringLiteral("vlink:0"));
        QVERIFY(old);
        EventRecord record(&backend);

        // Both events travel in one piece, so the device is back by the time the console looks at
        // it again. Checking merely whether vlink:0 is present would wrongly revive the old
        // handle.
        QVERIFY(device.push(encodeFrame(MessageType::Removed, eventPayload({0, "vlink:0"}))
                            + encodeFrame(MessageType::Arrived, eventPayload({0, "vlink:0"}))));
        QTRY_COMPARE(record.events,
                     (QStringList{QStringLiteral("removed vlink:0"), QStringLiteral("arrived vlink:0")}));
        FeatureReport report{};
        QVERIFY(!old->setFeature(report)); // nothing sent: the next answer is an OPEN reply
        const HidHandlePtr fresh = backend.open(QStringLiteral("vlink:0"));
        QVERIFY(fresh);
        QVERIFY(fresh->setFeature(report));
        QVERIFY(backend.isConnected());
    }

    void startFails_data()
    {
        QTest::addColumn<bool>("listening");
        QTest::addColumn<QByteArray>("helloAnswer");
        QTest::addColumn<bool>("closeAfter");
        QTest::newRow("nothing listens") << false << QByteArray() << false;
        QTest::newRow("closed at once") << true << QByteArray() << true;
        QTest::newRow("no answer in time") << true << QByteArray() << false;
        QTest::newRow("version refused") << true << QByteArray::fromHex("810300040200") << true;
        // Byte 4 is the status and the last two are the version. Here the status says Ok but the
        // version is 2, so a backend looking at the status alone would accept it.
        QTest::newRow("Ok for another version") << true << QByteArray::fromHex("810300000200") << false;
        QTest::newRow("not a virtual link device") << true << QByteArray("HTTP/1.1 400\r\n") << false;
    }

    void startFails()
    {
        QFETCH(bool, listening);
        QFETCH(QByteArray, helloAnswer);
        QFETCH(bool, closeAfter);

        const QString path = freshSocketPath();
        // Constructing the fake device does not make it listen; that takes serve(), which the
        // first row leaves out.
        FakeDevice device(path);
        if (listening)
            QVERIFY(device.serve({helloAnswer}, closeAfter));
        VirtualLinkBackend backend(path);
        // Set before start() here, since it is the handshake whose answer may never come.
        backend.setReplyTimeout(kShortReplyTimeoutMs);
        QVERIFY(!backend.start());
        QVERIFY(!backend.isConnected());
        QVERIFY(backend.enumerate().isEmpty());
    }

    // The emulator's answers byte for byte, as a device of another make
    // must give them. Steps are frames to send (hex) or steering commands
    // ("!"); the expected bytes are every frame that came back.
    void emulatorAnswersByteForByte_data()
    {
        using namespace vlink;
        // HELLO is type 01 with 6 payload bytes: four magic bytes and the protocol version 1, low
        // byte first. The answer has status 0 and repeats the version.
        const QByteArray hello = "010600564c4e4b0100";
        const QByteArray helloOk = "810300000100";
        const QByteArray open0 = "03040000000000";
        // Paths are sent as a length byte and the characters: 07, then "vlink:0".
        const QByteArray path0 = "07766c696e6b3a30";
        // The length 0x42 is 66: one status byte and the 65-byte report. The report starts with
        // its id and the identity bytes 19 5a, and 62 zero bytes complete it.
        const QByteArray answer = "86420000" "00195a" + QByteArray(62 * 2, '0');

        QTest::addColumn<QList<QByteArray>>("steps");
        QTest::addColumn<QByteArray>("expected");
        // The length 0x14 is 20: status, device count, a four-byte id, three two-byte fields and
        // the 8 bytes of the path. The last field, 4100, is 65, the feature report length.
        QTest::newRow("enumerate") << QList<QByteArray>{hello, "020000"}
                                   << helloOk + "821400" "0001" "00000000" "eb03" "0563" "4100" + path0;
        // Opening one device twice gives two separate handles, 1 and 2. Closing handle 1 works
        // once; the second close gets status 3, the same as for a handle that was never opened.
        QTest::newRow("open and close")
            << QList<QByteArray>{hello, open0, open0, "04040001000000", "04040001000000"}
            << helloOk + "8305000001000000" "8305000002000000" "84010000" "84010003";
        QTest::newRow("open a device that is not there") << QList<QByteArray>{hello, "03040009000000"}
                                                         << helloOk + "83010002";
        QTest::newRow("transfer on a handle never opened")
            << QList<QByteArray>{hello, setFrame(5, {}), "0605000500000000"} << helloOk + "85010003" "86010003";
        QTest::newRow("identity") << QList<QByteArray>{hello, open0, identityRequestFrame(1), "0605000100000000"}
                                  << helloOk + "8305000001000000" "85010000" + answer;
        // A failed read gets a reply of one byte, the status, with no report behind it.
        QTest::newRow("read with nothing to answer") << QList<QByteArray>{hello, open0, "0605000100000000"}
                                                     << helloOk + "8305000001000000" "86010001";
        // The removal and the arrival are each read along with the reply to the next request,
        // which is why they stand in front of it. Handle 1 stays refused after the device is back,
        // and the new open gets 2: the old number is not handed out again.
        QTest::newRow("handle of a device that left and came back")
            << QList<QByteArray>{hello, open0, "!detach 0", setFrame(1, {}), "!reattach 0", setFrame(1, {}), open0,
                                 setFrame(2, {})}
            << helloOk + "8305000001000000" "420c0000000000" + path0 + "85010003" "410c0000000000" + path0
                   + "85010003" "8305000002000000" "85010000";
        // The order matters to the console: reading the reply, it already knows that the handle is
        // dead. The arrival is not expected, since reading stops at the reply and the restart
        // takes longer.
        QTest::newRow("pump type change: the removal comes before the reply")
            << QList<QByteArray>{hello, open0, pumpTypeFrame(1, PumpPE)}
            << helloOk + "8305000001000000" "420c0000000000" + path0 + "85010000";
    }

    void emulatorAnswersByteForByte()
    {
        setRestartDelay(0, 50);
        QFETCH(QList<QByteArray>, steps);
        QFETCH(QByteArray, expected);

        // Saying HELLO takes the link away from the backend bound in init(), so the frames seen
        // here are not mixed with that console's traffic.
        RawConsole console;
        QVERIFY(console.connectTo(socketPath));
        QByteArray received;
        for (const QByteArray &step : steps) {
            if (step.startsWith('!')) {
                // Steering commands send no frame of their own to wait for; any event they cause
                // is picked up with the next reply.
                QCOMPARE(server->command(QString::fromLatin1(step.mid(1))), QStringLiteral("ok"));
                continue;
            }
            QVERIFY(console.send(QByteArray::fromHex(step)));
            // Returns the reply together with events that came before it, so the comparison covers
            // their order as well as their content.
            const QByteArray reply = console.readThroughReply();
            QVERIFY2(!reply.isEmpty(), step.constData());
            received += reply;
        }
        QCOMPARE(received.toHex(), expected);
    }

    void emulatorClosesOnMalformedInput_data()
    {
        const QByteArray hello = "010600564c4e4b0100";
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QByteArray>("answerBeforeClosing");
        QTest::addColumn<bool>("tookTheLink");
        QTest::newRow("oversized length") << QByteArray("05ffff") << QByteArray() << false;
        QTest::newRow("unknown type") << QByteArray("7f0000") << QByteArray() << false;
        // The frame declares 0x44 = 68 bytes and carries that many, but a SET_FEATURE needs 69: a
        // four-byte handle and a 65-byte report. The length is consistent with the data and wrong
        // for the type.
        QTest::newRow("SET_FEATURE a byte short")
            << "054400" + QByteArray(68 * 2, '0') << QByteArray() << false;
        QTest::newRow("request before HELLO") << QByteArray("020000") << QByteArray() << false;
        QTest::newRow("HELLO without the magic") << QByteArray("01060058584e4b0100") << QByteArray() << false;
        QTest::newRow("a device's frame type") << QByteArray("810300000100") << QByteArray() << false;
        QTest::newRow("no HELLO in time") << QByteArray() << QByteArray() << false;
        // The one row that is told why before the close: status 4, along with the version the
        // emulator speaks, 1.
        QTest::newRow("another protocol version") << QByteArray("010600564c4e4b0200") << QByteArray("810300040100")
                                                  << false;
        // The first HELLO is valid and takes the link over; the second one is what gets the
        // connection closed. By then the earlier console has already lost its place.
        QTest::newRow("second HELLO") << hello + hello << QByteArray("810300000100") << true;
    }

    void emulatorClosesOnMalformedInput()
    {
        QFETCH(QByteArray, input);
        QFETCH(QByteArray, answerBeforeClosing);
        QFETCH(bool, tookTheLink);

        // Lets the row that sends nothing be closed soon. The rows with bad input do not depend on
        // it.
        server->run([](emu::EmulatorServer &s) { s.setGreetingTimeout(100); });
        EventRecord record(link);
        RawConsole console;
        QVERIFY(console.connectTo(socketPath));
        QVERIFY(console.send(QByteArray::fromHex(input)));
        bool closed = false;
        // The flag tells a real close from a reader that merely gave up waiting; the bytes alone
        // could be the same in both cases.
        QCOMPARE(console.readUntilClosed(&closed).toHex(), answerBeforeClosing);
        QVERIFY(closed);

        // The console that had the link keeps it unless the intruder said HELLO.
        const std::optional<std::uint16_t> identity = readIdentity(link->open(QStringLiteral("vlink:0")));
        QCOMPARE(identity.has_value(), !tookTheLink);
        QTRY_COMPARE(record.events, tookTheLink ? QStringList{QStringLiteral("removed vlink:0")} : QStringList{});
    }

    void emulatorClaimsOnlyAStaleSocket_data()
    {
        QTest::addColumn<QString>("found");
        QTest::addColumn<bool>("claims");
        QTest::newRow("nothing") << "nothing" << true;
        QTest::newRow("a stale socket") << "stale" << true;
        QTest::newRow("a live emulator's socket") << "live" << false;
        QTest::newRow("a regular file") << "file" << false;
    }

    // An emulator may take over a socket file that nobody serves, but must refuse a path where
    // another one answers or where an ordinary file lies.
    void emulatorClaimsOnlyAStaleSocket()
    {
        QFETCH(QString, found);
        QFETCH(bool, claims);

        QString path = freshSocketPath();
        if (found == QLatin1String("stale"))
            QVERIFY(leaveStaleSocket(path));
        // The path of the server started in init() is used, so the newcomer meets an emulator that
        // really answers.
        if (found == QLatin1String("live"))
            path = socketPath;
        QFile file(path);
        if (found == QLatin1String("file")) {
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("keep me");
            file.close();
        }

        {
            // The inner scope ends this server before the checks below, so they also cover what
            // its shutdown leaves behind.
            EmulatorServerThread other;
            QCOMPARE(other.start(path), claims);
            if (claims) {
                VirtualLinkBackend backend(path);
                QVERIFY(backend.start());
            }
        }
        if (found == QLatin1String("file")) {
            QVERIFY(file.open(QIODevice::ReadOnly));
            // A refused start must not have deleted or emptied the file on its way.
            QCOMPARE(file.readAll(), QByteArray("keep me"));
        }
        // The emulator that served first still does, also for new consoles.
        VirtualLinkBackend newcomer(socketPath);
        QVERIFY(newcomer.start());
    }

    void theConsoleWaitsForTheEmulatorAndComesBackToIt()
    {
        const QString path = freshSocketPath();
        VirtualLinkBackend backend(path);
        // This switches start() from failing to waiting: without it, a path where nobody listens
        // makes start() return false, as startFails() expects.
        backend.setReconnecting(true);
        EventRecord record(&backend);
        QSignalSpy linkChanges(&backend, &HidBackend::linkChanged);

        // Nobody serves yet: the backend starts all the same and waits.
        QVERIFY(backend.start());
        QVERIFY(!backend.isConnected());
        QCOMPARE(backend.waitingFor(), path);

        // The emulator starts later: its controller arrives as usual.
        auto emulator = std::make_unique<EmulatorServerThread>();
        QVERIFY(emulator->start(path));
        // The backend finds the emulator by itself at some later moment, so the limit is generous.
        // An empty waitingFor() goes together with being connected.
        QTRY_VERIFY_WITH_TIMEOUT(backend.isConnected(), 3000);
        QCOMPARE(backend.waitingFor(), QString());
        QTRY_COMPARE(record.events, QStringList{"arrived vlink:0"});
        // At least one and not an exact count, as the number of changes along the way is left
        // open.
        QVERIFY(linkChanges.size() >= 1);
        QVERIFY(readIdentity(backend.open(QStringLiteral("vlink:0"))));

        // The emulator goes: the controller leaves and the backend waits again.
        emulator.reset();
        QTRY_COMPARE(record.events, (QStringList{"arrived vlink:0", "removed vlink:0"}));
        // The removal and the return to waiting are awaited separately, because one need not be
        // visible at the same moment as the other.
        QTRY_COMPARE(backend.waitingFor(), path);

        // It comes back: so does its controller, without a restart of the console.
        emulator = std::make_unique<EmulatorServerThread>();
        QVERIFY(emulator->start(path));
        QTRY_VERIFY_WITH_TIMEOUT(backend.isConnected(), 3000);
        QTRY_COMPARE(record.events, (QStringList{"arrived vlink:0", "removed vlink:0", "arrived vlink:0"}));
        QVERIFY(readIdentity(backend.open(QStringLiteral("vlink:0"))));
    }

    void newConsoleGetsTheLink_data()
    {
        QTest::addColumn<bool>("firstStays");
        QTest::newRow("after the first left") << false;
        QTest::newRow("while the first is connected") << true;
    }

    // The latest console to say HELLO owns the link. If the first one is still there, it sees its
    // device removed and its handle die, just as if the emulator had gone.
    void newConsoleGetsTheLink()
    {
        QFETCH(bool, firstStays);

        VirtualLinkBackend *first = link;
        HidHandlePtr firstHandle = first->open(QStringLiteral("vlink:0"));
        QVERIFY(readIdentity(firstHandle));
        EventRecord record(first);

        std::unique_ptr<VirtualLinkBackend> kept;
        VirtualLinkBackend *second = nullptr;
        if (firstStays) {
            // A separate backend outside the device context, because bindConsole() would release
            // the first one, which has to stay alive in this row.
            kept = std::make_unique<VirtualLinkBackend>(socketPath);
            QVERIFY(kept->start());
            second = kept.get();
        } else {
            // The handle is given up before the backend that opened it is released. From
            // bindConsole() on, the pointer to the first backend is no longer valid, and the
            // checks on it are limited to the other row.
            firstHandle.reset();
            QVERIFY(bindConsole(socketPath)); // releases the first backend
            second = link;
        }
        QCOMPARE(readIdentity(second->open(QStringLiteral("vlink:0"))),
                 std::optional<std::uint16_t>(kAppIdentityWord));
        if (firstStays) {
            QTRY_COMPARE(record.events, QStringList{QStringLiteral("removed vlink:0")});
            QVERIFY(!readIdentity(firstHandle));
            QVERIFY(!first->isConnected());
        }
    }

    void releasedHandlesAreClosedOnTheEmulator()
    {
        // Asks the emulator for its own count. It gives -1 when no console has the link, which
        // cannot be confused with a console holding no handles.
        const auto openHandles = [this] {
            int n = -1;
            server->run([&](emu::EmulatorServer &s) { n = s.activeConsole() ? s.activeConsole()->openHandles() : -1; });
            return n;
        };
        HidHandlePtr a = link->open(QStringLiteral("vlink:0"));
        HidHandlePtr b = link->open(QStringLiteral("vlink:0"));
        const HidHandlePtr c = link->open(QStringLiteral("vlink:0"));
        QCOMPARE(openHandles(), 3);
        a.reset();
        b.reset();
        // Releasing a handle gives no result to wait for. This round trip travels the same ordered
        // socket after the two closes, so once it is answered they have been handled and the count
        // can be read.
        QVERIFY(readIdentity(c));
        QCOMPARE(openHandles(), 1);
    }

    // At the limit one more open is refused without ending the link, and releasing a single handle
    // makes room again. This also fails if a released handle is not closed on the emulator.
    void openHandlesAreBounded()
    {
        std::vector<HidHandlePtr> handles;
        for (int i = 0; i < emu::ConsoleConnection::kMaxOpenHandles; ++i) {
            handles.push_back(link->open(QStringLiteral("vlink:0")));
            QVERIFY(handles.back());
        }
        QVERIFY(!link->open(QStringLiteral("vlink:0")));
        QVERIFY(link->isConnected());
        handles.pop_back();
        QVERIFY(link->open(QStringLiteral("vlink:0")));
    }

    // A path has exactly one accepted spelling, the id in plain decimal. "vlink:00" and "vlink:+0"
    // would otherwise be second names for device 0, and 4294967296 is 2^32, one more than an id
    // can hold. The last row is well formed but names no device.
    void openRefusesOtherPaths_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("another backend's path") << "emu:0";
        QTest::newRow("no id") << "vlink:";
        QTest::newRow("not a number") << "vlink:x";
        QTest::newRow("leading zero") << "vlink:00";
        QTest::newRow("sign") << "vlink:+0";
        QTest::newRow("beyond 32 bits") << "vlink:4294967296";
        QTest::newRow("no such device") << "vlink:7";
    }

    void openRefusesOtherPaths()
    {
        QFETCH(QString, path);
        QVERIFY(!link->open(path));
        // A refused path is the caller's mistake and must not cost the connection.
        QVERIFY(link->isConnected());
    }

    void socketFromEnvironment_data()
    {
        QTest::addColumn<bool>("set");
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QString>("expected"); // empty: no virtual link
        QTest::newRow("unset") << false << QByteArray() << QString();
        QTest::newRow("empty") << true << QByteArray() << QString();
        QTest::newRow("a path") << true << QByteArray("/run/user/1000/bench.sock") << "/run/user/1000/bench.sock";
    }

    void socketFromEnvironment()
    {
        QFETCH(bool, set);
        QFETCH(QByteArray, value);
        QFETCH(QString, expected);

        const QByteArray saved = qgetenv(kVirtualLinkVariable);
        // Needed besides the saved value, because qgetenv() gives an empty result both for a
        // variable that is unset and for one set to nothing, and the two are restored differently.
        const bool wasSet = qEnvironmentVariableIsSet(kVirtualLinkVariable);
        if (set)
            qputenv(kVirtualLinkVariable, value);
        else
            qunsetenv(kVirtualLinkVariable);
        const std::optional<QString> socket = virtualLinkSocketFromEnvironment();
        // Restored before the comparisons, since a failed one leaves the function and the changed
        // variable would reach later tests.
        if (wasSet)
            qputenv(kVirtualLinkVariable, saved);
        else
            qunsetenv(kVirtualLinkVariable);
        QCOMPARE(socket.has_value(), !expected.isEmpty());
        QCOMPARE(socket.value_or(QString()), expected);
    }

    // The program itself, steered through its standard input.
    void emulatorProgramEndToEnd()
    {
        const QString path = freshSocketPath();
        QProcess emulator;
        emulator.start(QString::fromUtf8(VEPE_EMULATOR_PATH), {path});
        QVERIFY(emulator.waitForStarted());
        // Waits for a complete line, because output may arrive in pieces. The five seconds cover
        // the whole wait, not each piece; when they run out, the result is an empty string and the
        // comparison at the caller fails.
        const auto nextLine = [&emulator] {
            const QDeadlineTimer deadline(5000);
            while (!emulator.canReadLine() && !deadline.hasExpired())
                emulator.waitForReadyRead(static_cast<int>(deadline.remainingTime()));
            return QString::fromUtf8(emulator.readLine()).trimmed();
        };
        // This line is also the signal that the socket can be used; binding earlier could find
        // nobody listening.
        QCOMPARE(nextLine(), QStringLiteral("listening ") + path);

        // Replaces the binding from init(), so link now points to a backend talking to the
        // separate process.
        QVERIFY(bindConsole(path));
        EventRecord record(link);
        QCOMPARE(readIdentity(link->open(QStringLiteral("vlink:0"))), std::optional<std::uint16_t>(kAppIdentityWord));

        // The commands the README shows, as the program lists them.
        emulator.write("help\n");
        const QString help = nextLine();
        for (const char *command : {"ok commands: ", "list", "detach <id>", "reattach <id>", "boot <id>", "quit"})
            QVERIFY2(help.contains(QLatin1String(command)), qPrintable(help));

        emulator.write("detach 0\n");
        QCOMPARE(nextLine(), QStringLiteral("ok"));
        QTRY_COMPARE(record.events, QStringList{QStringLiteral("removed vlink:0")});

        emulator.write("reattach 0\n");
        QCOMPARE(nextLine(), QStringLiteral("ok"));
        QTRY_COMPARE(record.events,
                     (QStringList{QStringLiteral("removed vlink:0"), QStringLiteral("arrived vlink:0")}));
        QCOMPARE(readIdentity(link->open(QStringLiteral("vlink:0"))), std::optional<std::uint16_t>(kAppIdentityWord));

        emulator.write("quit\n");
        QVERIFY(emulator.waitForFinished());
        QCOMPARE(emulator.exitStatus(), QProcess::NormalExit);
        QCOMPARE(emulator.exitCode(), 0);
        // The third event is the removal caused by the program ending, which the console notices
        // just as it does with the in-process server.
        QTRY_COMPARE(record.events.size(), 3);
        QCOMPARE(record.events.last(), QStringLiteral("removed vlink:0"));
        // A regular exit takes the socket file away with it.
        QVERIFY(!QFile::exists(path));

        // The log shows the identity request as it crossed the link.
        const QString log = QString::fromUtf8(emulator.readAllStandardError());
        // The bytes are the report id, the fixed 55, group 1 and code 0. The answer line below
        // shows the identity bytes 19 5a behind its own report id.
        QVERIFY2(log.contains(QStringLiteral("vlink:0 set ok   00 55 01 00 00")), qPrintable(log));
        QVERIFY(log.contains(QStringLiteral("vlink:0 get ok   00 19 5a 00")));
    }
};

QTEST_MAIN(VirtualLinkTest)
#include "tst_virtual_link.moc"
