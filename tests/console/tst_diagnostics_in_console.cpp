/*
 * Runs the whole console against an emulated controller and checks how its diagnostic windows
 * affect each other, the service tools and the poll. Before each test a connection is made with
 * the engineering flag raised, and it is torn down afterwards, so the tests share nothing but the
 * fixture. They work the windows through actions, buttons and signals, let pending traffic finish
 * with settle, then compare widgets, the emulated state or the request log.
 */
#include "console/main_window/interface_form.h"
#include "console_fixture.h"
#include "message_box_answer.h"
#include "device/command_catalogue.h"
#include "diagnostics/button_test/button_test_window.h"
#include "diagnostics/control_values/control_values_window.h"
#include "diagnostics/exchange_log/exchange_log_window.h"
#include "sensorbase/sensor_base_window.h"
#include "service/service_tools/service_tools_window.h"
#include "service/service_tools/system_page.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QStandardPaths>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>
#include <QtTest>

using namespace vepe;
using namespace vepe::test;

// The diagnostic windows as the console wires them: opened from the main
// window's engineering items and the service tools, and held while the
// service tools need the controller to themselves.
class DiagnosticsInConsoleTest : public QObject
{
    Q_OBJECT

    ConsoleFixture fx;

    // The name must match an action's object name exactly: findChild returns null otherwise, and
    // the callers use the result unchecked.
    QAction *mainAction(const char *name) const { return fx.main->findChild<QAction *>(QString::fromLatin1(name)); }

private slots:
    // Moves the writable standard paths to Qt's test locations, so a run does not touch the user's
    // own files there.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void init()
    {
        // The callback leaves the controller's state alone and raises the console's own flag; the
        // tests below expect the engineering items to be there.
        QVERIFY(fx.connectAndPoll([](emu::ControllerState &) { consoleState().EngineeringStartFlag = true; }));
    }

    void cleanup() { fx.tearDown(); }

    void engineeringItemsOpenTheirWindows()
    {
        QVERIFY(mainAction("InternalValue")->isVisible());
        QVERIFY(mainAction("ExchangeLog")->isVisible());
        mainAction("InternalValue")->trigger();
        ControlValuesWindow &values = fx.console->controlValues();
        QVERIFY(values.isVisible());
        QVERIFY(values.findChild<QTimer *>("TimerUpdate")->isActive());
        // Refreshing by hand spares the test a wait for TimerUpdate to fire.
        values.refreshValues();
        QVERIFY(fx.settle());
        QCOMPARE(values.findChild<QListWidget *>("TablReport")->count(), 21);

        mainAction("ExchangeLog")->trigger();
        QVERIFY(fx.console->exchangeLog().isVisible());
    }

    void theSensorBaseStoresWhatTheControlValuesShow()
    {
        // Amplitudes are in hundredths: 1205 must appear as "12,05" and 1000 as "10,00". They stay
        // the same across both refreshes below.
        fx.state()->controlValues.tVarAmplitude = 1205;
        fx.state()->controlValues.tConstAmplitude = 1000;
        mainAction("InternalValue")->trigger();
        ControlValuesWindow &values = fx.console->controlValues();
        values.findChild<QAction *>("N1")->trigger();
        SensorBaseWindow &base = fx.console->sensorBase();
        QVERIFY(base.isVisible());
        values.refreshValues();
        QVERIFY(fx.settle());
        values.refreshValues(); // a window of two refreshes ends
        QVERIFY(fx.settle());
        QCOMPARE(base.findChild<QLabel *>("LVVar")->text(), QString("12,05"));
        QCOMPARE(base.findChild<QLabel *>("LVConst")->text(), QString("10,00"));
        base.hide();
    }

