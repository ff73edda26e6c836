#pragma once

// What the live chart draws over its plot after every repaint: the delivery
// setpoint as a dashed line with its label and a marker at the left edge
// and, for the engineer, the span's spread and the controller's buffer
// count. Nothing is drawn unless a controller or the demo is present.

#include "charts/chart_overlay.h"

#include <qcustomplot.h>

#include <QPolygonF>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

namespace vepe {

// The setpoint's line, label and marker.
inline const QColor kSetpointColour(255, 128, 64);

// The five-corner marker pointing right, its tip at (x0, y0 + 6).
QPolygonF setpointMarker(double x0, double y0);

QString setpointLabel(std::int32_t setpoint);

class ChartDecorations : public QCPLayerable
{
    Q_OBJECT
public:
    ChartDecorations(QCustomPlot *plot, std::function<std::optional<ChartOverlay>()> source);

    // Draws the dashed setpoint line at value mV across the visible time.
    void SetHorizontLine(QCPPainter *painter, double value) const;

protected:
    void applyDefaultAntialiasingHint(QCPPainter *painter) const override;
    void draw(QCPPainter *painter) override;

private:
    void drawSetpointLabel(QCPPainter *painter, std::int32_t setpoint) const;
    void drawSetpointMarker(QCPPainter *painter, double setpoint) const;
    void drawEngineeringTexts(QCPPainter *painter, const ChartOverlay &overlay) const;

    std::function<std::optional<ChartOverlay>()> m_source;
};

} // namespace vepe
