/*
 * Decides where the measurement base is and keeps that choice in the application's settings.
 * Loading starts from a default SQLite location and replaces parts of it with what the settings
 * hold, so missing or unusable entries fall back to defaults. Storing writes the same keys back,
 * except the folder, which is worked out afresh on each load. A separate function turns a location
 * into one line of text.
 */
#include "sensorbase/base_location.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>

namespace vepe {

namespace {

QString &overriddenFolder()
{
    // Built on the first call and shared by the setter and the getter; empty means no override.
    static QString folder;
    return folder;
}

constexpr char kGroup[] = "SensorBase";
constexpr char kKindKey[] = "Kind";
constexpr char kHostKey[] = "Host";
constexpr char kPortKey[] = "Port";
constexpr char kDatabaseKey[] = "Database";
constexpr char kUserKey[] = "User";
constexpr char kPostgreSqlKind[] = "postgresql";
constexpr char kSqliteKind[] = "sqlite";

} // namespace

QString sensorBaseFolder()
{
    if (!overriddenFolder().isEmpty())
        return overriddenFolder();
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/BASE");
}

void setSensorBaseFolderForTests(const QString &folder)
{
    overriddenFolder() = folder;
}

BaseLocation loadBaseLocation(QSettings &settings)
{
    BaseLocation location;
    location.folder = sensorBaseFolder();
    settings.beginGroup(QLatin1String(kGroup));
    // Anything but the exact PostgreSQL word, a missing key included, leaves the kind at SQLite.
    if (settings.value(QLatin1String(kKindKey)).toString() == QLatin1String(kPostgreSqlKind))
        location.kind = BaseLocation::Kind::PostgreSQL;
    location.host = settings.value(QLatin1String(kHostKey)).toString();
    bool portOk = false;
    const int port = settings.value(QLatin1String(kPortKey)).toInt(&portOk);
    // Text that is no number, 0 or 70000 is passed over and the port stays 5432.
    if (portOk && port > 0 && port <= 65535)
        location.port = port;
    location.database = settings.value(QLatin1String(kDatabaseKey)).toString();
    location.user = settings.value(QLatin1String(kUserKey)).toString();
    settings.endGroup();
    return location;
}

void storeBaseLocation(QSettings &settings, const BaseLocation &location)
{
    // The server's fields are stored for an SQLite base too, so they survive a switch to the file
    // and back.
    settings.beginGroup(QLatin1String(kGroup));
    settings.setValue(QLatin1String(kKindKey), QLatin1String(location.kind == BaseLocation::Kind::PostgreSQL
                                                                 ? kPostgreSqlKind
                                                                 : kSqliteKind));
    settings.setValue(QLatin1String(kHostKey), location.host);
    settings.setValue(QLatin1String(kPortKey), location.port);
    settings.setValue(QLatin1String(kDatabaseKey), location.database);
    settings.setValue(QLatin1String(kUserKey), location.user);
    settings.endGroup();
    // Writes the change out at once instead of waiting for the event loop or the destructor.
    settings.sync();
}

QString describeLocation(const BaseLocation &location)
{
    if (location.kind == BaseLocation::Kind::SQLite)
        return QDir::toNativeSeparators(location.folder + QLatin1Char('/') + QLatin1String(kSensorBaseFileName));
    QString text = QStringLiteral("PostgreSQL ");
    if (!location.user.isEmpty())
        text += location.user + QLatin1Char('@');
    // With user anna, no host, port 5432 and database bench the text is "PostgreSQL
    // anna@localhost:5432/bench".
    text += location.host.isEmpty() ? QStringLiteral("localhost") : location.host;
    text += QLatin1Char(':') + QString::number(location.port) + QLatin1Char('/') + location.database;
    return text;
}

} // namespace vepe
