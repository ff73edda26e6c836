/*
 * Drives a jog wheel with synthetic mouse, wheel and key events and checks the value and the
 * valueChanged signals that follow. Gestures are built as Input functions, so one table of them
 * can serve both the enabled and the disabled wheel. Setters called from code are tested apart
 * from operator input, because they work on a disabled wheel too. The remaining tests grab the
 * painted wheel to look at its ribs and its number.
 */
#include "painted_pixels.h"
#include "widgets/jog_wheel.h"

#include <QtTest>

#include <cmath>
#include <functional>
#include <limits>

using namespace vepe;

using Input = std::function<void(JogWheel &)>;
Q_DECLARE_METATYPE(Input)

namespace {

// Pixel distances in the drag tests belong to this length: on 300 pixels a drag of 40 moves the
// value by 10 steps, so one step takes 4 pixels.
constexpr QSize WheelSize(300, 32);

// Turns a fraction of the width into a point at half height. On a wheel 300 wide, 0.45 gives x =
// 135 and 0.55 gives x = 165, on either side of the middle at 150.
QPoint at(const JogWheel &wheel, qreal fraction)
{
    return QPoint(static_cast<int>(roundHalfEven(wheel.width() * fraction)), wheel.height() / 2);
}

Input click(qreal fraction)
{
    return [fraction](JogWheel &w) { QTest::mouseClick(&w, Qt::LeftButton, {}, at(w, fraction)); };
}

Input drag(int dx)
{
    return [dx](JogWheel &w) {
        const QPoint start = at(w, 0.5);
        QTest::mousePress(&w, Qt::LeftButton, {}, start);
        // The way is covered in two moves, so the wheel also sees a position in between. The
        // division is integral: for dx = 1 the first move stays at the start.
        QTest::mouseMove(&w, start + QPoint(dx / 2, 0));
        QTest::mouseMove(&w, start + QPoint(dx, 0));
        QTest::mouseRelease(&w, Qt::LeftButton, {}, start + QPoint(dx, 0));
    };
}

// Sends one wheel event per delta. Deltas are in Qt's eighths of a degree, where 120 is one notch
// of a usual mouse wheel.
Input wheel(QList<QPoint> deltas, bool inverted = false)
{
    return [deltas, inverted](JogWheel &w) {
        const QPointF pos = at(w, 0.5);
        for (const QPoint delta : deltas) {
            QWheelEvent event(pos, w.mapToGlobal(pos), QPoint(), delta, Qt::NoButton, Qt::NoModifier,
                              Qt::NoScrollPhase, inverted);
            // sendEvent delivers before it returns, so an event on the stack is enough.
            QApplication::sendEvent(&w, &event);
        }
    };
}

Input key(Qt::Key k)
{
    return [k](JogWheel &w) { QTest::keyClick(&w, k); };
}

// A wheel of 0..1000 in steps of 1, 10 per click and 100 per notch.
void prepare(JogWheel &w, double start)
{
    w.resize(WheelSize);
    w.setMaximum(1000);
    w.setStep(1);
    w.setClickStep(10);
    w.setWheelStep(100);
    // The value comes last because setValue clamps it to the range in force at that moment.
    w.setValue(start);
}

// Gives the count as int, the type of the literals it is compared with.
int changesSeen(const QSignalSpy &spy)
{
    return static_cast<int>(spy.count());
}

} // namespace

class JogWheelTest : public QObject
{
    Q_OBJECT

private slots:
    void defaults()
    {
        JogWheel w;
        QCOMPARE(w.value(), 0.0);
        QCOMPARE(w.minimum(), 0.0);
        QCOMPARE(w.maximum(), 1000.0);
        QCOMPARE(w.step(), 1.0);
        QCOMPARE(w.clickStep(), 10.0);
        QCOMPARE(w.wheelStep(), 100.0);
        QVERIFY(w.focusPolicy() & Qt::TabFocus);
    }

