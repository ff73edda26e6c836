// The user settings window on the emulated controller, driven by its
// controls' names: the ranges read on opening, the measurement at the
// rack's minimum and maximum, the calibration it sends, the defaults and
// the store on closing.

#include "console/input/input_field.h"
#include "console_fixture.h"
#include "device/command_catalogue.h"
#include "message_box_answer.h"
#include "service/user_settings/ratio_sampler.h"
#include "service/user_settings/user_settings_window.h"
#include "widgets/control_tag.h"
#include "widgets/header_bar.h"
#include "widgets/value_edit.h"

#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <QWindow>
#include <QtTest>

using namespace vepe;
using namespace vepe::test;

namespace {

using StateSetup = std::function<void(emu::ControllerState &)>;

// What the value input window was asked when it opened.
struct Asked
{
    // The other defaults are the opposite of what the test expects (5000, no decimals, no
    // presets), so matching values can only come from the window itself.
    bool opened = false;
    double range = -1;
    bool decimals = true;
    bool presets = true;
};

// Answers the value input window that is about to open with value.
void answerValueInput(ValueInputDialog *input, int value, Asked *asked = nullptr)
{
    // Has to be armed before the click that opens the window. If the modal widget is another one,
    // or there is none, nothing is answered and asked keeps its defaults.
    whenModal([input, value, asked](QWidget *modal) {
        if (modal != input)
            return;
        // Read before accept(), while the window still holds the settings it was opened with.
        if (asked)
            *asked = {true, input->UstavkaRange, input->DecimalVisible, input->UstPanelVisible};
        input->edResult->setText(QString::number(value));
        input->accept();
    });
}

// The first line of each measurement's and calibration's block in the report, compared character
// by character.
const QString kSeparator(34, '-');

} // namespace

Q_DECLARE_METATYPE(StateSetup)

class UserSettingsTest : public QObject
{
    Q_OBJECT

    ConsoleFixture fx;
    // Not owned: it points at the console's own window. The helpers below use it unchecked, so a
    // test sets it, through open() or directly, before calling them.
    UserSettingsWindow *window = nullptr;

    // Connected (setup prepares the controller first), the window opened
    // from the main window's menu and the bus log cleared.
    bool open(const StateSetup &setup = {})
    {
        if (!fx.connectAndPoll(setup))
            return false;
        window = &fx.console->userSettings();
        fx.main->findChild<QAction *>(QStringLiteral("UserSetings"))->trigger();
        if (!QTest::qWaitForWindowExposed(window))
            return false;
        // Drops the connection's traffic and the three range reads, so that requests() starts
        // empty. Tests that look at those reads show the window themselves instead of calling
        // open().
        fx.bus->clearLog();
        return true;
    }

    template <typename T>
    T *find(const char *name) const
    {
        // Needs both the object name and the type T to match, otherwise it gives null.
        return window->findChild<T *>(QString::fromLatin1(name));
    }

    QPushButton *button(const char *name) const { return find<QPushButton>(name); }
    ValueEdit *edit(const char *name) const { return find<ValueEdit>(name); }

    // Rows in display order. They pile up over several measurements, so tests skip the earlier
    // ones with mid() or clear the list first.
    QStringList report() const
    {
        QStringList lines;
        auto *list = find<QListWidget>("ListBoxReport");
        for (int i = 0; i < list->count(); ++i)
            lines << list->item(i)->text();
        return lines;
    }

    // "group/code d0 d1" of every request since the log was cleared.
    QStringList requests() const
    {
        // Bytes 2 and 3 of the report are the group and the code, 4 and 5 the first two data
        // bytes: 3, 24, 1, 0 becomes "3/24 1 0".
        QStringList list;
        for (const FeatureReport &r : fx.bus->setReports())
            list << QStringLiteral("%1/%2 %3 %4").arg(r[2]).arg(r[3]).arg(r[4]).arg(r[5]);
        return list;
    }

    // The writes and actions among them (group 3): the main window's poll
    // reads on while a message box or the value input window is open.
    QStringList writes() const { return requests().filter(QRegularExpression(QStringLiteral("^3/"))); }

