#pragma once

// Sizes of the input window, shared by its two halves so that the preset
// rows line up with the keypad rows. Keys are sized for a finger on the
// bench's touch screen.

#include <QFont>
#include <QString>

namespace vepe::input {

// Outer sizes: four keys and their gaps fill the 405 px preset panel.
inline constexpr int KeyWidth = 96;
inline constexpr int KeyHeight = 76;
inline constexpr int Spacing = 6;
// The value field on the right and the preset header on the left.
inline constexpr int TopRowHeight = 64;

// The theme gives push buttons a wide padding and a small minimum height;
// the window's keys replace both. A style sheet sizes the contents box, so
// the padding and the border come off the outer size.
inline QString keyStyleSheet()
{
    constexpr int padding = 2;
    constexpr int border = 1;
    constexpr int frame = 2 * (padding + border);
    return QStringLiteral("QPushButton { padding: %1px; border-width: %2px; min-width: %3px; min-height: %4px; }")
        .arg(padding)
        .arg(border)
        .arg(KeyWidth - frame)
        .arg(KeyHeight - frame);
}

// The bold captions of keys and headers, at a pixel size.
inline QFont boldFont(const QFont &base, int pixels)
{
    QFont font = base;
    font.setPixelSize(pixels);
    font.setBold(true);
    return font;
}

} // namespace vepe::input
