#pragma once

// Saving what the live chart holds: the samples as CSV (a header line,
// then seconds and millivolts, a point as decimal separator, UTF-8) and
// the current view as PNG. Both write a whole file or none.

#include <qcustomplot.h>

#include <QString>

namespace vepe {

QByteArray samplesCsv(const QCPGraphDataContainer &data);
bool writeSamplesCsv(const QCPGraphDataContainer &data, const QString &path, QString *error);
bool writeChartPng(QCustomPlot &plot, const QString &path, QString *error);

} // namespace vepe
