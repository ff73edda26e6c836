// The protection alarm inside the whole console: it stays usable above
// every dialog the console opens, and the console going away acknowledges
// nothing on the operator's behalf.

#include "charts/live_chart/live_chart_frame.h"
#include "console_fixture.h"
#include "widgets/on_off_slider.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QWindow>
#include <QtTest>

using namespace vepe;
using namespace vepe::test;

namespace {

// The requests on the wire as "g/c d0" (group, code, first data byte).
QStringList requests(const EmulatedHidBus &bus)
{
    QStringList list;
    for (const FeatureReport &r : bus.setReports())
        list << QStringLiteral("%1/%2 %3").arg(r[2]).arg(r[3]).arg(r[4]);
    return list;
}

// A click as the windowing system delivers it: to the window, where a
// window that a modal dialog blocks drops it.
void clickOnScreen(QWidget *widget)
{
    QWidget *window = widget->window();
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, widget->mapTo(window, widget->rect().center()));
}

const QString kAcknowledge = QStringLiteral("3/17 1");
const QString kResetSetpoints = QStringLiteral("3/30 0");

// The ways the console opens a dialog above the main window.
enum class Opener {
    DeliverySetpoint, // "ИЗМЕНИТЬ" of the delivery rack: the value input window
    AdvanceSetpoint,  // "ИЗМЕНИТЬ" of the advance rack: the value input window
    MovementTime,     // the live chart's movement time: the value input window
    PumpTypeQuestion, // the pump type button: a question
    MovementRefused,  // the live chart's movement switch: a warning
};

} // namespace

Q_DECLARE_METATYPE(Opener)

class AlarmInConsoleTest : public QObject
{
    Q_OBJECT

    ConsoleFixture fx;

    LiveChart *chart() const { return fx.find<LiveChart>("FGraf1"); }

    // Connects, trips a protection and lets the alarm see it.
    void raiseTheAlarm()
    {
        QVERIFY(fx.connectAndPoll());
        fx.controller->setProtection(1, true);
        fx.protect->readProtectionFlags();
        QVERIFY(fx.settle());
        QVERIFY(fx.protect->isVisible());
        QVERIFY(QTest::qWaitForWindowExposed(fx.protect));
        fx.bus->clearLog();
    }

    void open(Opener opener)
    {
        switch (opener) {
        case Opener::DeliverySetpoint: fx.find<QPushButton>("AdvGlowButton5")->click(); break;
        case Opener::AdvanceSetpoint: fx.find<QPushButton>("AdvGlowButton6")->click(); break;
        case Opener::MovementTime:
            chart()->btAuto->click();
            QTest::mouseClick(chart()->edTimeAuto, Qt::LeftButton);
            break;
        case Opener::PumpTypeQuestion: fx.find<QPushButton>("ButPE")->click(); break;
        case Opener::MovementRefused:
            fx.state()->autoBlock = {700, 700, 10, 5}; // equal bounds: the chart refuses
            chart()->btAuto->click();
            fx.settle(); // the block read back
            chart()->slider_Auto->setOn(true);
            break;
        }
    }

private slots:
    void cleanup()
    {
        fx.tearDown();
    }

    // Runs first: the event loop of the whole application, as start-up runs
    // it, ends when the main window closes, and every later test then opens
    // its dialogs after a real quit.
    void closingTheConsoleAcknowledgesNothing_data()
    {
        QTest::addColumn<bool>("closeMainWindow");
        QTest::newRow("main window closed: the application quits") << true;
        QTest::newRow("console destroyed") << false;
    }

    void closingTheConsoleAcknowledgesNothing()
    {
        QFETCH(bool, closeMainWindow);
        raiseTheAlarm();

        if (closeMainWindow) {
            QTimer::singleShot(0, fx.main, [this] { fx.main->close(); });
            // A loop that outlives the main window would hang the test.
            QTimer watchdog;
            watchdog.setSingleShot(true);
            connect(&watchdog, &QTimer::timeout, qApp, [] { QCoreApplication::exit(3); });
            watchdog.start(10000);
            QCOMPARE(QApplication::exec(), 0);
            QVERIFY(!fx.main->isVisible());
        }
        fx.tearDown();

        QVERIFY2(!requests(*fx.bus).contains(kAcknowledge), qPrintable(requests(*fx.bus).join(", ")));
        QCOMPARE(fx.state()->protectionAcknowledged, 0);
    }

    void theAlarmStaysUsableAboveEveryDialog_data()
    {
        QTest::addColumn<Opener>("opener");
        QTest::newRow("delivery setpoint input") << Opener::DeliverySetpoint;
        QTest::newRow("advance setpoint input") << Opener::AdvanceSetpoint;
        QTest::newRow("movement time input from the live chart") << Opener::MovementTime;
        QTest::newRow("pump type question") << Opener::PumpTypeQuestion;
        QTest::newRow("movement refused warning") << Opener::MovementRefused;
    }

    void theAlarmStaysUsableAboveEveryDialog()
    {
        QFETCH(Opener, opener);
        raiseTheAlarm();

        bool dialogOpen = false;
        Qt::WindowModality modality = Qt::NonModal;
        QWindow *owner = nullptr;
        QStringList whileOpen;
        QStringList fromTheMainWindow;
        bool alarmShownAfterReset = true;
        // The dialog may open once an answer of the controller is back:
        // look for it until it is there.
        QTimer lookout;
        lookout.setInterval(10);
        connect(&lookout, &QTimer::timeout, this, [&] {
            QWidget *dialog = QApplication::activeModalWidget();
            if (!dialog || !dialog->isVisible())
                return;
            lookout.stop();
            dialogOpen = true;
            modality = dialog->windowModality();
            owner = dialog->windowHandle() ? dialog->windowHandle()->transientParent() : nullptr;

            fx.bus->clearLog();
            clickOnScreen(fx.protect->AdvGlowButton5);
            fx.settle();
            whileOpen = requests(*fx.bus);
            alarmShownAfterReset = fx.protect->isVisible();

            // The main window waits for its dialog.
            fx.bus->clearLog();
            clickOnScreen(fx.find<QPushButton>("AdvGlowButton7"));
            fx.settle();
            fromTheMainWindow = requests(*fx.bus);

            dialog->close();
        });
        lookout.start();
        // A dialog left open would keep the test waiting: close it after a while.
        QTimer::singleShot(10000, this, [] {
            if (QWidget *dialog = QApplication::activeModalWidget())
                dialog->hide();
        });
        open(opener);
        QTRY_VERIFY(dialogOpen);
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QVERIFY(fx.settle());
        QVERIFY2(whileOpen == QStringList{kAcknowledge}, qPrintable(whileOpen.join(", ")));
        QVERIFY(!alarmShownAfterReset);
        QCOMPARE(fx.state()->protectionAcknowledged, 1);
        QVERIFY2(!fromTheMainWindow.contains(kResetSetpoints), qPrintable(fromTheMainWindow.join(", ")));
        // Modal to the main window only, so no other window waits for it.
        QCOMPARE(modality, Qt::WindowModal);
        QCOMPARE(owner, fx.main->windowHandle());
        QVERIFY(!QApplication::activeModalWidget());

        // The same click reaches the main window once its dialog is gone.
        fx.bus->clearLog();
        clickOnScreen(fx.find<QPushButton>("AdvGlowButton7"));
        QVERIFY(fx.settle());
        QVERIFY2(requests(*fx.bus).contains(kResetSetpoints), qPrintable(requests(*fx.bus).join(", ")));
    }
};

QTEST_MAIN(AlarmInConsoleTest)
#include "tst_alarm_in_console.moc"
