#pragma once

// The shapes of a row of slanted seven-segment digits fitted into a
// rectangle: hexagonal bars leaning forward like a real LED display, and a
// round decimal point to the lower right of each digit.

#include "widgets/seven_segment_text.h"

#include <QPainterPath>
#include <QRectF>
#include <QSizeF>

namespace vepe::sevenseg {

class Geometry
{
public:
    // The digits take the largest size that fits into area, centred in it.
    Geometry(const QRectF &area, int digitCount);

    // The outline of one bar or of the point of digit (0 = leftmost).
    QPainterPath shape(int digit, Segment segment) const;
    qreal digitHeight() const { return m_digitHeight; }

    // The area the digits need at a digit height, their margin included.
    static QSizeF areaFor(qreal digitHeight, int digitCount);

private:
    QPointF place(int digit, qreal x, qreal y) const;
    QPainterPath horizontalBar(int digit, qreal y) const;
    QPainterPath verticalBar(int digit, qreal x, qreal top, qreal bottom) const;

    int m_digitCount;
    qreal m_digitHeight;
    QPointF m_origin;
};

} // namespace vepe::sevenseg
