#pragma once

// A private PostgreSQL server for the tests: initdb in a temporary folder,
// then the server itself listening only on a Unix socket in that folder
// (no TCP port is opened), with password authentication and a password
// file for libpq. Run as root, the server runs as "nobody". The server is
// a child of the test process that dies with it: stop() (or the
// destructor) shuts it down, and a crashed test takes it along.

#include "sensorbase/base_location.h"

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <memory>

namespace vepe::test {

class PostgresServer
{
public:
    PostgresServer() = default;
    ~PostgresServer();
    PostgresServer(const PostgresServer &) = delete;
    PostgresServer &operator=(const PostgresServer &) = delete;

    // The folder of initdb and postgres, or empty when they are absent.
    static QString binariesFolder();

    // Creates the cluster and the database "sensors", starts the server
    // and points PGPASSFILE at the password file. False with error.
    bool start(QString *error);
    void stop();
    bool isRunning() const;
    // The server shut down (its clients cut off) and started again on the
    // same data, socket and port, as an administrator's restart would:
    // pause() shuts it down, resume() starts it again.
    void pause();
    bool resume(QString *error);
    bool restart(QString *error);

    // Where a SensorBase finds the server's database (or another one).
    BaseLocation location(const QString &database = QStringLiteral("sensors")) const;
    QString passwordFile() const;

private:
    bool run(const QString &program, const QStringList &arguments, QString *error);
    void startAs(QProcess &process) const;
    bool waitUntilReady(QString *error);
    bool launch(QString *error);
    void shutDown();

    std::unique_ptr<QTemporaryDir> m_folder;
    std::unique_ptr<QProcess> m_server;
    QString m_bin;
    int m_port = 0;
    unsigned m_uid = 0;
    unsigned m_gid = 0;
    bool m_dropPrivileges = false;
};

} // namespace vepe::test
