#include "chart_export.h"

#include <QCoreApplication>
#include <QImageWriter>
#include <QSaveFile>

#include <functional>

namespace vepe {

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("vepe::TFGraf", text);
}

// Writes a whole file through a temporary one: the file at path is
// replaced only when every byte was written.
bool saveWhole(const QString &path, QString *error, const std::function<bool(QIODevice &, QString *)> &write)
{
    QSaveFile file(path);
    QString failure;
    // A failed final write can still commit successfully: flush first.
    if (file.open(QIODevice::WriteOnly) && write(file, &failure) && file.flush() && file.commit())
        return true;
    if (error)
        *error = failure.isEmpty() ? file.errorString() : failure;
    file.cancelWriting();
    return false;
}

} // namespace

QByteArray samplesCsv(const QCPGraphDataContainer &data)
{
    QByteArray csv = tr("Время (с),Положение рейки (мВ)").toUtf8() + '\n';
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
    return saveWhole(path, error, [&](QIODevice &file, QString *) {
        const QByteArray csv = samplesCsv(data);
        return file.write(csv) == csv.size();
    });
}

bool writeChartPng(QCustomPlot &plot, const QString &path, QString *error)
{
    const QImage image = plot.toPixmap().toImage();
    return saveWhole(path, error, [&](QIODevice &file, QString *failure) {
        QImageWriter writer(&file, "png");
        if (writer.write(image))
            return true;
        *failure = writer.errorString();
        return false;
    });
}

} // namespace vepe
