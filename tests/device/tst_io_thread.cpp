// The HID I/O thread: a controller that stops answering costs the caller
// one budget and no more; while its transfer is stuck every other one fails
// at once and nothing is queued behind it; when it ends, the link answers
// again and nothing was sent twice or out of order.

#include "controller_fixture.h"
#include "device/commands.h"
#include "device/hid/linux/hidraw_handle.h"
#include "device/hid/linux/hidraw_open.h"
#include "device/io_thread.h"
#include "device/transport.h"
#include "fuse_hidraw_node.h"

#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QtTest>

using namespace vepe;
using namespace vepe::test;
using namespace std::chrono_literals;

namespace {

constexpr qint64 kBudgetMs = HidIoThread::kTransferBudget.count();
// What a caller may spend beyond the budget: waking up and the scheduler
// of a busy two-core machine, not another transfer.
constexpr qint64 kWakeUpMs = 50;

} // namespace

class IoThreadTest : public QObject
{
    Q_OBJECT

    ControllerFixture fx;

    HidIoThread &io() { return *deviceContext().io; }

private slots:
    void init()
    {
        QVERIFY(fx.setUp());
    }

    void cleanup()
    {
        if (fx.bus)
            fx.bus->releaseTransfers();
        resetDeviceContext();
    }

    void healthyTransfersGoThroughInOrder()
    {
        fx.state().podSetpoint = 1234;
        std::uint16_t setpoint = 0;
        QVERIFY(ReadPodSetpoint(setpoint));
        QCOMPARE(setpoint, 1234);
        QVERIFY(WritePodSetpoint(77, 0));
        QVERIFY(WriteOperSetpoint(50));
        QCOMPARE(fx.state().podSetpoint, 77);
        QCOMPARE(fx.bus->requestNames(), (QStringList{"2/1", "3/0", "3/10"}));
        QVERIFY(io().answering());
    }

    void aHungControllerCostsOneBudget_data()
    {
        QTest::addColumn<bool>("hangOnRead");
        QTest::newRow("request hangs") << false;
        QTest::newRow("answer hangs") << true;
    }

    void aHungControllerCostsOneBudget()
    {
        QFETCH(bool, hangOnRead);
        QSignalSpy changes(&io(), &HidIoThread::answeringChanged);
        fx.state().podSetpoint = 1500;
        const HidHandlePtr handle = deviceContext().DeviceHandle;

        TDeviceRequest request;
        request.Group = 2;
        request.Code = 1;
        if (hangOnRead)
            QVERIFY(SendShortRequest(handle, request));
        fx.bus->holdTransfers();

        QElapsedTimer clock;
        clock.start();
        std::uint16_t value = 4321;
        const bool ok = hangOnRead ? ReadAnswer(handle, &value, 2) : SendShortRequest(handle, request);
        const qint64 stall = clock.elapsed();
        QVERIFY(!ok);
        QVERIFY2(stall >= kBudgetMs - 1 && stall < kBudgetMs + kWakeUpMs, qPrintable(QString::number(stall)));
        QCOMPARE(value, 4321); // the late answer never reaches the caller
        QVERIFY(!io().answering());
        QCOMPARE(changes.size(), 1);

        // Not answering: every further transfer fails at once and none of
        // them waits behind the stuck one.
        clock.restart();
        for (int i = 0; i < 20; ++i)
            QVERIFY(!WritePodSetpoint(static_cast<std::uint16_t>(i), 0));
        QVERIFY2(clock.elapsed() < kBudgetMs, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(fx.bus->heldTransfers(), 1);

        // The controller answers again: the stuck transfer ends, the link
        // answers, and of the refused ones nothing went out.
        fx.bus->releaseTransfers();
        QTRY_VERIFY(io().answering());
        QCOMPARE(changes.size(), 2);
        QCOMPARE(fx.bus->requestNames(), QStringList{"2/1"});
        QCOMPARE(fx.state().podSetpoint, 1500);

        QVERIFY(WritePodSetpoint(900, 0));
        QCOMPARE(fx.state().podSetpoint, 900);
        QCOMPARE(fx.bus->requestNames(), (QStringList{"2/1", "3/0"}));
    }

    void aStuckTransferThatFailsLeavesTheLinkNotAnswering()
    {
        fx.bus->holdTransfers();
        QVERIFY(!WritePodSetpoint(10, 0));
        fx.bus->detach(fx.path); // the controller is gone while it hangs
        fx.bus->releaseTransfers();
        QTRY_COMPARE(fx.bus->heldTransfers(), 0);
        QTest::qWait(20);
        QVERIFY(!io().answering());
        QVERIFY(!WritePodSetpoint(10, 0)); // fails at once: the handle is dead
    }

    void aHungHidrawNodeCostsOneBudget()
    {
        if (!QFile::exists(QStringLiteral("/dev/fuse")))
            QSKIP("no /dev/fuse: the hidraw node for the tests cannot be mounted");
        auto controller = std::make_shared<emu::ControllerEmulator>();
        FuseHidrawNode node(controller);
        QVERIFY2(node.error().isEmpty(), qPrintable(node.error()));
        const QByteArray path = node.path().toLocal8Bit();
        const auto handle = std::make_shared<HidrawHandle>(UniqueFd(openHidrawNode(path)), path);

        TDeviceRequest request;
        request.Group = 2;
        request.Code = 1;
        const FeatureReport setpointRequest = buildShortReport(request);
        FeatureReport report{};
        QVERIFY(io().setFeature(handle, setpointRequest));
        QVERIFY(io().getFeature(handle, report));

        // The kernel would wait its 5 s; the caller waits one budget.
        QVERIFY(io().setFeature(handle, setpointRequest));
        HidrawNodeFaults slow;
        slow.getDelayMs = 1500;
        node.setFaults(slow);
        QElapsedTimer clock;
        clock.start();
        report.fill(0xAA);
        QVERIFY(!io().getFeature(handle, report));
        QVERIFY2(clock.elapsed() < kBudgetMs + kWakeUpMs, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(report[1], 0xAA);
        QVERIFY(!io().answering());
        QVERIFY(!io().getFeature(handle, report));
        const int ioctls = node.ioctls();

        // The slow answer arrives: the node is asked again and answers.
        node.setFaults({});
        QTRY_VERIFY_WITH_TIMEOUT(io().answering(), 5000);
        QCOMPARE(node.ioctls(), ioctls);
        QVERIFY(io().setFeature(handle, setpointRequest));
    }
};

QTEST_GUILESS_MAIN(IoThreadTest)
#include "tst_io_thread.moc"
