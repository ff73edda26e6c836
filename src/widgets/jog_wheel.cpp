/*
 * Turns mouse, wheel and key input into a clamped number and paints that number as a ribbed
 * cylinder. The input handlers all work out a target value and pass it to setValue(), the one
 * place that clamps, repaints and emits valueChanged(). A mouse gesture runs from press through
 * move to release and shares m_pressed, m_dragging, m_pressX and m_pressValue. Painting derives
 * the rib positions from the value and the step, so the picture keeps no state of its own.
 */
#include "widgets/jog_wheel.h"

#include "widgets/accessibility.h"
#include "base/numeric.h"
#include "widgets/console_colours.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vepe {

namespace {

constexpr qreal FrameMargin = 2.0;   // room for the focus frame
constexpr qreal RibPitch = 9.0;      // pixels between ribs at the front
constexpr qreal RimHeight = 3.0;     // the dark rims above and below the ribs
constexpr int NotchAngle = 120;      // eighths of a degree per mouse-wheel notch

// paintRibs() divides by the step, so zero must never be stored; NaN and infinity fail the finite
// test.
bool isStep(double step)
{
    return std::isfinite(step) && step > 0.0;
}

} // namespace

JogWheel::JogWheel(QWidget *parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setCursor(Qt::SizeHorCursor);
}

double JogWheel::value() const
{
    return m_value;
}

// NaN is dropped because clamping would let it through, and as it equals nothing it would count as
// a change each time. Infinities end at a bound. The equality test also ends the loop when a slot
// of valueChanged() sets the same value again. The new value is stored before the signal, so slots
// already read it from value().
void JogWheel::setValue(double value)
{
    if (std::isnan(value))
        return;
    const double clamped = std::clamp(value, m_minimum, m_maximum);
    if (clamped == m_value)
        return;
    m_value = clamped;
    update();
    notifyAccessibleValue(this);
    emit valueChanged(m_value);
}

double JogWheel::minimum() const
{
    return m_minimum;
}

// Raising the maximum along with the minimum keeps minimum <= maximum, which std::clamp() in
// setValue() requires.
void JogWheel::setMinimum(double minimum)
{
    if (std::isnan(minimum))
        return;
    m_minimum = minimum;
    m_maximum = std::max(m_maximum, m_minimum);
}

double JogWheel::maximum() const
{
    return m_maximum;
}

void JogWheel::setMaximum(double maximum)
{
    if (std::isnan(maximum))
        return;
    m_maximum = std::max(maximum, m_minimum);
}

double JogWheel::step() const
{
    return m_step;
}

void JogWheel::setStep(double step)
{
    // The ribs stand where the value over the step puts them; the poll
    // sets the same step five times a second.
    if (!isStep(step) || step == m_step)
        return;
    m_step = step;
    update();
}

double JogWheel::clickStep() const
{
    return m_clickStep;
}

void JogWheel::setClickStep(double step)
{
    if (isStep(step))
        m_clickStep = step;
}

double JogWheel::wheelStep() const
{
    return m_wheelStep;
}

void JogWheel::setWheelStep(double step)
{
    if (isStep(step))
        m_wheelStep = step;
}

// Six significant digits hide binary rounding noise, so 0.1 + 0.2 reads 0.3; a value such as
// 1234567 turns to exponent form, 1.23457e+06.
QString JogWheel::valueText() const
{
    return QString::number(m_value, 'g', 6);
}

// The policy expands along the wheel and is fixed across it, so it has to be swapped together with
// the orientation.
void JogWheel::setOrientation(Qt::Orientation orientation)
{
    if (orientation == m_orientation)
        return;
    m_orientation = orientation;
    setSizePolicy(sizePolicy().transposed());
    updateGeometry();
    update();
}

qreal JogWheel::along(const QPointF &point) const
{
    return m_orientation == Qt::Horizontal ? point.x() : height() - point.y();
}

qreal JogWheel::travel() const
{
    return m_orientation == Qt::Horizontal ? width() : height();
}

QSize JogWheel::sizeHint() const
{
    const QSize size(220, std::max(fontMetrics().height() + 18, 32));
    return m_orientation == Qt::Horizontal ? size : size.transposed();
}

// A vertical wheel still needs the full text width across, because its number is written upright.
QSize JogWheel::minimumSizeHint() const
{
    const int text = fontMetrics().horizontalAdvance(QStringLiteral("00000.0"));
    if (m_orientation == Qt::Vertical)
        return QSize(text + 16, text + 48);
    return QSize(text + 48, fontMetrics().height() + 10);
}

void JogWheel::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    m_pressed = true;
    m_dragging = false;
    m_pressX = along(event->position());
    m_pressValue = m_value;
    event->accept();
}

