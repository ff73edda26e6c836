/*
 * Runs a ConnectionSupervisor against an emulated bus and the demo backend and checks three traces
 * of it: the shared device context, the requests logged on the bus and the calls the view
 * received, in order. A test arranges the controller's state, then calls checkConnection, setDemo
 * or OnHIDChangeDevState, which stands in for a detector event. The device context and its demo
 * backend are shared by the tests, so init puts the connection fields back and cleanup leaves demo
 * mode. Both logs keep growing within a test, so they are cleared before the step whose effect is
 * compared.
 */
#include "device/connection_supervisor.h"
#include "controller_fixture.h"
#include "device/command_request.h"
#include "device/hid/demo/demo_backend.h"
#include "device/hid/demo/simulated_device.h"

#include <QtTest>

using namespace vepe;
using namespace vepe::test;

namespace {

// Keeps the calls as text in one list, so a single comparison covers which calls came, how often
// and in what order. demoMenuEnabled holds the last value set, for tests that care about the
// result and not the path to it.
class RecordingView : public ConnectionView
{
public:
    QStringList calls;
    bool demoMenuEnabled = true;
    void setDemoMenuEnabled(bool enabled) override
    {
        demoMenuEnabled = enabled;
        calls << (enabled ? "demo menu on" : "demo menu off");
    }
    void showConnected() override { calls << "connected"; }
    void showBootloader() override { calls << "bootloader"; }
    void showDisconnected() override { calls << "disconnected"; }
    void startReadParam() override { calls << "read param"; }
};

} // namespace

class ConnectionSupervisorTest : public QObject
{
    Q_OBJECT

    ControllerFixture fx;
    RecordingView view;
    std::unique_ptr<ConnectionSupervisor> supervisor;
    // The supervisor reads this through a lambda, so a test may change it after makeSupervisor and
    // before the check.
    QString language;

    void makeSupervisor()
    {
        // Assigning a new value empties the record but keeps the object's address, which the
        // supervisor refers to.
        view = RecordingView();
        supervisor = std::make_unique<ConnectionSupervisor>(view);
        supervisor->languageSetting = [this] { return language; };
        // No pause between the demo controller's removal and its return, so the reconnection test
        // does not have to wait for it.
        demo().restartDelay = std::chrono::milliseconds(0);
    }

    static DemoBackend &demo() { return deviceContext().demo(); }

    // The demo controller's removal and return reach the supervisor, as
    // the session's detector hands them on.
    void followDemo()
    {
        // Passing the test object as the context lets cleanup cut both connections with one
        // disconnect(this).
        connect(&demo(), &HidBackend::interfaceArrived, this, [this] { supervisor->OnHIDChangeDevState(doInsert); });
        connect(&demo(), &HidBackend::interfaceRemoved, this, [this] { supervisor->OnHIDChangeDevState(doRemove); });
    }

private slots:
    void init()
    {
        QVERIFY(fx.setUp());
        // A connection check starts from the state a fresh console has.
        deviceContext().AppDevice.Present = false;
        deviceContext().DeviceHandle = nullptr;
        // Whatever is logged so far is dropped, so requestNames lists only what the supervisor
        // sends.
        fx.bus->clearLog();
        language.clear();
        makeSupervisor();
    }

    void cleanup()
    {
        // Signals are cut before demo mode is left, so nothing choose(false) may emit reaches the
        // supervisor of a finished test.
        demo().disconnect(this);
        demo().choose(false);
    }

    void startWithAController()
    {
        fx.state().firmwareVersion = 17039366;
        fx.state().serialNumber = 4321;
        fx.state().pumpType = 2;
        supervisor->checkConnection();

        const DeviceContext &ctx = deviceContext();
        QVERIFY(ctx.DeviceConnected);
        QVERIFY(ctx.AppDevice.Present);
        QVERIFY(ctx.DeviceHandle);
        QCOMPARE(ctx.AppDevice.FirmwareVersion, 17039366u);
        QCOMPARE(ctx.AppDevice.SerialNumber, 4321u);
        QCOMPARE(ctx.AppDevice.PumpType, 2);
        QCOMPARE(view.calls, QStringList({"demo menu off", "connected", "read param"}));
        // Names are group/code, or the code alone where there is no group. The list ends with the
        // language read 2/64 and has no write 3/66: the setting is empty, which counts as Russian,
        // and the controller already holds that.
        QCOMPARE(fx.bus->requestNames(), QStringList({"1", "6", "7", "2/16", "2/28", "2/23", "2/64"}));
    }

    // Once connected, a check confirms the controller by its identity and sets the demo menu
    // again. "connected" and "read param" belong to the change of state, so repeating them here
    // would reload the parameters on every check.
    void aSecondCheckOnlyAsksForTheIdentity()
    {
        supervisor->checkConnection();
        fx.bus->clearLog();
        view.calls.clear();
        supervisor->checkConnection();
        QCOMPARE(fx.bus->requestNames(), QStringList({"1"}));
        QCOMPARE(view.calls, QStringList({"demo menu off"}));
        QVERIFY(deviceContext().DeviceConnected);
    }

