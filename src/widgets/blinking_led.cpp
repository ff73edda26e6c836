/*
 * Keeps two separate states, a steady lit flag and a blink phase driven by a timer, and paints
 * whichever applies. The running timer is itself the blinking flag, so the two cannot disagree.
 * Setters ignore an unchanged value; a real change schedules a repaint, and a change of lit or
 * blinking also notifies the accessibility layer.
 */
#include "widgets/blinking_led.h"

#include "widgets/accessibility.h"
#include "widgets/console_colours.h"
#include "widgets/pixels.h"

#include <QPainter>
#include <QRadialGradient>

#include <algorithm>

namespace vepe {

BlinkingLed::BlinkingLed(QWidget *parent)
    : QWidget(parent)
    , m_litColor(colours::Lime)
{
    m_timer.setInterval(DefaultInterval);
    connect(&m_timer, &QTimer::timeout, this, &BlinkingLed::blink);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QColor BlinkingLed::litColor() const
{
    return m_litColor;
}

void BlinkingLed::setLitColor(const QColor &color)
{
    if (color == m_litColor)
        return;
    m_litColor = color;
    update();
}

QColor BlinkingLed::unlitColor()
{
    return QColor(colours::LampOff);
}

int BlinkingLed::interval() const
{
    return m_timer.interval();
}

void BlinkingLed::setInterval(int ms)
{
    // A timer interval of 0 would fire on each pass of the event loop, so 0 and negative values
    // become 1.
    m_timer.setInterval(std::max(ms, 1));
}

bool BlinkingLed::isBlinking() const
{
    return m_timer.isActive();
}

void BlinkingLed::setBlinking(bool blinking)
{
    // Without this return, a repeated setBlinking(true) would restart the timer and the phase, and
    // calls that come faster than the interval would hold the lamp lit.
    if (blinking == isBlinking())
        return;
    if (blinking) {
        m_blinkPhaseLit = true;
        m_timer.start();
    } else {
        m_timer.stop();
    }
    update();
    notifyAccessibleValue(this);
}

bool BlinkingLed::isLit() const
{
    return m_lit;
}

void BlinkingLed::setLit(bool lit)
{
    if (lit == m_lit)
        return;
    m_lit = lit;
    update();
    // Sent during blinking too, although the picture then stays the same.
    notifyAccessibleValue(this);
}

bool BlinkingLed::isShowingLit() const
{
    // The lit flag survives blinking, so the lamp falls back to it once blinking stops.
    return isBlinking() ? m_blinkPhaseLit : m_lit;
}

void BlinkingLed::blink()
{
    // No accessibility event here: the reported state stays "blinking", and a reader would
    // otherwise speak at every flash.
    m_blinkPhaseLit = !m_blinkPhaseLit;
    update();
}

QSize BlinkingLed::sizeHint() const
{
    // A little taller than a line of text, so it reads from the bench.
    const int side = std::max(toPixels(fontMetrics().height() * 1.4), 18);
    // A font height of 20 gives about 28 pixels; a height of 10 gives about 14, which is raised to
    // 18.
    return QSize(side, side);
}

QSize BlinkingLed::minimumSizeHint() const
{
    return QSize(10, 10);
}

void BlinkingLed::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);

    const QRectF area = rect();
    const QPointF centre = area.center();
    // The smaller side counts, so the lamp stays round and centred in an oblong area.
    const qreal outer = std::min(area.width(), area.height()) / 2;
    const qreal body = outer * 0.78;
    const bool lit = isShowingLit();
    const QColor color = lit ? m_litColor : unlitColor();

    if (lit) {
        // The glow a lit lamp casts on the panel around it.
        QRadialGradient glow(centre, outer);
        QColor inner = m_litColor;
        inner.setAlpha(110);
        QColor edge = m_litColor;
        edge.setAlpha(0);
        // The stop lies at 0.78 * 0.9, about 0.70 of the glow's radius, inside the dome's edge, so
        // the fading is what shows outside.
        glow.setColorAt(body / outer * 0.9, inner);
        glow.setColorAt(1.0, edge);
        painter.setPen(Qt::NoPen);
        painter.setBrush(glow);
        painter.drawEllipse(centre, outer, outer);
    }

    // Bezel.
    QLinearGradient bezel(area.topLeft(), area.bottomRight());
    bezel.setColorAt(0.0, QColor(0x181818));
    bezel.setColorAt(1.0, QColor(0x4A4A4A));
    painter.setPen(Qt::NoPen);
    painter.setBrush(bezel);
    // For an outer radius of 20 the dome is 15.6 and the ring 17.6, which leaves the glow visible
    // from 17.6 to 20. The layers must be painted from the largest to the smallest.
    const qreal ring = body + std::max(1.0, outer * 0.1);
    painter.drawEllipse(centre, ring, ring);

    // Dome: lighter where the light falls, darker at the rim.
    QRadialGradient dome(centre, body, centre - QPointF(body, body) * 0.35);
    dome.setColorAt(0.0, color.lighter(lit ? 160 : 140));
    dome.setColorAt(0.45, color);
    dome.setColorAt(1.0, color.darker(lit ? 150 : 190));
    painter.setBrush(dome);
    painter.drawEllipse(centre, body, body);

    // A small highlight of the workshop light on the dome.
    QRadialGradient shine(centre - QPointF(body, body) * 0.38, body * 0.45);
    shine.setColorAt(0.0, QColor(255, 255, 255, lit ? 170 : 90));
    shine.setColorAt(1.0, QColor(255, 255, 255, 0));
    painter.setBrush(shine);
    painter.drawEllipse(centre, body, body);
}

} // namespace vepe
