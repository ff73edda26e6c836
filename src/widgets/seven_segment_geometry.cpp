/*
 * Works in units of one digit height and converts to widget coordinates at the last moment. The
 * constructor picks the scale and the origin, and shape() turns a segment into a bar along a fixed
 * axis or into a circle. Outline corners and the circle's centre pass through place(), which adds
 * the digit's offset and the slant.
 */
#include "widgets/seven_segment_geometry.h"

#include <QPolygonF>

#include <algorithm>

namespace vepe::sevenseg {

namespace {

// Proportions in units of the digit height.
constexpr qreal Width = 0.56;      // one digit, bar thickness included
constexpr qreal Thickness = 0.11;  // a bar
constexpr qreal Gap = 0.02;        // between the tips of neighbouring bars
constexpr qreal Spacing = 0.26;    // between digits; the point sits in it
constexpr qreal Slant = 0.08;      // how far the top leans to the right
constexpr qreal Margin = 0.14;     // around the digits
constexpr qreal PointRadius = Thickness * 0.62;

// The axes are the bars' centre lines, set in by half a thickness so that the outer edges fall
// exactly on the digit's box.
constexpr qreal Half = Thickness / 2;
constexpr qreal LeftAxis = Half;
constexpr qreal RightAxis = Width - Half;
constexpr qreal TopAxis = Half;
constexpr qreal MiddleAxis = 0.5;
constexpr qreal BottomAxis = 1.0 - Half;

qreal unitsWide(int digitCount)
{
    return digitCount * (Width + Spacing) + Slant + 2 * Margin;
}

constexpr qreal UnitsHigh = 1.0 + 2 * Margin;

QPainterPath closed(const QPolygonF &points)
{
    QPainterPath path;
    path.addPolygon(points);
    path.closeSubpath();
    return path;
}

} // namespace

// The tighter direction sets the size. An area of 364 by 200 allows 156.25 by height but 100 by
// width, so digits are 100 high, use 364 by 128, and start at (14, 50) from its corner. At least
// one digit is assumed, and a negative area gives height 0.
Geometry::Geometry(const QRectF &area, int digitCount)
    : m_digitCount(std::max(digitCount, 1))
    , m_digitHeight(std::max(0.0, std::min(area.height() / UnitsHigh,
                                           area.width() / unitsWide(m_digitCount))))
{
    const QSizeF used = areaFor(m_digitHeight, m_digitCount);
    m_origin = QPointF(area.left() + (area.width() - used.width()) / 2 + Margin * m_digitHeight,
                       area.top() + (area.height() - used.height()) / 2 + Margin * m_digitHeight);
}

QSizeF Geometry::areaFor(qreal digitHeight, int digitCount)
{
    return QSizeF(unitsWide(digitCount) * digitHeight, UnitsHigh * digitHeight);
}

// y runs downwards from 0 to 1, so the top shifts right by the full 0.08 and the baseline stays
// put.
QPointF Geometry::place(int digit, qreal x, qreal y) const
{
    const qreal leaned = x + Slant * (1.0 - y);
    return m_origin + QPointF((digit * (Width + Spacing) + leaned) * m_digitHeight,
                              y * m_digitHeight);
}

QPainterPath Geometry::horizontalBar(int digit, qreal y) const
{
    const qreal left = LeftAxis + Gap;
    const qreal right = RightAxis - Gap;
    return closed({place(digit, left, y), place(digit, left + Half, y - Half),
                   place(digit, right - Half, y - Half), place(digit, right, y),
                   place(digit, right - Half, y + Half), place(digit, left + Half, y + Half)});
}

// Gap is taken off each end: B ends at 0.48 and C begins at 0.52. The corners lie half a thickness
// in from the tips, which gives the 45-degree points before slanting.
QPainterPath Geometry::verticalBar(int digit, qreal x, qreal top, qreal bottom) const
{
    const qreal upper = top + Gap;
    const qreal lower = bottom - Gap;
    return closed({place(digit, x, upper), place(digit, x + Half, upper + Half),
                   place(digit, x + Half, lower - Half), place(digit, x, lower),
                   place(digit, x - Half, lower - Half), place(digit, x - Half, upper + Half)});
}

QPainterPath Geometry::shape(int digit, Segment segment) const
{
    switch (segment) {
    case Segment::A:
        return horizontalBar(digit, TopAxis);
    case Segment::B:
        return verticalBar(digit, RightAxis, TopAxis, MiddleAxis);
    case Segment::C:
        return verticalBar(digit, RightAxis, MiddleAxis, BottomAxis);
    case Segment::D:
        return horizontalBar(digit, BottomAxis);
    case Segment::E:
        return verticalBar(digit, LeftAxis, MiddleAxis, BottomAxis);
    case Segment::F:
        return verticalBar(digit, LeftAxis, TopAxis, MiddleAxis);
    case Segment::G:
        return horizontalBar(digit, MiddleAxis);
    case Segment::Point: {
        QPainterPath path;
        // The centre is one radius above the baseline, so the point rests on it.
        const QPointF centre = place(digit, Width + Spacing * 0.42, 1.0 - PointRadius);
        const qreal r = PointRadius * m_digitHeight;
        path.addEllipse(centre, r, r);
        return path;
    }
    }
    return {};
}

} // namespace vepe::sevenseg
