/*
 * Paints the setpoint and, in engineering mode, two status texts over a chart. Each repaint asks
 * the source function for the current overlay, so nothing about the setpoint is stored here. All
 * positions start from axis coordinates turned into pixels and are then shifted by fixed pixel
 * offsets, so the marks follow zooming and scrolling while their size stays the same.
 */
#include "charts/chart_decorations.h"

#include <QCoreApplication>

namespace vepe {

namespace {

const QColor kSpreadColour(0, 255, 0);
const QColor kCountColour(255, 0, 0);
constexpr int kTextPointSize = 9;

QFont textFont(const QCustomPlot *plot)
{
    QFont font = plot->font();
    font.setPointSize(kTextPointSize);
    return font;
}

} // namespace

// A five-sided tag 12 pixels wide and high, pointing right. (x0, y0) is its top-left corner and
// the tip lies at (x0 + 12, y0 + 6), so a caller centres it on a line by passing a y0 that is 6
// less.
QPolygonF setpointMarker(double x0, double y0)
{
    return QPolygonF({QPointF(x0, y0), QPointF(x0 + 6, y0), QPointF(x0 + 12, y0 + 6), QPointF(x0 + 6, y0 + 12),
                      QPointF(x0, y0 + 12)});
}

QString setpointLabel(std::int32_t setpoint)
{
    return ChartDecorations::tr("Уставка: %1 мВ").arg(setpoint);
}

ChartDecorations::ChartDecorations(QCustomPlot *plot, std::function<std::optional<ChartOverlay>()> source)
    : QCPLayerable(plot, QStringLiteral("overlay"))
    , m_source(std::move(source))
{
}

void ChartDecorations::applyDefaultAntialiasingHint(QCPPainter *painter) const
{
    // Without smoothing, the one-pixel horizontal line stays sharp.
    painter->setRenderHint(QPainter::Antialiasing, false);
}

void ChartDecorations::draw(QCPPainter *painter)
{
    // An empty function is tested first because calling it would throw; a source that returns no
    // overlay leaves the chart bare.
    if (!m_source)
        return;
    const std::optional<ChartOverlay> shown = m_source();
    if (!shown)
        return;
    const ChartOverlay &overlay = *shown;
    SetHorizontLine(painter, overlay.setpoint);
    drawSetpointLabel(painter, overlay.setpoint);
    drawSetpointMarker(painter, overlay.setpoint);
    if (overlay.engineering)
        drawEngineeringTexts(painter, overlay);
}

void ChartDecorations::SetHorizontLine(QCPPainter *painter, double value) const
{
    const QCPAxis *time = mParentPlot->xAxis;
    const double y = mParentPlot->yAxis->coordToPixel(value);
    painter->setPen(QPen(kSetpointColour, 1, Qt::DashLine));
    painter->setBrush(kSetpointColour);
    // The ends are the visible limits of the time axis, so the line spans the plot at any zoom.
    painter->drawLine(QPointF(time->coordToPixel(time->range().lower), y),
                      QPointF(time->coordToPixel(time->range().upper), y));
}

void ChartDecorations::drawSetpointLabel(QCPPainter *painter, std::int32_t setpoint) const
{
    const QCPAxis *time = mParentPlot->xAxis;
    // The text starts 9 pixels in from the left edge, and its top is 18 pixels above the setpoint
    // line, since pixel y grows downwards.
    const double x = time->coordToPixel(time->range().lower) + 9;
    const double y = mParentPlot->yAxis->coordToPixel(setpoint) - 18;
    painter->setFont(textFont(mParentPlot));
    painter->setPen(kSetpointColour);
    // The text's top-left corner sits at (x, y), as on a canvas.
    painter->drawText(QRectF(x, y, 1000, 100), Qt::AlignLeft | Qt::AlignTop, setpointLabel(setpoint));
}

void ChartDecorations::drawSetpointMarker(QCPPainter *painter, double setpoint) const
{
    const QCPAxis *time = mParentPlot->xAxis;
    const double x0 = time->coordToPixel(time->range().lower);
    // Half the marker's height of 12, which puts its tip on the setpoint line.
    const double y0 = mParentPlot->yAxis->coordToPixel(setpoint) - 6;
    painter->setPen(QPen(kSetpointColour, 1, Qt::DashDotLine));
    painter->setBrush(kSetpointColour);
    painter->drawPolygon(setpointMarker(x0, y0));
}

void ChartDecorations::drawEngineeringTexts(QCPPainter *painter, const ChartOverlay &overlay) const
{
    const QCPAxis *time = mParentPlot->xAxis;
    const QCPAxis *value = mParentPlot->yAxis;
    const double right = time->coordToPixel(time->range().upper);
    // Puts the top of both texts 14 pixels above the upper end of the value axis.
    const double y = value->coordToPixel(value->range().upper) - 14;
    painter->setFont(textFont(mParentPlot));
    // Both texts share y and the font set above; only the start, the colour and the words differ.
    const auto text = [&](double x, const QColor &colour, const QString &s) {
        painter->setPen(colour);
        painter->drawText(QRectF(x, y, 1000, 100), Qt::AlignLeft | Qt::AlignTop, s);
    };
    // Offsets count back from the right end of the time axis: with that end at pixel 800, this
    // text starts at 698 and the count at 600, which leaves the count 98 pixels before the two
    // meet.
    text(right - 102, kSpreadColour,
         tr("Мин/Mакс: %1 мВ").arg(overlay.spread));
    text(right - 200, kCountColour, QStringLiteral("Bs: ") + overlay.countText);
}

} // namespace vepe
