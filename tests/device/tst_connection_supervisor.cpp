#include "device/connection_supervisor.h"
#include "controller_fixture.h"
#include "device/command_request.h"
#include "device/simulated_device.h"

#include <QtTest>

using namespace vepe;
using namespace vepe::test;

namespace {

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
    QString language;

    void makeSupervisor()
    {
        view = RecordingView();
        supervisor = std::make_unique<ConnectionSupervisor>(view);
        supervisor->languageSetting = [this] { return language; };
        deviceContext().simulated().restartDelay = std::chrono::milliseconds(0);
        deviceContext().simulated().restartHook = [this] { supervisor->Check_Connect_Device(); };
    }

private slots:
    void init()
    {
        QVERIFY(fx.setUp());
        // A connection check starts from the state a fresh console has.
        deviceContext().AppDevice.Present = false;
        deviceContext().DeviceHandle = nullptr;
        fx.bus->clearLog();
        language.clear();
        makeSupervisor();
    }

    void cleanup()
    {
        StopSimulation();
    }

    void startWithAController()
    {
        fx.state().firmwareVersion = 17039366;
        fx.state().serialNumber = 4321;
        fx.state().pumpType = 2;
        supervisor->Check_Connect_Device();

        const DeviceContext &ctx = deviceContext();
        QVERIFY(ctx.DeviceConnected);
        QVERIFY(ctx.AppDevice.Present);
        QVERIFY(ctx.DeviceHandle);
        QCOMPARE(ctx.AppDevice.FirmwareVersion, 17039366u);
        QCOMPARE(ctx.AppDevice.SerialNumber, 4321u);
        QCOMPARE(ctx.AppDevice.PumpType, 2);
        QCOMPARE(view.calls, QStringList({"demo menu off", "connected", "read param"}));
        QCOMPARE(fx.bus->requestNames(), QStringList({"1", "6", "7", "2/16", "2/28", "2/23", "2/64"}));
    }

    void aSecondCheckOnlyAsksForTheIdentity()
    {
        supervisor->Check_Connect_Device();
        fx.bus->clearLog();
        view.calls.clear();
        supervisor->Check_Connect_Device();
        QCOMPARE(fx.bus->requestNames(), QStringList({"1"}));
        QCOMPARE(view.calls, QStringList({"demo menu off"}));
        QVERIFY(deviceContext().DeviceConnected);
    }

    void unplugAndPlugIn()
    {
        supervisor->Check_Connect_Device();
        fx.bus->detach(fx.path);
        view.calls.clear();
        supervisor->OnHIDChangeDevState(doRemove);
        QVERIFY(!deviceContext().DeviceConnected);
        QVERIFY(!deviceContext().DeviceHandle);
        QCOMPARE(view.calls, QStringList({"demo menu on", "disconnected"}));

        supervisor->OnHIDChangeDevState(doRemove); // a second removal is ignored
        QCOMPARE(view.calls.size(), 2);

        fx.bus->reattach(fx.path);
        supervisor->OnHIDChangeDevState(doInsert);
        QVERIFY(deviceContext().DeviceConnected);
        QCOMPARE(view.calls.last(), QString("read param"));
    }

    void arrivalWhileConnectedIsIgnored()
    {
        supervisor->Check_Connect_Device();
        fx.bus->clearLog();
        supervisor->OnHIDChangeDevState(doInsert);
        QVERIFY(fx.bus->entries().isEmpty());
    }

    void bootloader()
    {
        fx.state().identityWord = kBootIdentityWord;
        fx.state().firmwareVersion = 0x01000003;
        fx.state().bootVersion = 0x01000001;
        supervisor->Check_Connect_Device();
        QVERIFY(deviceContext().DeviceConnected);
        QVERIFY(deviceContext().BootDevice.Present);
        QVERIFY(!deviceContext().AppDevice.Present);
        QCOMPARE(deviceContext().AppDevice.FirmwareVersion, 0x01000003u);
        QCOMPARE(deviceContext().AppDevice.BootVersion, 0x01000001u);
        QCOMPARE(fx.bus->requestNames(), QStringList({"1", "1", "6", "9"}));
        QCOMPARE(view.calls, QStringList({"bootloader"}));

        // Unlike the application state, every check shows it again.
        supervisor->Check_Connect_Device();
        QCOMPARE(view.calls, QStringList({"bootloader", "bootloader"}));
    }

