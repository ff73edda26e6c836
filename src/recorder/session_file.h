#pragma once

// The session file: one SQLite database per recorded session, with its
// three tables (docs/session-recording.md):
//  - facts(name, value): the console version, the controller's identity,
//    versions and serial number, when the recording began;
//  - samples(t, pod_measured, ... sound): one row per poll cycle, t in
//    milliseconds since the recording began, NULL where a read failed;
//  - events(t, kind, name, value, asker, ok): connection changes, the
//    alarm's protection flags and the commands the console sent.
// Opened in WAL mode with full synchronisation: a killed program or a power
// cut loses at most the transaction in flight, never the file.

#include <QSqlDatabase>
#include <QString>

#include <array>

namespace vepe {

namespace session {

// The columns of samples after t, in the poll's order.
inline constexpr std::array<const char *, 9> kSampleColumns = {
    "pod_measured", "sensor_type", "control_mode", "pod_current", "pod_setpoint",
    "oper_setpoint", "temperature", "oper_current", "sound",
};

// What events.kind holds.
inline constexpr const char *kConnectionEvent = "connection";
inline constexpr const char *kProtectionEvent = "protection";
inline constexpr const char *kWriteEvent = "write";
inline constexpr const char *kNoteEvent = "note";

// The names of facts.
inline constexpr const char *kStartedMs = "started_ms";
inline constexpr const char *kStarted = "started";
inline constexpr const char *kConsoleVersion = "console_version";
inline constexpr const char *kSerialNumber = "serial_number";
inline constexpr const char *kFirmwareVersion = "firmware_version";
inline constexpr const char *kBootVersion = "boot_version";
inline constexpr const char *kModel = "model";
inline constexpr const char *kPumpType = "pump_type";
inline constexpr const char *kConnectedInfo = "connected_info";
inline constexpr const char *kDemo = "demo";
inline constexpr const char *kFormat = "format";
inline constexpr int kFormatVersion = 1;

} // namespace session

// Where the console keeps its session files: "sessions" in the data folder.
QString sessionFolder();

// A database connection of its own (named connectionName) to the session
// file at path, for the calling thread. create makes the file and its
// tables; without it the file must exist and hold the three tables. On
// failure the connection is removed and error says why.
QSqlDatabase openSessionFile(const QString &path, const QString &connectionName, bool create, QString *error);
// Closes and removes a connection openSessionFile made.
void closeSessionFile(const QString &connectionName);

// A connection of its own to an existing session file, for as long as it
// lives (on the thread that made it).
class SessionFileConnection
{
public:
    SessionFileConnection(const QString &path, QString *error);
    ~SessionFileConnection();
    SessionFileConnection(const SessionFileConnection &) = delete;
    SessionFileConnection &operator=(const SessionFileConnection &) = delete;

    bool isOpen() const { return m_open; }
    QSqlDatabase database() const;

private:
    QString m_name;
    bool m_open = false;
};

} // namespace vepe
