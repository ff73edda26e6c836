/*
 * Exercises the Linux HID backend against a hidraw node mounted through FUSE, so that real opens
 * and ioctls meet scripted answers and chosen faults. A test normally starts with a new peer, node
 * and started backend from init(); a transfer on a handle travels through the node to the peer,
 * and the test compares what the caller saw with what node and peer counted. Faults are set on the
 * node after the handle is open, or before an open that is meant to fail. Enumeration is fed from
 * fixed records, apart from one test that lists the machine's own devices. The id parsers and the
 * arrival log are tested on plain values.
 */
#include "device/device_state.h"
#include "device/hid/linux/arrival_log.h"
#include "device/hid/linux/hidraw_enumerator.h"
#include "device/hid/linux/hidraw_probe.h"
#include "device/hid/linux/linux_hid_backend.h"
#include "device/hid/linux/udev_enumerator.h"
#include "device/hid/linux/udev_monitor.h"
#include "device/transport.h"
#include "emulator/controller_emulator.h"
#include "fuse_hidraw_node.h"
#include "report_descriptors.h"
#include "scripted_peer.h"

#include <QDir>
#include <QSignalSpy>
#include <QtTest>

using namespace vepe;
using namespace vepe::test;

// QTest::addColumn and QFETCH need a column's type to be known to Qt's meta-type system. The macro
// specialises a Qt template, so it has to stand at global scope, outside any namespace.
Q_DECLARE_METATYPE(vepe::test::HidrawNodeFaults)
Q_DECLARE_METATYPE(QList<vepe::HidrawRecord>)

namespace {

// Stands in for the system's enumeration, so that a test decides which devices exist. The list is
// fixed at construction, and list() returns a copy in the same order.
class FakeEnumerator : public HidrawEnumerator
{
public:
    explicit FakeEnumerator(QList<HidrawRecord> records = {}) : m_records(std::move(records)) {}
    QList<HidrawRecord> list() override { return m_records; }

private:
    QList<HidrawRecord> m_records;
};

// Builds a fault set in one expression, for use inside a data row: it starts from the default
// faults and lets the callback alter single fields. The parameter is a plain function pointer, so
// a lambda passed here must not capture anything.
HidrawNodeFaults faultsWith(void (*change)(HidrawNodeFaults &))
{
    HidrawNodeFaults faults;
    change(faults);
    return faults;
}

// Fills each byte after the report id with its own value, so that a shifted, shortened or swapped
// payload shows up in a comparison. With 65 bytes, byte 1 is 0x81 and byte 64 is 0xC0, which also
// differs from the peer's answers, where byte i holds i.
FeatureReport countingReport(std::uint8_t reportId)
{
    FeatureReport report{};
    report[0] = reportId;
    for (int i = 1; i < kFeatureReportSize; ++i)
        report[i] = static_cast<std::uint8_t>(0x80 + i);
    return report;
}

// Counts through /proc, where each open descriptor is a link. QDir::System is needed for links to
// device files, pipes and sockets, which QDir::Files alone leaves out. The total includes whatever
// else the process has open, so only the difference between two calls means anything.
int openDescriptorCount()
{
    return static_cast<int>(QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::Files | QDir::System).size());
}

} // namespace

// Qt Test runs init() and cleanup() around each data row as well as around each plain test. Peer
// and node are therefore new for each row, which is why some tests can compare with absolute
// counts such as three ioctls.
class LinuxHidBackendTest : public QObject
{
    Q_OBJECT

    std::shared_ptr<ScriptedPeer> peer;
    std::unique_ptr<FuseHidrawNode> node;
    UdevMonitor *monitor = nullptr; // owned by backend
    std::unique_ptr<LinuxHidBackend> backend;

