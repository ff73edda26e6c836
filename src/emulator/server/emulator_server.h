#pragma once

// Serves the virtual link on a Unix socket: the device roster on one side,
// the consoles on the other. One console has the link at a time: the last
// one that said HELLO. The one before it is disconnected, as if its cable
// had been pulled.

#include "emulator/server/console_connection.h"
#include "emulator/server/device_roster.h"
#include "emulator/server/report_log.h"

#include <QList>
#include <QLocalServer>
#include <QObject>

class QFileDevice;

namespace vepe::emu {

class EmulatorServer : public QObject
{
    Q_OBJECT
public:
    // Connections that have not said HELLO yet count too.
    static constexpr int kMaxConnections = 4;
    static constexpr int kDefaultGreetingTimeoutMs = 2000;

    // log: where the report log goes; null for none.
    explicit EmulatorServer(QFileDevice *log = nullptr, QObject *parent = nullptr);
    ~EmulatorServer() override;

    // Replaces a stale socket file but not a live emulator's.
    bool listen(const QString &socketPath, QString *error = nullptr);
    QString socketPath() const { return m_server.fullServerName(); }

    DeviceRoster &roster() { return m_roster; }
    ReportLog &log() { return m_log; }
    // The console that has the link; null when none has.
    const ConsoleConnection *activeConsole() const { return m_active; }
    void setGreetingTimeout(int ms) { m_greetingTimeoutMs = ms; }

private:
    void acceptConnections();
    void activate(ConsoleConnection *connection);
    void forget(ConsoleConnection *connection);
    void tellActiveConsole(vlink::MessageType type, std::uint32_t device);

    ReportLog m_log;
    DeviceRoster m_roster;
    QLocalServer m_server;
    QList<ConsoleConnection *> m_connections;
    ConsoleConnection *m_active = nullptr;
    int m_connectionsSoFar = 0;
    int m_greetingTimeoutMs = kDefaultGreetingTimeoutMs;
};

} // namespace vepe::emu
