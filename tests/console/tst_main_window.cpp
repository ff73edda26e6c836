/*
 * Takes the main window through the connection states of a controller and checks what it shows and
 * enables in each: connected, unplugged, held by another program, in its bootloader or replaced by
 * the demo. A test sets up the fixture, fills the emulated state and then calls showAndConnect, so
 * the state is in place when the console first reads it. Identity, such as the serial number,
 * model and pump type, is checked straight after connecting, while tests of measured values,
 * sensor type, sound or control mode call poll() first. Later changes to the emulated state show
 * up through another poll.
 */
#include "widgets/control_tag.h"
#include "console/main_window/interface_form.h"
#include "console_fixture.h"
#include "device/controller_lock.h"
#include "widgets/blinking_led.h"
#include "widgets/jog_wheel.h"
#include "widgets/seven_segment_display.h"

#include <QAction>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

using namespace vepe;
using namespace vepe::test;

class MainWindowTest : public QObject
{
    Q_OBJECT

    ConsoleFixture fx;

    QString panel(int i) { return fx.find<QLabel>(qPrintable(QStringLiteral("StatusPanel%1").arg(i)))->text(); }
    QString digits(const char *name) { return fx.find<SevenSegmentDisplay>(name)->text(); }
    // Tells which button the window shows as chosen, not whether it is being held down.
    bool pressed(const char *name) { return fx.find<QPushButton>(name)->isChecked(); }

    // Call it after fx.setUp() and after changing the emulated state. It also serves tests that
    // start without a controller, so it doesn't check that a connection was made.
    void showAndConnect()
    {
        fx.main->show();
        QVERIFY(QTest::qWaitForWindowExposed(fx.main));
        QVERIFY(fx.waitShown());
    }

    // Compared with Disconnected, so the demo counts as connected too.
    bool connected() { return fx.session().device().connection != ConnectionState::Disconnected; }

    // One poll cycle, shown.
    void poll()
    {
        fx.main->pollOnce();
        QVERIFY(fx.settle());
    }

private slots:
    void cleanup()
    {
        fx.tearDown();
    }

    void startWithAController()
    {
        QVERIFY(fx.setUp());
        fx.state()->serialNumber = 4321;
        fx.state()->brand = 0;
        fx.state()->model = 1;
        fx.state()->sensorType = 1;
        fx.state()->podMeasured = 1234;
        showAndConnect();

        QVERIFY(connected());
        QCOMPARE(panel(0), QString("Подключено"));
        QCOMPARE(panel(1), QString("Серийный номер: 4321"));
        QCOMPARE(panel(3), QString("Режим VE"));
        QCOMPARE(fx.main->windowTitle(), QString("Zarvo VE v.1.4.0.6"));
        QVERIFY(fx.find<BlinkingLed>("JvLED1")->isBlinking());
        QVERIFY(fx.find<JogWheel>("JvTrackerPod")->isEnabled());
        // The demo can't be started while a real controller is connected; unplugAndPlugIn checks
        // that it becomes available again.
        QVERIFY(!fx.find<QAction>("Demo")->isEnabled());
        QVERIFY(fx.session().pollRunning());
        QVERIFY(fx.protect->isWatching());

        // The values below need this poll, while the texts checked above are there from connecting
        // alone.
        poll();
        QCOMPARE(digits("JvgDigitsVar"), QString("1234"));
        QCOMPARE(panel(2), QString("Тип датчика: резистивный"));
        QVERIFY(pressed("ButEDC"));
        QVERIFY(!pressed("ButHDK"));
        // The displays have four places and are padded with spaces on the left; the comma takes no
        // place of its own.
        QCOMPARE(digits("JvgDigitsTerm"), QString(" 20,3"));
        QCOMPARE(fx.report(), QStringList({"Версия обновления:       v.1.4.2.0", "Текущая версия прошивки: v.1.4.2.0",
                                           "Версия обновления загрузчика:-----", "Версия загрузчика:       -----"}));
    }