    void demoWithoutAController()
    {
        fx.bus->detach(fx.path);
        supervisor->Check_Connect_Device();
        view.calls.clear();

        supervisor->setDemo(true);
        QVERIFY(deviceContext().DeviceConnected);
        QVERIFY(deviceContext().simulated().running());
        QCOMPARE(deviceContext().AppDevice.FirmwareVersion, 17039365u);
        QCOMPARE(deviceContext().AppDevice.SerialNumber, 150u);
        QCOMPARE(deviceContext().AppDevice.PumpType, 1);
        QCOMPARE(view.calls, QStringList({"connected", "read param"}));

        view.calls.clear();
        supervisor->setDemo(false);
        QVERIFY(!deviceContext().DeviceConnected);
        QVERIFY(!deviceContext().simulated().running());
        QCOMPARE(view.calls, QStringList({"demo menu on", "disconnected"}));
    }

    void demoWhileAControllerIsAttached()
    {
        supervisor->Check_Connect_Device();
        fx.bus->clearLog();
        supervisor->setDemo(true);
        // The identity request went to the demo controller, which does not
        // answer it: the console runs on the demo controller.
        QVERIFY(fx.bus->entries().isEmpty());
        QVERIFY(!deviceContext().AppDevice.Present);
        QVERIFY(deviceContext().AppDevice.Simulated);

        supervisor->setDemo(false);
        QVERIFY(deviceContext().AppDevice.Present);
        QVERIFY(!deviceContext().simulated().running());
        QVERIFY(!view.demoMenuEnabled);
    }

    void anyRemovalInDemoRestartsIt()
    {
        fx.bus->detach(fx.path);
        supervisor->setDemo(true);
        deviceContext().simulated().variables.setpoint = 2000;
        view.calls.clear();
        supervisor->OnHIDChangeDevState(doRemove);
        QCOMPARE(view.calls, QStringList({"connected", "read param"}));
        QCOMPARE(int(deviceContext().simulated().variables.setpoint), 0);
    }

    void demoPumpTypeChangeReconnects()
    {
        fx.bus->detach(fx.path);
        supervisor->setDemo(true);
        view.calls.clear();
        TDeviceRequest request = requestFor(cmd::WritePumpType);
        request.Data[0] = 2;
        QVERIFY(SendShortRequest(nullptr, request));
        QCOMPARE(view.calls, QStringList({"demo menu on", "disconnected", "connected", "read param"}));
        QCOMPARE(deviceContext().AppDevice.PumpType, 2);
        QVERIFY(deviceContext().AppDevice.Simulated);
    }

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
        supervisor->Check_Connect_Device();
        const QStringList seen = fx.bus->requestNames();
        QCOMPARE(seen.contains("3/66"), sent >= 0);
        if (sent >= 0)
            QCOMPARE(int(fx.state().language), sent);
    }

    void withoutASettingTheLanguageIsLeftAlone()
    {
        supervisor->languageSetting = nullptr;
        fx.state().language = 1;
        supervisor->Check_Connect_Device();
        QCOMPARE(view.calls.last(), QStringLiteral("read param"));
        const QStringList seen = fx.bus->requestNames();
        QVERIFY(!seen.contains("2/64"));
        QVERIFY(!seen.contains("3/66"));
        QCOMPARE(int(fx.state().language), 1);
    }

    void aFailedLanguageReadCountsAsRussian()
    {
        language = "ENG";
        fx.controller->faults.noAnswer.insert(emu::commandKey(cmd::ReadDeviceLanguage));
        supervisor->Check_Connect_Device();
        QCOMPARE(int(fx.state().language), 1);
    }

    void aControllerThatOnlyAnswersTheIdentityStillConnects()
    {
        deviceContext().AppDevice.SerialNumber = 77; // from an earlier connection
        for (const CommandDef &c : applicationCommands()) {
            if (!(c == cmd::Identity))
                fx.controller->faults.noAnswer.insert(emu::commandKey(c));
        }
        supervisor->Check_Connect_Device();
        QVERIFY(deviceContext().DeviceConnected);
        QCOMPARE(deviceContext().AppDevice.SerialNumber, 77u);
    }
};

QTEST_GUILESS_MAIN(ConnectionSupervisorTest)
#include "tst_connection_supervisor.moc"
