#pragma once

// CSV as programs read it (RFC 4180): comma separated, UTF-8, a field
// quoted when it holds a comma, a quote, a line break or edge spaces.

#include "base/atomic_file.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace vepe {

QByteArray csvField(const QString &text);

// A CSV file written row by row into a temporary file beside the target,
// a chunk at a time, which replaces the target only on commit(): the memory
// it takes does not grow with the rows, and a stopped or failed export
// leaves the target as it was.
class CsvFile
{
public:
    explicit CsvFile(const QString &target);

    bool isValid() const { return m_file.isValid(); }
    QString errorString() const { return m_file.errorString(); }

    // Fields already in CSV form (csvField() for text).
    bool addRow(const QList<QByteArray> &fields);
    bool commit();

private:
    bool flush();

    TemporaryBeside m_file;
    QByteArray m_chunk;
};

} // namespace vepe
