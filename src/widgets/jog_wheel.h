#pragma once

// A ribbed wheel seen edge-on, for moving a rack setpoint or scrolling a
// chart. The value runs from minimum() (0 unless set) to maximum() and is
// written on the wheel.
//
// Input: dragging sideways rolls the wheel by one step every PixelsPerStep
// pixels; a click on the left half takes clickStep() off, on the right half
// adds it; a mouse-wheel notch adds or takes off wheelStep(); with focus,
// Left/Down and Right/Up move one step, Home goes to 0 and End to maximum().
//
// Every value set, by the operator or by the program, is clamped to
// [minimum(), maximum()], and valueChanged() is emitted whenever the value changes,
// also while the wheel is disabled: the console echoes a program-set value
// to the controller. A disabled wheel takes no operator input.
//
// Changing a bound does not move the value, even when the value is then
// outside the range: the next value set is clamped to the new range.

#include <QWidget>

namespace vepe {

class JogWheel : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(double value READ value WRITE setValue NOTIFY valueChanged)
    Q_PROPERTY(double minimum READ minimum WRITE setMinimum)
    Q_PROPERTY(double maximum READ maximum WRITE setMaximum)
    Q_PROPERTY(double step READ step WRITE setStep)
    Q_PROPERTY(double clickStep READ clickStep WRITE setClickStep)
    Q_PROPERTY(double wheelStep READ wheelStep WRITE setWheelStep)
    Q_PROPERTY(Qt::Orientation orientation READ orientation WRITE setOrientation)

public:
    static constexpr double PixelsPerStep = 4.0;

    explicit JogWheel(QWidget *parent = nullptr);

    double value() const;
    void setValue(double value);

    double minimum() const;
    // A minimum above the maximum raises the maximum with it.
    void setMinimum(double minimum);
    double maximum() const;
    // A maximum below the minimum counts as the minimum.
    void setMaximum(double maximum);

    // The steps must be above 0; other values are ignored.
    double step() const;
    void setStep(double step);
    double clickStep() const;
    void setClickStep(double step);
    double wheelStep() const;
    void setWheelStep(double step);

    // A vertical wheel turns up and down: up (and a click on its upper
    // half) raises the value; its number stays upright.
    Qt::Orientation orientation() const { return m_orientation; }
    void setOrientation(Qt::Orientation orientation);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void valueChanged(double value);
    void doubleClicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QString valueText() const;
    // Where a point lies along the wheel's travel: x for a horizontal wheel,
    // the distance from the bottom for a vertical one.
    qreal along(const QPointF &point) const;
    qreal travel() const;
    void paintTread(QPainter &painter, const QRectF &tread) const;
    void paintRibs(QPainter &painter, const QRectF &tread) const;
    void paintArrows(QPainter &painter, const QRectF &tread) const;
    void paintValue(QPainter &painter, const QRectF &tread) const;

    double m_value = 0.0;
    double m_minimum = 0.0;
    double m_maximum = 1000.0;
    double m_step = 1.0;
    double m_clickStep = 10.0;
    double m_wheelStep = 100.0;
    Qt::Orientation m_orientation = Qt::Horizontal;

    // The mouse gesture under way.
    bool m_pressed = false;
    bool m_dragging = false;
    qreal m_pressX = 0.0;
    double m_pressValue = 0.0;
    int m_wheelRemainder = 0;
};

} // namespace vepe