    void waitingForTheLinkIsShown()
    {
        QVERIFY(fx.setUp(false));
        showAndConnect();
        QCOMPARE(panel(0), QString("Отключено"));
        fx.bus->setWaitingPath(QStringLiteral("/run/user/1000/vepe-link.sock"));
        // The signal is emitted by hand after the path has been set, because the window looks at
        // the path when it hears that the link has changed.
        emit fx.bus->linkChanged();
        QTRY_COMPARE(panel(0), QString("Ожидание эмулятора: /run/user/1000/vepe-link.sock"));
        fx.bus->setWaitingPath(QString());
        emit fx.bus->linkChanged();
        QTRY_COMPARE(panel(0), QString("Отключено"));

        // With a controller the link is up: nothing to wait for is shown.
        fx.bus->attachController(fx.controller);
        QTRY_COMPARE(panel(0), QString("Подключено"));
        fx.bus->setWaitingPath(QStringLiteral("/tmp/other.sock"));
        emit fx.bus->linkChanged();
        // The text must stay as it is, so QTRY_COMPARE would pass at once without proving
        // anything. settle() gives the window time to react wrongly first.
        QVERIFY(fx.settle());
        QCOMPARE(panel(0), QString("Подключено"));
    }

    // One program per controller: while another one has it, the console
    // asks it nothing and says who has it; it connects once it is let go.
    void aControllerAnotherProgramHasIsLeftAlone()
    {
        QTemporaryDir runtime;
        const QByteArray before = qgetenv("XDG_RUNTIME_DIR");
        // The locks of this test go into a temporary directory, so a console running on the same
        // machine can't disturb it. The guard below restores the variable even when a failed check
        // leaves the function early.
        qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
        const auto restore = qScopeGuard([&] { qputenv("XDG_RUNTIME_DIR", before); });

        QVERIFY(fx.setUp(false));
        fx.bus->lockable = true;
        fx.path = fx.busOwner->attachController(fx.controller, {}, false);
        ControllerLock other(ControllerLock::keyForNode(fx.path));
        // Taken before the window is shown, so the console finds the controller in use from the
        // start.
        QVERIFY(other.tryLock());
        showAndConnect();
        QVERIFY(fx.settle());
        QVERIFY(!connected());
        ControllerLock probe(ControllerLock::keyForNode(fx.path));
        QVERIFY(!probe.tryLock());
        // The probe is refused for the same reason as the console, so its message is the text
        // expected in the panel.
        QCOMPARE(panel(0), probe.refusal()); // who has it
        // The bus log is empty: not a single request was sent to a controller that belongs to
        // another program.
        QVERIFY(fx.bus->entries().isEmpty());

        // The controller isn't plugged in again here; the console has to notice by itself that the
        // lock is free.
        other.unlock();
        QTRY_VERIFY(connected());
        QCOMPARE(panel(0), QString("Подключено"));
        // Now the console has it: another program is refused.
        ControllerLock late(ControllerLock::keyForNode(fx.path));
        QVERIFY(!late.tryLock());
    }

    void unplugAndPlugIn()
    {
        QVERIFY(fx.setUp());
        showAndConnect();
        // Opened first so that the collapse on unplugging can be seen; a panel that was closed
        // already would prove nothing.
        fx.find<QToolButton>("butContr1")->click(); // open the control panel
        QCOMPARE(fx.find<QFrame>("panel_control")->width(), fx.main->rememberedControlPanelWidth());

        fx.bus->detach(fx.path);
        QTRY_VERIFY(!connected());
        QCOMPARE(panel(0), QString("Отключено"));
        QCOMPARE(panel(1), QString("Серийный номер: ----"));
        QCOMPARE(panel(3), QString("----"));
        // Old values must not stay on show once the controller is gone, so each display falls back
        // to dashes.
        for (const char *d : {"JvgDigitsVar", "JvgDigitsUst", "JvgDigitsCur", "JvgDigitsOprUst", "JvgDigitsOprCur",
                              "JvgDigitsTerm"})
            QCOMPARE(digits(d), QString("----"));
        QVERIFY(!fx.find<BlinkingLed>("JvLED1")->isBlinking());
        QCOMPARE(fx.find<QFrame>("panel_control")->width(), 0);
        QCOMPARE(tagOf<PanelTag>(fx.find<QToolButton>("butContr1")), PanelTag::Collapsed);
        QVERIFY(!fx.find<JogWheel>("JvTrackerPod")->isEnabled());
        QVERIFY(fx.find<QAction>("Demo")->isEnabled());
        QCOMPARE(fx.main->windowTitle(), QString("VE-PE-ZEXEL"));
        QVERIFY(!fx.protect->isWatching());

        // The same controller returns under the same path, and the running window has to connect
        // to it without a restart.
        fx.bus->reattach(fx.path);
        QTRY_VERIFY(connected());
        QCOMPARE(panel(0), QString("Подключено"));
    }

