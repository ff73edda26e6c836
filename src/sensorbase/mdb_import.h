#pragma once

// Taking over the measurement base of an older installation: its Access
// file (ControlValue.mdb, table IndSense) is read with the mdb-export tool
// of mdbtools, started with an argument list, and its CSV output becomes
// records for SensorBase::addForeign. The record numbers of the old base
// are not kept: the base numbers the imported records anew.

#include "sensorbase/sensor_base.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace vepe {

// One cell of CSV as mdb-export writes it: an empty unquoted cell is a
// NULL of the old base, "" an empty text.
struct CsvCell
{
    QString text;
    bool quoted = false;
    bool operator==(const CsvCell &) const = default;
};
using CsvRow = QList<CsvCell>;

class MdbImport
{
    Q_DECLARE_TR_FUNCTIONS(MdbImport)
public:
    static constexpr char kProgram[] = "mdb-export";
    static constexpr char kTable[] = "IndSense";
    static constexpr int kTimeoutMs = 120000;

    // The path of mdb-export, or empty when mdbtools is not installed.
    static QString findProgram();
    // What to install, for the menu and the message.
    static QString installHint();

    // The arguments for mdb-export: moments in a fixed form, the file, the table.
    static QStringList arguments(const QString &mdbPath);

    // The rows of CSV text (comma, double quotes doubled inside quoted cells,
    // line breaks inside them kept); nothing with error for broken quoting.
    static std::optional<QList<CsvRow>> splitCsv(const QByteArray &csv, QString *error);

    // The records of mdb-export's output (its first line names the columns).
    static std::optional<QList<ForeignRecord>> parse(const QByteArray &csv, QString *error);

    // Runs program on mdbPath and parses what it writes.
    static std::optional<QList<ForeignRecord>> read(const QString &program, const QString &mdbPath, QString *error,
                                                    int timeoutMs = kTimeoutMs);
};

} // namespace vepe
