/*
 * Drives a lamp widget by its setters and checks both what the getters report and what colour the
 * painted centre has. The lamp keeps its lit state apart from the phase it shows: while steady the
 * two agree, while blinking the shown phase alternates on a timer. Phases therefore change only
 * while the event loop runs, which the QTRY macros and qWait() provide. A plain QVERIFY right
 * after a setter sees the immediate effect.
 */
#include "painted_pixels.h"
#include "widgets/blinking_led.h"

#include <QtTest>

using namespace vepe;

namespace {

constexpr int ShortInterval = 20;

QColor domeCentre(BlinkingLed &led)
{
    // Grabbing paints the widget without showing it, and pixelAt() allows for the device pixel
    // ratio. For 32 by 32 the logical centre is (16, 16).
    return test::pixelAt(test::grabbed(led), QRectF(led.rect()).center());
}

} // namespace

class BlinkingLedTest : public QObject
{
    Q_OBJECT

private slots:
    void startsDarkAndSteady()
    {
        BlinkingLed led;
        QVERIFY(!led.isLit());
        QVERIFY(!led.isBlinking());
        QVERIFY(!led.isShowingLit());
        QCOMPARE(led.interval(), BlinkingLed::DefaultInterval);
    }

    void steadyFollowsLit()
    {
        BlinkingLed led;
        led.setLit(true);
        QVERIFY(led.isShowingLit());
        led.setLit(false);
        QVERIFY(!led.isShowingLit());
    }

    void blinkAlternates_data()
    {
        QTest::addColumn<bool>("lit");
        QTest::newRow("lamp off") << false;
        QTest::newRow("lamp lit") << true;
    }

    void blinkAlternates()
    {
        QFETCH(bool, lit);
        BlinkingLed led;
        led.setLit(lit);
        led.setInterval(ShortInterval);
        led.setBlinking(true);
        QVERIFY(led.isBlinking());
        // Blinking starts in the lit phase whether or not the lamp is lit, and does so before any
        // timer has fired.
        QVERIFY(led.isShowingLit());
        for (int round = 0; round < 3; ++round) {
            QTRY_VERIFY(!led.isShowingLit());
            QTRY_VERIFY(led.isShowingLit());
        }
        QCOMPARE(led.isLit(), lit);
    }

    void stopShowsLitState_data()
    {
        QTest::addColumn<bool>("lit");
        QTest::addColumn<bool>("stopWhileShowingLit");
        QTest::newRow("off, stopped in the lit phase") << false << true;
        QTest::newRow("off, stopped in the grey phase") << false << false;
        QTest::newRow("lit, stopped in the lit phase") << true << true;
        QTest::newRow("lit, stopped in the grey phase") << true << false;
    }

    void stopShowsLitState()
    {
        QFETCH(bool, lit);
        QFETCH(bool, stopWhileShowingLit);
        BlinkingLed led;
        led.setLit(lit);
        led.setInterval(ShortInterval);
        led.setBlinking(true);
        // Waiting for the grey phase first proves that the blinking runs; from there one more wait
        // reaches the lit phase if the row asks for it.
        QTRY_VERIFY(!led.isShowingLit());
        if (stopWhileShowingLit)
            QTRY_VERIFY(led.isShowingLit());

        led.setBlinking(false);
        QVERIFY(!led.isBlinking());
        QCOMPARE(led.isShowingLit(), lit);
        // The timer has really stopped: nothing changes over several intervals.
        QTest::qWait(6 * ShortInterval);
        QCOMPARE(led.isShowingLit(), lit);
    }

    void intervalIsPositive_data()
    {
        QTest::addColumn<int>("requested");
        QTest::addColumn<int>("kept");
        QTest::newRow("usual") << 250 << 250;
        QTest::newRow("one") << 1 << 1;
        QTest::newRow("zero") << 0 << 1;
        QTest::newRow("negative") << -40 << 1;
    }

    void intervalIsPositive()
    {
        QFETCH(int, requested);
        QFETCH(int, kept);
        BlinkingLed led;
        led.setInterval(requested);
        QCOMPARE(led.interval(), kept);
    }

    void paintsColourOrGrey_data()
    {
        QTest::addColumn<QColor>("color");
        QTest::addColumn<bool>("lit");
        QTest::addColumn<int>("channel");
        QTest::newRow("lime lit") << QColor(0x00FF00) << true << 1;
        QTest::newRow("red lit") << QColor(0xFF2020) << true << 0;
        QTest::newRow("blue lit") << QColor(0x2040FF) << true << 2;
        QTest::newRow("lime off") << QColor(0x00FF00) << false << -1;
        QTest::newRow("red off") << QColor(0xFF2020) << false << -1;
    }

    void paintsColourOrGrey()
    {
        QFETCH(QColor, color);
        QFETCH(bool, lit);
        QFETCH(int, channel);
        BlinkingLed led;
        led.resize(32, 32);
        led.setLitColor(color);
        led.setLit(lit);
        const QColor centre = domeCentre(led);
        QCOMPARE(test::dominantChannel(centre), channel);
        if (!lit) {
            // Stricter than the -1 above, which only says that no channel leads by 80; grey allows
            // a spread of 12 at most. The lightness limit then rules out a black dome.
            QVERIFY2(test::isGrey(centre), qPrintable(centre.name()));
            QVERIFY2(centre.lightness() > 0x40, qPrintable(centre.name()));
        }
    }

    void paintsBlinkPhases()
    {
        BlinkingLed led;
        led.resize(24, 24);
        led.setInterval(ShortInterval);
        led.setBlinking(true);
        // No colour was set and the lamp is not lit, so this also shows that the default colour is
        // led by green and that a blinking lamp uses it.
        QCOMPARE(test::dominantChannel(domeCentre(led)), 1);
        QTRY_VERIFY(!led.isShowingLit());
        QVERIFY(test::isGrey(domeCentre(led)));
    }
};

QTEST_MAIN(BlinkingLedTest)
#include "tst_widgets_blinking_led.moc"