    // Builds a backend whose events come from a monitor the test can feed by hand through
    // deliver(). Each call points the member monitor at the newest backend's monitor, so a test
    // that makes a second backend can no longer reach the first one's through it. The backend is
    // returned without being started.
    std::unique_ptr<LinuxHidBackend> makeBackend(QList<HidrawRecord> records = {})
    {
        auto events = std::make_unique<UdevMonitor>();
        // The pointer has to be taken before events is moved into the backend, since the move
        // leaves events empty.
        monitor = events.get();
        return std::make_unique<LinuxHidBackend>(std::make_unique<FakeEnumerator>(std::move(records)),
                                                 std::move(events));
    }

private slots:
    void init()
    {
        // A skip in init() keeps the test's body from running, so a machine without FUSE reports
        // skipped tests and not failed ones.
        if (!QFile::exists(QStringLiteral("/dev/fuse")))
            QSKIP("no /dev/fuse: the hidraw node for the tests cannot be mounted");
        // Shared by the test and the node: the node passes requests to it while serving, and the
        // test reads afterwards what it recorded.
        peer = std::make_shared<ScriptedPeer>();
        node = std::make_unique<FuseHidrawNode>(peer);
        QVERIFY2(node->error().isEmpty(), qPrintable(node->error()));
        backend = makeBackend();
        QVERIFY(backend->start());
    }

    void cleanup()
    {
        // The backend goes before the node its handles were opened on. From here on monitor
        // dangles, until the next init() assigns it again.
        backend.reset();
        node.reset();
        resetDeviceContext();
    }

    // Takes the whole path at once: the transport sends a request through a backend made by the
    // context's factory, over a mounted node, to the controller emulator, and reads the answer
    // back the same way. It uses a node of its own, as the one from init() is served by the
    // scripted peer.
    void identityExchangeWithTheController()
    {
        auto controller = std::make_shared<emu::ControllerEmulator>();
        FuseHidrawNode controllerNode(controller);
        QVERIFY2(controllerNode.error().isEmpty(), qPrintable(controllerNode.error()));
        const QString path = controllerNode.path();

        resetDeviceContext();
        // The factory has to be in place before BindHidLibrary() is called, because the context's
        // backend is expected to be the one made here. The path is captured by value, so the
        // function does not depend on this test's locals.
        deviceContext().hidFactory = [path] {
            HidrawRecord record{path, kControllerVendorId, kControllerProductId, controllerReportDescriptor()};
            return std::make_unique<LinuxHidBackend>(std::make_unique<FakeEnumerator>(QList{record}),
                                                     std::make_unique<UdevMonitor>());
        };
        QVERIFY(BindHidLibrary());
        const QList<HidInterfaceInfo> interfaces = deviceContext().hid->enumerate();
        QCOMPARE(interfaces.size(), 1);
        QCOMPARE(interfaces[0].featureReportLength, kFeatureReportSize);

        const HidHandlePtr handle = deviceContext().hid->open(interfaces[0].path);
        QVERIFY(handle);
        TDeviceRequest request;
        // Group 1 is the identity request. Its answer is two bytes long, compared byte by byte
        // below in the order they arrive.
        request.Group = 1;
        QVERIFY(SendLongRequest(handle, request));
        std::uint8_t answer[2] = {0, 0};
        QVERIFY(ReadAnswer(handle, answer, 2));
        QCOMPARE(answer[0], 0x19);
        QCOMPARE(answer[1], 0x5A);
        controllerNode.ioctls(); // takes the node's lock: the serving thread is done
        QCOMPARE(controller->requestCount(), 1);
    }

    void setArrivesAsExactly65BytesWithReportIdZero()
    {
        const HidHandlePtr handle = backend->open(node->path());
        QVERIFY(handle);
        // Whatever the caller left in byte 0, the controller's report id 0 goes out.
        const FeatureReport report = countingReport(0x7F);
        QVERIFY(handle->setFeature(report));

        // Two views of one transfer are compared: the raw bytes that reached the node, and the
        // report as the peer received it. A wrong length would show in the first, a byte altered
        // on the way to the peer in the second.
        const QList<QByteArray> payloads = node->setPayloads();
        QCOMPARE(payloads.size(), 1);
        QCOMPARE(payloads[0].size(), kFeatureReportSize);
        FeatureReport expected = report;
        expected[0] = 0;
        QCOMPARE(payloads[0], QByteArray(reinterpret_cast<const char *>(expected.data()), kFeatureReportSize));
        QCOMPARE(peer->received.size(), 1);
        QCOMPARE(peer->received[0], expected);
    }

