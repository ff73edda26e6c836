#pragma once

// The painted symbols of the input window's buttons, so that they do not
// depend on a font having them: the Enter arrow and the edit pencil.

#include <QColor>
#include <QIcon>
#include <QSize>

namespace vepe {

// A return arrow: down the right side, then left to an arrow head.
QIcon enterGlyph(const QSize &size, const QColor &colour);

// A pencil lying from the lower left to the upper right.
QIcon editGlyph(const QSize &size, const QColor &colour);

} // namespace vepe
