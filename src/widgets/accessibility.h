#pragma once

// What the desktop's accessibility layer (a screen reader, a test robot)
// sees of the console's own widgets: the seven-segment displays as
// read-only text, the jog wheels and the on/off slider as values that can
// be read and set, the lamp's state and the header bars' text. Qt's own
// widgets bring their interfaces with them. The console's windows built on
// a bare QWidget are announced as windows, named by their captions.

#include <QString>

#include <functional>

class QAccessibleEvent;
class QWidget;

namespace vepe {

// Makes the interfaces above known to Qt; once per process, before the
// first widget is asked for (the console's start-up calls it; calling it
// again does nothing).
void installAccessibleWidgets();

// A chart's text alternative for a screen reader: its accessible name says
// what it plots; lastValue, asked when the reader asks, gives the newest
// value (empty while there is none). The chart is then announced as one;
// call it before anything asks for the chart's interface.
void setChartLastValue(QWidget *chart, std::function<QString()> lastValue);

// Tells the accessibility layer that widget's value changed (a display's
// text, a wheel's value, the slider's position, the lamp's state).
void notifyAccessibleValue(QWidget *widget);

// Where those events go instead of Qt's accessibility layer (which drops
// them while no screen reader listens); null for Qt's. For tests.
using AccessibleEventSink = void (*)(QAccessibleEvent *event);
void setAccessibleEventSink(AccessibleEventSink sink);

} // namespace vepe