    // Fires the sampler's timer count times, as its 10 ms would.
    void tick(int count)
    {
        // The click that starts a measurement also starts this timer, so tick() comes after the
        // click and stops it again.
        QTimer *timer = window->findChild<QTimer *>(QStringLiteral("TimerSample"));
        QVERIFY(timer);
        // The test paces the samples: each read is back before the next.
        timer->stop();
        for (int i = 0; i < count; ++i) {
            QMetaObject::invokeMethod(timer, "timeout");
            // A tick only starts a read. Without this wait the next tick could come while the read
            // is still under way, and count would no longer equal the number of samples.
            QVERIFY(QTest::qWaitFor([this] { return !window->sampler().readUnderWay(); }));
        }
    }

    // A whole measurement with the rack standing at rackMv.
    void measure(const char *buttonName, std::uint16_t rackMv)
    {
        // Set before the click, because the samples are read from the controller's state as the
        // ticks go by.
        fx.state()->podMeasured = rackMv;
        button(buttonName)->click();
        // A full set of samples, so the ratio is recorded and the buttons are enabled again on
        // return.
        tick(RatioSampler::kSamples);
    }

    // A measurement at 700 mV and one at 4700 mV: the emulated sensor gives
    // the ratios 0.6 and 1.8 there.
    void measureBoth()
    {
        // The emulated sensor follows ratio = 0.39 + 0.0003 * mV: 0.39 + 0.21 = 0.6 at 700 mV and
        // 0.39 + 1.41 = 1.8 at 4700 mV. Each button records only its own end.
        measure("ReikaSetMin", 700);
        measure("ReikaSetMax", 4700);
    }

private slots:
    // Qt Test runs this after each test function and each data row, failed ones included, so no
    // row inherits a console or a stale window pointer.
    void cleanup()
    {
        fx.tearDown();
        window = nullptr;
    }

    void opensFromTheMenuModalToTheMainWindowOnly()
    {
        QVERIFY(open());
        QCOMPARE(fx.main->findChild<QAction *>(QStringLiteral("UserSetings"))->shortcut(), QKeySequence(Qt::Key_F2));
        QVERIFY(window->isVisible());
        QCOMPARE(window->windowTitle(), QString("Настройки пользователя"));
        QCOMPARE(window->size(), QSize(900, 415));
        // Modal to the main window only: the alarm, a window of its own,
        // stays usable.
        QCOMPARE(window->windowModality(), Qt::WindowModal);
        QCOMPARE(window->windowHandle()->transientParent(), fx.main->windowHandle());
        // Shown in the engineering mode only; keepAsDefaultOnlyInTheEngineeringMode covers that
        // side.
        QVERIFY(!button("ButtonSaveBack")->isVisible());
        for (const char *name : {"SEditMin", "SEditMinPe", "SEditMinZEX", "SEditMax", "SEditMaxPE", "SEditMaxZEX"})
            QVERIFY2(!edit(name)->isEnabled(), name);
        // The same as the number of samples, so the bar's value is a sample count.
        QCOMPARE(find<QProgressBar>("pbMin")->maximum(), 1000);
    }

    void headerFollowsThePumpType_data()
    {
        QTest::addColumn<int>("pumpType");
        QTest::addColumn<QString>("header");
        QTest::newRow("VE") << 1 << "Калибровка насоса VE";
        QTest::newRow("PE") << 2 << "Калибровка насоса PE";
        QTest::newRow("ZEXEL") << 3 << "Калибровка насоса ZEXEL";
        // The original caption has its words in another order than the VE header, so this row
        // tells an untouched caption from one set for VE.
        QTest::newRow("another value leaves the caption") << 0 << "Калибровка VE насоса";
    }

    void headerFollowsThePumpType()
    {
        QFETCH(int, pumpType);
        QFETCH(QString, header);
        QVERIFY(fx.connectAndPoll([pumpType](emu::ControllerState &s) { s.pumpType = static_cast<std::uint8_t>(pumpType); }));
        window = &fx.console->userSettings();
        window->showOver(fx.main);
        QCOMPARE(find<HeaderBar>("HintCol")->text(), header);
    }