    // The backend has to set byte 0 itself before the ioctl. If the caller's 0xEE went out as the
    // report id, the node would stall and getFeature() would fail.
    void getAsksForReportZeroAndFillsAllBytes()
    {
        const HidHandlePtr handle = backend->open(node->path());
        QVERIFY(handle);
        FeatureReport report;
        report.fill(0xEE); // the node stalls a report id other than 0
        QVERIFY(handle->getFeature(report));
        QCOMPARE(report[0], 0);
        // The peer's script answers with byte i holding i, up to 64 in the last byte, so a missing
        // or displaced byte is noticed.
        for (int i = 1; i < kFeatureReportSize; ++i)
            QCOMPARE(report[i], static_cast<std::uint8_t>(i));
        // Called for its lock, not for its result: once it returns, the serving thread has
        // finished with the peer and gets can be read.
        node->ioctls();
        QCOMPARE(peer->gets, 1);
    }

    // A full answer is the report id and 64 data bytes, 65 in all. The row with 64 is the
    // boundary: one byte less than needed already counts as a failure.
    void getNeedsAFullAnswer_data()
    {
        QTest::addColumn<int>("answerBytes");
        QTest::addColumn<bool>("ok");
        QTest::newRow("nothing") << 0 << false;
        QTest::newRow("the report id alone") << 1 << false;
        QTest::newRow("one byte short") << 64 << false;
        QTest::newRow("all 65") << 65 << true;
    }

    void getNeedsAFullAnswer()
    {
        QFETCH(int, answerBytes);
        QFETCH(bool, ok);
        const HidHandlePtr handle = backend->open(node->path());
        QVERIFY(handle);
        HidrawNodeFaults faults;
        faults.getAnswerBytes = answerBytes;
        node->setFaults(faults);

        FeatureReport report{};
        QCOMPARE(handle->getFeature(report), ok);
        // The report went in as zeros and has to come back as zeros. In the 64-byte row a partial
        // copy would leave 1, 2, 3 and so on behind.
        if (!ok)
            QCOMPARE(report, FeatureReport{}); // no half answer is handed on

        // A short answer is one bad transfer: the next one is tried.
        node->setFaults({});
        // Counted after the failed transfer, so the comparison below covers the next one alone:
        // exactly one more ioctl shows that the handle did ask the node again.
        const int ioctls = node->ioctls();
        QVERIFY(handle->getFeature(report));
        QCOMPARE(node->ioctls(), ioctls + 1);
    }

    // Sorts failures into those that cost one transfer and those after which the handle gives up
    // for good. Most errors count as a single bad transfer. EIO and ENODEV are ambiguous, so the
    // outcome depends on whether the node still exists at its path, while ESHUTDOWN ends the
    // handle even with the node in place.
    void transferErrors_data()
    {
        QTest::addColumn<bool>("onSet");
        QTest::addColumn<HidrawNodeFaults>("faults");
        QTest::addColumn<bool>("givesUp");

        const auto setFails = [](int error) {
            HidrawNodeFaults f;
            f.setErrno = error;
            return f;
        };
        const auto getFails = [](int error) {
            HidrawNodeFaults f;
            f.getErrno = error;
            return f;
        };
        // Takes the faults by value and adds the missing node to them, so that the same errno can
        // be tested with the node present and with it gone.
        const auto vanishedWith = [](HidrawNodeFaults f) {
            f.vanished = true;
            return f;
        };

        QTest::newRow("stall on set (EPIPE)") << true << setFails(EPIPE) << false;
        QTest::newRow("stall on get (EPIPE)") << false << getFails(EPIPE) << false;
        QTest::newRow("protocol error (EPROTO)") << false << getFails(EPROTO) << false;
        QTest::newRow("bit-stuffing error (EILSEQ)") << true << setFails(EILSEQ) << false;
        QTest::newRow("I/O error, node still there (EIO)") << false << getFails(EIO) << false;
        QTest::newRow("unexpected error (EINVAL)") << true << setFails(EINVAL) << false;
        QTest::newRow("device removed, on set") << true << HidrawNodeFaults::removed() << true;
        QTest::newRow("device removed, on get") << false << HidrawNodeFaults::removed() << true;
        QTest::newRow("host controller shut down (ESHUTDOWN)") << false << getFails(ESHUTDOWN) << true;
        QTest::newRow("I/O error, node gone (EIO)") << false << vanishedWith(getFails(EIO)) << true;
        // A controller that did not answer in time is asked again: the
        // transfer ran on the session's thread, nobody waited the kernel's time-out.
        QTest::newRow("time-out on set (ETIMEDOUT)") << true << setFails(ETIMEDOUT) << false;
        QTest::newRow("slow answer, then time-out (ETIMEDOUT)")
            << false << faultsWith([](HidrawNodeFaults &f) {
                   // The delay comes before the error, so this row differs from the one above in
                   // that the transfer really takes time before it fails.
                   f.getDelayMs = 200;
                   f.getErrno = ETIMEDOUT;
               })
            << false;
        QTest::newRow("ENODEV, node still there") << false << getFails(ENODEV) << false;
        QTest::newRow("ENODEV, node gone") << false << vanishedWith(getFails(ENODEV)) << true;
    }

