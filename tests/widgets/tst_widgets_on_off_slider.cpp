/*
 * Checks a two-state slider: which input flips it, what it signals and how each state is painted.
 * Gestures are Input functions kept in tables, and the table of toggling ones is run a second time
 * against a disabled slider. The operator tests show the slider first and attach a spy to toggled
 * before sending input. The painting tests work on a grabbed image and use knobRect to find where
 * the knob, the bare track and the caption should be.
 */
#include "painted_pixels.h"
#include "widgets/on_off_slider.h"

#include <QtTest>

#include <functional>

using namespace vepe;

using Input = std::function<void(OnOffSlider &)>;
Q_DECLARE_METATYPE(Input)

namespace {

// With a width of 80, for example, 0.15 gives x = 12 and 0.85 gives x = 68, both at half height.
QPoint at(const OnOffSlider &s, qreal fraction)
{
    return QPoint(static_cast<int>(roundHalfEven(s.width() * fraction)), s.height() / 2);
}

Input click(qreal fraction, Qt::MouseButton button = Qt::LeftButton)
{
    return [fraction, button](OnOffSlider &s) { QTest::mouseClick(&s, button, {}, at(s, fraction)); };
}

Input key(Qt::Key k)
{
    return [k](OnOffSlider &s) { QTest::keyClick(&s, k); };
}

// Presses in the middle and releases 20 pixels beyond the right edge. Both events go to the
// slider, as Qt keeps sending the mouse to the widget that was pressed.
Input pressAndLeave()
{
    return [](OnOffSlider &s) {
        QTest::mousePress(&s, Qt::LeftButton, {}, at(s, 0.5));
        QTest::mouseRelease(&s, Qt::LeftButton, {}, QPoint(s.width() + 20, s.height() / 2));
    };
}

// Has to return void, because QVERIFY leaves the function with a plain return when it fails.
void showSlider(OnOffSlider &s)
{
    s.resize(s.sizeHint());
    s.show();
    QVERIFY(QTest::qWaitForWindowExposed(&s));
}

// A spot of the track beside the knob, clear of the caption: on the far
// round end, a little below its top edge.
QPointF trackSpot(const OnOffSlider &s)
{
    const QRectF knob = s.knobRect();
    // Picks the round end opposite the knob. With a knob 20 high on a slider 60 wide, x is 13 when
    // on and 47 when off.
    const qreal x = s.isOn() ? 3 + knob.height() / 2 : s.width() - 3 - knob.height() / 2;
    return QPointF(x, knob.top() - 0.5 + 2);
}

} // namespace

class OnOffSliderTest : public QObject
{
    Q_OBJECT

private slots:
    void startsOff()
    {
        OnOffSlider s;
        QVERIFY(!s.isOn());
        QVERIFY(s.focusPolicy() & Qt::TabFocus);
    }

    void setOnSignalsChangesOnly()
    {
        OnOffSlider s;
        QSignalSpy spy(&s, &OnOffSlider::toggled);
        s.setOn(false);
        QCOMPARE(spy.count(), 0);
        s.setOn(true);
        s.setOn(true);
        s.setOn(false);
        // Of the four calls only two change the state: the first sets off what is already off, and
        // the third repeats on.
        QCOMPARE(spy.count(), 2);
        QCOMPARE(spy.at(0).at(0).toBool(), true);
        QCOMPARE(spy.at(1).at(0).toBool(), false);
    }

    void setOnWorksWhenDisabled()
    {
        OnOffSlider s;
        s.setEnabled(false);
        QSignalSpy spy(&s, &OnOffSlider::toggled);
        s.setOn(true);
        // Being disabled holds back the operator only; the program can still switch the slider and
        // is told of it.
        QVERIFY(s.isOn());
        QCOMPARE(spy.count(), 1);
    }

    void operatorToggles_data()
    {
        QTest::addColumn<Input>("input");
        QTest::newRow("click on the knob side") << click(0.15);
        QTest::newRow("click in the middle") << click(0.5);
        QTest::newRow("click on the caption side") << click(0.85);
        QTest::newRow("Space") << key(Qt::Key_Space);
        QTest::newRow("Return") << key(Qt::Key_Return);
        QTest::newRow("Enter") << key(Qt::Key_Enter);
    }

