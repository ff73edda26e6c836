#pragma once

// Exporting the rows the grid shows: a spreadsheet (.xlsx) with the column
// titles in the first row, numbers as numbers and moments as dates; or CSV
// (comma-separated, a point as decimal separator, moments as
// "yyyy-MM-dd HH:mm:ss", UTF-8). Either file is written whole or not at all.

#include "sensorbase/sensor_base.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QString>

namespace vepe {

// Told about a long export as it goes.
class ExportProgress
{
public:
    virtual ~ExportProgress() = default;
    // Before the first row: how many rows there are.
    virtual void exportStarted(int rows) = 0;
    // After each row; false stops the export and leaves the target as it was.
    virtual bool exportAdvanced(int rowsDone) = 0;
};

enum class ExportFormat { Xlsx, Csv };

class GridExport
{
    Q_DECLARE_TR_FUNCTIONS(GridExport)
public:
    // CSV for a file whose name ends in ".csv", otherwise a spreadsheet.
    static ExportFormat formatFor(const QString &path);

    static QByteArray csv(const BaseTable &table);
    static QByteArray csvTitles(const BaseTable &table);
    static void appendCsvRow(QByteArray &out, const QVariantList &row);

    // Writes table to path; false with error (for the operator) when it
    // could not, or when progress stopped it.
    static bool write(const BaseTable &table, const QString &path, ExportFormat format,
                      ExportProgress *progress, QString *error);

private:
    static bool writeCsv(const BaseTable &table, const QString &path, ExportProgress *progress, QString *error);
    static bool writeXlsx(const BaseTable &table, const QString &path, ExportProgress *progress, QString *error);
};

} // namespace vepe
