#pragma once

// Where the measurement base lives: an SQLite file in the user's data
// folder (the default), or a PostgreSQL server that several benches share.
// The server's address, database and user are kept in the console's
// settings; a password never is: libpq finds it in the user's password
// file (~/.pgpass, or the file PGPASSFILE names) or service file.

#include <QString>

class QObject;
class QSettings;

namespace vepe {

struct BaseLocation
{
    enum class Kind { SQLite, PostgreSQL };

    Kind kind = Kind::SQLite;
    // SQLite: the folder that holds ControlValue.sqlite.
    QString folder;
    // PostgreSQL: a host name, an address or the folder of a Unix socket.
    QString host;
    int port = 5432;
    QString database;
    QString user;

    bool operator==(const BaseLocation &) const = default;
};

// The base's file name in its folder.
inline constexpr char kSensorBaseFileName[] = "ControlValue.sqlite";

// The folder of the SQLite base: the user's application data folder
// followed by "BASE", unless a test chose another one.
QString sensorBaseFolder();
void setSensorBaseFolderForTests(const QString &folder);

// The location kept in settings (group "SensorBase"); an SQLite base in
// sensorBaseFolder() when nothing is kept.
BaseLocation loadBaseLocation(QSettings &settings);
void storeBaseLocation(QSettings &settings, const BaseLocation &location);

// The location as a person reads it: the file's path, or
// "PostgreSQL user@host:port/database".
QString describeLocation(const BaseLocation &location);

} // namespace vepe
