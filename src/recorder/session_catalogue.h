#pragma once

// The recorded sessions of a folder as the sessions window lists them, and
// their removal.

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace vepe {

struct SessionSummary
{
    QString path;
    QDateTime started;               // invalid when the file does not say
    std::optional<std::uint32_t> serialNumber;
    bool demo = false;
    qint64 durationMs = 0;           // to the last sample or event
    qint64 samples = 0;
    qint64 sizeBytes = 0;            // the file with its write-ahead log
    QString problem;                 // why the file could not be read; empty when it could
};

// One session file as listSessions() lists it.
SessionSummary summarizeSession(const QString &path);

// Every session file of folder (session-*.sqlite), newest first. A file
// that cannot be read is listed with its problem, so that it can still be
// deleted.
std::vector<SessionSummary> listSessions(const QString &folder);

// Removes a session file with its write-ahead log and shared-memory files.
// False with error saying why when the file stays.
bool deleteSessionFile(const QString &path, QString *error);

} // namespace vepe
