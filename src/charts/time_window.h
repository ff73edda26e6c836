#pragma once

// Moving the chart's time axis to a new window without the axis ever
// holding a lower bound above its upper one on the way.

class QCPAxis;

namespace vepe {

// The width of the time axis while it follows live data and while
// scrolling back, in milliseconds.
inline constexpr int kVisibleWindowMs = 10000;

// Shows [upper - kVisibleWindowMs / 1000, upper] on axis: moving forward
// the upper bound is set first, moving back the lower one.
void showTimeWindow(QCPAxis *axis, double upper);

} // namespace vepe
