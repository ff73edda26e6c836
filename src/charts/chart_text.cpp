#include "charts/chart_text.h"

#include "widgets/accessibility.h"

#include <QLocale>

#include <qcustomplot.h>

namespace vepe {

QString chartLastValue(const QCustomPlot *plot, const QString &unit, int decimals)
{
    if (plot->graphCount() == 0)
        return {};
    const QSharedPointer<QCPGraphDataContainer> data = plot->graph(0)->data();
    if (data->isEmpty())
        return {};
    const double value = (data->constEnd() - 1)->value;
    QLocale locale; // as the axes: the decimal comma where it is used, no group separators
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    const QString number = locale.toString(value, 'f', decimals);
    return unit.isEmpty() ? number : number + QLatin1Char(' ') + unit;
}

void describeChart(QCustomPlot *plot, const QString &name, const QString &unit, int decimals)
{
    // Known as a chart before anything asks for its interface (naming it
    // does), which is made once.
    setChartLastValue(plot, [plot, unit, decimals] { return chartLastValue(plot, unit, decimals); });
    plot->setAccessibleName(name);
}

} // namespace vepe
