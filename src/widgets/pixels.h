#pragma once

// Conversion of painted (real) lengths to whole logical pixels, for size
// hints and hit areas. It follows the console's one rounding rule.

#include "base/numeric.h"

#include <QSize>
#include <QSizeF>

namespace vepe {

inline int toPixels(double length)
{
    return static_cast<int>(roundHalfEven(length));
}

inline QSize toPixels(const QSizeF &size)
{
    return QSize(toPixels(size.width()), toPixels(size.height()));
}

} // namespace vepe
