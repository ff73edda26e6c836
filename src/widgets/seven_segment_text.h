#pragma once

// What a row of seven-segment digits shows for a text: the glyph of every
// digit place and which digits the text puts a decimal point after.

#include <QList>
#include <QString>

#include <cstdint>

namespace vepe::sevenseg {

// The bars of one digit, named the usual way: A on top, then clockwise
// B..F, G in the middle, and the decimal point to the lower right.
enum class Segment { A, B, C, D, E, F, G, Point };
inline constexpr int BarCount = 7;

// Bit (1 << Segment) is set for every bar that the glyph lights. Glyphs are
// '0'-'9', ' ' (blank) and '-' (middle bar); anything else lights nothing.
std::uint8_t segmentMask(QChar glyph);
bool isGlyph(QChar ch);
// '.' and ',' both count: the console writes the locale's separator.
bool isDecimalSeparator(QChar ch);

struct Layout
{
    // Exactly digitCount glyphs. A short text is right-aligned, as numbers
    // are on an instrument.
    QString glyphs;
    // pointAfter[i]: the text has a decimal separator right after digit i.
    QList<bool> pointAfter;
    // The text needs more digit places than there are. The glyphs are then
    // all '-': a reading cut down to the places available would be a
    // different number, and a wrong number on a bench instrument is worse
    // than none.
    bool overflow = false;
    // The text holds a character no digit can show; all '-' as well.
    bool unreadable = false;
};

// A separator with no digit before it, or right after another separator,
// is dropped.
Layout layoutText(const QString &text, int digitCount);

} // namespace vepe::sevenseg