    void theTransferHoldsTheControlValues()
    {
        mainAction("InternalValue")->trigger();
        auto *timer = fx.console->controlValues().findChild<QTimer *>("TimerUpdate");
        ServiceToolsWindow &tools = fx.console->serviceTools();
        tools.showOver(fx.main);
        // A set to send: the controller's own, saved.
        QTemporaryDir dir;
        auto *page = tools.findChild<SystemPage *>();
        // Replaces the file dialog. The argument is ignored, so saving and sending get the same
        // path; dir is captured by reference and must outlive the transfer.
        page->askFileName = [&dir](bool) { return dir.filePath("bench.cfg"); };
        tools.findChild<QPushButton *>("ToolButton6")->click();
        QVERIFY(fx.settle());
        bool heldDuringTransfer = false;
        // Samples the timer at the moment the transfer is announced. Slots run in the order they
        // were connected, so this one sees what earlier ones have already done.
        connect(&tools, &ServiceToolsWindow::parameterTransferRunning, this, [&](bool running) {
            if (running)
                heldDuringTransfer = !timer->isActive();
        });
        QString question;
        // Has to be armed before the click, as the question would otherwise wait for an operator.
        answerNextQuestion(QMessageBox::Yes, &question);
        tools.findChild<QPushButton *>("ButtonSendParam")->click();
        QTRY_VERIFY(heldDuringTransfer);
        QVERIFY(fx.settle());
        // Held means paused: the timer must run again once the transfer is over.
        QVERIFY(timer->isActive());
    }

    void theSineUploadHoldsThePoll()
    {
        Controller &session = fx.session();
        QVERIFY(session.pollRunning());
        // Emitting the signal on behalf of the service tools tests the console's wiring without a
        // real upload.
        emit fx.console->serviceTools().pollPauseRequested(true);
        QVERIFY(fx.settle());
        QVERIFY(!session.pollRunning());
        emit fx.console->serviceTools().pollPauseRequested(false);
        QVERIFY(fx.settle());
        QVERIFY(session.pollRunning());

        // A controller gone meanwhile is not polled again.
        emit fx.console->serviceTools().pollPauseRequested(true);
        // The controller leaves while the poll is paused, so the release that follows must find it
        // gone and start nothing.
        fx.bus->detach(fx.path);
        QTRY_VERIFY(!session.device().connected());
        emit fx.console->serviceTools().pollPauseRequested(false);
        QVERIFY(fx.settle());
        QVERIFY(!session.pollRunning());
    }

    void deviceTestRunsModalToTheServiceTools()
    {
        ServiceToolsWindow &tools = fx.console->serviceTools();
        tools.showOver(fx.main);
        // The tools need a native window before the owner is compared: with both pointers null the
        // check would pass without proving anything.
        QVERIFY(QTest::qWaitForWindowExposed(&tools));
        ButtonTestWindow &test = fx.console->buttonTest();
        fx.bus->clearLog();
        bool modeOnWhileOpen = false;
        Qt::WindowModality modality = Qt::NonModal;
        QWindow *owner = nullptr;
        // Triggering DeviceTest does not return until the test window closes, so this look inside
        // is queued first and runs while the window is open. It must close the window itself.
        QTimer::singleShot(0, this, [&] {
            modeOnWhileOpen = test.isVisible() && QTest::qWaitFor([&] { return fx.state()->buttonTestMode; });
            modality = test.windowModality();
            owner = test.windowHandle() ? test.windowHandle()->transientParent() : nullptr;
            test.close();
        });
        tools.findChild<QAction *>("DeviceTest")->trigger();
        QVERIFY(modeOnWhileOpen);
        QCOMPARE(modality, Qt::WindowModal);
        QCOMPARE(owner, tools.windowHandle());
        QVERIFY(fx.settle());
        QVERIFY(!fx.state()->buttonTestMode);
        // The log was cleared before the window opened, so its ends show that 3/27 is both the
        // first request on entry and the last on exit.
        const QStringList sent = fx.bus->requestNames();
        QCOMPARE(sent.first(), QString("3/27"));
        QCOMPARE(sent.last(), QString("3/27"));
    }
};

QTEST_MAIN(DiagnosticsInConsoleTest)
#include "tst_diagnostics_in_console.moc"