    void bootloader_data()
    {
        QTest::addColumn<quint32>("bootVersion");
        QTest::addColumn<QStringList>("report");
        // A version holds one figure per byte, highest first: 0x01000001 is v.1.0.0.1. That is
        // older than the v.1.2.0.4 on offer, so the bootloader's update is listed and the firmware
        // lines stay dashed.
        QTest::newRow("older bootloader: its update is offered")
            << quint32(0x01000001)
            << QStringList({"Версия обновления загрузчика:v.1.2.0.4", "Версия загрузчика:       v.1.0.0.1",
                            "Текущая версия прошивки: -----", "Версия обновления:       -----"});
        // 0x01020004 is v.1.2.0.4, the version on offer. The bootloader needs no update, so the
        // firmware's versions are listed instead.
        QTest::newRow("current bootloader")
            << quint32(0x01020004)
            << QStringList({"Версия обновления загрузчика:-----", "Текущая версия прошивки: v.1.3.0.0",
                            "Версия загрузчика:       v.1.2.0.4", "Версия обновления:       v.1.4.2.0"});
    }

    void bootloader()
    {
        QFETCH(quint32, bootVersion);
        QFETCH(QStringList, report);
        QVERIFY(fx.setUp());
        // The identity word makes the console take the controller for a bootloader, so it is set
        // before connecting.
        fx.state()->identityWord = kBootIdentityWord;
        fx.state()->firmwareVersion = 0x01030000;
        fx.state()->bootVersion = bootVersion;
        showAndConnect();

        QCOMPARE(panel(0), QString("Загрузчик"));
        QVERIFY(fx.session().device().bootloader());
        // A bootloader isn't polled, and the settings are closed to the user while the update
        // stays within reach.
        QVERIFY(!fx.session().pollRunning());
        QVERIFY(!fx.protect->isWatching());
        QVERIFY(!fx.find<JogWheel>("JvTrackerPod")->isEnabled());
        QVERIFY(!fx.find<QAction>("UserSetings")->isEnabled());
        QVERIFY(fx.find<QAction>("FrUpdate")->isEnabled());
        QCOMPARE(fx.find<BlinkingLed>("JvLED1")->interval(), 50);
        QCOMPARE(fx.report(), report);
    }

    void demoOnAndOff()
    {
        QVERIFY(fx.setUp(false));
        showAndConnect();
        QCOMPARE(panel(0), QString("Отключено"));

        fx.find<QAction>("Demo")->trigger();
        QTRY_VERIFY(fx.session().device().demo);
        QCOMPARE(panel(0), QString("Подключено"));
        QCOMPARE(panel(1), QString("Серийный номер: 150"));
        QCOMPARE(fx.main->windowTitle(), QString("ДЕМО РЕЖИМ v.1.4.0.6"));
        // Unlike with a real controller, the action stays enabled, since triggering it again is
        // the way out of the demo.
        QVERIFY(fx.find<QAction>("Demo")->isEnabled());
        poll();
        QCOMPARE(digits("JvgDigitsVar"), QString(" 630"));

        fx.find<QAction>("Demo")->trigger();
        QTRY_VERIFY(!connected());
        QVERIFY(!fx.session().device().demo);
        QCOMPARE(panel(0), QString("Отключено"));
    }

    void pollOrder()
    {
        QVERIFY(fx.setUp());
        showAndConnect();
        // Drops the requests made while connecting, so that the log holds one poll cycle.
        fx.bus->clearLog();
        poll();
        QCOMPARE(fx.bus->requestNames(),
                 QStringList({"2/0", "2/26", "2/27", "2/7", "2/1", "2/11", "2/9", "2/24", "2/23"}));
        // Nine requests, each a set report followed by the get report that fetches its answer,
        // make 18 entries. The strict alternation shows that no request is sent before the
        // previous one has been answered.
        QCOMPARE(fx.bus->entries().size(), 18);
        for (int i = 0; i < 18; ++i)
            QCOMPARE(fx.bus->entries()[i].direction, i % 2 == 0 ? LoggedReport::Set : LoggedReport::Get);
    }

