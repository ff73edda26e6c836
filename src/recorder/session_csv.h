#pragma once

// A recorded session as CSV for spreadsheets and the engineer's own tools:
// one row per sample in one file, the events in a second file beside it.

#include <QString>

#include <functional>

namespace vepe {

// "run.csv" -> "run-events.csv", in the same folder.
QString eventsCsvPathFor(const QString &samplesPath);

// Writes the samples of the session file at sessionPath to samplesPath and
// its events to eventsCsvPathFor(samplesPath). Columns: t_ms (since the
// recording began), time (ISO 8601 with the start's UTC offset), then the
// table's own columns; an empty field is a failed read. progress(done,
// total), when given, is told every few hundred rows and stops the export
// by returning false. Both files are written whole beside their targets
// before either replaces its target: a failed or stopped export leaves
// the targets as they were, and error says why.
bool exportSessionCsv(const QString &sessionPath, const QString &samplesPath,
                      const std::function<bool(qint64 done, qint64 total)> &progress, QString *error);

} // namespace vepe