    void transferErrors()
    {
        QFETCH(bool, onSet);
        QFETCH(HidrawNodeFaults, faults);
        QFETCH(bool, givesUp);

        const HidHandlePtr handle = backend->open(node->path());
        QVERIFY(handle);
        node->setFaults(faults);
        FeatureReport report = countingReport(0);
        // Only the direction named by the row is made to fail, and it has to fail visibly: a call
        // that reported success here would hide the lost transfer from the transport.
        QVERIFY(!(onSet ? handle->setFeature(report) : handle->getFeature(report)));

        // The node works again; whether the handle still asks it is the point.
        node->setFaults({});
        const int ioctls = node->ioctls();
        // Set and get are both tried, because giving up applies to the whole handle and not to the
        // direction that failed. A set that broke must also stop later gets.
        const bool setOk = handle->setFeature(countingReport(0));
        const bool getOk = handle->getFeature(report);
        QCOMPARE(setOk, !givesUp);
        QCOMPARE(getOk, !givesUp);
        // The count tells a handle that has given up from one that merely fails again. After
        // giving up neither call reaches the node, so the number stays as it was; otherwise set
        // and get add one each.
        QCOMPARE(node->ioctls(), givesUp ? ioctls : ioctls + 2);

        // A fresh open gives a fresh handle.
        const HidHandlePtr reopened = backend->open(node->path());
        // Giving up belongs to the handle and not to the path or the backend, so a device that
        // comes back can be used after a new open.
        QVERIFY(reopened);
        QVERIFY(reopened->setFeature(countingReport(0)));
    }

    void interruptedTransfersAreRepeated_data()
    {
        QTest::addColumn<bool>("onSet");
        QTest::newRow("set") << true;
        QTest::newRow("get") << false;
    }

    // A transfer interrupted by a signal is repeated inside the same call, and the caller does not
    // notice. With two interruptions the node sees three ioctls, two cut short and one that
    // completes, while the peer sees the transfer once.
    void interruptedTransfersAreRepeated()
    {
        QFETCH(bool, onSet);
        const HidHandlePtr handle = backend->open(node->path());
        QVERIFY(handle);
        HidrawNodeFaults faults;
        faults.interruptions = 2;
        node->setFaults(faults);

        FeatureReport report = countingReport(0);
        QVERIFY(onSet ? handle->setFeature(report) : handle->getFeature(report));
        QCOMPARE(node->ioctls(), 3);
        QCOMPARE(peer->received.size(), onSet ? 1 : 0);
        QCOMPARE(peer->gets, onSet ? 0 : 1);
    }

    // A new device node can refuse access until udev has set its permissions, so a refused open is
    // tried again if the node was announced a short while ago. With three refusals the fourth
    // attempt succeeds. A node that keeps refusing is given up after eleven attempts, the first
    // one and ten more.
    void refusedOpenRetriedOnlyForNewNodes_data()
    {
        QTest::addColumn<bool>("announced");
        QTest::addColumn<bool>("removedAgain");
        QTest::addColumn<int>("refusedOpens");
        QTest::addColumn<int>("openErrno");
        QTest::addColumn<bool>("opened");
        QTest::addColumn<int>("attempts");

        QTest::newRow("node there for a while, denied: no retry") << false << false << 1 << EACCES << false << 1;
        QTest::newRow("node there for a while, allowed") << false << false << 0 << EACCES << true << 1;
        QTest::newRow("new node, allowed at once") << true << false << 0 << EACCES << true << 1;
        QTest::newRow("new node, denied until udev is done") << true << false << 3 << EACCES << true << 4;
        QTest::newRow("new node, denied for good: gives up") << true << false << 1000 << EACCES << false << 11;
        // Only a denial is worth waiting for. Another error such as ENODEV ends the open at the
        // first attempt, even on a node that was just announced.
        QTest::newRow("new node failing otherwise (ENODEV): no retry") << true << false << 3 << ENODEV << false << 1;
        // The removal event cancels the arrival, so the node no longer counts as new and its first
        // refusal is final.
        QTest::newRow("node gone again, denied: no retry") << true << true << 3 << EACCES << false << 1;
    }

