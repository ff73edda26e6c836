/*
 * Gathers rows in memory and passes them to the temporary file in chunks of about 64 KiB; commit()
 * writes the rest and puts the file in place.
 */
#include "base/csv.h"

namespace vepe {

namespace {

// What the file is handed at a time.
constexpr qsizetype kChunk = 64 * 1024;

} // namespace

QByteArray csvField(const QString &text)
{
    QByteArray bytes = text.toUtf8();
    const bool quote = bytes.contains(',') || bytes.contains('"') || bytes.contains('\n') || bytes.contains('\r')
                       || (!bytes.isEmpty() && (bytes.front() == ' ' || bytes.back() == ' '));
    if (!quote)
        return bytes;
    // Inner quotes are doubled before the outer pair goes on: a "b" becomes "a ""b""".
    bytes.replace("\"", "\"\"");
    return '"' + bytes + '"';
}

CsvFile::CsvFile(const QString &target) : m_file(target)
{
    m_chunk.reserve(kChunk + 1024);
}

bool CsvFile::addRow(const QList<QByteArray> &fields)
{
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (i)
            m_chunk += ',';
        m_chunk += fields[i];
    }
    m_chunk += '\n';
    return m_chunk.size() < kChunk || flush();
}

bool CsvFile::flush()
{
    const bool written = m_file.write(m_chunk);
    // The chunk is emptied even after a failed write, so a false from addRow() must end the
    // export.
    m_chunk.clear();
    return written;
}

bool CsvFile::commit()
{
    return (m_chunk.isEmpty() || flush()) && m_file.commit();
}

} // namespace vepe