// The target is counted from the value at the press, not from the last move, so rounding errors do
// not add up and returning to the press point restores the value. With 4 pixels per step, 9 pixels
// give 2.25, rounded to 2 steps. Once m_dragging is set it stays set until the gesture ends, even
// if the pointer comes back.
void JogWheel::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_pressed) {
        QWidget::mouseMoveEvent(event);
        return;
    }
    const qreal dx = along(event->position()) - m_pressX;
    if (!m_dragging && std::abs(dx) >= QApplication::startDragDistance())
        m_dragging = true;
    if (m_dragging)
        setValue(m_pressValue + static_cast<double>(roundHalfEven(dx / PixelsPerStep)) * m_step);
    event->accept();
}

void JogWheel::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_pressed || event->button() != Qt::LeftButton) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    // This must be read before m_dragging is cleared below. A drag, or a release outside the
    // widget, is not a click.
    const bool click = !m_dragging && rect().contains(event->position().toPoint());
    m_pressed = false;
    m_dragging = false;
    if (click) {
        // In a vertical wheel this is the upper half, since along() counts from the bottom.
        const bool rightHalf = along(event->position()) >= travel() / 2.0;
        setValue(m_value + (rightHalf ? m_clickStep : -m_clickStep));
    }
    event->accept();
}

void JogWheel::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mouseDoubleClickEvent(event);
        return;
    }
    // The second press of a double click is not a click of its own.
    m_pressed = false;
    m_dragging = false;
    event->accept();
    emit doubleClicked();
}

void JogWheel::wheelEvent(QWheelEvent *event)
{
    const QPoint angle = event->angleDelta();
    // A sideways tilt counts like the wheel, right tilt forward.
    int delta = std::abs(angle.x()) > std::abs(angle.y()) ? -angle.x() : angle.y();
    // An inverted event has its sign flipped by the system's scroll setting; flipping it again
    // follows the physical wheel.
    if (event->inverted())
        delta = -delta;
    // A part notch left from the other direction would swallow the start of the new one.
    if ((delta > 0 && m_wheelRemainder < 0) || (delta < 0 && m_wheelRemainder > 0))
        m_wheelRemainder = 0;
    // Fine-grained devices send less than a notch at a time, so the rest is carried over: three
    // events of 50 make 150, which gives one notch and leaves 30. The division truncates towards
    // zero, so -150 likewise gives -1 and leaves -30.
    m_wheelRemainder += delta;
    const int notches = m_wheelRemainder / NotchAngle;
    m_wheelRemainder -= notches * NotchAngle;
    if (notches != 0)
        setValue(m_value + notches * m_wheelStep);
    event->accept();
}

void JogWheel::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Down:
        setValue(m_value - m_step);
        break;
    case Qt::Key_Right:
    case Qt::Key_Up:
        setValue(m_value + m_step);
        break;
    case Qt::Key_Home:
        setValue(m_minimum);
        break;
    case Qt::Key_End:
        setValue(m_maximum);
        break;
    default:
        // Unhandled keys go to the base class, which lets the parent widget have them.
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

// Either change of the enabled state drops the gesture under way, so a release that arrives later
// cannot act as its click.
void JogWheel::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::EnabledChange) {
        m_pressed = false;
        m_dragging = false;
        if (isEnabled())
            setCursor(Qt::SizeHorCursor);
        else
            unsetCursor();
    }
    QWidget::changeEvent(event);
}

void JogWheel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF tread = QRectF(rect()).adjusted(FrameMargin, FrameMargin, -FrameMargin, -FrameMargin);

    // A vertical wheel is the horizontal one turned a quarter to the left;
    // its number is written upright.
    painter.save();
    QRectF wheel = tread;
    if (m_orientation == Qt::Vertical) {
        // After the shift and the turn, x runs up from the bottom edge and y runs from left to
        // right. The helpers can then paint as if the wheel were horizontal, with length and
        // thickness swapped in the rectangle.
        painter.translate(0, height());
        painter.rotate(-90);
        wheel = QRectF(FrameMargin, FrameMargin, height() - 2 * FrameMargin, width() - 2 * FrameMargin);
    }
    paintTread(painter, wheel);
    paintRibs(painter, wheel);
    paintArrows(painter, wheel);
    painter.restore();
    // The turn has been undone here, so the number is drawn upright in the unturned rectangle.
    paintValue(painter, tread);

    if (!isEnabled()) {
        QColor veil = palette().color(QPalette::Window);
        veil.setAlpha(130);
        painter.setPen(Qt::NoPen);
        painter.setBrush(veil);
        painter.drawRoundedRect(tread, 4, 4);
    }
    if (hasFocus()) {
        painter.setPen(QPen(palette().color(QPalette::Highlight), 1.5));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75), 5, 5);
    }
}

