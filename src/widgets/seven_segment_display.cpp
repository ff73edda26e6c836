/*
 * Keeps a reading and its digit layout together and paints them as lit and dim bars. Setting a
 * text recomputes the layout at once, so the queries, the lit test and the painting read one
 * stored result. The digit that owns a decimal point is stored apart from the layout, and its
 * point lights only when the two agree. Sizes and shapes come from the geometry class, built from
 * the glass rectangle.
 */
#include "widgets/seven_segment_display.h"

#include "widgets/accessibility.h"
#include "widgets/console_colours.h"
#include "widgets/pixels.h"
#include "widgets/seven_segment_geometry.h"

#include <QPainter>

namespace vepe {

namespace {

constexpr qreal Bezel = 3.0;
constexpr qreal PreferredDigitHeight = 44.0;
constexpr qreal SmallestDigitHeight = 14.0;

// For a digit height of 44 the four digits need 160.16 by 56.32, and the bezel on both sides makes
// that 166.16 by 62.32 before conversion to whole pixels.
QSize sizeForDigitHeight(qreal digitHeight)
{
    const QSizeF digits = sevenseg::Geometry::areaFor(digitHeight, SevenSegmentDisplay::DigitCount);
    return toPixels(digits + QSizeF(2 * Bezel, 2 * Bezel));
}

} // namespace

// m_layout is computed from m_text, so m_text must stay declared before it. The initial dashes are
// ordinary glyphs, so overflow() starts false.
SevenSegmentDisplay::SevenSegmentDisplay(QWidget *parent)
    : QWidget(parent)
    , m_text(QStringLiteral("----"))
    , m_layout(sevenseg::layoutText(m_text, DigitCount))
{
}

QString SevenSegmentDisplay::text() const
{
    return m_text;
}

void SevenSegmentDisplay::setText(const QString &text)
{
    // An unchanged reading causes neither a repaint nor an accessibility notification.
    if (text == m_text)
        return;
    m_text = text;
    m_layout = sevenseg::layoutText(text, DigitCount);
    update();
    notifyAccessibleValue(this);
}

int SevenSegmentDisplay::decimalPointDigit() const
{
    return m_pointDigit;
}

void SevenSegmentDisplay::setDecimalPointDigit(int digit)
{
    // Numbers outside the digits all become -1, so going from 9 to -1 changes nothing and repaints
    // nothing.
    const int point = (digit >= 0 && digit < DigitCount) ? digit : -1;
    if (point == m_pointDigit)
        return;
    m_pointDigit = point;
    update();
}

bool SevenSegmentDisplay::overflow() const
{
    return m_layout.overflow;
}

QString SevenSegmentDisplay::displayedDigits() const
{
    return m_layout.glyphs;
}

bool SevenSegmentDisplay::decimalPointLit() const
{
    // The first test keeps -1 from being used as an index into pointAfter.
    return m_pointDigit >= 0 && m_layout.pointAfter.at(m_pointDigit);
}

bool SevenSegmentDisplay::hasPoint(int digit) const
{
    return digit == m_pointDigit;
}

bool SevenSegmentDisplay::isSegmentLit(int digit, Segment segment) const
{
    if (digit < 0 || digit >= DigitCount)
        return false;
    // The segment mask covers bars only, so the point has to be answered before it.
    if (segment == Segment::Point)
        return hasPoint(digit) && decimalPointLit();
    return sevenseg::segmentMask(m_layout.glyphs.at(digit)) & (1u << static_cast<int>(segment));
}

QRectF SevenSegmentDisplay::glassRect() const
{
    return QRectF(rect()).adjusted(Bezel, Bezel, -Bezel, -Bezel);
}

QPainterPath SevenSegmentDisplay::segmentShape(int digit, Segment segment) const
{
    return sevenseg::Geometry(glassRect(), DigitCount).shape(digit, segment);
}

QSize SevenSegmentDisplay::sizeHint() const
{
    return sizeForDigitHeight(PreferredDigitHeight);
}

QSize SevenSegmentDisplay::minimumSizeHint() const
{
    return sizeForDigitHeight(SmallestDigitHeight);
}

void SevenSegmentDisplay::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);

    // Housing and glass.
    const QRectF outer = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    // The pen is centred on the outline; the half-pixel inset keeps its full width inside the
    // widget.
    painter.setPen(QPen(QColor(0x3C3C3C), 1.0));
    painter.setBrush(QColor(0x141414));
    painter.drawRoundedRect(outer, 4, 4);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(colours::DisplayGlass));
    painter.drawRoundedRect(glassRect(), 2, 2);

    const sevenseg::Geometry geometry(glassRect(), DigitCount);
    const QColor lit(colours::Lime);
    const QColor unlit(colours::UnlitSegment);
    for (int digit = 0; digit < DigitCount; ++digit) {
        for (int bar = 0; bar < sevenseg::BarCount; ++bar) {
            const auto segment = static_cast<Segment>(bar);
            painter.fillPath(geometry.shape(digit, segment),
                             isSegmentLit(digit, segment) ? lit : unlit);
        }
        // Digits without a point get no dim one either.
        if (hasPoint(digit)) {
            painter.fillPath(geometry.shape(digit, Segment::Point),
                             isSegmentLit(digit, Segment::Point) ? lit : unlit);
        }
    }
}

} // namespace vepe