    void refusedOpenRetriedOnlyForNewNodes()
    {
        QFETCH(bool, announced);
        QFETCH(bool, removedAgain);
        QFETCH(int, refusedOpens);
        QFETCH(int, openErrno);
        QFETCH(bool, opened);
        QFETCH(int, attempts);

        const QString path = node->path();
        QSignalSpy arrivals(backend.get(), &HidBackend::interfaceArrived);
        QSignalSpy removals(backend.get(), &HidBackend::interfaceRemoved);
        if (announced)
            monitor->deliver("add", "hidraw", path.toUtf8().constData());
        if (removedAgain)
            monitor->deliver("remove", "hidraw", path.toUtf8().constData());
        // The counts are compared without running an event loop, so deliver() has to emit the
        // backend's signals before it returns.
        QCOMPARE(arrivals.count(), announced ? 1 : 0);
        QCOMPARE(removals.count(), removedAgain ? 1 : 0);
        if (announced)
            QCOMPARE(arrivals.at(0).at(0).toString(), path);

        HidrawNodeFaults faults;
        faults.refusedOpens = refusedOpens;
        faults.openErrno = openErrno;
        // Set after the events and before the open, so that the refusals are used up by the open
        // under test.
        node->setFaults(faults);
        const int before = node->opens();
        QCOMPARE(backend->open(path) != nullptr, opened);
        QCOMPARE(node->opens() - before, attempts);
    }

    // Covers two ways for a node to be missing: a path that was never there, and the mounted node
    // after its removal.
    void missingNodeGivesNoHandle()
    {
        QVERIFY(!backend->open(node->path() + QStringLiteral("-missing")));
        node->setFaults(HidrawNodeFaults::removed());
        QVERIFY(!backend->open(node->path()));
    }

    // Copies of a handle share one descriptor. The first open adds one to the count, the copy adds
    // none, and dropping the first reference leaves the node open and usable; the descriptor
    // closes with the last reference.
    void handleKeepsItsNodeOpenUntilTheLastReference()
    {
        const int baseline = openDescriptorCount();
        HidHandlePtr first = backend->open(node->path());
        QVERIFY(first);
        QCOMPARE(openDescriptorCount(), baseline + 1);
        HidHandlePtr second = first;
        first.reset();
        QCOMPARE(openDescriptorCount(), baseline + 1);
        QVERIFY(second->setFeature(countingReport(0)));
        second.reset();
        QCOMPARE(openDescriptorCount(), baseline);
    }

    // Each round goes through a transfer that gives up, a failed probe, a failed open and a probe
    // that succeeds. A path that forgot to close its descriptor would add one per round, so five
    // rounds make the final count differ by five.
    void noDescriptorLeaks()
    {
        const int baseline = openDescriptorCount();
        for (int i = 0; i < 5; ++i) {
            HidHandlePtr handle = backend->open(node->path());
            QVERIFY(handle);
            node->setFaults(HidrawNodeFaults::removed());
            FeatureReport report{};
            QVERIFY(!handle->getFeature(report)); // given up
            QVERIFY(!probeHidrawNode(node->path()));
            QVERIFY(!backend->open(node->path()));
            // The node has to work again before the round ends, both for the probe that follows
            // and for the open at the start of the next round.
            node->setFaults({});
            QVERIFY(probeHidrawNode(node->path()));
        }
        QCOMPARE(openDescriptorCount(), baseline);
    }

    void probeAsksTheNode()
    {
        // In HID items: a collection, report id 1, 16 fields of 8 bits as a feature item, and the
        // end of the collection. The probe has to return these bytes unchanged, so what they mean
        // does not matter here.
        const QByteArray descriptor = QByteArray::fromHex("a101 8501 7508 9510 b102 c0");
        // Ids above 0x7FFF check the signed fields of the kernel's answer.
        FuseHidrawNode other(peer, {0xFEED, 0xBEEF, descriptor});
        QVERIFY2(other.error().isEmpty(), qPrintable(other.error()));

        const std::optional<HidrawRecord> record = probeHidrawNode(other.path());
        QVERIFY(record);
        QCOMPARE(record->devnode, other.path());
        // The kernel reports the ids as signed 16-bit numbers, in which 0xFEED is -275. Widened
        // without going through an unsigned 16-bit type it would no longer compare equal.
        QCOMPARE(record->vendorId, 0xFEED);
        QCOMPARE(record->productId, 0xBEEF);
        QCOMPARE(record->reportDescriptor, descriptor);
        QCOMPARE(peer->received.size() + peer->gets, 0); // no report moved
    }

