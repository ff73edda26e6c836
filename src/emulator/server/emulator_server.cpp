/*
 * Accepts consoles on the local socket and gives each one a ConsoleConnection that shares the
 * server's roster and log. A connection reports back through two signals: greetedNow makes it the
 * active console, finished takes it off the list. Roster signals are passed on to the active
 * console alone, and dropped when there is none.
 */
#include "emulator/server/emulator_server.h"

#include <QLocalSocket>

#include <sys/stat.h>

namespace vepe::emu {

namespace {

// Uses lstat, so a symbolic link counts as no socket even when it points to one.
bool isSocketFile(const QString &path)
{
    struct stat info{};
    return ::lstat(path.toLocal8Bit().constData(), &info) == 0 && S_ISSOCK(info.st_mode);
}

} // namespace

EmulatorServer::EmulatorServer(QFileDevice *log, QObject *parent)
    : QObject(parent), m_log(log), m_roster(m_log)
{
    connect(&m_server, &QLocalServer::newConnection, this, &EmulatorServer::acceptConnections);
    connect(&m_roster, &DeviceRoster::deviceArrived, this,
            [this](std::uint32_t id) { tellActiveConsole(vlink::MessageType::Arrived, id); });
    connect(&m_roster, &DeviceRoster::deviceRemoved, this,
            [this](std::uint32_t id) { tellActiveConsole(vlink::MessageType::Removed, id); });
}

EmulatorServer::~EmulatorServer()
{
    // The connections hold references to the roster and the log, so they are deleted here, while
    // those members still exist; as child objects they would otherwise go after them.
    // Disconnecting each one first keeps a late finished signal from calling forget() during the
    // teardown.
    m_active = nullptr;
    const QList<ConsoleConnection *> connections = m_connections;
    m_connections.clear();
    for (ConsoleConnection *connection : connections) {
        connection->disconnect(this);
        delete connection;
    }
    m_server.close(); // removes the socket file
}

bool EmulatorServer::listen(const QString &socketPath, QString *error)
{
    // An address in use can mean a live emulator or a leftover file; a probe connection tells
    // which. The file is removed only if nobody answers within 500 ms and it really is a socket.
    if (!m_server.listen(socketPath) && m_server.serverError() == QAbstractSocket::AddressInUseError) {
        QLocalSocket probe;
        probe.connectToServer(socketPath);
        if (probe.waitForConnected(500)) {
            if (error)
                *error = QStringLiteral("another emulator already serves %1").arg(socketPath);
            return false;
        }
        if (!isSocketFile(socketPath)) {
            if (error)
                *error = QStringLiteral("%1 exists and is not a socket").arg(socketPath);
            return false;
        }
        QLocalServer::removeServer(socketPath); // a stale socket of an emulator that ended
        m_server.listen(socketPath);
    }
    if (!m_server.isListening()) {
        if (error)
            *error = m_server.errorString();
        return false;
    }
    m_log.note(QStringLiteral("serving ") + m_server.fullServerName());
    return true;
}

void EmulatorServer::acceptConnections()
{
    // One newConnection signal may stand for several waiting sockets, so the queue is drained.
    while (QLocalSocket *socket = m_server.nextPendingConnection()) {
        if (m_connections.size() >= kMaxConnections) {
            m_log.note(QStringLiteral("a console was turned away: too many connections"));
            socket->abort();
            socket->deleteLater();
            continue;
        }
        auto *connection =
            new ConsoleConnection(socket, m_roster, m_log, ++m_connectionsSoFar, m_greetingTimeoutMs, this);
        m_connections.append(connection);
        connect(connection, &ConsoleConnection::greetedNow, this, [this, connection] { activate(connection); });
        connect(connection, &ConsoleConnection::finished, this, [this, connection] { forget(connection); });
    }
}

void EmulatorServer::activate(ConsoleConnection *connection)
{
    if (m_active && m_active != connection)
        m_active->close(QStringLiteral("a newer console took the link"));
    // Set last, because closing the old console may lead to forget(), which clears m_active while
    // it still points to that one.
    m_active = connection;
}

void EmulatorServer::forget(ConsoleConnection *connection)
{
    if (m_active == connection)
        m_active = nullptr;
    m_connections.removeOne(connection);
    // Deletion is deferred because this runs inside a signal of the connection itself.
    connection->deleteLater();
}

void EmulatorServer::tellActiveConsole(vlink::MessageType type, std::uint32_t device)
{
    if (m_active)
        m_active->sendEvent(type, device);
}

} // namespace vepe::emu
