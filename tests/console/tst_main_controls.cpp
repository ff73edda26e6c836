/*
 * Works the buttons, keys and panels of the main window against an emulated controller and checks
 * what that controller receives, mostly as an exact list of set reports. A test usually goes
 * through connectController, operates a control and then compares writes() or the emulated state.
 * Those lists depend on the log being empty once the connection stands, so the one test that
 * connects by another way and checks writes clears the log itself. Simple commands are checked
 * straight after the click, while input windows and controller restarts are waited for. Answers to
 * modal windows are arranged before the click that opens them.
 */
#include "console/main_window/main_window_tags.h"
#include "widgets/control_tag.h"
#include "console/main_window/engineering_keys.h"
#include "console_fixture.h"
#include "device/command_catalogue.h"
#include "message_box_answer.h"
#include "widgets/jog_wheel.h"
#include "widgets/seven_segment_display.h"

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include <qcustomplot.h>

#include <algorithm>

using namespace vepe;
using namespace vepe::test;

namespace {

// The request reports sent, as "g/c d0 d1 d2" for the writes that matter.
QString describe(const FeatureReport &r)
{
    // Bytes 2 and 3 name the command and the next three are its data. A setpoint is sent low byte
    // first, so "3/0 141 19 0" carries 141 + 19 * 256 = 5005.
    return QStringLiteral("%1/%2 %3 %4 %5").arg(r[2]).arg(r[3]).arg(r[4]).arg(r[5]).arg(r[6]);
}

// Sends a key as the platform does: to the focused control (the window when
// nothing has the focus), with its typed text, so that keys of another
// layout arrive as they would.
void pressKey(QWidget *window, int key, Qt::KeyboardModifiers modifiers = {})
{
    // Letter codes fit into 16 bits and become their own text, 0x0419 giving "Й". Qt's codes for
    // keys such as Page Up lie above 0xFFFF and get no text.
    const QString text = key <= 0xFFFF ? QString(QChar(key)) : QString();
    QWidget *focus = QApplication::focusWidget() ? QApplication::focusWidget() : window;
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    // sendEvent returns after the event has been handled, so a caller can check the effect of a
    // key at once.
    QApplication::sendEvent(focus, &press);
    QApplication::sendEvent(focus, &release);
}

// Holds a key down: its press, then repeats auto-repeated presses (each
// after an auto-repeated release, as X11 delivers them), then its release.
void holdKey(QWidget *window, int key, int repeats)
{
    const QString text = key <= 0xFFFF ? QString(QChar(key)) : QString();
    QWidget *focus = QApplication::focusWidget() ? QApplication::focusWidget() : window;
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(focus, &press);
    for (int i = 0; i < repeats; ++i) {
        // The last argument marks an event as auto-repeated. With repeats = 4 the control gets
        // five presses, of which the first is the only one not marked, and that difference is what
        // the handlers can go by.
        QKeyEvent repeatedRelease(QEvent::KeyRelease, key, Qt::NoModifier, text, true);
        QKeyEvent repeatedPress(QEvent::KeyPress, key, Qt::NoModifier, text, true);
        QApplication::sendEvent(focus, &repeatedRelease);
        QApplication::sendEvent(focus, &repeatedPress);
    }
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(focus, &release);
}

} // namespace

class MainControlsTest : public QObject
{
    Q_OBJECT

    ConsoleFixture fx;

    void connectController(const std::function<void(emu::ControllerState &)> &setup = {})
    {
        QVERIFY(fx.connectAndPoll(setup));
    }

    // Reads appear here as well, since a read is asked for with a set report too. A step button
    // therefore shows up as the read 2/1 followed by the write 3/0.
    QStringList writes() const
    {
        QStringList list;
        for (const FeatureReport &r : fx.bus->setReports())
            list << describe(r);
        return list;
    }

    // QPushButton::click() does nothing on a disabled button, so a control that was wrongly left
    // disabled shows up as missing reports.
    void click(const char *name) { fx.find<QPushButton>(name)->click(); }

private slots:
    void cleanup()
    {
        fx.tearDown();
    }