    // Checks that a record's descriptor is turned into the feature report length, report id
    // included. The controller has 64 data bytes and gives 65. The keyboard has input items only
    // and gives 0. The numbered device has reports of 8 and 32 bytes, and the longer one counts,
    // giving 33.
    void enumerationReadsTheReportDescriptors_data()
    {
        QTest::addColumn<QList<HidrawRecord>>("records");
        QTest::addColumn<QList<int>>("lengths");

        const HidrawRecord controller{"/dev/hidraw0", 0x03EB, 0x6305, controllerReportDescriptor()};
        const HidrawRecord keyboard{"/dev/hidraw1", 0x046D, 0xC31C,
                                    QByteArray::fromHex("0501 0906 a101 7501 9508 8102 c0")};
        const HidrawRecord numbered{"/dev/hidraw2", 0x1234, 0x0001,
                                    QByteArray::fromHex("8501 7508 9508 b102 8502 9520 b102")};
        // The collection is opened and not closed. The 64-byte feature item in it is intact, yet
        // the descriptor as a whole is refused, and the device stays in the list with length 0.
        const HidrawRecord malformed{"/dev/hidraw3", 0x03EB, 0x6305, QByteArray::fromHex("a101 7508 9540 b102")};
        const HidrawRecord unread{"/dev/hidraw4", 0x03EB, 0x6305, QByteArray()};

        QTest::newRow("none") << QList<HidrawRecord>{} << QList<int>{};
        QTest::newRow("controller") << QList{controller} << QList<int>{65};
        QTest::newRow("mixed, order kept") << QList{keyboard, controller, numbered} << QList<int>{0, 65, 33};
        QTest::newRow("malformed or unread descriptors give length 0")
            << QList{malformed, unread} << QList<int>{0, 0};
    }

    void enumerationReadsTheReportDescriptors()
    {
        QFETCH(QList<HidrawRecord>, records);
        QFETCH(QList<int>, lengths);

        // The backend is a temporary that is gone after this statement; the list is a value and
        // outlives it. Enumeration is also expected to work on a backend that was not started.
        const QList<HidInterfaceInfo> interfaces = makeBackend(records)->enumerate();
        // Devices without a usable feature report are kept, so input and output have the same size
        // and can be compared index by index below.
        QCOMPARE(interfaces.size(), records.size());
        for (qsizetype i = 0; i < records.size(); ++i) {
            QCOMPARE(interfaces[i].path, records[i].devnode);
            QCOMPARE(interfaces[i].vendorId, records[i].vendorId);
            QCOMPARE(interfaces[i].productId, records[i].productId);
            QCOMPARE(interfaces[i].featureReportLength, lengths[i]);
        }
    }