    void setValueClamps_data()
    {
        QTest::addColumn<double>("start");
        QTest::addColumn<double>("requested");
        QTest::addColumn<double>("expected");
        QTest::addColumn<bool>("emitted");
        QTest::newRow("inside") << 10.0 << 42.0 << 42.0 << true;
        QTest::newRow("fraction") << 10.0 << 12.5 << 12.5 << true;
        QTest::newRow("negative") << 10.0 << -5.0 << 0.0 << true;
        QTest::newRow("negative while at zero") << 0.0 << -5.0 << 0.0 << false;
        QTest::newRow("above maximum") << 10.0 << 150.0 << 100.0 << true;
        QTest::newRow("above maximum while at it") << 100.0 << 150.0 << 100.0 << false;
        // Infinity is clamped like any number that is too large, whereas not-a-number has no place
        // in the range and leaves the old value without a signal.
        QTest::newRow("infinity") << 10.0 << std::numeric_limits<double>::infinity() << 100.0 << true;
        QTest::newRow("same value") << 42.0 << 42.0 << 42.0 << false;
        QTest::newRow("not a number") << 10.0 << std::numeric_limits<double>::quiet_NaN() << 10.0 << false;
    }

    void setValueClamps()
    {
        QFETCH(double, start);
        QFETCH(double, requested);
        QFETCH(double, expected);
        QFETCH(bool, emitted);
        // Disabling the wheel stops the operator, not the program, so both states must give the
        // same result.
        for (const bool enabled : {true, false}) {
            JogWheel w;
            w.setMaximum(100);
            w.setValue(start);
            w.setEnabled(enabled);
            // The spy is attached after the start value is set, so that change is not counted.
            QSignalSpy spy(&w, &JogWheel::valueChanged);
            w.setValue(requested);
            QCOMPARE(w.value(), expected);
            QCOMPARE(changesSeen(spy), emitted ? 1 : 0);
            if (emitted)
                QCOMPARE(spy.at(0).at(0).toDouble(), expected);
        }
    }

    void maximumDoesNotMoveValue()
    {
        JogWheel w;
        w.setValue(800);
        QSignalSpy spy(&w, &JogWheel::valueChanged);
        w.setMaximum(500);
        QCOMPARE(w.maximum(), 500.0);
        QCOMPARE(w.value(), 800.0);
        QCOMPARE(changesSeen(spy), 0);

        // The next value set is clamped to the new range, even a step up.
        QTest::keyClick(&w, Qt::Key_Right);
        QCOMPARE(w.value(), 500.0);
        QCOMPARE(changesSeen(spy), 1);
    }

    void maximumIsNotNegative()
    {
        JogWheel w;
        w.setValue(5);
        w.setMaximum(-10);
        // With the minimum at 0 the range shrinks to the single value 0, so the 3 set below
        // becomes 0 as well.
        QCOMPARE(w.maximum(), 0.0);
        QCOMPARE(w.value(), 5.0);
        w.setValue(3);
        QCOMPARE(w.value(), 0.0);
    }

    void negativeRangeForScrolling()
    {
        // A wheel that scrolls back in time: 0 is the newest data.
        JogWheel w;
        w.setMinimum(-1);
        w.setMaximum(0);
        w.setStep(0.01);
        w.setClickStep(0.01);
        w.setWheelStep(0.1);
        QSignalSpy spy(&w, &JogWheel::valueChanged);
        QTest::keyClick(&w, Qt::Key_Left);
        // QCOMPARE compares doubles with a tolerance, so the inexact binary form of 0.01 does no
        // harm.
        QCOMPARE(w.value(), -0.01);
        QTest::keyClick(&w, Qt::Key_Home);
        QCOMPARE(w.value(), -1.0);
        w.setValue(-7);
        QCOMPARE(w.value(), -1.0);
        QTest::keyClick(&w, Qt::Key_End);
        QCOMPARE(w.value(), 0.0);
        // Left, Home and End each changed the value. Setting -7 did not count, as it was clamped
        // to the -1 already there.
        QCOMPARE(changesSeen(spy), 3);

        // Widening the range does not move the value; the next one is clamped to it.
        w.setMinimum(-40);
        QCOMPARE(w.value(), 0.0);
        w.setValue(-5);
        QCOMPARE(w.value(), -5.0);
        // A minimum above the maximum takes the maximum along.
        w.setMinimum(10);
        QCOMPARE(w.maximum(), 10.0);
        w.setValue(3);
        // The range is now 10 to 10, so any number set ends up at 10.
        QCOMPARE(w.value(), 10.0);
    }

