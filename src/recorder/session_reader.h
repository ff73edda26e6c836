#pragma once

// Reads a session file back whole: its facts, its samples as the poll
// snapshots they were (read times since the epoch) and its events.

#include "device/poll_cycle.h"

#include <QMap>
#include <QSqlDatabase>
#include <QString>

#include <optional>
#include <vector>

namespace vepe {

struct RecordedEvent
{
    qint64 atMs = 0; // since the epoch
    QString kind;
    QString name;
    QString value;
    QString asker;
    bool ok = true;
};

struct RecordedSession
{
    QMap<QString, QString> facts;
    qint64 startedMs = 0;
    std::vector<PollSnapshot> samples; // in the order they were read
    std::vector<RecordedEvent> events; // in the order they happened

    // From the beginning to the last sample or event.
    qint64 durationMs() const;
};

// None, with error saying why, for a file that is missing, damaged or not a
// session file.
std::optional<RecordedSession> readSessionFile(const QString &path, QString *error);

// The facts of an open session file (openSessionFile()); none, with error
// saying why, when they cannot be read.
std::optional<QMap<QString, QString>> readSessionFacts(QSqlDatabase &db, QString *error);

// The start a session's facts name (milliseconds since the epoch).
std::optional<qint64> startedMsOf(const QMap<QString, QString> &facts);

} // namespace vepe
