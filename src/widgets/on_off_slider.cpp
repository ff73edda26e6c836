/*
 * Keeps one on/off state, flips it by click or key, and paints it as a knob on a rounded track.
 * Mouse and keyboard both go through setOn(), which repaints and emits toggled() just when the
 * state differs. The painting and knobRect() both read m_on, so the knob's place always follows
 * the state. The same bold font serves for measuring and drawing the caption.
 */
#include "widgets/on_off_slider.h"

#include "widgets/accessibility.h"
#include "widgets/console_colours.h"
#include "widgets/pixels.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace vepe {

namespace {

constexpr qreal FrameMargin = 2.0; // room for the focus frame
constexpr qreal KnobInset = 2.5;

} // namespace

OnOffSlider::OnOffSlider(QWidget *parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

bool OnOffSlider::isOn() const
{
    return m_on;
}

// Returning early on an equal state lets two switches be connected to each other without an
// endless exchange of signals. The state is stored before toggled() goes out, so slots see the new
// one in isOn().
void OnOffSlider::setOn(bool on)
{
    if (on == m_on)
        return;
    m_on = on;
    update();
    notifyAccessibleValue(this);
    emit toggled(m_on);
}

QString OnOffSlider::caption() const
{
    return m_on ? tr("ВКЛ") : tr("ВЫКЛ");
}

QFont OnOffSlider::captionFont() const
{
    QFont f = font();
    f.setBold(true);
    return f;
}

QRectF OnOffSlider::trackRect() const
{
    return QRectF(rect()).adjusted(FrameMargin, FrameMargin, -FrameMargin, -FrameMargin);
}

// The knob is as wide as it is high. In a widget of 80 by 30 the track is 76 by 26 and the knob 21
// across, with its left edge at 4.5 when off and 54.5 when on.
QRectF OnOffSlider::knobRect() const
{
    const QRectF track = trackRect();
    // A widget squeezed very low would otherwise give a negative side.
    const qreal side = std::max(0.0, track.height() - 2 * KnobInset);
    const qreal x = m_on ? track.right() - KnobInset - side : track.left() + KnobInset;
    return QRectF(x, track.top() + KnobInset, side, side);
}

QSize OnOffSlider::sizeHint() const
{
    const QFontMetricsF metrics(captionFont());
    // The wider of the two captions counts, so the switch keeps its size when flipped.
    const qreal text =
        std::max(metrics.horizontalAdvance(tr("ВКЛ")), metrics.horizontalAdvance(tr("ВЫКЛ")));
    const qreal height = metrics.height() + 10;
    // Knob, caption and a little air on both sides of the caption.
    const qreal width = height + text + metrics.averageCharWidth() * 2;
    return toPixels(QSizeF(width + 2 * FrameMargin, height + 2 * FrameMargin));
}

QSize OnOffSlider::minimumSizeHint() const
{
    return sizeHint();
}

void OnOffSlider::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    m_pressed = true;
    event->accept();
}

// The switch flips on release, not on press, so moving the pointer off the widget before letting
// go cancels the click.
void OnOffSlider::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_pressed || event->button() != Qt::LeftButton) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    // Cleared before setOn(), whose slots run while this handler is still active.
    m_pressed = false;
    if (rect().contains(event->position().toPoint()))
        setOn(!m_on);
    event->accept();
}

void OnOffSlider::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        setOn(!m_on);
        event->accept();
        break;
    default:
        QWidget::keyPressEvent(event);
    }
}

void OnOffSlider::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The opacity applies to the track, caption and knob drawn below, which dims them all alike.
    if (!isEnabled())
        painter.setOpacity(0.45);

    const QRectF track = trackRect();
    const qreal radius = track.height() / 2;
    QLinearGradient trackShade(track.topLeft(), track.bottomLeft());
    const QColor base = m_on ? QColor(colours::Accent) : QColor(0x4A4A4A);
    trackShade.setColorAt(0.0, base.darker(135));
    trackShade.setColorAt(1.0, base);
    painter.setPen(QPen(QColor(0x121212), 1.0));
    painter.setBrush(trackShade);
    painter.drawRoundedRect(track, radius, radius);

    const QRectF knob = knobRect();
    // The caption is centred in the part of the track the knob leaves free: to its left when on,
    // to its right when off.
    QRectF captionArea = track;
    if (m_on)
        captionArea.setRight(knob.left());
    else
        captionArea.setLeft(knob.right());
    painter.setFont(captionFont());
    painter.setPen(m_on ? QColor(Qt::white) : QColor(0xC8C8C8));
    painter.drawText(captionArea, Qt::AlignCenter, caption());

    QLinearGradient knobShade(knob.topLeft(), knob.bottomLeft());
    knobShade.setColorAt(0.0, QColor(0xF2F2F2));
    knobShade.setColorAt(1.0, QColor(0xB4B4B4));
    painter.setPen(QPen(QColor(0x202020), 1.0));
    painter.setBrush(knobShade);
    painter.drawEllipse(knob);

    if (hasFocus()) {
        painter.setOpacity(1.0);
        painter.setPen(QPen(palette().color(QPalette::Highlight), 1.5));
        painter.setBrush(Qt::NoBrush);
        // The inset of 0.75 is half the pen width, so the frame's outer edge just touches the
        // widget's border and is not cut off.
        const QRectF frame = QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75);
        painter.drawRoundedRect(frame, frame.height() / 2, frame.height() / 2);
    }
}

} // namespace vepe
