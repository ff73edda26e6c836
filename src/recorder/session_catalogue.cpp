/*
 * Lists recorded sessions by opening each file and reading its facts and the last rows of its
 * tables, and removes session files. listSessions() hands each path to summarizeSession(), where
 * readSummary() fills in what the database says and the file system supplies the rest. A file that
 * will not open still yields a summary.
 */
#include "recorder/session_catalogue.h"

#include "recorder/session_file.h"
#include "recorder/session_reader.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>

#include <algorithm>
#include <utility>

namespace vepe {

namespace {

class SessionCatalogueTexts
{
    Q_DECLARE_TR_FUNCTIONS(SessionCatalogueTexts)
public:
    static QString cannotRemove(const QString &file, const QString &why)
    {
        return tr("Не удалось удалить %1: %2").arg(file, why);
    }
};

// The companions SQLite keeps beside a file in WAL mode.
const QStringList kCompanionSuffixes{QStringLiteral("-wal"), QStringLiteral("-shm")};

qint64 sizeWithCompanions(const QString &path)
{
    qint64 size = QFileInfo(path).size();
    for (const QString &suffix : kCompanionSuffixes)
        size += QFileInfo(path + suffix).size();
    return size;
}

// The last row of a table: its rowid and its time. Rows go in in time
// order and are never deleted, so the last rowid is also their count.
std::pair<qint64, qint64> lastRow(QSqlDatabase &db, const QString &table)
{
    QSqlQuery q(db);
    if (q.exec(QStringLiteral("SELECT rowid, t FROM %1 ORDER BY rowid DESC LIMIT 1").arg(table)) && q.next())
        return {q.value(0).toLongLong(), q.value(1).toLongLong()};
    return {0, 0};
}

void readSummary(SessionSummary &summary)
{
    const SessionFileConnection file(summary.path, &summary.problem);
    if (!file.isOpen())
        return;
    // Declared after file and so destroyed before it: the connection is closed when this handle is
    // already gone.
    QSqlDatabase db = file.database();
    const QMap<QString, QString> facts = readSessionFacts(db, nullptr).value_or(QMap<QString, QString>());
    if (const std::optional<qint64> started = startedMsOf(facts))
        summary.started = QDateTime::fromMSecsSinceEpoch(*started);
    bool ok = false;
    const std::uint32_t serial = facts.value(QString::fromLatin1(session::kSerialNumber)).toUInt(&ok);
    if (ok)
        summary.serialNumber = serial;
    summary.demo = facts.value(QString::fromLatin1(session::kDemo)) == QLatin1String("1");
    const auto [samples, lastSample] = lastRow(db, QStringLiteral("samples"));
    summary.samples = samples;
    // The later of the two tables' ends: a last sample at 59900 and a last event at 60250 give
    // 60250. An empty table counts as 0.
    summary.durationMs = std::max(lastSample, lastRow(db, QStringLiteral("events")).second);
}

} // namespace

SessionSummary summarizeSession(const QString &path)
{
    SessionSummary summary;
    summary.path = path;
    readSummary(summary);
    // Without a start time from the file its modification time stands in, which gives the
    // newest-first order a date to go by.
    if (!summary.started.isValid())
        summary.started = QFileInfo(path).lastModified();
    // Measured after readSummary() has closed its connection, since SQLite may fold the log into
    // the file on closing.
    summary.sizeBytes = sizeWithCompanions(path);
    return summary;
}

std::vector<SessionSummary> listSessions(const QString &folder)
{
    std::vector<SessionSummary> sessions;
    const QFileInfoList files =
        QDir(folder).entryInfoList({QStringLiteral("session-*.sqlite")}, QDir::Files, QDir::Name);
    for (const QFileInfo &info : files)
        sessions.push_back(summarizeSession(info.absoluteFilePath()));
    // Stable, so sessions with the same start keep the name order of the folder listing.
    std::stable_sort(sessions.begin(), sessions.end(),
                     [](const SessionSummary &a, const SessionSummary &b) { return a.started > b.started; });
    return sessions;
}

bool deleteSessionFile(const QString &path, QString *error)
{
    QFile file(path);
    // A file already gone counts as deleted, and its companions are still cleared. The database
    // goes first: when it cannot be removed, its log has to stay with it.
    if (file.exists() && !file.remove()) {
        if (error)
            *error = SessionCatalogueTexts::cannotRemove(QDir::toNativeSeparators(path), file.errorString());
        return false;
    }
    // Without its database the log is of no use; a companion that stays
    // does no harm.
    for (const QString &suffix : kCompanionSuffixes)
        QFile::remove(path + suffix);
    return true;
}

} // namespace vepe