    void systemEnumerationListsTheHidrawClass()
    {
        // Every hidraw node of this machine, and nothing else (none at all
        // on a machine without HID devices).
        const QStringList nodes = QDir(QStringLiteral("/sys/class/hidraw")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        const QList<HidrawRecord> records = UdevHidrawEnumerator().list();
        QStringList listed;
        for (const HidrawRecord &record : records)
            listed << QFileInfo(record.devnode).fileName();
        // Neither source promises an order, so both lists are sorted before they are compared.
        listed.sort();
        QStringList expected = nodes;
        expected.sort();
        QCOMPARE(listed, expected);
    }

    // The text has three hexadecimal fields separated by colons, with vendor and product as the
    // second and third. The first differs between the two accepted rows and does not affect the
    // result. The fields have room for 32 bits, but 0x000103EB is refused and not cut down to
    // 0x03EB, which would pass for another vendor.
    void idsParsed_data()
    {
        QTest::addColumn<QByteArray>("hidId");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<int>("vendor");
        QTest::addColumn<int>("product");
        QTest::newRow("USB controller") << QByteArray("0003:000003EB:00006305") << true << 0x03EB << 0x6305;
        QTest::newRow("lower case") << QByteArray("0005:0000feed:0000beef") << true << 0xFEED << 0xBEEF;
        QTest::newRow("vendor beyond 16 bits") << QByteArray("0003:000103EB:00006305") << false << 0 << 0;
        QTest::newRow("missing product") << QByteArray("0003:000003EB") << false << 0 << 0;
        QTest::newRow("not hex") << QByteArray("0003:0000XYZW:00006305") << false << 0 << 0;
        QTest::newRow("trailing text") << QByteArray("0003:000003EB:00006305:1") << false << 0 << 0;
        QTest::newRow("empty") << QByteArray() << false << 0 << 0;
    }

    void idsParsed()
    {
        QFETCH(QByteArray, hidId);
        QFETCH(bool, valid);
        QFETCH(int, vendor);
        QFETCH(int, product);
        const std::optional<VendorProduct> ids = parseHidId(hidId.toStdString());
        QCOMPARE(ids.has_value(), valid);
        if (valid) {
            QCOMPARE(ids->vendorId, vendor);
            QCOMPARE(ids->productId, product);
        }
    }

    // Here the text is one bare hexadecimal number that has to fit 16 bits: ffff is the largest
    // accepted, 10000 is one too many. A trailing newline is refused, so a caller has to strip it
    // first.
    void usbIdAttributesParsed_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("value"); // -1: refused
        QTest::newRow("03eb") << QByteArray("03eb") << 0x03EB;
        QTest::newRow("6305") << QByteArray("6305") << 0x6305;
        QTest::newRow("ffff") << QByteArray("ffff") << 0xFFFF;
        QTest::newRow("too large") << QByteArray("10000") << -1;
        QTest::newRow("trailing newline") << QByteArray("03eb\n") << -1;
        QTest::newRow("empty") << QByteArray() << -1;
    }

    void usbIdAttributesParsed()
    {
        QFETCH(QByteArray, text);
        QFETCH(int, value);
        const std::optional<std::uint16_t> id = parseHexId(text.toStdString());
        // The optional is folded into an int, where -1 lies outside the range of a 16-bit id and
        // cannot be mistaken for a parsed value.
        QCOMPARE(id ? int(*id) : -1, value);
    }

    // The window is open at its end: 1999 ms after the arrival the node is new, at 2000 ms it no
    // longer is. The removal and other-node rows use 10 ms, well inside the window, so time cannot
    // be the reason for their result.
    void arrivalsCountAsNewForTwoSeconds_data()
    {
        using namespace std::chrono_literals;
        QTest::addColumn<QString>("asked");
        QTest::addColumn<bool>("removed");
        QTest::addColumn<int>("elapsedMs");
        QTest::addColumn<bool>("isNew");
        const QString node = QStringLiteral("/dev/hidraw5");
        QTest::newRow("just arrived") << node << false << 0 << true;
        QTest::newRow("arrived 1.999 s ago") << node << false << 1999 << true;
        QTest::newRow("arrived 2 s ago") << node << false << 2000 << false;
        QTest::newRow("removed since") << node << true << 10 << false;
        QTest::newRow("another node") << QStringLiteral("/dev/hidraw6") << false << 10 << false;
    }

    void arrivalsCountAsNewForTwoSeconds()
    {
        QFETCH(QString, asked);
        QFETCH(bool, removed);
        QFETCH(int, elapsedMs);
        QFETCH(bool, isNew);
        ArrivalLog log;
        // The log is handed its times from outside, so the test moves the clock by adding to t0
        // and does not have to wait two seconds.
        const ArrivalLog::Clock::time_point t0 = ArrivalLog::Clock::now();
        log.arrived(QStringLiteral("/dev/hidraw5"), t0);
        if (removed)
            log.removed(QStringLiteral("/dev/hidraw5"));
        QCOMPARE(log.isNew(asked, t0 + std::chrono::milliseconds(elapsedMs)), isNew);
    }

    // libudev knows just the event sources udev and kernel and returns no monitor for another
    // name. start() has to report that, as a backend without events would not notice devices
    // coming and going.
    void startFailsWithoutUdevEvents()
    {
        LinuxHidBackend broken(std::make_unique<FakeEnumerator>(),
                               std::make_unique<UdevMonitor>("hidraw", "neither-udev-nor-kernel"));
        QVERIFY(!broken.start());
    }
};

QTEST_GUILESS_MAIN(LinuxHidBackendTest)
#include "tst_linux_hid_backend.moc"