void JogWheel::paintTread(QPainter &painter, const QRectF &tread) const
{
    // A cylinder lit from the front: bright in the middle, dark at the ends.
    QLinearGradient shade(tread.topLeft(), tread.topRight());
    shade.setColorAt(0.0, QColor(0x101010));
    shade.setColorAt(0.18, QColor(0x333333));
    shade.setColorAt(0.5, QColor(0x5C5C5C));
    shade.setColorAt(0.82, QColor(0x333333));
    shade.setColorAt(1.0, QColor(0x101010));
    painter.setPen(QPen(QColor(0x0A0A0A), 1.0));
    painter.setBrush(shade);
    painter.drawRoundedRect(tread, 4, 4);

    // The rims the tread runs between.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 120));
    painter.drawRect(QRectF(tread.left(), tread.top(), tread.width(), RimHeight));
    painter.drawRect(QRectF(tread.left(), tread.bottom() - RimHeight, tread.width(), RimHeight));
}

void JogWheel::paintRibs(QPainter &painter, const QRectF &tread) const
{
    // Ribs at equal angles round the wheel, seen from the front; they move
    // by as much as the operator's finger does when dragging.
    const qreal radius = tread.width() / 2;
    // A tread this narrow has no room for ribs, and a radius of zero must not reach the division
    // below.
    if (radius <= RibPitch)
        return;
    const qreal pitch = RibPitch / radius;
    // The ribs repeat every pitch, so just the remainder of the turn matters. For a radius of 108,
    // value 5 and step 1, the surface has moved 20 pixels; with ribs 9 apart that looks the same
    // as 2, or about 0.0185 radians.
    const qreal turned = std::fmod(m_value / m_step * PixelsPerStep / radius, pitch);
    const qreal quarter = std::numbers::pi / 2;
    const qreal top = tread.top() + RimHeight + 1;
    const qreal bottom = tread.bottom() - RimHeight - 1;
    const qreal centre = tread.center().x();

    // Going back by whole pitches finds the first rib at or after -90 degrees; the loop then walks
    // across the visible half to +90.
    for (qreal angle = turned - std::floor((quarter + turned) / pitch) * pitch; angle < quarter;
         angle += pitch) {
        const qreal facing = std::cos(angle);
        if (facing <= 0.02)
            continue;
        const qreal x = centre + radius * std::sin(angle);
        // Ribs fade and thin out towards the ends: 220 opacity facing the viewer, 110 at 60
        // degrees, where the cosine is 0.5. The light edge beside each has a quarter of that.
        const int strength = static_cast<int>(roundHalfEven(220 * facing));
        painter.setPen(QPen(QColor(0, 0, 0, strength), std::max(1.0, 2.4 * facing)));
        painter.drawLine(QPointF(x, top), QPointF(x, bottom));
        painter.setPen(QPen(QColor(255, 255, 255, strength / 4), 1.0));
        const qreal edge = x + std::max(1.0, 1.6 * facing);
        painter.drawLine(QPointF(edge, top), QPointF(edge, bottom));
    }
}

void JogWheel::paintArrows(QPainter &painter, const QRectF &tread) const
{
    // Which way a click on each half moves the value.
    const qreal h = std::min(tread.height() * 0.32, 9.0);
    const qreal inset = 6.0;
    const qreal y = tread.center().y();
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xC8C8C8));
    const qreal left = tread.left() + inset;
    painter.drawPolygon(QPolygonF({QPointF(left, y), QPointF(left + h, y - h), QPointF(left + h, y + h)}));
    const qreal right = tread.right() - inset;
    painter.drawPolygon(
        QPolygonF({QPointF(right, y), QPointF(right - h, y - h), QPointF(right - h, y + h)}));
}

void JogWheel::paintValue(QPainter &painter, const QRectF &tread) const
{
    const QString text = valueText();
    const QFontMetricsF metrics(font());
    // At least four digits wide, so that the plate does not jitter at small values.
    const qreal textWidth =
        std::max(metrics.horizontalAdvance(text), metrics.horizontalAdvance(QStringLiteral("0000")));
    const qreal width = textWidth + 14;
    // The cap keeps the plate between the two rims when the font is tall.
    const qreal height = std::min(metrics.height() + 4, tread.height() - 2 * RimHeight);
    QRectF plate(0, 0, width, height);
    plate.moveCenter(tread.center());

    painter.setPen(QPen(QColor(0x2A2A2A), 1.0));
    painter.setBrush(QColor(0, 0, 0, 215));
    painter.drawRoundedRect(plate, 3, 3);
    painter.setPen(isEnabled() ? QColor(colours::Lime) : palette().color(QPalette::Disabled, QPalette::Text));
    painter.drawText(plate, Qt::AlignCenter, text);
}

} // namespace vepe
