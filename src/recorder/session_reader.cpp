/*
 * Loads a whole session file into memory over a database connection of its own. The facts are read
 * first because the start time is among them; samples and events store only offsets from it, and
 * those are turned back into epoch times as the rows are read. A file whose facts give no usable
 * start is refused. A failure gives the caller an empty optional and a message, not a half-filled
 * session.
 */
#include "recorder/session_reader.h"

#include "recorder/session_file.h"

#include <QCoreApplication>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>

namespace vepe {

namespace {

class SessionReaderTexts
{
    Q_DECLARE_TR_FUNCTIONS(SessionReaderTexts)
public:
    static QString noStart() { return tr("В файле записи нет времени её начала"); }
};

// A NULL column leaves the optional empty, so a reading that failed stays distinct from a reading
// of 0.
template <typename T>
void take(std::optional<T> &to, const QVariant &value)
{
    if (!value.isNull())
        to = static_cast<T>(value.toUInt());
}

// The indexes follow the SELECT in readAll: 0 is t and 1 to 9 are kSampleColumns in array order,
// so a change to that array must be matched here. With a start of 1000000 and t = 250, readAtMs
// becomes 1000250.
PollSnapshot sampleFrom(const QSqlQuery &q, qint64 startedMs)
{
    PollSnapshot s;
    s.readAtMs = startedMs + q.value(0).toLongLong();
    take(s.podMeasured, q.value(1));
    take(s.sensorType, q.value(2));
    take(s.controlMode, q.value(3));
    take(s.podCurrent, q.value(4));
    take(s.podSetpoint, q.value(5));
    take(s.operSetpoint, q.value(6));
    take(s.temperature, q.value(7));
    take(s.operCurrent, q.value(8));
    take(s.sound, q.value(9));
    return s;
}

bool readAll(QSqlDatabase &db, RecordedSession &session, QString *error)
{
    std::optional<QMap<QString, QString>> facts = readSessionFacts(db, error);
    if (!facts)
        return false;
    session.facts = std::move(*facts);
    const std::optional<qint64> started = startedMsOf(session.facts);
    if (!started) {
        *error = SessionReaderTexts::noStart();
        return false;
    }
    session.startedMs = *started;
    QSqlQuery q(db);
    const auto failed = [&] {
        *error = q.lastError().text();
        return false;
    };
    QStringList columns{QStringLiteral("t")};
    for (const char *column : session::kSampleColumns)
        columns << QString::fromLatin1(column);
    // rowid settles rows with equal t in the order they were inserted. durationMs relies on this
    // sorting, since it looks only at the last element of each list.
    if (!q.exec(QStringLiteral("SELECT %1 FROM samples ORDER BY t, rowid").arg(columns.join(QLatin1Char(',')))))
        return failed();
    while (q.next())
        session.samples.push_back(sampleFrom(q, session.startedMs));
    if (!q.exec(QStringLiteral("SELECT t, kind, name, value, asker, ok FROM events ORDER BY t, rowid")))
        return failed();
    while (q.next())
        session.events.push_back({session.startedMs + q.value(0).toLongLong(), q.value(1).toString(),
                                  q.value(2).toString(), q.value(3).toString(), q.value(4).toString(),
                                  q.value(5).toInt() != 0});
    // A damaged page shows as a failed step rather than a failed exec.
    if (q.lastError().isValid())
        return failed();
    return true;
}

} // namespace

std::optional<QMap<QString, QString>> readSessionFacts(QSqlDatabase &db, QString *error)
{
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SELECT name, value FROM facts"))) {
        if (error)
            *error = q.lastError().text();
        return std::nullopt;
    }
    QMap<QString, QString> facts;
    while (q.next())
        facts.insert(q.value(0).toString(), q.value(1).toString());
    return facts;
}

std::optional<qint64> startedMsOf(const QMap<QString, QString> &facts)
{
    // A missing fact reads as an empty text, which fails the conversion just as a non-numeric one
    // does, so both give no start.
    bool ok = false;
    const qint64 started = facts.value(QString::fromLatin1(session::kStartedMs)).toLongLong(&ok);
    return ok ? std::optional<qint64>(started) : std::nullopt;
}

qint64 RecordedSession::durationMs() const
{
    // Starting from startedMs makes an empty session last 0 ms.
    qint64 last = startedMs;
    if (!samples.empty())
        last = std::max(last, samples.back().readAtMs);
    if (!events.empty())
        last = std::max(last, events.back().atMs);
    return last - startedMs;
}

std::optional<RecordedSession> readSessionFile(const QString &path, QString *error)
{
    RecordedSession session;
    const SessionFileConnection file(path, error);
    if (!file.isOpen())
        return std::nullopt;
    // Declared after file, so this handle is gone before the connection it uses is closed and
    // removed.
    QSqlDatabase db = file.database();
    if (!readAll(db, session, error))
        return std::nullopt;
    return session;
}

} // namespace vepe