    void displayRules_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("pumpType");
        QTest::addColumn<QString>("display");
        QTest::addColumn<QString>("shown");
        // 5000 is the last value shown as a number; 5001, in the next row, turns into dashes.
        QTest::newRow("measured 5000") << "measured" << 5000 << 1 << "JvgDigitsVar" << "5000";
        QTest::newRow("measured 5001") << "measured" << 5001 << 1 << "JvgDigitsVar" << "----";
        QTest::newRow("setpoint 25") << "setpoint" << 25 << 1 << "JvgDigitsUst" << "  25";
        // The delivery current counts in hundredths, so 5 is 0,05. The advance current in the last
        // row counts in thousandths, and its final digit is dropped: 2345 becomes 2,34.
        QTest::newRow("delivery current 5") << "current" << 5 << 1 << "JvgDigitsCur" << " 0,05";
        QTest::newRow("temperature 0 under ZEXEL") << "temperature" << 0 << 3 << "JvgDigitsTerm" << "  0,0";
        // The same 125 gives dashes with pump type 3 and 12,5 with type 1, so the pump type
        // decides whether the advance is shown at all.
        QTest::newRow("advance under ZEXEL") << "advance" << 125 << 3 << "JvgDigitsOprUst" << "----";
        QTest::newRow("advance under VE") << "advance" << 125 << 1 << "JvgDigitsOprUst" << " 12,5";
        QTest::newRow("advance current") << "advance current" << 2345 << 1 << "JvgDigitsOprCur" << " 2,34";
    }

    void displayRules()
    {
        QFETCH(QString, field);
        QFETCH(int, value);
        QFETCH(int, pumpType);
        QFETCH(QString, display);
        QFETCH(QString, shown);
        QVERIFY(fx.setUp());
        fx.state()->pumpType = static_cast<std::uint8_t>(pumpType);
        const auto v = static_cast<std::uint16_t>(value);
        // A field name that matches none of these falls through to operCurrent, so a new kind of
        // row needs a branch of its own.
        if (field == "measured")
            fx.state()->podMeasured = v;
        else if (field == "setpoint")
            fx.state()->podSetpoint = v;
        else if (field == "current")
            fx.state()->podCurrent = v;
        else if (field == "temperature")
            fx.state()->temperature = v;
        else if (field == "advance")
            fx.state()->operSetpoint = v;
        else
            fx.state()->operCurrent = v;
        showAndConnect();
        poll();
        QCOMPARE(digits(qPrintable(display)), shown);
    }

    // The display shows the 6000 that was read, but the wheel stops at 5000. That moves the wheel,
    // and its handler sends 5000 back, so one poll is enough to change the setpoint in the
    // controller.
    void setpointAboveTheWheelIsEchoedClamped()
    {
        QVERIFY(fx.setUp());
        fx.state()->podSetpoint = 6000; // automatic mode: the wheel goes to 5000
        showAndConnect();
        poll();
        QCOMPARE(digits("JvgDigitsUst"), QString("6000"));
        QCOMPARE(fx.find<JogWheel>("JvTrackerPod")->value(), 5000.0);
        QCOMPARE(int(fx.state()->podSetpoint), 5000);
        QCOMPARE(int(fx.state()->lastSetpointFlag), 0);
    }

    void manualModeHidesTheSetpointButMovesTheWheel()
    {
        QVERIFY(fx.setUp());
        fx.state()->podSetpoint = 700;
        showAndConnect();
        // Set directly and after connecting, because a poll doesn't set it. The setpoint is then
        // hidden from the display while the wheel still follows it.
        consoleState().ManualMode = true;
        poll();
        QCOMPARE(digits("JvgDigitsUst"), QString("----"));
        QCOMPARE(fx.find<JogWheel>("JvTrackerPod")->value(), 700.0);
    }

    void captions_data()
    {
        QTest::addColumn<int>("brand");
        QTest::addColumn<int>("model");
        QTest::addColumn<bool>("engineering");
        QTest::addColumn<QString>("caption");
        QTest::newRow("brand 0, VE") << 0 << 1 << false << "Zarvo VE v.1.4.0.6";
        QTest::newRow("brand 1, VE-PE") << 1 << 2 << false << "LX. VE-PE v.1.4.0.6";
        // A brand without a name of its own leaves the caption the window starts with, and the
        // model and version are added to that.
        QTest::newRow("brand 2 keeps the start caption") << 2 << 1 << false << "VE-PE-ZEXEL VE v.1.4.0.6";
        // An unknown model is left out, so the version follows the brand directly.
        QTest::newRow("unknown model") << 0 << 5 << false << "Zarvo v.1.4.0.6";
        QTest::newRow("engineering start flag") << 0 << 8 << true << "Zarvo ZEXEL v.1.4.0.6 ИНЖЕНЕРНЫЙ РЕЖИМ";
    }

    void captions()
    {
        QFETCH(int, brand);
        QFETCH(int, model);
        QFETCH(bool, engineering);
        QFETCH(QString, caption);
        QVERIFY(fx.setUp());
        // Set before the window is shown, because engineering mode must be on from the start,
        // without the key sequence being typed.
        consoleState().EngineeringStartFlag = engineering;
        fx.state()->brand = static_cast<std::uint8_t>(brand);
        fx.state()->model = static_cast<std::uint8_t>(model);
        showAndConnect();
        QCOMPARE(fx.main->windowTitle(), caption);
        QCOMPARE(fx.find<QAction>("STools")->isVisible(), engineering);
        QCOMPARE(consoleState().EngineeringMode, engineering);
        // isVisibleTo() asks whether the group is hidden within the main window, so it gives an
        // answer even while the control panel around it is collapsed to width 0.
        QCOMPARE(fx.find<QGroupBox>("panel_mode_dev")->isVisibleTo(fx.main), model == 2);
        // Without the group the panel is 88 lower, so no gap is left in its place.
        QCOMPARE(fx.find<QFrame>("panel_control")->height(), model == 2 ? 393 : 305);
    }

    void pumpTypes_data()
    {
        QTest::addColumn<int>("pumpType");
        QTest::addColumn<QString>("panelText");
        QTest::addColumn<bool>("pe");
        QTest::addColumn<double>("operMaximum");
        QTest::newRow("VE") << 1 << "Режим VE" << false << 1000.0;
        QTest::newRow("PE") << 2 << "Режим PE" << true << 32000.0;
        QTest::newRow("ZEXEL") << 3 << "Режим ZEX" << false << 1000.0;
    }

    void pumpTypes()
    {
        QFETCH(int, pumpType);
        QFETCH(QString, panelText);
        QFETCH(bool, pe);
        QFETCH(double, operMaximum);
        QVERIFY(fx.setUp());
        fx.state()->pumpType = static_cast<std::uint8_t>(pumpType);
        showAndConnect();
        QCOMPARE(panel(3), panelText);
        QCOMPARE(pressed("ButPE"), pe);
        // The two buttons know just PE and not PE: ZEXEL counts as the latter, checks ButVE and
        // leaves PumpMode at 0. The panel text tells it apart from VE.
        QCOMPARE(pressed("ButVE"), !pe);
        QCOMPARE(consoleState().PumpMode, pe ? 1 : 0);
        QCOMPARE(fx.find<JogWheel>("JvTrackerOper")->maximum(), operMaximum);
    }

    void controlModeSetsTheWheelRange()
    {
        QVERIFY(fx.setUp());
        fx.state()->controlMode = 1;
        showAndConnect();
        poll();
        QVERIFY(pressed("ButManual"));
        // In manual mode the wheel goes up to 16000 instead of the 5000 of automatic mode, and the
        // range is set by the poll that reads the mode.
        QCOMPARE(fx.find<JogWheel>("JvTrackerPod")->maximum(), 16000.0);
        QCOMPARE(fx.find<JogWheel>("JvTrackerPod")->step(), 10.0);
        QVERIFY(!consoleState().ManualMode); // only the buttons set it
    }

    void soundState()
    {
        QVERIFY(fx.setUp());
        fx.state()->sound = 0;
        showAndConnect();
        poll();
        QVERIFY(pressed("ButSoundOff"));
        QCOMPARE(consoleState().SoundOn, 0);
        // Changed on the controller's side while connected, so the second poll has to move both
        // the buttons and SoundOn without a click.
        fx.state()->sound = 1;
        poll();
        QVERIFY(pressed("ButSoundOn"));
        QCOMPARE(consoleState().SoundOn, 1);
    }
};

QTEST_MAIN(MainWindowTest)
#include "tst_main_window.moc"