    void operatorToggles()
    {
        QFETCH(Input, input);
        OnOffSlider s;
        showSlider(s);
        QSignalSpy spy(&s, &OnOffSlider::toggled);

        input(s);
        QVERIFY(s.isOn());
        // The same input again has to switch back, so the position of a click does not choose the
        // state. The two signals also show that one gesture toggles exactly once.
        input(s);
        QVERIFY(!s.isOn());
        QCOMPARE(spy.count(), 2);
        QCOMPARE(spy.at(0).at(0).toBool(), true);
        QCOMPARE(spy.at(1).at(0).toBool(), false);
    }

    void operatorInputIgnoredWhenDisabled_data()
    {
        // Every gesture known to toggle is reused, so a new row there is checked against a
        // disabled slider as well.
        operatorToggles_data();
    }

    void operatorInputIgnoredWhenDisabled()
    {
        QFETCH(Input, input);
        OnOffSlider s;
        // Disabled before it is shown, so it never takes input in the enabled state.
        s.setEnabled(false);
        showSlider(s);
        QSignalSpy spy(&s, &OnOffSlider::toggled);
        input(s);
        QVERIFY(!s.isOn());
        QCOMPARE(spy.count(), 0);
    }

    void otherInputDoesNotToggle_data()
    {
        QTest::addColumn<Input>("input");
        QTest::newRow("right button") << click(0.5, Qt::RightButton);
        QTest::newRow("released outside") << pressAndLeave();
        QTest::newRow("letter key") << key(Qt::Key_A);
        QTest::newRow("arrow key") << key(Qt::Key_Right);
    }

    void otherInputDoesNotToggle()
    {
        QFETCH(Input, input);
        OnOffSlider s;
        showSlider(s);
        QSignalSpy spy(&s, &OnOffSlider::toggled);
        input(s);
        QVERIFY(!s.isOn());
        QCOMPARE(spy.count(), 0);
    }

    void paintsState_data()
    {
        QTest::addColumn<bool>("on");
        QTest::newRow("on") << true;
        QTest::newRow("off") << false;
    }

    void paintsState()
    {
        QFETCH(bool, on);
        OnOffSlider s;
        s.resize(s.sizeHint());
        s.setOn(on);
        const QImage image = test::grabbed(s);

        const QRectF knob = s.knobRect();
        // The knob must be in the right half when on and not when off; comparing with the flag
        // covers both rows.
        QCOMPARE(knob.center().x() > s.width() / 2.0, on);
        QVERIFY(test::isBright(test::pixelAt(image, knob.center() - QPointF(0, knob.height() / 4))));

        const QColor track = test::pixelAt(image, trackSpot(s));
        if (on)
            QCOMPARE(test::dominantChannel(track, 40), 1);
        else
            QVERIFY2(test::isGrey(track), qPrintable(track.name()));

        // The caption is written on the side away from the knob.
        QRectF captionSide = QRectF(s.rect()).adjusted(4, 4, -4, -4);
        // Cuts the area off one pixel short of the knob, whose bright face would otherwise be
        // counted as caption.
        if (on)
            captionSide.setRight(knob.left() - 1);
        else
            captionSide.setLeft(knob.right() + 1);
        const auto light = test::countPixels(image, captionSide,
                                             [](const QColor &c) { return c.lightness() > 170; });
        QVERIFY2(light > 10, qPrintable(QString::number(light)));
    }

    void captionsFitAndHaveCyrillic()
    {
        OnOffSlider s;
        s.resize(s.sizeHint());
        QFont bold = s.font();
        bold.setBold(true);
        // The bold font is the wider one to measure, so the check is made with it and not with the
        // plain widget font.
        const QFontMetrics metrics(bold);
        for (const bool on : {false, true}) {
            s.setOn(on);
            const QString caption = on ? OnOffSlider::tr("ВКЛ") : OnOffSlider::tr("ВЫКЛ");
            for (const QChar ch : caption)
                QVERIFY2(metrics.inFont(ch), qPrintable(QString(ch)));
            const QRectF knob = s.knobRect();
            // Free width from the knob to the far edge. It is worked out for each state, since the
            // knob changes sides and the two captions differ in length.
            const qreal room = on ? knob.left() : s.width() - knob.right();
            QVERIFY2(metrics.horizontalAdvance(caption) < room, qPrintable(caption));
        }
    }
};

QTEST_MAIN(OnOffSliderTest)
#include "tst_widgets_on_off_slider.moc"
