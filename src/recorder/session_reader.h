#pragma once

// Reads a session file back whole: its facts, its samples as the poll
// snapshots they were (read times since the epoch) and its events.

#include "device/poll_cycle.h"

#include <QMap>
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

} // namespace vepe
