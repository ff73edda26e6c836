/*
 * Computes the lower bound from the upper: 25 gives 15 to 25, and from a 0 to 10 axis upper moves
 * first.
 */
#include "charts/time_window.h"

#include <qcustomplot.h>

namespace vepe {

void showTimeWindow(QCPAxis *axis, double upper)
{
    const double lower = upper - kVisibleWindowMs / 1000.0;
    if (upper > axis->range().lower) {
        axis->setRangeUpper(upper);
        axis->setRangeLower(lower);
    } else {
        axis->setRangeLower(lower);
        axis->setRangeUpper(upper);
    }
}

} // namespace vepe