    void openingReadsTheThreeRanges()
    {
        QVERIFY(fx.connectAndPoll([](emu::ControllerState &s) {
            s.rackRanges[PumpVE] = {707, 4697};
            s.rackRanges[PumpPE] = {575, 3110};
            s.rackRanges[PumpZEXEL] = {500, 4000};
        }));
        window = &fx.console->userSettings();
        window->showOver(fx.main);
        // One read per pump, with the pump's number as the first data byte, in the order VE, PE,
        // ZEXEL. open() would have cleared them from the log.
        QCOMPARE(requests(), (QStringList{"2/33 1 0", "2/33 2 0", "2/33 3 0"}));
        QCOMPARE(edit("SEditMin")->text(), QString("707"));
        QCOMPARE(edit("SEditMax")->text(), QString("4697"));
        QCOMPARE(edit("SEditMinPe")->text(), QString("575"));
        QCOMPARE(edit("SEditMaxPE")->text(), QString("3110"));
        QCOMPARE(edit("SEditMinZEX")->text(), QString("500"));
        QCOMPARE(edit("SEditMaxZEX")->text(), QString("4000"));
        // Successful reads leave no trace in the report; only a failed one adds a line.
        QCOMPARE(report(), QStringList());
    }

    void aFailedRangeReadLeavesThatPairEmpty()
    {
        QVERIFY(fx.connectAndPoll([](emu::ControllerState &s) {
            s.rackRanges[PumpVE] = {707, 4697};
            s.rackRanges[PumpPE] = {575, 3110};
            s.rackRanges[PumpZEXEL] = {500, 4000};
        }));
        window = &fx.console->userSettings();
        fx.faults()->getsBeforeFailure = 1; // the VE answer comes, the PE one not
        window->showOver(fx.main);
        QVERIFY(fx.settle());
        QCOMPARE(edit("SEditMin")->text(), QString("707"));
        // Empty, not "0": a pair that was not read stays distinct from a stored 0/0.
        QCOMPARE(edit("SEditMinPe")->text(), QString());
        QCOMPARE(edit("SEditMaxPE")->text(), QString());
        // The failure of one pair does not stop the reading of the next.
        QCOMPARE(edit("SEditMinZEX")->text(), QString("500"));
        QCOMPARE(report(), QStringList{"Диапазон рейки PE не прочитан"});
    }

    void togglesEnableTheirEdits_data()
    {
        QTest::addColumn<QString>("toggle");
        QTest::addColumn<QString>("minimum");
        QTest::addColumn<QString>("maximum");
        QTest::newRow("VE") << "ChVE" << "SEditMin" << "SEditMax";
        QTest::newRow("PE") << "ChPE" << "SEditMinPe" << "SEditMaxPE";
        QTest::newRow("ZEXEL") << "ChZEX" << "SEditMinZEX" << "SEditMaxZEX";
    }

    void togglesEnableTheirEdits()
    {
        QFETCH(QString, toggle);
        QFETCH(QString, minimum);
        QFETCH(QString, maximum);
        QVERIFY(open());
        auto *pressed = button(toggle.toLatin1());
        pressed->click();
        QVERIFY(pressed->isChecked());
        // Counted as well, because the loop alone would also pass if no edit had the expected
        // names and all were disabled.
        int enabled = 0;
        for (ValueEdit *e : window->findChildren<ValueEdit *>()) {
            const bool own = e->objectName() == minimum || e->objectName() == maximum;
            QCOMPARE(e->isEnabled(), own);
            enabled += e->isEnabled();
        }
        QCOMPARE(enabled, 2);
        pressed->click(); // released again
        QVERIFY(!pressed->isChecked());
        QVERIFY(!edit(minimum.toLatin1())->isEnabled());
        QVERIFY(!edit(maximum.toLatin1())->isEnabled());
        // The toggles only change the window; nothing goes to the controller until a button such
        // as sbColibr is pressed.
        QCOMPARE(requests(), QStringList());
    }

    void anEditAsksThroughTheValueInputAndSendsNothing()
    {
        QVERIFY(open());
        button("ChVE")->click();
        Asked asked;
        // Armed before the click, since the click opens the modal window and the answer has to
        // come while it is up.
        answerValueInput(fx.input, 4700, &asked);
        QTest::mouseClick(edit("SEditMax"), Qt::LeftButton);
        QVERIFY(asked.opened);
        QCOMPARE(asked.range, 5000.0);
        QVERIFY(!asked.decimals);
        QVERIFY(!asked.presets);
        QCOMPARE(edit("SEditMax")->text(), QString("4700"));
        QCOMPARE(writes(), QStringList());
    }

