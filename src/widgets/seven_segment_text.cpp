/*
 * Turns a text into one glyph per digit place and each glyph into a bit mask of bars. layoutText()
 * collects glyphs and point flags in step, then either pads both on the left or replaces
 * everything with dashes. Both lists therefore have digitCount entries in either case.
 */
#include "widgets/seven_segment_text.h"

namespace vepe::sevenseg {

namespace {

constexpr std::uint8_t bit(Segment s)
{
    return static_cast<std::uint8_t>(1u << static_cast<int>(s));
}

constexpr std::uint8_t A = bit(Segment::A), B = bit(Segment::B), C = bit(Segment::C),
                       D = bit(Segment::D), E = bit(Segment::E), F = bit(Segment::F),
                       G = bit(Segment::G);

// Indexed by the digit's value; 1 lights B and C, which is 2 + 4 = 6.
constexpr std::uint8_t DigitMasks[10] = {
    A | B | C | D | E | F,     // 0
    B | C,                     // 1
    A | B | D | E | G,         // 2
    A | B | C | D | G,         // 3
    B | C | F | G,             // 4
    A | C | D | F | G,         // 5
    A | C | D | E | F | G,     // 6
    A | B | C,                 // 7
    A | B | C | D | E | F | G, // 8
    A | B | C | D | F | G,     // 9
};

// Sets no reason flag; the caller marks overflow or unreadable.
Layout dashes(int digitCount)
{
    Layout layout;
    layout.glyphs = QString(digitCount, QLatin1Char('-'));
    layout.pointAfter = QList<bool>(digitCount, false);
    return layout;
}

} // namespace

std::uint8_t segmentMask(QChar glyph)
{
    const char16_t c = glyph.unicode();
    if (c >= u'0' && c <= u'9')
        return DigitMasks[c - u'0'];
    if (c == u'-')
        return G;
    return 0;
}

bool isGlyph(QChar ch)
{
    return (ch >= QLatin1Char('0') && ch <= QLatin1Char('9')) || ch == QLatin1Char(' ')
        || ch == QLatin1Char('-');
}

bool isDecimalSeparator(QChar ch)
{
    return ch == QLatin1Char('.') || ch == QLatin1Char(',');
}

// "12.5" on four digits gives the glyphs " 125" with the flag on index 2, the digit 2.
Layout layoutText(const QString &text, int digitCount)
{
    QString glyphs;
    QList<bool> pointAfter;
    for (const QChar ch : text) {
        if (isGlyph(ch)) {
            glyphs.append(ch);
            pointAfter.append(false);
        } else if (isDecimalSeparator(ch)) {
            if (!pointAfter.isEmpty())
                pointAfter.last() = true;
        } else {
            // Returning here makes a bad character win over length: "12345x" is unreadable, not an
            // overflow.
            Layout layout = dashes(digitCount);
            layout.unreadable = true;
            return layout;
        }
    }
    // Separators take no place, so "123.4" fits, but spaces count as glyphs.
    if (glyphs.size() > digitCount) {
        Layout layout = dashes(digitCount);
        layout.overflow = true;
        return layout;
    }
    const qsizetype padding = digitCount - glyphs.size();
    Layout layout;
    layout.glyphs = QString(padding, QLatin1Char(' ')) + glyphs;
    layout.pointAfter = QList<bool>(padding, false) + pointAfter;
    return layout;
}

} // namespace vepe::sevenseg