    // A step is 5. From 3 the result is held at 0 instead of passing below it, and since the wheel
    // moves from 3 to 0 the value goes out twice.
    void deliveryStepButtons_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("setpoint");
        QTest::addColumn<QStringList>("sent");
        // Showing the new setpoint moves the wheel, whose handler sends it
        // too when the wheel's value changes.
        QTest::newRow("PodDec at 3") << "PodDec" << 3 << QStringList{"2/1 0 0 0", "3/0 0 0 0", "3/0 0 0 0"};
        // The result is 0 again and the wheel stays where it is, so the step's own write is the
        // only one.
        QTest::newRow("PodDec at 0") << "PodDec" << 0 << QStringList{"2/1 0 0 0", "3/0 0 0 0"};
        // 100 + 5 = 105, and the wheel moves: one write comes from its handler and one from the
        // step.
        QTest::newRow("PodInc at 100") << "PodInc" << 100
                                       << QStringList{"2/1 0 0 0", "3/0 105 0 0", "3/0 105 0 0"};
    }

    void deliveryStepButtons()
    {
        QFETCH(QString, button);
        QFETCH(int, setpoint);
        QFETCH(QStringList, sent);
        connectController([setpoint](emu::ControllerState &s) { s.podSetpoint = static_cast<std::uint16_t>(setpoint); });
        click(qPrintable(button));
        QCOMPARE(writes(), sent);
    }

    // The wheel already stands at its maximum of 5000 and cannot follow to 5005. Its value doesn't
    // change, its handler stays quiet and a single write goes out. The step itself isn't bound by
    // the wheel's range, as the display and the report show.
    void podIncAboveTheWheel()
    {
        connectController([](emu::ControllerState &s) { s.podSetpoint = 5000; });
        QCOMPARE(fx.find<JogWheel>("JvTrackerPod")->value(), 5000.0);
        click("PodInc");
        QCOMPARE(writes(), QStringList({"2/1 0 0 0", "3/0 141 19 0"})); // 5005
        QCOMPARE(fx.find<SevenSegmentDisplay>("JvgDigitsUst")->text(), QString("5005"));
        QCOMPARE(fx.find<JogWheel>("JvTrackerPod")->value(), 5000.0);
    }

    // Here the wheel can still move, from 995 to its maximum of 1000, so its handler sends 1000
    // (232 + 3 * 256) before the step sends 1005 (237 + 3 * 256). The order matters: with the two
    // writes swapped the controller would be left at 1000.
    void operIncEchoesTheClampedWheel()
    {
        connectController([](emu::ControllerState &s) { s.operSetpoint = 995; });
        QCOMPARE(fx.find<JogWheel>("JvTrackerOper")->value(), 995.0);
        click("OperInc");
        // The wheel stops at 1000 and sends it, then the step sends 1005.
        QCOMPARE(writes(), QStringList({"2/11 0 0 0", "3/10 232 3 0", "3/10 237 3 0"}));
        QCOMPARE(int(fx.state()->operSetpoint), 1005);
    }

    void pageKeysStepTheDeliveryRack()
    {
        connectController([](emu::ControllerState &s) { s.podSetpoint = 1000; });
        // pressKey sends to the focused control, and there is a focused control only while a
        // window of the program is active.
        fx.main->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(fx.main));
        pressKey(fx.main, Qt::Key_PageUp);
        QCOMPARE(int(fx.state()->podSetpoint), 1005);
        pressKey(fx.main, Qt::Key_PageDown);
        pressKey(fx.main, Qt::Key_PageDown);
        QCOMPARE(int(fx.state()->podSetpoint), 995);
    }

    // The expected value is 1000 plus or minus 5 for the first press and for each repeat. Four
    // repeats give 1000 + 5 * 5 = 1025 and nine give 1000 - 10 * 5 = 950. With 250 repeats the 251
    // steps would take off 1255, so the setpoint stops at 0.
    void heldPageKeysKeepStepping_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("repeats");
        QTest::addColumn<int>("setpoint");
        QTest::newRow("Page Up, no repeat") << int(Qt::Key_PageUp) << 0 << 1005;
        QTest::newRow("Page Up held: 1 + 4 repeats") << int(Qt::Key_PageUp) << 4 << 1025;
        QTest::newRow("Page Down held: 1 + 9 repeats") << int(Qt::Key_PageDown) << 9 << 950;
        QTest::newRow("Page Down held below zero stops at 0") << int(Qt::Key_PageDown) << 250 << 0;
    }

    void heldPageKeysKeepStepping()
    {
        QFETCH(int, key);
        QFETCH(int, repeats);
        QFETCH(int, setpoint);
        connectController([](emu::ControllerState &s) { s.podSetpoint = 1000; });
        fx.main->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(fx.main));
        holdKey(fx.main, key, repeats);
        QCOMPARE(int(fx.state()->podSetpoint), setpoint);
        // One read of the setpoint per press, repeats included.
        const QList<FeatureReport> sent = fx.bus->setReports();
        QCOMPARE(std::count_if(sent.cbegin(), sent.cend(), [](const FeatureReport &r) { return r[2] == 2 && r[3] == 1; }),
                 repeats + 1);
    }

    void aHeldLetterTypesItOnce_data()
    {
        // Typed letter by letter, "QQJX" would not switch the mode on.
        QTest::addColumn<QList<int>>("repeats"); // auto-repeats of Q, J, X
        QTest::newRow("no repeats") << QList<int>{0, 0, 0};
        // Three repeats make four presses of Q, yet the sequence must still read QJX. Four
        // separate presses would spoil it, as the "first letter twice" row of engineeringSequence
        // shows for two.
        QTest::newRow("Q held") << QList<int>{3, 0, 0};
        QTest::newRow("every letter held") << QList<int>{2, 5, 1};
    }

    void aHeldLetterTypesItOnce()
    {
        QFETCH(QList<int>, repeats);
        connectController();
        fx.main->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(fx.main));
        const QList<int> keys{Qt::Key_Q, Qt::Key_J, Qt::Key_X};
        // Each letter is released before the next is pressed, so its repeats can't mix with those
        // of another letter.
        for (qsizetype i = 0; i < keys.size(); ++i)
            holdKey(fx.main, keys[i], repeats[i]);
        QVERIFY(consoleState().EngineeringMode);
    }

    void changeButtons_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("setpoint");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("sent");
        // The window opens with 125 / 10 = 12, the remainder dropped, and the confirmed 12 goes
        // back as 12 * 10 = 120. Opening and closing the window thus changes the setpoint by 5.
        QTest::newRow("advance: 125 opens as 12, sends 120") << "AdvGlowButton6" << 125 << "12" << "3/10 120 0 0";
        // The delivery setpoint is shown and sent unscaled: 164 + 6 * 256 = 1700. The third data
        // byte is the flag, which the step buttons send as 0.
        QTest::newRow("delivery: 1700 with flag 1") << "AdvGlowButton5" << 1700 << "1700" << "3/0 164 6 1";
    }

    void changeButtons()
    {
        QFETCH(QString, button);
        QFETCH(int, setpoint);
        QFETCH(QString, shown);
        QFETCH(QString, sent);
        const bool advance = button == "AdvGlowButton6";
        connectController([&](emu::ControllerState &s) {
            (advance ? s.operSetpoint : s.podSetpoint) = static_cast<std::uint16_t>(setpoint);
        });
        QString opened;
        QString presets;
        // Arranged before the click, because it has to act on the input window while that is open.
        whenModal([&](QWidget *) {
            opened = fx.input->findChild<QLineEdit *>("edResult")->text();
            presets = fx.input->SetingsTitl;
            fx.input->close(); // no cancel: closing confirms what stands there
        });
        click(qPrintable(button));
        // The window may open after click() has returned, so its text is waited for. Once it has
        // arrived, presets is set as well, because the lambda fills both in one go.
        QTRY_COMPARE(opened, shown);
        QCOMPARE(presets, QString(advance ? "itemo" : "itemp"));
        QTRY_VERIFY(!fx.input->isVisible());
        QCOMPARE(writes().last(), sent);
        // UstavkaRange stays at 0 for a setpoint, unlike the movement time of the chart, which is
        // asked with 65535.
        QCOMPARE(fx.input->UstavkaRange, 0.0);
    }

    void resetToZero()
    {
        connectController([](emu::ControllerState &s) {
            s.podSetpoint = 2000;
            s.operSetpoint = 120;
        });
        click("AdvGlowButton7");
        // The reset is a command of its own: no setpoint is read first and no value is sent with
        // it.
        QCOMPARE(writes(), QStringList({"3/30 0 0 0"}));
        QCOMPARE(int(fx.state()->podSetpoint), 0);
    }

    void sensorType()
    {
        connectController();
        click("ButHDK"); // already the type: nothing
        QVERIFY(writes().isEmpty());
        QVERIFY(fx.find<QPushButton>("ButHDK")->isChecked());
        click("ButEDC");
        QCOMPARE(writes(), QStringList({"3/23 0 0 0"}));
        // The click sends the command but doesn't show the new type by itself. The button becomes
        // checked when a poll has read the type back, so what is shown is what the controller
        // reports.
        QVERIFY(!fx.find<QPushButton>("ButEDC")->isChecked());
        fx.main->pollOnce(); // the next poll shows the new type
        QVERIFY(fx.settle());
        QVERIFY(fx.find<QPushButton>("ButEDC")->isChecked());
        QVERIFY(!fx.find<QPushButton>("ButHDK")->isChecked());
    }

    void soundBeforeTheFirstPoll()
    {
        QVERIFY(fx.setUp());
        fx.main->show();
        QVERIFY(QTest::qWaitForWindowExposed(fx.main));
        // Connecting sends requests of its own, which would otherwise be counted among the writes
        // below.
        fx.bus->clearLog();
        QCOMPARE(consoleState().SoundOn, 0);
        // SoundOn is 0 before any poll, so "off" counts as the current state and nothing is sent.
        click("ButSoundOff");
        QVERIFY(writes().isEmpty());
        click("ButSoundOn");
        // The new state goes out first and the command to store the settings second;
        // settingsStored counts the latter.
        QCOMPARE(writes(), QStringList({"3/18 1 0 0", "3/8 0 0 0"}));
        QCOMPARE(fx.state()->settingsStored, 1);
    }

    void controlMode_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("manual");
        QTest::addColumn<QString>("sent");
        QTest::newRow("manual") << "ButManual" << true << "3/20 0 0 0";
        // Unlike the sensor type, the control mode is sent even if it is already the current one.
        QTest::newRow("automatic, also when it is already") << "ButAuto" << false << "3/19 0 0 0";
    }

    void controlMode()
    {
        QFETCH(QString, button);
        QFETCH(bool, manual);
        QFETCH(QString, sent);
        connectController();
        click(qPrintable(button));
        // The mode is read before it is written, and controlModeWithoutAnswerDoesNothing relies on
        // that read.
        QCOMPARE(writes(), QStringList({"2/27 0 0 0", sent}));
        QCOMPARE(consoleState().ManualMode, manual);
    }

    void controlModeWithoutAnswerDoesNothing()
    {
        connectController();
        // Set after connecting, because the poll inside connectController reads the control mode
        // too. Without an answer to the read, no write follows and ManualMode keeps its value.
        fx.faults()->noAnswer.insert(emu::commandKey(cmd::ReadControlMode));
        click("ButManual");
        QCOMPARE(writes(), QStringList({"2/27 0 0 0"}));
        QVERIFY(!consoleState().ManualMode);
    }

    void pumpModeQuestion_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::newRow("yes") << true;
        QTest::newRow("no") << false;
    }

    void pumpModeQuestion()
    {
        QFETCH(bool, yes);
        connectController([](emu::ControllerState &s) { s.model = 2; });
        QString asked;
        // The answer is arranged first because the question is asked within the click, which
        // returns once it has been answered.
        answerNextQuestion(yes ? QMessageBox::Yes : QMessageBox::No, &asked);
        click("ButPE");
        QCOMPARE(asked, QString("Предупреждение|Прибор будет перезагружен! Продолжить?"));
        if (yes) {
            QCOMPARE(writes(), QStringList({"3/26 2 0 0"}));
            QCOMPARE(consoleState().PumpMode, 1);
            // The controller restarts and comes back as PE.
            QTRY_COMPARE(fx.find<QLabel>("StatusPanel3")->text(), QString("Режим PE"));
        } else {
            // After "no" nothing has been sent, and the click must not leave ButPE checked: the
            // buttons go back to the current mode.
            QVERIFY(writes().isEmpty());
            QVERIFY(fx.find<QPushButton>("ButVE")->isChecked());
            QVERIFY(!fx.find<QPushButton>("ButPE")->isChecked());
            QCOMPARE(consoleState().PumpMode, 0);
        }
    }

    void pumpModeAlreadyCurrentAsksNothing()
    {
        connectController([](emu::ControllerState &s) {
            s.model = 2;
            s.pumpType = 2;
        });
        QString asked;
        answerNextQuestion(QMessageBox::Yes, &asked);
        click("ButPE");
        // A short wait lets a question that opens late still be noticed; right after the click,
        // asked could be empty just because it is too early.
        QTest::qWait(20);
        QVERIFY(asked.isEmpty());
        QVERIFY(writes().isEmpty());
    }

    void panels()
    {
        connectController();
        auto *contr1 = fx.find<QToolButton>("butContr1");
        auto *contr2 = fx.find<QToolButton>("butContr2");
        QCOMPARE(fx.find<QFrame>("panel_control")->width(), 0);
        // The open panel floats over the chart's left edge; the plot moves
        // right so that the scale's labels stay beside it, not under it.
        auto *plot = fx.find<QCustomPlot>("CH");
        // Finds the left edge of the scale's labels: the left side of the axis rectangle, less the
        // width of "5000" and the label padding. Both this and panelRight are mapped to the main
        // window, since positions in two different widgets can't be compared directly.
        const auto scaleLabelsLeft = [this, plot] {
            const QFontMetrics metrics(plot->yAxis->tickLabelFont());
            return plot->mapTo(fx.main, QPoint(plot->axisRect()->left() - metrics.horizontalAdvance("5000")
                                                   - plot->yAxis->tickLabelPadding(), 0)).x();
        };
        const auto panelRight = [this] {
            auto *panel = fx.find<QFrame>("panel_control");
            return panel->mapTo(fx.main, QPoint(panel->width(), 0)).x();
        };
        contr1->click();
        QVERIFY(fx.settle());
        QCOMPARE(fx.find<QFrame>("panel_control")->width(), 218);
        QVERIFY2(scaleLabelsLeft() >= panelRight(), qPrintable(QStringLiteral("labels from %1, panel to %2")
                                                                    .arg(scaleLabelsLeft()).arg(panelRight())));
        contr1->click();
        QVERIFY(fx.settle());
        QCOMPARE(fx.find<QFrame>("panel_control")->width(), 0);
        // 218 is the width of the open panel, so a left margin below it shows that the room made
        // for the panel has been given back.
        QVERIFY(plot->axisRect()->left() < 218); // closed, the plot takes the room back
        QCOMPARE(fx.find<QFrame>("panel_control2")->height(), 0);
        contr2->click();
        QVERIFY(fx.settle());
        // maximumHeight() is the bound that opening and closing sets, whereas height() also
        // depends on the layout.
        QCOMPARE(fx.find<QFrame>("panel_control2")->maximumHeight(), 137);
        contr2->click();
        QVERIFY(fx.settle());
        QCOMPARE(fx.find<QFrame>("panel_control2")->maximumHeight(), 0);

        const int height = fx.find<QFrame>("panel_control")->height();
        click("btFix1");
        // The height is changed between the two clicks so that the second one has something to
        // undo. It must bring back the height from before the first click and leave the button's
        // tag at Released.
        fx.find<QFrame>("panel_control")->resize(218, 120);
        click("btFix1");
        QCOMPARE(fx.find<QFrame>("panel_control")->height(), height);
        QCOMPARE(tagOf<PinTag>(fx.find<QPushButton>("btFix1")), PinTag::Released);
    }

    void engineeringSequence_data()
    {
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<bool>("on");
        const QList<int> qjx{Qt::Key_Q, Qt::Key_J, Qt::Key_X};
        QTest::newRow("QJX") << qjx << Qt::KeyboardModifiers() << true;
        QTest::newRow("with Shift held") << QList<int>{Qt::Key_Shift, Qt::Key_Q, Qt::Key_J, Qt::Key_X}
                                         << Qt::KeyboardModifiers(Qt::ShiftModifier) << true;
        // The letters are matched from the first one on, so QQJX isn't taken as a stray Q followed
        // by QJX.
        QTest::newRow("first letter twice") << QList<int>{Qt::Key_Q, Qt::Key_Q, Qt::Key_J, Qt::Key_X}
                                            << Qt::KeyboardModifiers() << false;
        // The 1 throws away the two letters collected so far, and the QJX after it starts afresh.
        QTest::newRow("emptied by another key, then QJX")
            << QList<int>{Qt::Key_Q, Qt::Key_Q, Qt::Key_1, Qt::Key_Q, Qt::Key_J, Qt::Key_X} << Qt::KeyboardModifiers()
            << true;
        QTest::newRow("Russian layout: Й О Ч")
            << QList<int>{0x0419, 0x041E, 0x0427} << Qt::KeyboardModifiers() << true;
        // Z, Q and V together empty what was collected, so J and X are left without their Q.
        QTest::newRow("ZQV in between empties it")
            << QList<int>{Qt::Key_Z, Qt::Key_Q, Qt::Key_V, Qt::Key_J, Qt::Key_X} << Qt::KeyboardModifiers() << false;
    }

    void engineeringSequence()
    {
        QFETCH(QList<int>, keys);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(bool, on);
        connectController();
        fx.main->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(fx.main));
        // The caption depends on the connected controller, so it is taken here and compared with
        // the mode's suffix added.
        const QString before = fx.main->windowTitle();
        for (int key : keys)
            pressKey(fx.main, key, modifiers);
        QCOMPARE(consoleState().EngineeringMode, on);
        QCOMPARE(fx.find<QAction>("STools")->isVisible(), on);
        QCOMPARE(fx.find<QAction>("InternalValue")->isVisible(), on);
        QCOMPARE(fx.main->windowTitle(), on ? before + " ИНЖЕНЕРНЫЙ РЕЖИМ" : before);
    }

    void keyLetters_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<uint>("scanCode");
        QTest::addColumn<bool>("x11");
        QTest::addColumn<QString>("letter");
        QTest::newRow("Latin Q") << int(Qt::Key_Q) << 0u << false << "Q";
        QTest::newRow("Russian Й on the Q key") << 0x0419 << 0u << false << "Q";
        // The code is that of a small letter: the result is the capital Latin letter of the key,
        // whatever the case typed.
        QTest::newRow("Russian я on the Z key") << 0x044F << 0u << false << "Z";
        // On X11 the key code decides, even though key() holds a Cyrillic letter. The next row
        // gives the same 44 with x11 false, and there key() decides.
        QTest::newRow("X11 key code of J, whatever key()") << 0x041E << 44u << true << "J";
        QTest::newRow("X11 key code ignored elsewhere") << int(Qt::Key_A) << 44u << false << "A";
        QTest::newRow("digit") << int(Qt::Key_5) << 0u << false << "5";
        // A key outside the letters and digits still yields a character, so it counts as a key
        // typed into the sequence. Shift yields a null character instead and can be held without
        // disturbing it.
        QTest::newRow("function key: outside the sequences") << int(Qt::Key_F2) << 0u << false << "\x1B";
        QTest::newRow("Shift counts as no key") << int(Qt::Key_Shift) << 50u << true << "";
    }

    void keyLetters()
    {
        QFETCH(int, key);
        QFETCH(uint, scanCode);
        QFETCH(bool, x11);
        QFETCH(QString, letter);
        const QChar c = keyLetter(key, scanCode, x11);
        // A null QChar turned into a QString would be a string of length one, not an empty one, so
        // it is translated for the comparison.
        QCOMPARE(c.isNull() ? QString() : QString(c), letter);
    }
};

QTEST_MAIN(MainControlsTest)
#include "tst_main_controls.moc"