    void measurementAtMinimumAndMaximum()
    {
        QVERIFY(open([](emu::ControllerState &s) {
            s.rackRanges[PumpVE] = {700, 4700};
            s.rackRanges[PumpPE] = {575, 3110};
        }));
        // What would disturb a running measurement is locked until its last sample. ButtonOK is
        // left out: the window may be closed meanwhile.
        const char *locked[] = {"sbColibr", "sbRestorySetings", "ButtonSaveBack", "ReikaSetMin", "ReikaSetMax"};
        auto *progress = find<QProgressBar>("pbMin");

        // Spelled out instead of calling measure(), because the states between the click and the
        // last sample are checked too.
        fx.state()->podMeasured = 700;
        button("ReikaSetMin")->click();
        window->findChild<QTimer *>(QStringLiteral("TimerSample"))->stop(); // the test paces it
        // The click returns before any read: the samples come from the timer.
        QCOMPARE(requests(), QStringList());
        for (const char *name : locked)
            QVERIFY2(!button(name)->isEnabled(), name);
        QVERIFY(button("ButtonOK")->isEnabled());
        tick(10);
        // The bar does not follow each sample: it still stands at 0 after ten and jumps to 11 with
        // the eleventh.
        QCOMPARE(progress->value(), 0);
        tick(1);
        QCOMPARE(progress->value(), 11);
        // The remaining 989 of the 1000 samples. The last one puts the bar back to 0 and unlocks
        // the buttons.
        tick(RatioSampler::kSamples - 11);
        QCOMPARE(progress->value(), 0);
        for (const char *name : locked)
            QVERIFY2(button(name)->isEnabled(), name);
        // Exactly one 2/17 read per sample, and nothing else on the bus in between.
        QCOMPARE(fx.bus->requestNames(), QStringList(RatioSampler::kSamples, QStringLiteral("2/17")));
        QCOMPARE(window->kDivMin(), 0.6);
        // Zero stands for "not measured": the minimum's button leaves the maximum's ratio alone.
        QCOMPARE(window->kDivMax(), 0.0);
        QCOMPARE(report(), (QStringList{kSeparator, "Отношение VAR Мин: 0,600000", "Текущее положение Мин: 700"}));

        measure("ReikaSetMax", 4700);
        QCOMPARE(window->kDivMin(), 0.6);
        QCOMPARE(window->kDivMax(), 1.8);
        // Skips the three lines of the minimum's block; the new block is added after it.
        QCOMPARE(report().mid(3),
                 (QStringList{kSeparator, "Отношение VAR Макс: 1,800000", "Текущее положение Макс: 4700"}));

        // After a calibration (of no pump type: nothing is sent) the
        // maximum is still recorded by its button.
        button("sbColibr")->click();
        // Still two blocks of three lines: a calibration without a pump adds nothing to the
        // report.
        QCOMPARE(report().size(), 6);
        measure("ReikaSetMax", 4000);
        // 0.39 + 1.2 = 1.59 replaces the 1.8 measured before, while the minimum keeps its 0.6.
        QCOMPARE(window->kDivMax(), 0.39 + 0.0003 * 4000);
        QCOMPARE(window->kDivMin(), 0.6);

        // Opening the window again forgets both.
        window->hide();
        window->showOver(fx.main);
        // With both at zero, a calibration is refused until both ends are measured again, as
        // calibrationRefused checks.
        QCOMPARE(window->kDivMin(), 0.0);
        QCOMPARE(window->kDivMax(), 0.0);
    }

    void editsAskToWaitWhileMeasuring()
    {
        QVERIFY(open());
        button("ChVE")->click();
        button("ReikaSetMin")->click();
        Asked asked;
        // No window is expected; if one did open, this answer would close it and record it in
        // asked.
        answerValueInput(fx.input, 1234, &asked);
        QTest::mouseClick(edit("SEditMin"), Qt::LeftButton);
        QCoreApplication::processEvents(); // the answer above finds no value input window
        QVERIFY(!asked.opened);
        auto *hint = find<QLabel>("HintBusy");
        QVERIFY(hint->isVisible());
        QCOMPARE(hint->text(), QString("Пожалуйста дождитесь завершения операции."));
        // Next to the edit it belongs to.
        const QRect editRect(edit("SEditMin")->mapTo(window, QPoint(0, 0)), edit("SEditMin")->size());
        // One pixel of tolerance, since the centres of odd and even heights round differently.
        QVERIFY(qAbs(hint->geometry().center().y() - editRect.center().y()) <= 1);
        QVERIFY(hint->geometry().left() > editRect.right() || hint->geometry().right() < editRect.left());
        QVERIFY(window->rect().contains(hint->geometry()));
        auto *hintTimer = window->findChild<QTimer *>(QStringLiteral("TimerHint"));
        QVERIFY(hintTimer->isActive());
        QCOMPARE(hintTimer->interval(), 3000);
        // Fired by hand to save the three seconds of waiting.
        QMetaObject::invokeMethod(hintTimer, "timeout");
        QVERIFY(!hint->isVisible());
        // The range was never set, so the controller's 0 is shown; the 1234 was not taken.
        QCOMPARE(edit("SEditMin")->text(), QString("0"));
        // Brings the measurement to its end, so that none is running when the fixture is torn
        // down.
        tick(RatioSampler::kSamples);
    }

