/*
 * Copies the two tables of a session file row by row into two CSV files. exportSessionCsv() opens
 * the session and runs an Exporter, which reads the start time first because the rows' times are
 * counted from it, then writes the samples, then the events, and commits both files at the end. A
 * step that fails puts the reason into the shared error text through fail() and returns false,
 * which its caller passes on. One RowCounter runs through both tables, so progress is told against
 * their common total.
 */
#include "recorder/session_csv.h"

#include "base/csv.h"
#include "recorder/session_file.h"
#include "recorder/session_reader.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>

namespace vepe {

namespace {

class SessionCsvTexts
{
    Q_DECLARE_TR_FUNCTIONS(SessionCsvTexts)
public:
    static QString stopped() { return tr("Экспорт прерван"); }
    static QString cannotWrite(const QString &path, const QString &why)
    {
        return tr("Не удалось записать %1: %2").arg(QDir::toNativeSeparators(path), why);
    }
};

// How often the progress is told.
constexpr qint64 kProgressEvery = 500;

// Calls progress at multiples of kProgressEvery and at the last row: with 1200 rows, at 500, 1000
// and 1200. Without a progress function the export just goes on.
class RowCounter
{
public:
    RowCounter(const std::function<bool(qint64, qint64)> &progress, qint64 total)
        : m_progress(progress), m_total(total)
    {
    }
    // False once the export is to stop.
    bool advance()
    {
        ++m_done;
        if (!m_progress || (m_done % kProgressEvery != 0 && m_done != m_total))
            return true;
        return m_progress(m_done, m_total);
    }

private:
    // A reference to the caller's function, which must outlive the counter.
    const std::function<bool(qint64, qint64)> &m_progress;
    qint64 m_total;
    qint64 m_done = 0;
};

qint64 countRows(QSqlDatabase &db, const char *table)
{
    QSqlQuery q(db);
    if (q.exec(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table))) && q.next())
        return q.value(0).toLongLong();
    return 0;
}

// NULL becomes an empty field, while a stored 0 is written as 0.
QByteArray numberField(const QVariant &value)
{
    return value.isNull() ? QByteArray() : QByteArray::number(value.toLongLong());
}

class Exporter
{
public:
    Exporter(QSqlDatabase &db, const std::function<bool(qint64, qint64)> &progress, QString *error)
        : m_db(db), m_progress(progress), m_error(*error)
    {
    }

    bool run(const QString &samplesPath, const QString &eventsPath)
    {
        if (!readStart())
            return false;
        CsvFile samples(samplesPath);
        CsvFile events(eventsPath);
        // Checked up front, so a target that cannot be written fails before the tables are gone
        // through.
        for (const auto &[file, path] : {std::pair{&samples, samplesPath}, std::pair{&events, eventsPath}}) {
            if (!file->isValid())
                return fail(SessionCsvTexts::cannotWrite(path, file->errorString()));
        }
        RowCounter counter(m_progress, countRows(m_db, "samples") + countRows(m_db, "events"));
        if (!writeSamples(samples, samplesPath, counter) || !writeEvents(events, eventsPath, counter))
            return false;
        // The commits wait until both files have their rows: a failure or a stop before this point
        // returns without replacing either target.
        if (!samples.commit())
            return fail(SessionCsvTexts::cannotWrite(samplesPath, samples.errorString()));
        if (!events.commit())
            return fail(SessionCsvTexts::cannotWrite(eventsPath, events.errorString()));
        return true;
    }

private:
    bool fail(const QString &why)
    {
        m_error = why;
        return false;
    }

    bool readStart()
    {
        QString why;
        const std::optional<QMap<QString, QString>> facts = readSessionFacts(m_db, &why);
        if (!facts)
            return fail(why);
        // Without a start time in the facts the times count from the beginning of 1970 in UTC.
        m_startedMs = startedMsOf(*facts).value_or(0);
        // Every row's time with the offset the recording began in: one
        // zone lookup, and each time still names its instant exactly.
        m_offsetSeconds = QDateTime::fromMSecsSinceEpoch(m_startedMs).offsetFromUtc();
        return true;
    }

    // With a start of 0 and an offset of 3600 seconds, t = 1500 gives
    // 1970-01-01T01:00:01.500+01:00.
    QByteArray timeField(qint64 t) const
    {
        return QDateTime::fromMSecsSinceEpoch(m_startedMs + t, Qt::OffsetFromUTC, m_offsetSeconds)
            .toString(Qt::ISODateWithMs)
            .toLatin1();
    }

