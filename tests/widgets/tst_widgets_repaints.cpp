// Setting a control to what it already shows asks for no repaint (the
// console's poll sets every reading five times a second); any change
// still reaches the screen, also right after such a set, and looks as a
// control given the new state from the start.

#include "painted_pixels.h"
#include "widgets/blinking_led.h"
#include "widgets/jog_wheel.h"
#include "widgets/seven_segment_display.h"

#include <QScreen>
#include <QtTest>

using namespace vepe;

namespace {

// Counts the paint events a widget receives.
class PaintCounter : public QObject
{
public:
    explicit PaintCounter(QWidget &widget) { widget.installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

// Shows widget as a window of its own, painted.
bool showAlone(QWidget &widget)
{
    widget.show();
    if (!QTest::qWaitForWindowExposed(&widget))
        return false;
    QTest::qWait(20);
    return true;
}

// Gives Qt the time to carry out the repaints asked for so far.
void letPaint()
{
    QTest::qWait(30);
}

// What the window of widget shows on the screen now, not what painting it
// afresh would show.
QImage onScreen(QWidget &widget)
{
    return widget.screen()->grabWindow(widget.winId()).toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

class RepaintsTest : public QObject
{
    Q_OBJECT

private slots:
    void displayRepaintsOnlyChanges_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("pointDigit");
        QTest::addColumn<QString>("next");
        QTest::addColumn<int>("nextPointDigit");

        QTest::newRow("same reading") << " 630" << -1 << " 630" << -1;
        QTest::newRow("same reading with its point") << " 1,23" << 1 << " 1,23" << 1;
        QTest::newRow("last digit") << " 630" << -1 << " 631" << -1;
        QTest::newRow("blank becomes a digit") << " 630" << -1 << "1630" << -1;
        QTest::newRow("separator moves") << "1,23" << 1 << "12,3" << 1;
        QTest::newRow("point digit moves") << "12,3" << 1 << "12,3" << 2;
        QTest::newRow("to dashes") << " 630" << -1 << "----" << -1;
        QTest::newRow("from dashes") << "----" << -1 << " 630" << -1;
        QTest::newRow("too long") << " 630" << -1 << "12345" << -1;
    }

    void displayRepaintsOnlyChanges()
    {
        QFETCH(QString, text);
        QFETCH(int, pointDigit);
        QFETCH(QString, next);
        QFETCH(int, nextPointDigit);
        SevenSegmentDisplay display;
        display.resize(display.sizeHint());
        display.setDecimalPointDigit(pointDigit);
        display.setText(text);
        QVERIFY(showAlone(display));
        PaintCounter counter(display);

        // What the poll does when nothing changed.
        display.setDecimalPointDigit(pointDigit);
        display.setText(text);
        letPaint();
        QCOMPARE(counter.paints, 0);

        display.setDecimalPointDigit(nextPointDigit);
        display.setText(next);
        letPaint();
        QCOMPARE(counter.paints > 0, next != text || nextPointDigit != pointDigit);
        SevenSegmentDisplay fresh;
        fresh.resize(display.size());
        fresh.setDecimalPointDigit(nextPointDigit);
        fresh.setText(next);
        QCOMPARE(onScreen(display), test::grabbed(fresh));
    }

    void wheelRepaintsOnlyChanges_data()
    {
        QTest::addColumn<double>("step");
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("nextStep");
        QTest::addColumn<double>("nextValue");

        QTest::newRow("same step and value") << 10.0 << 630.0 << 10.0 << 630.0;
        QTest::newRow("step") << 10.0 << 635.0 << 1.0 << 635.0;
        QTest::newRow("value") << 10.0 << 630.0 << 10.0 << 640.0;
        QTest::newRow("both") << 10.0 << 630.0 << 100.0 << 700.0;
    }

    void wheelRepaintsOnlyChanges()
    {
        QFETCH(double, step);
        QFETCH(double, value);
        QFETCH(double, nextStep);
        QFETCH(double, nextValue);
        const auto prepare = [](JogWheel &w, double step, double value) {
            w.resize(300, 40);
            w.setMaximum(5000);
            w.setStep(step);
            w.setValue(value);
        };
        JogWheel wheel;
        prepare(wheel, step, value);
        // Without the focus frame, as the fresh wheel below.
        wheel.setFocusPolicy(Qt::NoFocus);
        QVERIFY(showAlone(wheel));
        PaintCounter counter(wheel);

        // What the poll does when nothing changed.
        wheel.setMaximum(5000);
        wheel.setStep(step);
        wheel.setValue(value);
        letPaint();
        QCOMPARE(counter.paints, 0);

        wheel.setStep(nextStep);
        wheel.setValue(nextValue);
        letPaint();
        QCOMPARE(counter.paints > 0, nextStep != step || nextValue != value);
        JogWheel fresh;
        prepare(fresh, nextStep, nextValue);
        QCOMPARE(onScreen(wheel), test::grabbed(fresh));
    }

    void lampRepaintsOnlyChanges_data()
    {
        QTest::addColumn<bool>("lit");
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<bool>("nextLit");
        QTest::addColumn<QColor>("nextColour");

        QTest::newRow("same") << true << QColor(Qt::green) << true << QColor(Qt::green);
        QTest::newRow("goes out") << true << QColor(Qt::green) << false << QColor(Qt::green);
        QTest::newRow("lights") << false << QColor(Qt::green) << true << QColor(Qt::green);
        QTest::newRow("colour") << true << QColor(Qt::green) << true << QColor(Qt::red);
    }

    void lampRepaintsOnlyChanges()
    {
        QFETCH(bool, lit);
        QFETCH(QColor, colour);
        QFETCH(bool, nextLit);
        QFETCH(QColor, nextColour);
        BlinkingLed lamp;
        lamp.resize(24, 24);
        lamp.setLitColor(colour);
        lamp.setLit(lit);
        QVERIFY(showAlone(lamp));
        PaintCounter counter(lamp);

        lamp.setLitColor(colour);
        lamp.setLit(lit);
        lamp.setBlinking(false);
        letPaint();
        QCOMPARE(counter.paints, 0);

        lamp.setLitColor(nextColour);
        lamp.setLit(nextLit);
        letPaint();
        QCOMPARE(counter.paints > 0, nextLit != lit || nextColour != colour);
        BlinkingLed fresh;
        fresh.resize(lamp.size());
        fresh.setLitColor(nextColour);
        fresh.setLit(nextLit);
        QCOMPARE(onScreen(lamp), test::grabbed(fresh));
    }

    void blinkingReachesTheScreen()
    {
        BlinkingLed lamp;
        lamp.resize(24, 24);
        QVERIFY(showAlone(lamp));
        // Long enough for a look at the screen within one phase.
        lamp.setInterval(250);
        lamp.setBlinking(true);
        for (int round = 0; round < 2; ++round) {
            QTRY_VERIFY(!lamp.isShowingLit());
            letPaint();
            const QImage grey = onScreen(lamp);
            QTRY_VERIFY(lamp.isShowingLit());
            letPaint();
            QVERIFY(onScreen(lamp) != grey);
        }
    }
};

QTEST_MAIN(RepaintsTest)
#include "tst_widgets_repaints.moc"