    void calibrationSendsTheExample()
    {
        QVERIFY(open([](emu::ControllerState &s) {
            s.rackRanges[PumpVE] = {700, 4700};
            s.rackRanges[PumpPE] = {575, 3110};
            s.rackRanges[PumpZEXEL] = {500, 4000};
        }));
        measureBoth();
        button("ChVE")->click();
        // The log and the report are full of the two measurements; both are cleared so that the
        // comparisons below see the calibration alone.
        fx.bus->clearLog();
        find<QListWidget>("ListBoxReport")->clear();
        button("sbColibr")->click();
        // Two writes per pump, 3/24 and then 3/32, with the pump's number as the first data byte.
        QCOMPARE(requests(), (QStringList{"3/24 1 0", "3/32 1 0"}));
        const TLinearisation &sent = fx.state()->linearisation[PumpVE];
        // The slope is (4700 - 700) / (1.8 - 0.6) = 3333.33 mV per unit of ratio, kept as Ky 3333.
        // The offset is 3333.33 * 0.6 - 700 = 1300, kept times 100000 as K.
        QCOMPARE(sent.K, 130000000);
        QCOMPARE(sent.Ky, 3333);
        // The reverse line, ratio = 0.39 + 0.0003 * mV, with both coefficients times 1000000:
        // 390000 and 300.
        QCOMPARE(sent.KxRev, 390000);
        QCOMPARE(sent.KyRev, 300);
        QCOMPARE(fx.state()->rackRanges[PumpVE].Min, 700);
        QCOMPARE(fx.state()->rackRanges[PumpVE].Max, 4700);
        QCOMPARE(report(), (QStringList{kSeparator, "KDivMin 0,6", "KDivMax 1,8", "3333,33333333333 * Y - 130000000",
                                        "--------------- Коэффициент VE ---------------", "K 130000000", "Ky 3333",
                                        "KxRev 390000", "KyRev 300"}));
    }

    void calibrationOrder_data()
    {
        QTest::addColumn<QStringList>("toggles");
        QTest::addColumn<QStringList>("sent");
        // The toggles are pressed in another order than the pumps are sent, which shows that
        // sending follows the pump number and not the clicks.
        QTest::newRow("VE and PE") << QStringList{"ChPE", "ChVE"}
                                   << QStringList{"3/24 1 0", "3/32 1 0", "3/24 2 0", "3/32 2 0"};
        QTest::newRow("all three") << QStringList{"ChZEX", "ChVE", "ChPE"}
                                   << QStringList{"3/24 1 0", "3/32 1 0", "3/24 2 0", "3/32 2 0", "3/24 3 0",
                                                  "3/32 3 0"};
        QTest::newRow("ZEXEL alone") << QStringList{"ChZEX"} << QStringList{"3/24 3 0", "3/32 3 0"};
        QTest::newRow("none: accepted, nothing sent") << QStringList{} << QStringList{};
    }

    void calibrationOrder()
    {
        QFETCH(QStringList, toggles);
        QFETCH(QStringList, sent);
        QVERIFY(open([](emu::ControllerState &s) {
            s.rackRanges[PumpVE] = {700, 4700};
            s.rackRanges[PumpPE] = {575, 3110};
            s.rackRanges[PumpZEXEL] = {500, 4000};
        }));
        measureBoth();
        for (const QString &toggle : toggles)
            button(toggle.toLatin1())->click();
        fx.bus->clearLog();
        button("sbColibr")->click();
        QCOMPARE(requests(), sent);
        if (toggles.contains("ChPE")) {
            // The slope is (3110 - 575) / 1.2 = 2112.5 and the offset 2112.5 * 0.6 - 575 = 692.5,
            // times 100000.
            QCOMPARE(fx.state()->linearisation[PumpPE].K, 69250000); // 575/3110 mV at 0.6/1.8
            QCOMPARE(fx.state()->rackRanges[PumpPE].Max, 3110);
        }
    }