    void doubleClickIsNotAClick()
    {
        JogWheel w;
        w.resize(w.sizeHint());
        w.setMaximum(100);
        w.setValue(50);
        QSignalSpy clicks(&w, &JogWheel::doubleClicked);
        // Ten pixels from the right edge, so a click here adds a click step.
        const QPoint right(w.width() - 10, w.height() / 2);
        // A double click arrives as press, release, double-click, release.
        QTest::mouseClick(&w, Qt::LeftButton, {}, right);
        QTest::mouseDClick(&w, Qt::LeftButton, {}, right);
        QCOMPARE(clicks.count(), 1);
        // Only the first press counted as a click.
        QCOMPARE(w.value(), 60.0);
    }

    void stepsMustBePositive_data()
    {
        QTest::addColumn<double>("requested");
        QTest::addColumn<bool>("kept");
        QTest::newRow("positive") << 0.5 << true;
        QTest::newRow("zero") << 0.0 << false;
        QTest::newRow("negative") << -2.0 << false;
        QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << false;
        QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << false;
    }

    void stepsMustBePositive()
    {
        QFETCH(double, requested);
        QFETCH(bool, kept);
        JogWheel w;
        // The defaults are read before the setters run, because a refused step must leave exactly
        // these in place.
        const double step = w.step(), clickStep = w.clickStep(), wheelStep = w.wheelStep();
        w.setStep(requested);
        w.setClickStep(requested);
        w.setWheelStep(requested);
        // Infinity is refused here, unlike in setValue, where it is clamped: a step has no upper
        // bound to fall back to.
        QCOMPARE(w.step(), kept ? requested : step);
        QCOMPARE(w.clickStep(), kept ? requested : clickStep);
        QCOMPARE(w.wheelStep(), kept ? requested : wheelStep);
    }

    // Expected values follow from the steps set in prepare: 1 per key press, 10 per click and 100
    // per wheel notch, each cut to the range 0 to 1000.
    void operatorInput_data()
    {
        QTest::addColumn<Input>("input");
        QTest::addColumn<double>("start");
        QTest::addColumn<double>("expected");

        // The distance from the middle does not matter: clicks at 0.05 and at 0.45 both take off
        // one click step.
        QTest::newRow("click far left") << click(0.05) << 500.0 << 490.0;
        QTest::newRow("click just left of the middle") << click(0.45) << 500.0 << 490.0;
        QTest::newRow("click just right of the middle") << click(0.55) << 500.0 << 510.0;
        QTest::newRow("click far right") << click(0.95) << 500.0 << 510.0;
        QTest::newRow("click left near zero") << click(0.1) << 4.0 << 0.0;
        QTest::newRow("click right near maximum") << click(0.9) << 995.0 << 1000.0;
        QTest::newRow("click right at maximum") << click(0.9) << 1000.0 << 1000.0;

        QTest::newRow("drag right") << drag(40) << 500.0 << 510.0;
        QTest::newRow("drag left") << drag(-40) << 500.0 << 490.0;
        // At 4 pixels a step, 42 pixels are 10.5 steps, and the value still lands on a whole one.
        QTest::newRow("drag rounds to whole steps") << drag(42) << 500.0 << 510.0;
        // 120 pixels are 30 steps, more than the 10 left above zero.
        QTest::newRow("drag past zero") << drag(-120) << 10.0 << 0.0;
        // A hand may shake by a pixel during a click. The press is at x = 150 and the release at
        // 151, which counts as the right half and adds 10.
        QTest::newRow("tiny move is a click") << drag(1) << 500.0 << 510.0;

        QTest::newRow("wheel up") << wheel({{0, 120}}) << 500.0 << 600.0;
        QTest::newRow("wheel down") << wheel({{0, -120}}) << 500.0 << 400.0;
        QTest::newRow("two notches at once") << wheel({{0, 240}}) << 500.0 << 700.0;
        // The wheel has to remember the first 60 between events, or a mouse with fine notches
        // would never move it.
        QTest::newRow("two half notches") << wheel({{0, 60}, {0, 60}}) << 500.0 << 600.0;
        QTest::newRow("half notch") << wheel({{0, 60}}) << 500.0 << 500.0;
        // The deltas add up to 60, half a notch, so no step is due.
        QTest::newRow("half notch there and back") << wheel({{0, 60}, {0, -60}, {0, 60}}) << 500.0 << 500.0;
        QTest::newRow("inverted wheel") << wheel({{0, 120}}, true) << 500.0 << 400.0;
        QTest::newRow("wheel up near maximum") << wheel({{0, 120}}) << 950.0 << 1000.0;

        QTest::newRow("key Left") << key(Qt::Key_Left) << 500.0 << 499.0;
        QTest::newRow("key Down") << key(Qt::Key_Down) << 500.0 << 499.0;
        QTest::newRow("key Right") << key(Qt::Key_Right) << 500.0 << 501.0;
        QTest::newRow("key Up") << key(Qt::Key_Up) << 500.0 << 501.0;
        QTest::newRow("key Home") << key(Qt::Key_Home) << 500.0 << 0.0;
        QTest::newRow("key End") << key(Qt::Key_End) << 500.0 << 1000.0;
        QTest::newRow("key Left at zero") << key(Qt::Key_Left) << 0.0 << 0.0;
        QTest::newRow("other key") << key(Qt::Key_A) << 500.0 << 500.0;
    }

