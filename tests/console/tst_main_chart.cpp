// The live chart inside the main window: what the connection states do to
// it, the setpoint it draws, the rack controls it rests while the
// controller moves the rack, and the movement time asked through the value
// input window.

#include "widgets/control_tag.h"
#include "base/numeric.h"
#include "charts/live_chart/live_chart_frame.h"
#include "console/input/preset_panel.h"
#include "console/main_window/interface_form.h"
#include "console_fixture.h"
#include "widgets/jog_wheel.h"
#include "widgets/on_off_slider.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <qcustomplot.h>

using namespace vepe;
using namespace vepe::test;

namespace {

// enabledOf keeps the order of the names it is given, so its result can be compared with these
// lists as a whole.
const QStringList kChartControls{"BPusk", "btAuto", "trackX", "slider_Auto", "edTimeAuto"};
// The delivery rack controls that rest while the controller moves the rack.
const QStringList kRackControls{"AdvGlowButton7", "JvTrackerPod", "PodDec", "PodInc", "AdvGlowButton5"};
// Controls of the advance rack, which the movement leaves alone.
const QStringList kOtherControls{"JvTrackerOper", "OperDec", "OperInc", "AdvGlowButton6"};

} // namespace

class MainChartTest : public QObject
{
    Q_OBJECT

    ConsoleFixture fx;

    LiveChart *chart() const { return fx.find<LiveChart>("FGraf1"); }

    // A name without a widget is left out just like a disabled one. Comparing the result with the
    // full list therefore proves both that the widgets exist and that they are enabled, their
    // parents included.
    QStringList enabledOf(const QStringList &names) const
    {
        QStringList enabled;
        for (const QString &name : names) {
            auto *w = fx.main->findChild<QWidget *>(name);
            if (w && w->isEnabled())
                enabled << name;
        }
        return enabled;
    }

    // Needs a connected controller. A failed QVERIFY in here ends this helper, not the test that
    // called it, though the failure is still recorded.
    void startMovement()
    {
        // Put into the emulated controller before the first click, so that the panel and the
        // slider find these values when they act.
        fx.state()->autoBlock = {600, 700, 0, 25};
        chart()->btAuto->click();
        QVERIFY(fx.settle());
        chart()->slider_Auto->setOn(true);
        QVERIFY(fx.settle());
        // Asks the emulated controller, not the slider, and so proves that the command arrived.
        QVERIFY(fx.state()->autoRunning);
    }

private slots:
    void cleanup()
    {
        fx.tearDown();
    }

    void embedded()
    {
        QVERIFY(fx.setUp());
        QCOMPARE(fx.main->findChild<LiveChart *>("FGraf1"), chart());
        // Named without a call: both lines check that the main window has installed its callbacks.
        // engineeringFigures calls the first one.
        QVERIFY(chart()->engineeringMode);
        QVERIFY(chart()->askMovementTime);
    }

    void controlsFollowTheConnection()
    {
        QVERIFY(fx.connectAndPoll());
        QCOMPARE(enabledOf(kChartControls), kChartControls);
        startMovement();
        std::uint8_t sample[8];
        writeLE32(sample, 1500);
        writeLE32(sample + 4, 2000);
        fx.state()->captureBytes.append(reinterpret_cast<const char *>(sample), 8);
        // The tick is called by hand, so the eight bytes queued above become one point of Series1
        // without waiting for a timer.
        chart()->sampleTick();
        QVERIFY(fx.settle());
        QCOMPARE(chart()->Series1->data()->size(), 1);

        fx.bus->detach(fx.path);
        // The loss is noticed through the event loop, so the checks below have to wait for it.
        QTRY_VERIFY(!fx.session().device().connected());
        // The movement was switched off through its own handler, the chart
        // stopped and emptied, the panel collapsed.
        QVERIFY(!chart()->slider_Auto->isOn());
        QVERIFY(!chart()->tim_g->isActive());
        QCOMPARE(chart()->BPusk->text(), QStringLiteral("ПУСК"));
        QVERIFY(chart()->Series1->data()->isEmpty());
        QCOMPARE(tagOf<PanelTag>(chart()->btAuto), PanelTag::Collapsed);
        QCOMPARE(chart()->panelAuto->height(), 0);
        // Stopping the chart leaves the wheel usable, as it always does.
        QCOMPARE(enabledOf(kChartControls), QStringList{"trackX"});
        QVERIFY(enabledOf(kRackControls).isEmpty());

        fx.bus->reattach(fx.path);
        QTRY_VERIFY(fx.session().device().connected());
        QCOMPARE(enabledOf(kChartControls), kChartControls);
        QCOMPARE(enabledOf(kRackControls), kRackControls);
    }

    void pollHandsTheSetpointToTheChart()
    {
        QVERIFY(fx.connectAndPoll([](emu::ControllerState &s) { s.podSetpoint = 1234; }));
        QCOMPARE(chart()->ustavka_val, 1234);
        // Changed in the emulated controller alone; the chart learns of 2750 through the poll that
        // follows.
        fx.state()->podSetpoint = 2750;
        fx.main->pollOnce();
        QVERIFY(fx.settle());
        QCOMPARE(chart()->ustavka_val, 2750);
    }

    void movementRestsTheRackControls()
    {
        QVERIFY(fx.connectAndPoll());
        startMovement();
        QVERIFY(enabledOf(kRackControls).isEmpty());
        QCOMPARE(enabledOf(kOtherControls), kOtherControls);
        chart()->slider_Auto->setOn(false);
        QVERIFY(fx.settle());
        QCOMPARE(enabledOf(kRackControls), kRackControls);
    }

    void movementTimeThroughTheInputWindow()
    {
        QVERIFY(fx.connectAndPoll());
        chart()->btAuto->click();
        QVERIFY(fx.settle());
        double range = 0;
        // These start as the opposite of what is expected, so the checks at the end fail if the
        // lambda below never runs.
        bool presets = true;
        bool decimal = true;
        // Queued before the click because it must run while the input window is open; after the
        // click it could be too late.
        QTimer::singleShot(0, [&] {
            range = fx.input->UstavkaRange;
            presets = fx.input->panel_self_ust->isVisible();
            decimal = fx.input->DecimalVisible;
            auto *field = fx.input->findChild<QLineEdit *>("edResult");
            // With the old text selected, the typed 25 replaces it instead of being added to it.
            field->selectAll();
            QTest::keyClicks(field, QStringLiteral("25"));
            QTest::keyClick(field, Qt::Key_Return);
        });
        QTest::mouseClick(chart()->edTimeAuto, Qt::LeftButton);
        QVERIFY(fx.settle());
        QCOMPARE(range, 65535.0);
        QVERIFY(!presets);
        QVERIFY(!decimal);
        QCOMPARE(chart()->edTimeAuto->text(), QStringLiteral("25"));
    }

    void engineeringFigures()
    {
        QVERIFY(fx.connectAndPoll());
        QVERIFY(!chart()->engineeringMode());
        // The chart is told nothing here: its callback has to give the current mode each time it
        // is asked.
        fx.main->display().EngineeringModeOn();
        QVERIFY(chart()->engineeringMode());
    }

    void closingStopsRecording()
    {
        QVERIFY(fx.connectAndPoll());
        chart()->BPusk->click();
        QVERIFY(fx.settle());
        QVERIFY(fx.state()->captureOn);
        fx.main->close();
        QVERIFY(!chart()->tim_g->isActive());
        // No settle() after close(): the stop command has to reach the controller before close()
        // returns.
        QVERIFY(!fx.state()->captureOn);
    }
};

QTEST_MAIN(MainChartTest)
#include "tst_main_chart.moc"