    // The PE pair holds 0/0 (never calibrated): VE alone is still sent, and
    // only VE's.
    void veAloneIgnoresTheOtherPairs()
    {
        QVERIFY(open([](emu::ControllerState &s) {
            s.rackRanges[PumpVE] = {700, 4700};
            s.rackRanges[PumpPE] = {0, 0};
            s.rackRanges[PumpZEXEL] = {0, 0};
        }));
        measureBoth();
        button("ChVE")->click();
        fx.bus->clearLog();
        QString message;
        // Catches an error box if one appears; message stays empty when there was none, which is
        // checked below.
        answerNextQuestion(QMessageBox::Ok, &message);
        button("sbColibr")->click();
        QCOMPARE(requests(), (QStringList{"3/24 1 0", "3/32 1 0"}));
        QCOMPARE(message, QString());
        QCOMPARE(fx.state()->rackRanges[PumpPE].Max, 0);
    }

    // The controller leaves two seconds into a measurement: it stops, says
    // so and how many samples it had, and leaves nothing to calibrate with.
    void aMeasurementThatLostItsControllerStops()
    {
        QVERIFY(open([](emu::ControllerState &s) { s.rackRanges[PumpVE] = {700, 4700}; }));
        button("ReikaSetMin")->click();
        tick(200);
        fx.bus->detach(fx.path);
        QTRY_VERIFY(!window->sampler().isRunning());
        QVERIFY(fx.settle());
        QCOMPARE(report().mid(report().size() - 2),
                 (QStringList{"Измерение прервано: прибор отключён.", "Получено отсчётов: 200 из 1000."}));
        // The 200 samples are not turned into a ratio: the minimum stays unmeasured.
        QCOMPARE(window->kDivMin(), 0.0);
        QVERIFY(button("ReikaSetMin")->isEnabled());
        QCOMPARE(writes(), QStringList());
    }

    void calibrationRefused_data()
    {
        QTest::addColumn<bool>("measured");
        QTest::addColumn<QString>("toggle");
        QTest::addColumn<int>("zexelMax");
        QTest::addColumn<QString>("why");
        QTest::newRow("right after opening: nothing measured")
            << false << "ChVE" << 4000 << "измерьте отношение VAR/CONST в минимуме и в максимуме рейки.";
        // The rack minimum is fixed at 500 in the setup, so 500 is the boundary itself and 499
        // lies just below it. Equal ends are refused too, as they would give a slope of zero.
        QTest::newRow("ZEXEL minimum = maximum")
            << true << "ChZEX" << 500 << "ZEXEL: минимум рейки должен быть меньше максимума (мВ).";
        QTest::newRow("ZEXEL minimum above maximum")
            << true << "ChZEX" << 499 << "ZEXEL: минимум рейки должен быть меньше максимума (мВ).";
    }

    void calibrationRefused()
    {
        QFETCH(bool, measured);
        QFETCH(QString, toggle);
        QFETCH(int, zexelMax);
        QFETCH(QString, why);
        QVERIFY(open([zexelMax](emu::ControllerState &s) {
            s.rackRanges[PumpVE] = {700, 4700};
            s.rackRanges[PumpPE] = {575, 3110};
            s.rackRanges[PumpZEXEL] = {500, static_cast<std::uint16_t>(zexelMax)};
        }));
        if (measured)
            measureBoth();
        button(toggle.toLatin1())->click();
        fx.bus->clearLog();
        QString message;
        answerNextQuestion(QMessageBox::Ok, &message);
        button("sbColibr")->click();
        // The helper gives the box's title and text joined by a bar.
        QCOMPARE(message, QString("Ошибка|Ошибка ввода параметров:\n") + why);
        QCOMPARE(writes(), QStringList());
        // The coefficients are still at their initial zero, so nothing reached the controller
        // before the refusal.
        QCOMPARE(fx.state()->linearisation[PumpZEXEL].K, 0);
    }