    void unplugAndPlugIn()
    {
        supervisor->checkConnection();
        // The event carries only a direction and no path, so the controller has to be off the bus
        // before the removal is reported.
        fx.bus->detach(fx.path);
        view.calls.clear();
        supervisor->OnHIDChangeDevState(doRemove);
        QVERIFY(!deviceContext().DeviceConnected);
        QVERIFY(!deviceContext().DeviceHandle);
        QCOMPARE(view.calls, QStringList({"demo menu on", "disconnected"}));

        supervisor->OnHIDChangeDevState(doRemove); // a second removal is ignored
        // The size stays at 2: not even the demo menu is set again.
        QCOMPARE(view.calls.size(), 2);

        fx.bus->reattach(fx.path);
        supervisor->OnHIDChangeDevState(doInsert);
        QVERIFY(deviceContext().DeviceConnected);
        QCOMPARE(view.calls.last(), QString("read param"));
    }

    // An empty log means that not even the identity is asked, unlike a direct checkConnection,
    // which sends "1".
    void arrivalWhileConnectedIsIgnored()
    {
        supervisor->checkConnection();
        fx.bus->clearLog();
        supervisor->OnHIDChangeDevState(doInsert);
        QVERIFY(fx.bus->entries().isEmpty());
    }

    // A bootloader counts as connected, yet only BootDevice is present. Its two versions are still
    // stored in AppDevice, so AppDevice's fields can be filled while its Present is false.
    void bootloader()
    {
        fx.state().identityWord = kBootIdentityWord;
        fx.state().firmwareVersion = 0x01000003;
        fx.state().bootVersion = 0x01000001;
        supervisor->checkConnection();
        QVERIFY(deviceContext().DeviceConnected);
        QVERIFY(deviceContext().BootDevice.Present);
        QVERIFY(!deviceContext().AppDevice.Present);
        QCOMPARE(deviceContext().AppDevice.FirmwareVersion, 0x01000003u);
        QCOMPARE(deviceContext().AppDevice.BootVersion, 0x01000001u);
        // The identity is asked twice because the search for the application rejects the
        // bootloader's answer and a second search then accepts it.
        QCOMPARE(fx.bus->requestNames(), QStringList({"1", "1", "6", "9"}));
        QCOMPARE(view.calls, QStringList({"bootloader"}));

        // Unlike the application state, every check shows it again.
        supervisor->checkConnection();
        QCOMPARE(view.calls, QStringList({"bootloader", "bootloader"}));
    }

    void demoWithoutAController()
    {
        fx.bus->detach(fx.path);
        // This check settles the state without a controller; its view calls are cleared so that
        // only those of setDemo are compared.
        supervisor->checkConnection();
        view.calls.clear();
        fx.bus->clearLog();

        supervisor->setDemo(true);
        QVERIFY(deviceContext().DeviceConnected);
        QVERIFY(demo().device().running());
        QVERIFY(isDemoInterface(deviceContext().AppDevice.Path));
        QCOMPARE(deviceContext().AppDevice.FirmwareVersion, 17039365u);
        QCOMPARE(deviceContext().AppDevice.SerialNumber, 150u);
        QCOMPARE(deviceContext().AppDevice.PumpType, 1);
        // Demo mode stays open to be left.
        QCOMPARE(view.calls, QStringList({"demo menu on", "connected", "read param"}));
        // Demo traffic does not pass through the emulated bus, so a full demo connection leaves
        // its log empty.
        QVERIFY(fx.bus->entries().isEmpty());

        view.calls.clear();
        supervisor->setDemo(false);
        QVERIFY(!deviceContext().DeviceConnected);
        QVERIFY(!demo().device().running());
        QCOMPARE(view.calls, QStringList({"demo menu on", "disconnected"}));
    }

    void demoWhileAControllerIsAttached()
    {
        supervisor->checkConnection();
        fx.bus->clearLog();
        supervisor->setDemo(true);
        // The controller is not asked while demo mode is chosen.
        QVERIFY(fx.bus->entries().isEmpty());
        QVERIFY(isDemoInterface(deviceContext().AppDevice.Path));
        // An attached controller switches the menu off, but not in demo mode, or the user could
        // not get back to the controller.
        QVERIFY(view.demoMenuEnabled);

        // Leaving demo mode connects the controller anew: its own versions,
        // serial number and pump type replace the demo controller's.
        fx.state().serialNumber = 4321;
        view.calls.clear();
        supervisor->setDemo(false);
        QVERIFY(deviceContext().AppDevice.Present);
        QCOMPARE(deviceContext().AppDevice.Path, fx.path);
        QCOMPARE(deviceContext().AppDevice.SerialNumber, 4321u);
        QVERIFY(!demo().device().running());
        QVERIFY(!view.demoMenuEnabled);
        QCOMPARE(view.calls, QStringList({"demo menu off", "connected", "read param"}));
        // The full list, not just "1", proves that the controller was connected from the start
        // again.
        QCOMPARE(fx.bus->requestNames(), QStringList({"1", "6", "7", "2/16", "2/28", "2/23", "2/64"}));
    }

