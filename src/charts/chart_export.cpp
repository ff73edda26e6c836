/*
 * Turns the chart's samples or its rendered picture into bytes held in memory and only then passes
 * them to writeFileAtomically(), so a failed PNG encoding returns before any file is touched.
 */
#include "charts/chart_export.h"

#include "base/atomic_file.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QImageWriter>

namespace vepe {

// The texts of the chart's exports.
class ChartExport
{
    Q_DECLARE_TR_FUNCTIONS(ChartExport)
};

QByteArray samplesCsv(const QCPGraphDataContainer &data)
{
    QByteArray csv = ChartExport::tr("Время (с),Положение рейки (мВ)").toUtf8() + '\n';
    // Sixteen bytes a row is an estimate that spares repeated reallocation: "12.340,1250" and its
    // newline take 12. Longer rows still fit, because the array grows as needed.
    csv.reserve(csv.size() + data.size() * 16);
    for (auto it = data.constBegin(); it != data.constEnd(); ++it) {
        // QByteArray::number does not follow the locale: always a point.
        csv += QByteArray::number(it->key, 'f', 3);
        csv += ',';
        csv += QByteArray::number(it->value, 'f', 0);
        csv += '\n';
    }
    return csv;
}

bool writeSamplesCsv(const QCPGraphDataContainer &data, const QString &path, QString *error)
{
    return writeFileAtomically(path, samplesCsv(data), error);
}

bool writeChartPng(QCustomPlot &plot, const QString &path, QString *error)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    if (!writer.write(plot.toPixmap().toImage())) {
        if (error)
            *error = writer.errorString();
        return false;
    }
    return writeFileAtomically(path, png, error);
}

} // namespace vepe