    void operatorInput()
    {
        QFETCH(Input, input);
        QFETCH(double, start);
        QFETCH(double, expected);
        JogWheel w;
        prepare(w, start);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QSignalSpy spy(&w, &JogWheel::valueChanged);

        input(w);
        QCOMPARE(w.value(), expected);
        // Input that ends where it began must stay silent. Otherwise a gesture may signal more
        // than once, as a drag of 40 passes a point halfway, so only the last signal is tied to
        // the final value.
        if (expected == start) {
            QCOMPARE(changesSeen(spy), 0);
        } else {
            QVERIFY(changesSeen(spy) >= 1);
            QCOMPARE(spy.last().at(0).toDouble(), expected);
        }
    }

    // QtTest finds the table by the name of the test, so this slot passes on the shared rows. The
    // expected column goes unread, as the value must stay at start.
    void operatorInputIgnoredWhenDisabled_data()
    {
        operatorInput_data();
    }

    void operatorInputIgnoredWhenDisabled()
    {
        QFETCH(Input, input);
        QFETCH(double, start);
        JogWheel w;
        // The start value is set before disabling, and the spy comes later still, so only the
        // gesture could add a signal.
        prepare(w, start);
        w.setEnabled(false);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QSignalSpy spy(&w, &JogWheel::valueChanged);

        input(w);
        QCOMPARE(w.value(), start);
        QCOMPARE(changesSeen(spy), 0);
    }

    void dragFollowsPointer()
    {
        JogWheel w;
        prepare(w, 500);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const QPoint start = at(w, 0.5);
        QTest::mousePress(&w, Qt::LeftButton, {}, start);
        QTest::mouseMove(&w, start + QPoint(20, 0));
        // 20 pixels at 4 a step are 5 steps. The value already follows while the button is held,
        // before any release.
        QCOMPARE(w.value(), 505.0);
        QTest::mouseMove(&w, start + QPoint(-20, 0));
        QCOMPARE(w.value(), 495.0);
        QTest::mouseMove(&w, start);
        QCOMPARE(w.value(), 500.0);
        QTest::mouseRelease(&w, Qt::LeftButton, {}, start);
        // Back where it started: the release is the end of a drag, not a click.
        QCOMPARE(w.value(), 500.0);
    }

    void ribsMoveWithValue_data()
    {
        QTest::addColumn<double>("step");
        QTest::addColumn<double>("other");
        QTest::newRow("one step") << 1.0 << 501.0;
        QTest::newRow("one small step") << 0.1 << 500.1;
        // The ribs have to show the value itself, not the nearest whole step: 500 and 500.5 must
        // look different.
        QTest::newRow("half a step") << 1.0 << 500.5;
    }