    void anotherDevicesRemovalLeavesTheDemoAlone()
    {
        fx.bus->detach(fx.path);
        supervisor->setDemo(true);
        // A value set in the running demo device, to show afterwards that the removal event did
        // not disturb it.
        demo().device().variables.setpoint = 2000;
        view.calls.clear();
        supervisor->OnHIDChangeDevState(doRemove);
        // The event still leads to a check, which sets the menu, but there is no "disconnected"
        // and no new connection.
        QCOMPARE(view.calls, QStringList({"demo menu on"}));
        QCOMPARE(int(demo().device().variables.setpoint), 2000);
    }

    void demoPumpTypeChangeReconnects()
    {
        fx.bus->detach(fx.path);
        supervisor->setDemo(true);
        // Followed only after demo mode has started, so that the view calls compared below come
        // from the pump type change.
        followDemo();
        view.calls.clear();
        TDeviceRequest request = requestFor(cmd::WritePumpType);
        // The demo controller starts with pump type 1, so 2 is a real change.
        request.Data[0] = 2;
        QVERIFY(SendShortRequest(deviceContext().DeviceHandle, request));
        // The removal and the return arrive through the event loop, hence the waiting comparison.
        // The first two calls belong to the removal, the last three to the return.
        QTRY_COMPARE(view.calls, QStringList({"demo menu on", "disconnected", "demo menu on", "connected", "read param"}));
        QCOMPARE(deviceContext().AppDevice.PumpType, 2);
        QVERIFY(demo().chosen());
        QVERIFY(demo().device().running());
    }

    // "controller" is the language byte held before the check, 0 for Russian and 1 for English.
    // "sent" is the byte that must be written, or -1 when both sides agree and no write may go
    // out.
    void languageSynchronisation_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<int>("controller");
        QTest::addColumn<int>("sent");
        QTest::newRow("ENG, controller Russian") << "ENG" << 0 << 1;
        QTest::newRow("RU, controller Russian") << "RU" << 0 << -1;
        QTest::newRow("empty, controller English") << "" << 1 << 0;
        QTest::newRow("ENG, controller English") << "ENG" << 1 << -1;
        QTest::newRow("anything else counts as Russian") << "DE" << 1 << 0;
    }

    void languageSynchronisation()
    {
        QFETCH(QString, setting);
        QFETCH(int, controller);
        QFETCH(int, sent);
        language = setting;
        fx.state().language = static_cast<std::uint8_t>(controller);
        supervisor->checkConnection();
        const QStringList seen = fx.bus->requestNames();
        // For "ENG" against 0, sent is 1, so 3/66 must appear and the byte must end as 1. For "RU"
        // against 0, sent is -1 and 3/66 must be absent.
        QCOMPARE(seen.contains("3/66"), sent >= 0);
        if (sent >= 0)
            QCOMPARE(int(fx.state().language), sent);
    }

    void withoutASettingTheLanguageIsLeftAlone()
    {
        // No function differs from a function that returns an empty string: the empty string
        // counts as Russian and would turn this controller's 1 into 0.
        supervisor->languageSetting = nullptr;
        fx.state().language = 1;
        supervisor->checkConnection();
        QCOMPARE(view.calls.last(), QStringLiteral("read param"));
        const QStringList seen = fx.bus->requestNames();
        QVERIFY(!seen.contains("2/64"));
        QVERIFY(!seen.contains("3/66"));
        QCOMPARE(int(fx.state().language), 1);
    }

    void aFailedLanguageReadCountsAsRussian()
    {
        language = "ENG";
        // With no answer to the read, the controller's language is taken as 0. "ENG" differs from
        // that, so 1 is written.
        fx.controller->faults.noAnswer.insert(emu::commandKey(cmd::ReadDeviceLanguage));
        supervisor->checkConnection();
        QCOMPARE(int(fx.state().language), 1);
    }

    // Only the identity decides whether a connection is made. A later read that fails leaves its
    // field as it was, which the 77 shows.
    void aControllerThatOnlyAnswersTheIdentityStillConnects()
    {
        deviceContext().AppDevice.SerialNumber = 77; // from an earlier connection
        for (const CommandDef &c : applicationCommands()) {
            if (!(c == cmd::Identity))
                fx.controller->faults.noAnswer.insert(emu::commandKey(c));
        }
        supervisor->checkConnection();
        QVERIFY(deviceContext().DeviceConnected);
        QCOMPARE(deviceContext().AppDevice.SerialNumber, 77u);
    }
};

// Supplies an application object without a GUI; its event loop delivers what the waiting
// comparisons need.
QTEST_GUILESS_MAIN(ConnectionSupervisorTest)
#include "tst_connection_supervisor.moc"
