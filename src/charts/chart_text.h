#pragma once

// A chart's text alternative for a screen reader: its name says what it
// plots; asked for its value, it reads the newest point of its first graph.

#include <QString>

class QCustomPlot;

namespace vepe {

// name: what is plotted ("Положение рейки подачи"); unit follows the value
// ("мВ"), decimals as the chart's axis shows them.
void describeChart(QCustomPlot *plot, const QString &name, const QString &unit, int decimals = 0);

// The newest point of the plot's first graph as describeChart() reads it:
// "1250 мВ"; empty while there is none.
QString chartLastValue(const QCustomPlot *plot, const QString &unit, int decimals = 0);

} // namespace vepe