    void ribsMoveWithValue()
    {
        QFETCH(double, step);
        QFETCH(double, other);
        JogWheel w;
        prepare(w, 500);
        w.setStep(step);
        // The tread left and right of the value plate.
        const QRectF left(20, 6, 80, 20);
        const QImage before = test::grabbed(w).copy(left.toRect());
        // Two grabs of an unchanged wheel must be equal, or the difference found below could come
        // from the painting alone.
        QCOMPARE(test::grabbed(w).copy(left.toRect()), before);
        w.setValue(other);
        QVERIFY(test::grabbed(w).copy(left.toRect()) != before);
    }

    void valueWrittenInLimeUnlessDisabled_data()
    {
        QTest::addColumn<bool>("enabled");
        QTest::newRow("enabled") << true;
        QTest::newRow("disabled") << false;
    }

    void valueWrittenInLimeUnlessDisabled()
    {
        QFETCH(bool, enabled);
        JogWheel w;
        prepare(w, 630);
        w.setEnabled(enabled);
        const QImage image = test::grabbed(w);
        // Counts strongly green pixels with little red or blue. The light grey of a disabled
        // number fails on its red and blue.
        const int lime = test::countPixels(image, QRectF(w.rect()), [](const QColor &c) {
            return c.green() > 200 && c.red() < 120 && c.blue() < 120;
        });
        if (enabled)
            QVERIFY2(lime > 20, qPrintable(QString::number(lime)));
        else
            QCOMPARE(lime, 0);
    }

    // Turned upright, the wheel takes the same gestures along its height:
    // up raises the value, a click on the upper half adds a click step.
    void verticalWheel_data()
    {
        QTest::addColumn<Input>("input");
        QTest::addColumn<double>("expected");
        QTest::newRow("drag up") << Input([](JogWheel &w) {
            // Widget coordinates grow downwards, so taking 40 from y drags upwards, by the same 10
            // steps as 40 pixels to the right on a lying wheel.
            const QPoint start(w.width() / 2, w.height() / 2);
            QTest::mousePress(&w, Qt::LeftButton, {}, start);
            QTest::mouseMove(&w, start - QPoint(0, 20));
            QTest::mouseMove(&w, start - QPoint(0, 40));
            QTest::mouseRelease(&w, Qt::LeftButton, {}, start - QPoint(0, 40));
        }) << 510.0;
        QTest::newRow("click on the upper half")
            << Input([](JogWheel &w) { QTest::mouseClick(&w, Qt::LeftButton, {}, QPoint(w.width() / 2, 10)); })
            << 510.0;
        QTest::newRow("click on the lower half") << Input([](JogWheel &w) {
            QTest::mouseClick(&w, Qt::LeftButton, {}, QPoint(w.width() / 2, w.height() - 10));
        }) << 490.0;
        QTest::newRow("Up key") << key(Qt::Key_Up) << 501.0;
    }

    void verticalWheel()
    {
        QFETCH(Input, input);
        QFETCH(double, expected);
        JogWheel w;
        prepare(w, 500);
        w.setOrientation(Qt::Vertical);
        // Gives 32 by 300, so the wheel is as long as in the horizontal tests and drags convert to
        // steps at the same rate.
        w.resize(WheelSize.transposed());
        input(w);
        QCOMPARE(w.value(), expected);
        QVERIFY(w.sizeHint().height() > w.sizeHint().width());
        QCOMPARE(w.sizePolicy().verticalPolicy(), QSizePolicy::Expanding);
        // The number stays upright and readable.
        const int lime = test::countPixels(test::grabbed(w), QRectF(w.rect()), [](const QColor &c) {
            return c.green() > 200 && c.red() < 120 && c.blue() < 120;
        });
        QVERIFY2(lime > 20, qPrintable(QString::number(lime)));
    }

    void sizeHints()
    {
        JogWheel w;
        QVERIFY(w.minimumSizeHint().width() <= w.sizeHint().width());
        QVERIFY(w.minimumSizeHint().height() <= w.sizeHint().height());
        QVERIFY(w.minimumSizeHint().height() > w.fontMetrics().height());
        // Even at its smallest the wheel must have room for a four-digit value with a fraction.
        QVERIFY(w.minimumSizeHint().width() > w.fontMetrics().horizontalAdvance(QStringLiteral("1000.5")));
    }
};

QTEST_MAIN(JogWheelTest)
#include "tst_widgets_jog_wheel.moc"
