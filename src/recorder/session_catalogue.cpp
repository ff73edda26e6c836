#include "recorder/session_catalogue.h"

#include "recorder/session_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>

#include <algorithm>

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

qint64 lastTime(QSqlDatabase &db, const QString &table)
{
    // Rows go in in time order: the last row is the latest.
    QSqlQuery q(db);
    if (q.exec(QStringLiteral("SELECT t FROM %1 ORDER BY rowid DESC LIMIT 1").arg(table)) && q.next())
        return q.value(0).toLongLong();
    return 0;
}

void readSummary(SessionSummary &summary)
{
    const SessionFileConnection file(summary.path, &summary.problem);
    if (!file.isOpen())
        return;
    QSqlDatabase db = file.database();
    QSqlQuery q(db);
    QMap<QString, QString> facts;
    if (q.exec(QStringLiteral("SELECT name, value FROM facts"))) {
        while (q.next())
            facts.insert(q.value(0).toString(), q.value(1).toString());
    }
    bool ok = false;
    const qint64 startedMs = facts.value(QString::fromLatin1(session::kStartedMs)).toLongLong(&ok);
    if (ok)
        summary.started = QDateTime::fromMSecsSinceEpoch(startedMs);
    const std::uint32_t serial = facts.value(QString::fromLatin1(session::kSerialNumber)).toUInt(&ok);
    if (ok)
        summary.serialNumber = serial;
    summary.demo = facts.value(QString::fromLatin1(session::kDemo)) == QLatin1String("1");
    summary.durationMs = std::max(lastTime(db, QStringLiteral("samples")), lastTime(db, QStringLiteral("events")));
    if (q.exec(QStringLiteral("SELECT COUNT(*) FROM samples")) && q.next())
        summary.samples = q.value(0).toLongLong();
}

} // namespace

bool isSessionFileName(const QString &name)
{
    return name.startsWith(QLatin1String("session-")) && name.endsWith(QLatin1String(".sqlite"));
}

SessionSummary summarizeSession(const QString &path)
{
    SessionSummary summary;
    summary.path = path;
    readSummary(summary);
    if (!summary.started.isValid())
        summary.started = QFileInfo(path).lastModified();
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
    std::stable_sort(sessions.begin(), sessions.end(),
                     [](const SessionSummary &a, const SessionSummary &b) { return a.started > b.started; });
    return sessions;
}

bool deleteSessionFile(const QString &path, QString *error)
{
    QFile file(path);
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
