/*
 * Checks how raw controller readings become the lines of the control values window. The number
 * formats are tested on their own, then the statistics that gather amplitudes over a window of
 * refreshes, then the whole path: emulated state, a refresh, the settled session and the list on
 * screen. The last tests cover failed reads, a missing controller, the refresh timer and the menu.
 * Timing is avoided by calling the refresh directly and waiting for the session to settle.
 */
#include "session_fixture.h"
#include "device/command_catalogue.h"
#include "diagnostics/control_values/control_values_window.h"

#include <QListWidget>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

using namespace vepe;
using namespace vepe::test;

namespace {

// The two fields that the statistics are fed with in these tests; the ratio they track is the
// first divided by the second.
TControlValue amplitudes(std::uint32_t var, std::uint32_t constant)
{
    TControlValue v;
    v.tVarAmplitude = var;
    v.tConstAmplitude = constant;
    return v;
}

} // namespace

class ControlValuesTest : public QObject
{
    Q_OBJECT

    SessionFixture fx;

    // Reads the list widget itself, so the tests compare what a user would see, in display order.
    QStringList shownLines(const ControlValuesWindow &window) const
    {
        QStringList lines;
        auto *list = window.findChild<QListWidget *>(QStringLiteral("TablReport"));
        for (int i = 0; i < list->count(); ++i)
            lines << list->item(i)->text();
        return lines;
    }

private slots:
    void numberForms_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        const QLocale comma(QLocale::Russian);
        const QLocale point(QLocale::C);
        using R = ControlValueReport;
        QTest::newRow("1205 hundredths") << R::hundredths(1205) << "12.05";
        QTest::newRow("1250 hundredths") << R::hundredths(1250) << "12.50";
        // The fraction is padded to two digits; without the zero, 7 would read as 0.7.
        QTest::newRow("7 hundredths") << R::hundredths(7) << "0.07";
        QTest::newRow("123456") << R::hundredThousandths(123456) << "1.23456";
        QTest::newRow("100005") << R::hundredThousandths(100005) << "1.00005";
        // Full scale is 36000, so 18000 is 50 percent. The numbers after the value are the
        // significant digits kept and the decimals shown.
        QTest::newRow("PWM 18000") << R::fixedSignificant(R::pwmPercent(18000), 2, 1, point) << "50.0";
        QTest::newRow("PWM 18000 rest") << R::fixedSignificant(100 - R::pwmPercent(18000), 2, 1, point) << "50.0";
        // 12345 / 36000 is 34.29 percent, cut to two significant digits and then shown with one
        // decimal: 34.0. The rest, 65.71, becomes 66.0 in the same way.
        QTest::newRow("PWM 12345") << R::fixedSignificant(R::pwmPercent(12345), 2, 1, point) << "34.0";
        QTest::newRow("PWM 12345 rest") << R::fixedSignificant(100 - R::pwmPercent(12345), 2, 1, point) << "66.0";
        // Two significant digits of 100 would come out as 1e+02 in the general number format.
        QTest::newRow("PWM full, no exponent") << R::fixedSignificant(R::pwmPercent(36000), 2, 1, point) << "100.0";
        QTest::newRow("PWM 0 rest") << R::fixedSignificant(100 - R::pwmPercent(0), 2, 1, comma) << "100,0";
        // Four significant digits give 1.235, and four decimals add the closing zero.
        QTest::newRow("ratio, comma locale") << R::fixedSignificant(1.23456, 4, 4, comma) << "1,2350";
        QTest::newRow("ratio 0") << R::fixedSignificant(0.0, 4, 4, point) << "0.0000";
        QTest::newRow("CONST current 372 counts") << QString::number(R::constCurrentMilliamps(372)) << "30";
        // The label has 12 characters, so 18 spaces bring the value to column 30.
        QTest::newRow("line padded to 30") << R::line("Защита CONST", "5")
                                           << QString("Защита CONST") + QString(18, ' ') + "5";
        // The lowest word comes first: 0x2345 and 0x0001 make 0x12345, which is 74565, and the
        // integer division leaves 74.
        QTest::newRow("sine level, LE64 / 1000")
            << QString::number(R::sineLevel({0x2345, 0x0001, 0, 0})) << QString::number(0x12345 / 1000);
        // A bit in the top word needs 64-bit arithmetic all the way; a 32-bit step would lose it.
        QTest::newRow("sine level, high word") << QString::number(R::sineLevel({0, 0, 0, 1}))
                                               << QString::number((1ULL << 48) / 1000);
    }

    void numberForms()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(text, expected);
    }

    // With 200 ms refreshes a window is two refreshes long: the shown values
    // change every second refresh and hold the last window's extremes.
    void statisticsWindows()
    {
        // Integer division makes this 1, and the checks below show that a window then closes on
        // the second refresh.
        ControlValueStatistics s(300 / 200);
        s.add(amplitudes(1000, 500));
        // The first window is still open, so there is nothing to show yet.
        QCOMPARE(s.shownVar(), 0);
        s.add(amplitudes(1200, 0)); // no CONST: this refresh's ratio is 0
        // The shown value is the window's maximum and the spread is maximum less minimum: 1200 and
        // 1200 - 1000 = 200.
        QCOMPARE(s.shownVar(), 1200);
        QCOMPARE(s.varSpread(), 200);
        QCOMPARE(s.shownConst(), 500);
        QCOMPARE(s.constSpread(), 500);
        QCOMPARE(s.shownRatio(), 2.0);
        QCOMPARE(s.ratioSpread(), 2.0); // the 0 entered the minimum
        // The ratio is 900 / 300 = 3 here and 600 / 300 = 2 in the next refresh, which gives the
        // spread of 1 at the end.
        s.add(amplitudes(900, 300));
        QCOMPARE(s.shownVar(), 1200); // kept until the window ends
        s.add(amplitudes(600, 300));
        // The 1200 of the first window is gone: extremes start afresh with each window.
        QCOMPARE(s.shownVar(), 900);
        QCOMPARE(s.varSpread(), 300);
        QCOMPARE(s.ratioSpread(), 1.0);
    }

    void refreshShowsTheControllersValues()
    {
        QVERIFY(fx.setUp());
        fx.state()->controlValues.tKDiv_CV = 123456;
        fx.state()->controlValues.tValuePwmPod = 18000;
        fx.state()->controlValues.tPoint[5] = 77;
        // The PWM line follows the default locale and is expected with a comma below, while the
        // divider line keeps its point. The default holds for the whole process, so it is set
        // before the window is built.
        QLocale::setDefault(QLocale(QLocale::Russian));
        ControlValuesWindow window(*fx.session);
        QCOMPARE(window.windowTitle(), QString("Контрольные значения"));
        QVERIFY(window.windowFlags() & Qt::WindowStaysOnTopHint);
        window.refreshValues();
        QVERIFY(fx.settle());
        const QStringList lines = shownLines(window);
        QCOMPARE(lines.size(), 21);
        QCOMPARE(lines[0], ControlValueReport::line("Амплитуда VAR", "0.00 (0.00)"));
        QCOMPARE(lines[4], ControlValueReport::line("Прибор VAR к CONST", "1.23456"));
        QCOMPARE(lines[12], ControlValueReport::line("Процент PWM + подачи", "50,0"));
        QCOMPARE(lines[20], ControlValueReport::line("Point5", "77"));
        // One refresh costs a single request, which brings all the values shown.
        QCOMPARE(fx.bus->requestNames(), QStringList{"2/17"});
    }

    void aFailedReadCountsZerosAndNoControllerNothing()
    {
        QVERIFY(fx.setUp());
        fx.state()->controlValues.tVarAmplitude = 5000;
        fx.state()->controlValues.tConstAmplitude = 2500;
        ControlValuesWindow window(*fx.session);
        window.refreshValues();
        QVERIFY(fx.settle());
        // The second refresh closes the window; after the first one the statistics would still
        // show the old value.
        window.refreshValues();
        QVERIFY(fx.settle());
        QCOMPARE(window.statistics().shownVar(), 5000);
        fx.faults()->noAnswer.insert(emu::commandKey(cmd::ReadControlValues));
        window.refreshValues();
        QVERIFY(fx.settle());
        window.refreshValues();
        QVERIFY(fx.settle());
        // Both samples of this window were failed reads. Had they been skipped, the 5000 would
        // still stand.
        QCOMPARE(window.statistics().shownVar(), 0);
        QCOMPARE(window.statistics().varSpread(), 0);

        // Without a controller (the demo too) the table stays as it was.
        const QStringList before = shownLines(window);
        fx.bus->detach(fx.path);
        QTRY_VERIFY(!fx.session->device().connected());
        // Clears the earlier reads so that the empty log below speaks for the refresh without a
        // controller.
        fx.bus->clearLog();
        window.refreshValues();
        QVERIFY(fx.settle());
        QCOMPARE(shownLines(window), before);
        QVERIFY(fx.bus->requestNames().isEmpty());
    }

    void timerRunsWhileShownAndHoldsForATransfer()
    {
        QVERIFY(fx.setUp());
        ControlValuesWindow window(*fx.session);
        auto *timer = window.findChild<QTimer *>(QStringLiteral("TimerUpdate"));
        QVERIFY(!timer->isActive());
        window.show();
        QVERIFY(timer->isActive());
        // A hold stops the timer even though the window is visible, and releasing it starts the
        // timer again.
        window.holdUpdates(true);
        QVERIFY(!timer->isActive());
        window.holdUpdates(false);
        QVERIFY(timer->isActive());
        window.hide();
        QVERIFY(!timer->isActive());
        // Released after closing: it stays stopped.
        window.holdUpdates(true);
        // Releasing a hold restarts the timer just for a visible window; otherwise a hidden one
        // would go on polling the controller.
        window.holdUpdates(false);
        QVERIFY(!timer->isActive());
    }

    void menuOffersTheSensorBase()
    {
        QVERIFY(fx.setUp());
        ControlValuesWindow window(*fx.session);
        // The menu item does no more here than emit a signal, so the spy has to be attached before
        // the item is triggered.
        QSignalSpy asked(&window, &ControlValuesWindow::sensorBaseRequested);
        window.show();
        auto *item = window.findChild<QAction *>(QStringLiteral("N1"));
        QVERIFY(item);
        QCOMPARE(item->text(), QString("База обмеров"));
        item->trigger();
        QCOMPARE(asked.count(), 1);
    }
};

QTEST_MAIN(ControlValuesTest)
#include "tst_control_values.moc"
