/*
 * Paints a one-line caption on a strip shaded from one colour at the top to another at the bottom.
 * The setters store the text or the colours and schedule a repaint; the size hints and the
 * painting all measure with captionFont(), so the room asked for matches the text drawn.
 */
#include "widgets/header_bar.h"

#include "widgets/accessibility.h"
#include "widgets/pixels.h"

#include <QLinearGradient>
#include <QPainter>

namespace vepe {

namespace {

constexpr qreal Padding = 8.0;

} // namespace

HeaderBar::HeaderBar(QWidget *parent)
    : HeaderBar(QString(), parent)
{
}

HeaderBar::HeaderBar(const QString &text, QWidget *parent)
    : QWidget(parent)
    , m_text(text)
    , m_top(0x4C6A88)
    , m_bottom(0x243646)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QString HeaderBar::text() const
{
    return m_text;
}

// An equal text returns early. A new one changes the width sizeHint() asks for, so the layout is
// told as well as the painter.
void HeaderBar::setText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    updateGeometry();
    update();
    notifyAccessibleValue(this);
}

QColor HeaderBar::gradientTop() const
{
    return m_top;
}

QColor HeaderBar::gradientBottom() const
{
    return m_bottom;
}

void HeaderBar::setGradient(const QColor &top, const QColor &bottom)
{
    m_top = top;
    m_bottom = bottom;
    update();
}

QFont HeaderBar::captionFont() const
{
    QFont f = font();
    f.setBold(true);
    return f;
}

QSize HeaderBar::sizeHint() const
{
    const QFontMetricsF metrics(captionFont());
    return toPixels(QSizeF(metrics.horizontalAdvance(m_text) + 2 * Padding, metrics.height() * 1.7));
}

// The strip may shrink until just an ellipsis fits between the paddings, because paintEvent()
// shortens a caption that is too long.
QSize HeaderBar::minimumSizeHint() const
{
    const QFontMetricsF metrics(captionFont());
    return toPixels(QSizeF(2 * Padding + metrics.horizontalAdvance(QStringLiteral("…")),
                           metrics.height() * 1.7));
}

void HeaderBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRectF area = rect();
    QLinearGradient shade(area.topLeft(), area.bottomLeft());
    shade.setColorAt(0.0, m_top);
    shade.setColorAt(1.0, m_bottom);
    painter.fillRect(area, shade);

    // A thin light line on top and a dark one below lift the strip off the panel.
    painter.setPen(m_top.lighter(130));
    // The half-pixel offset puts the centre of the one-pixel line in the middle of the first pixel
    // row.
    painter.drawLine(QPointF(0, 0.5), QPointF(area.width(), 0.5));
    painter.setPen(m_bottom.darker(150));
    painter.drawLine(QPointF(0, area.height() - 0.5), QPointF(area.width(), area.height() - 0.5));

    const QRectF textArea = area.adjusted(Padding, 0, -Padding, 0);
    painter.setFont(captionFont());
    const QString shown = QFontMetricsF(captionFont()).elidedText(m_text, Qt::ElideRight, textArea.width());
    painter.setPen(QColor(0, 0, 0, 140));
    // The shadow goes first, one pixel right and down, so that the light caption lies over it.
    painter.drawText(textArea.translated(1, 1), Qt::AlignVCenter | Qt::AlignLeft, shown);
    painter.setPen(QColor(0xF4F4F4));
    painter.drawText(textArea, Qt::AlignVCenter | Qt::AlignLeft, shown);
}

} // namespace vepe
