/*
 * Opens and closes session files as named Qt SQL connections. openSessionFile() either creates the
 * tables or checks that an existing file has them; on failure it returns an invalid handle and
 * writes the reason to error, which must not be null. SessionFileConnection opens an existing file
 * under a name of its own and closes it in its destructor. Handles from database() must be gone by
 * then, since Qt wants no connection removed while a handle to it is in use.
 */
#include "recorder/session_file.h"

#include "base/data_folder.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

#include <atomic>

namespace vepe {

namespace {

class SessionFileTexts
{
    Q_DECLARE_TR_FUNCTIONS(SessionFileTexts)
public:
    static QString missing(const QString &path) { return tr("Файл %1 не найден").arg(path); }
    static QString notASession(const QString &path)
    {
        return tr("%1 не является файлом записи сеанса").arg(QFileInfo(path).fileName());
    }
};

// The columns after t may hold NULL, which is how a failed read is kept. t is no key, so two
// samples may have the same time.
QString samplesTable()
{
    QStringList columns{QStringLiteral("t INTEGER NOT NULL")};
    for (const char *column : session::kSampleColumns)
        columns << QString::fromLatin1(column) + QStringLiteral(" INTEGER");
    return QStringLiteral("CREATE TABLE IF NOT EXISTS samples (%1)").arg(columns.join(QStringLiteral(", ")));
}

bool execAll(QSqlDatabase &db, const QStringList &statements, QString *error)
{
    QSqlQuery query(db);
    for (const QString &statement : statements) {
        if (!query.exec(statement)) {
            *error = query.lastError().text();
            return false;
        }
    }
    return true;
}

bool holdsSessionTables(QSqlDatabase &db)
{
    const QStringList tables = db.tables();
    return tables.contains(QStringLiteral("facts")) && tables.contains(QStringLiteral("samples"))
           && tables.contains(QStringLiteral("events"));
}

} // namespace

QString sessionFolder()
{
    return consoleDataFolder() + QStringLiteral("/sessions");
}

QSqlDatabase openSessionFile(const QString &path, const QString &connectionName, bool create, QString *error)
{
    // SQLite would create an empty file for a path that does not exist, so a missing file is
    // caught before opening.
    if (!create && !QFileInfo(path).isFile()) {
        *error = SessionFileTexts::missing(path);
        return {};
    }
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
    const auto fail = [&](const QString &why) {
        *error = why;
        // The order matters: the handle is let go before removeDatabase(), and the name is then
        // free for another try.
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(connectionName);
        return QSqlDatabase();
    };
    db.setDatabaseName(path);
    if (!db.open())
        return fail(db.lastError().text());
    QString why;
    if (create) {
        // IF NOT EXISTS lets a file that already has the tables be opened here again with its rows
        // kept.
        const QStringList statements{
            QStringLiteral("PRAGMA journal_mode=WAL"),
            QStringLiteral("PRAGMA synchronous=FULL"),
            QStringLiteral("CREATE TABLE IF NOT EXISTS facts (name TEXT PRIMARY KEY, value TEXT NOT NULL)"),
            samplesTable(),
            QStringLiteral("CREATE TABLE IF NOT EXISTS events (t INTEGER NOT NULL, kind TEXT NOT NULL, "
                           "name TEXT NOT NULL, value TEXT NOT NULL DEFAULT '', asker TEXT NOT NULL DEFAULT '', "
                           "ok INTEGER NOT NULL DEFAULT 1)"),
        };
        if (!execAll(db, statements, &why))
            return fail(why);
    } else if (!holdsSessionTables(db)) {
        // Also what a damaged or foreign file says: SQLite reads its header
        // only when asked for the tables.
        const QString sqliteError = db.lastError().text();
        return fail(SessionFileTexts::notASession(path)
                    + (sqliteError.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(sqliteError)));
    }
    return db;
}

void closeSessionFile(const QString &connectionName)
{
    // The false keeps a closed connection from being opened just to be closed. The temporary
    // handle is gone at the end of this statement, before the removal.
    QSqlDatabase::database(connectionName, false).close();
    QSqlDatabase::removeDatabase(connectionName);
}

SessionFileConnection::SessionFileConnection(const QString &path, QString *error)
{
    // A fresh number for each object keeps the connection names apart, so several files can be
    // open at once, from different threads too.
    static std::atomic<int> counter{0};
    m_name = QStringLiteral("vepe-session-file-%1").arg(++counter);
    m_open = openSessionFile(path, m_name, false, error).isValid();
}

SessionFileConnection::~SessionFileConnection()
{
    // After a failed open there is nothing to close: openSessionFile() has removed the connection
    // itself.
    if (m_open)
        closeSessionFile(m_name);
}

QSqlDatabase SessionFileConnection::database() const
{
    return QSqlDatabase::database(m_name, false);
}

} // namespace vepe
