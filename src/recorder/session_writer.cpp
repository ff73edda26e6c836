/*
 * Gathers facts, samples and events in memory and moves them to SQLite in batches, driven by a
 * timer that runs while a file is open. Each commit first takes the commands sent since the last
 * one, then writes all three lists in a single transaction and empties them only once that has
 * succeeded. Other threads reach this object through post(), which makes the work run here, so the
 * lists need no lock. Times arrive as epoch milliseconds and are stored as offsets from the start
 * given to open().
 */
#include "recorder/session_writer.h"

#include "device/sent_command_log.h"
#include "recorder/session_file.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

#include <atomic>

namespace vepe {

namespace {

class SessionWriterTexts
{
    Q_DECLARE_TR_FUNCTIONS(SessionWriterTexts)
public:
    static QString dropped(std::size_t count) { return tr("Пропущено команд: %1").arg(count); }
};

// Qt keeps connections in one process-wide registry by name, and adding a name twice replaces the
// earlier connection, so each opening takes a new number.
QString uniqueConnectionName()
{
    static std::atomic<int> counter{0};
    return QStringLiteral("vepe-session-writer-%1").arg(++counter);
}

// Gives ten columns and ten marks: t and the nine of kSampleColumns. writeSamples must bind its
// values in that same order.
QString insertSample()
{
    QStringList columns{QStringLiteral("t")};
    for (const char *column : session::kSampleColumns)
        columns << QString::fromLatin1(column);
    QStringList marks;
    marks.fill(QStringLiteral("?"), columns.size());
    return QStringLiteral("INSERT INTO samples (%1) VALUES (%2)")
        .arg(columns.join(QLatin1Char(',')), marks.join(QLatin1Char(',')));
}

// An empty text, never NULL (the columns are NOT NULL).
QVariant text(const QString &value)
{
    return value.isNull() ? QVariant(QStringLiteral("")) : QVariant(value);
}

// A missing reading is bound as a null of type int and stored as NULL, which the reader turns back
// into an empty optional.
template <typename T>
QVariant column(const std::optional<T> &value)
{
    return value ? QVariant(int(*value)) : QVariant(QMetaType::fromType<int>());
}

} // namespace

SessionWriter::SessionWriter(QObject *parent) : QObject(parent)
{
    m_commitTimer.setInterval(kCommitIntervalMs);
    connect(&m_commitTimer, &QTimer::timeout, this, &SessionWriter::commit);
}

SessionWriter::~SessionWriter()
{
    close();
}

bool SessionWriter::open(const QString &path, qint64 startedMs, QString *error)
{
    // Ends any earlier file first, while m_startedMs still holds the start its rows are counted
    // from.
    close();
    const QString name = uniqueConnectionName();
    QSqlDatabase db = openSessionFile(path, name, true, error);
    if (!db.isValid())
        return false;
    m_connection = name;
    m_startedMs = startedMs;
    m_commitTimer.start();
    return true;
}

void SessionWriter::setFacts(const SessionFacts &facts)
{
    m_facts += facts;
}

void SessionWriter::addSample(const PollSnapshot &values)
{
    m_samples.push_back(values);
}

void SessionWriter::addEvent(const SessionEvent &event)
{
    m_events.push_back(event);
}

// The commands join m_events, so a failed commit keeps them for the next attempt along with the
// other rows.
void SessionWriter::takeSentCommands()
{
    std::size_t dropped = 0;
    for (SentCommand &sent : SentCommandLog::take(&dropped))
        m_events.push_back({sent.msecsSinceEpoch, QString::fromLatin1(session::kWriteEvent), sent.name, sent.value,
                            sent.asker, sent.ok});
    // The note about dropped commands has no time of its own: it borrows that of the last waiting
    // event, or the session start when there is none, which gives t = 0.
    if (dropped > 0)
        m_events.push_back({m_events.empty() ? m_startedMs : m_events.back().atMs,
                            QString::fromLatin1(session::kNoteEvent), QStringLiteral("dropped"),
                            SessionWriterTexts::dropped(dropped), {}, false});
}

bool SessionWriter::writeFacts(QSqlDatabase &db)
{
    QSqlQuery query(db);
    if (!query.prepare(QStringLiteral("INSERT OR REPLACE INTO facts (name, value) VALUES (?, ?)")))
        return false;
    // The list may hold one name several times; rows are written in list order, so the latest
    // value wins.
    for (const auto &[name, value] : std::as_const(m_facts)) {
        query.addBindValue(name);
        query.addBindValue(value);
        if (!query.exec()) {
            m_lastError = query.lastError().text();
            return false;
        }
    }
    return true;
}

bool SessionWriter::writeSamples(QSqlDatabase &db)
{
    QSqlQuery query(db);
    if (!query.prepare(insertSample()))
        return false;
    for (const PollSnapshot &s : m_samples) {
        // Bound in the order of insertSample(): the offset first, then the nine readings. A sample
        // read at 1000250 in a session begun at 1000000 is stored with t = 250.
        query.addBindValue(s.readAtMs - m_startedMs);
        for (const QVariant &value : {column(s.podMeasured), column(s.sensorType), column(s.controlMode),
                                      column(s.podCurrent), column(s.podSetpoint), column(s.operSetpoint),
                                      column(s.temperature), column(s.operCurrent), column(s.sound)})
            query.addBindValue(value);
        if (!query.exec()) {
            m_lastError = query.lastError().text();
            return false;
        }
    }
    return true;
}

bool SessionWriter::writeEvents(QSqlDatabase &db)
{
    QSqlQuery query(db);
    if (!query.prepare(QStringLiteral("INSERT INTO events (t, kind, name, value, asker, ok) VALUES (?, ?, ?, ?, ?, ?)")))
        return false;
    for (const SessionEvent &e : m_events) {
        for (const QVariant &value : {QVariant(e.atMs - m_startedMs), text(e.kind), text(e.name),
                                      text(e.value), text(e.asker), QVariant(e.ok ? 1 : 0)})
            query.addBindValue(value);
        if (!query.exec()) {
            m_lastError = query.lastError().text();
            return false;
        }
    }
    return true;
}

bool SessionWriter::commit()
{
    if (!isOpen())
        return false;
    takeSentCommands();
    // With nothing waiting no transaction is started, and this counts as success.
    if (m_facts.isEmpty() && m_samples.empty() && m_events.empty())
        return true;
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    m_lastError.clear();
    // The chain stops at the first step that fails, so db.commit() is reached only when all rows
    // went in.
    bool ok = db.transaction() && writeFacts(db) && writeSamples(db) && writeEvents(db) && db.commit();
    if (!ok) {
        if (m_lastError.isEmpty())
            m_lastError = db.lastError().text();
        // Undoes the rows already inserted. The lists are still full, so without this the next
        // attempt could store them twice.
        db.rollback();
        m_failing = true;
        emit failed(m_lastError);
        return false;
    }
    m_facts.clear();
    m_samples.clear();
    m_events.clear();
    // recovered() is sent once, by the first commit that succeeds after a failure, whereas
    // failed() is sent for each failed attempt.
    if (m_failing) {
        m_failing = false;
        emit recovered();
    }
    return true;
}

// Does nothing when no file is open, so open() and the destructor can both call it freely. The
// name is cleared last, because commit() and closeSessionFile() still need it.
void SessionWriter::close()
{
    if (!isOpen())
        return;
    m_commitTimer.stop();
    commit();
    closeSessionFile(m_connection);
    m_connection.clear();
}

void SessionWriter::post(std::function<void()> work)
{
    // The method is named by text, so renaming takeWork, or dropping its Q_INVOKABLE, has to be
    // matched here.
    m_mailbox.post(this, "takeWork", std::move(work));
}

void SessionWriter::takeWork()
{
    m_mailbox.runOldest();
}

void SessionWriter::openOrSay(const QString &path, qint64 startedMs, const SessionFacts &facts)
{
    QString error;
    if (!open(path, startedMs, &error)) {
        emit openFailed(path, error);
        return;
    }
    // This only queues the facts; the first commit writes them, about 500 ms after opening or
    // earlier if the file is closed before that.
    setFacts(facts);
}

} // namespace vepe