    bool writeSamples(CsvFile &file, const QString &path, RowCounter &counter)
    {
        QList<QByteArray> titles{"t_ms", "time"};
        // Grows in step with titles, because the query's values are taken by position and must
        // stand under their own titles.
        QStringList columns{QStringLiteral("t")};
        for (const char *column : session::kSampleColumns) {
            titles << QByteArray(column);
            columns << QString::fromLatin1(column);
        }
        if (!file.addRow(titles))
            return fail(SessionCsvTexts::cannotWrite(path, file.errorString()));
        QSqlQuery q(m_db);
        // Spares the query from caching rows it has already passed, which counts in a long
        // recording. It has to be set before exec().
        q.setForwardOnly(true);
        if (!q.exec(QStringLiteral("SELECT %1 FROM samples ORDER BY rowid").arg(columns.join(QLatin1Char(',')))))
            return fail(q.lastError().text());
        QList<QByteArray> row(columns.size() + 1);
        while (q.next()) {
            const qint64 t = q.value(0).toLongLong();
            row[0] = QByteArray::number(t);
            row[1] = timeField(t);
            // The row has one field more than the query, since the time text takes place 1: query
            // column 1 goes to field 2, column 2 to field 3.
            for (qsizetype c = 1; c < columns.size(); ++c)
                row[c + 1] = numberField(q.value(static_cast<int>(c)));
            if (!file.addRow(row))
                return fail(SessionCsvTexts::cannotWrite(path, file.errorString()));
            if (!counter.advance())
                return fail(SessionCsvTexts::stopped());
        }
        return finished(q);
    }

    // Works like writeSamples(), but this table has text columns, which go through csvField(); t
    // and ok are written as numbers.
    bool writeEvents(CsvFile &file, const QString &path, RowCounter &counter)
    {
        if (!file.addRow({"t_ms", "time", "kind", "name", "value", "asker", "ok"}))
            return fail(SessionCsvTexts::cannotWrite(path, file.errorString()));
        QSqlQuery q(m_db);
        q.setForwardOnly(true);
        if (!q.exec(QStringLiteral("SELECT t, kind, name, value, asker, ok FROM events ORDER BY rowid")))
            return fail(q.lastError().text());
        while (q.next()) {
            const qint64 t = q.value(0).toLongLong();
            const QList<QByteArray> row{QByteArray::number(t),           timeField(t),
                                        csvField(q.value(1).toString()), csvField(q.value(2).toString()),
                                        csvField(q.value(3).toString()), csvField(q.value(4).toString()),
                                        numberField(q.value(5))};
            if (!file.addRow(row))
                return fail(SessionCsvTexts::cannotWrite(path, file.errorString()));
            if (!counter.advance())
                return fail(SessionCsvTexts::stopped());
        }
        return finished(q);
    }

    // A damaged page shows as a failed step rather than a failed exec.
    bool finished(const QSqlQuery &q)
    {
        if (q.lastError().isValid())
            return fail(q.lastError().text());
        return true;
    }

    QSqlDatabase &m_db;
    const std::function<bool(qint64, qint64)> &m_progress;
    QString &m_error;
    qint64 m_startedMs = 0;
    int m_offsetSeconds = 0;
};

} // namespace

// Just the last suffix is dropped: "run.2.csv" gives "run.2-events.csv".
QString eventsCsvPathFor(const QString &samplesPath)
{
    const QFileInfo info(samplesPath);
    return info.dir().filePath(info.completeBaseName() + QStringLiteral("-events.csv"));
}

bool exportSessionCsv(const QString &sessionPath, const QString &samplesPath,
                      const std::function<bool(qint64 done, qint64 total)> &progress, QString *error)
{
    // Collects the reason locally, because the caller may pass a null error while the steps below
    // need a text to write to.
    QString why;
    bool written = false;
    {
        const SessionFileConnection file(sessionPath, &why);
        if (file.isOpen()) {
            // Goes out of scope before file does, so no handle is left when the connection is
            // removed.
            QSqlDatabase db = file.database();
            written = Exporter(db, progress, &why).run(samplesPath, eventsCsvPathFor(samplesPath));
        }
    }
    if (!written && error)
        *error = why;
    return written;
}

} // namespace vepe