    void keepAsDefaultOnlyInTheEngineeringMode()
    {
        QVERIFY(fx.setUp());
        // Set after setUp() and before anything is shown, which is why open() is not used here.
        consoleState().EngineeringStartFlag = true;
        fx.main->show();
        QVERIFY(QTest::qWaitForWindowExposed(fx.main));
        QVERIFY(fx.waitShown());
        window = &fx.console->userSettings();
        window->showOver(fx.main);
        QVERIFY(button("ButtonSaveBack")->isVisible());
        button("ChZEX")->click();
        button("ChVE")->click();
        fx.bus->clearLog();
        button("ButtonSaveBack")->click();
        // Sent by pump number although ZEXEL was pressed first; PE, not pressed, is left out.
        QCOMPARE(requests(), (QStringList{"3/29 1 0", "3/29 3 0"}));
        QVERIFY(fx.state()->pumpDefaultsStored[PumpVE]);
        QVERIFY(!fx.state()->pumpDefaultsStored[PumpPE]);
        QVERIFY(fx.state()->pumpDefaultsStored[PumpZEXEL]);
    }

    void restoreDefaultsSendsOneActionAndReadsNothing()
    {
        QVERIFY(open([](emu::ControllerState &s) { s.rackRanges[PumpVE] = {707, 4697}; }));
        button("sbRestorySetings")->click();
        // The restore goes out in group 2, which writes() would filter away, so all the names are
        // compared.
        QCOMPARE(fx.bus->requestNames(), QStringList{"2/31"});
        QCOMPARE(fx.bus->countGets(), 0);
        QCOMPARE(fx.state()->defaultsRestored, 1);
        QCOMPARE(edit("SEditMin")->text(), QString("707")); // not read again
    }

    void closingStores_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("OK") << "OK";
        QTest::newRow("Escape") << "Escape";
        QTest::newRow("the window's close button") << "close";
    }

    void closingStores()
    {
        QFETCH(QString, how);
        QVERIFY(open());
        // Puts lines into the report, so that the check for an empty one after closing means
        // something.
        measure("ReikaSetMin", 700);
        QVERIFY(!report().isEmpty());
        fx.bus->clearLog();
        if (how == "OK")
            button("ButtonOK")->click();
        else if (how == "Escape")
            QTest::keyClick(window, Qt::Key_Escape);
        else
            window->close();
        QVERIFY(!window->isVisible());
        // Exactly one store whichever way the window is closed.
        QCOMPARE(fx.bus->requestNames(), QStringList{"3/8"});
        QCOMPARE(fx.state()->settingsStored, 1);
        QCOMPARE(report(), QStringList());
        QVERIFY(tagOf<UserSettingsWindow::MeasureTag>(button("ReikaSetMin")) == UserSettingsWindow::MeasureTag::Minimum);
        QVERIFY(tagOf<UserSettingsWindow::MeasureTag>(button("ReikaSetMax")) == UserSettingsWindow::MeasureTag::Maximum);
    }

    void aMeasurementGoesOnInTheClosedWindow()
    {
        QVERIFY(open());
        fx.state()->podMeasured = 4700;
        button("ReikaSetMax")->click();
        tick(100);
        window->close();
        QVERIFY(!window->isVisible());
        // The other 900 samples are taken with the window hidden, and the ratio is recorded as
        // usual.
        tick(RatioSampler::kSamples - 100);
        QCOMPARE(window->kDivMax(), 1.8);
        // Closing emptied the report, so the finished measurement's block starts at row 0 with the
        // separator and its ratio is row 1. value() gives an empty string if the row is missing.
        QCOMPARE(report().value(1), QString("Отношение VAR Макс: 1,800000"));
    }

    void destroyingTheConsoleSendsNothing()
    {
        QVERIFY(open());
        button("ChVE")->click();
        button("ReikaSetMin")->click(); // a measurement under way
        tick(5);
        fx.bus->clearLog();
        // Copied first, to compare with the count after the console is gone.
        const int stored = fx.state()->settingsStored;
        // Destroys the settings window with the console, so window must not be used from here on.
        fx.console.reset();
        // Lets anything still queued run, so that a late store or sample would show in the log.
        QCoreApplication::processEvents();
        QVERIFY2(!fx.bus->requestNames().contains("3/8"), qPrintable(fx.bus->requestNames().join(", ")));
        QVERIFY2(!fx.bus->requestNames().contains("2/17"), qPrintable(fx.bus->requestNames().join(", ")));
        QCOMPARE(fx.state()->settingsStored, stored);
    }
};

// The class is defined in a .cpp file, so its moc output has to be included after it for the slots
// to be found and the program to link.
QTEST_MAIN(UserSettingsTest)
#include "tst_user_settings.moc"
