/*
 * Builds a throwaway cluster step by step: start() finds the programs, makes the folder, runs
 * initdb, writes the password file, launches the server and creates the database. The order
 * matters, because later steps use what earlier ones left in the folder and the members, and a
 * failing step ends the chain with its text in *error. Both the one-off initdb and the lasting
 * postgres process are prepared by startAs(). launch() and shutDown() are the pair that pause(),
 * resume() and restart() reuse on the same folder and port, whereas stop() also deletes the folder
 * and with it the data.
 */
#include "postgres_server.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTcpServer>
#include <QThread>
#include <QVersionNumber>

#include <grp.h>
#include <pwd.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vepe::test {

namespace {

constexpr char kUser[] = "vepe";
constexpr char kPassword[] = "bench-secret";
constexpr int kReadyTimeoutMs = 60000;

// Changes the owner of path and everything in it.
bool chownTree(const QString &path, unsigned uid, unsigned gid)
{
    if (::chown(QFile::encodeName(path).constData(), uid, gid) != 0)
        return false;
    const QDir dir(path);
    for (const QFileInfo &entry : dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) {
        // isDir() follows links, so the isSymLink() test keeps the walk from descending into a
        // folder outside the tree.
        if (entry.isDir() && !entry.isSymLink()) {
            if (!chownTree(entry.absoluteFilePath(), uid, gid))
                return false;
        } else if (::chown(QFile::encodeName(entry.absoluteFilePath()).constData(), uid, gid) != 0) {
            return false;
        }
    }
    return true;
}

// A port that nothing on this machine uses now; it names the socket file.
int freePort()
{
    // Port 0 lets the kernel choose a free one. The probe closes on return, so the number is only
    // a hint that it was unused at that moment.
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0))
        return 55432;
    return probe.serverPort();
}

} // namespace

PostgresServer::~PostgresServer()
{
    stop();
}

QString PostgresServer::binariesFolder()
{
    // Debian keeps the server's programs per major version, off the PATH.
    QVersionNumber best;
    QString folder;
    const QDir versions(QStringLiteral("/usr/lib/postgresql"));
    for (const QString &name : versions.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString bin = versions.filePath(name + QStringLiteral("/bin"));
        const QVersionNumber version = QVersionNumber::fromString(name);
        // Versions compare number by number, so 15 beats 9.6, which a comparison of strings would
        // get wrong. A name that is not a number gives a null version, which is not greater than
        // the null start value, so such a folder is passed over.
        if (QFile::exists(bin + QStringLiteral("/initdb")) && QFile::exists(bin + QStringLiteral("/postgres"))
            && version > best) {
            best = version;
            folder = bin;
        }
    }
    if (!folder.isEmpty())
        return folder;
    const QString initdb = QStandardPaths::findExecutable(QStringLiteral("initdb"));
    // Both programs must be on the PATH, but only the folder of initdb is returned; the callers
    // look for postgres there too.
    if (!initdb.isEmpty() && !QStandardPaths::findExecutable(QStringLiteral("postgres")).isEmpty())
        return QFileInfo(initdb).absolutePath();
    return {};
}

void PostgresServer::startAs(QProcess &process) const
{
    process.setWorkingDirectory(m_folder->path());
    const bool drop = m_dropPrivileges;
    const uid_t uid = m_uid;
    const gid_t gid = m_gid;
    // Taken before the fork, so that the child can compare it with its own parent. The lambda
    // copies plain values and does not refer to this object.
    const pid_t parent = ::getpid();
    process.setChildProcessModifier([drop, uid, gid, parent] {
        if (drop) {
            // The order is fixed: setgroups() and setgid() need root's rights, which setuid()
            // gives up. _exit() leaves at once, without running the exit handlers the child
            // inherited from the test process.
            if (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0)
                ::_exit(126);
        }
        // After the change of user, which would clear it: the child goes
        // when the test process goes, however it ends.
        ::prctl(PR_SET_PDEATHSIG, SIGQUIT);
        // If the parent died before prctl() took effect, no signal will come. The child then
        // already has another parent, and ends itself here.
        if (::getppid() != parent)
            ::_exit(125);
    });
}

bool PostgresServer::run(const QString &program, const QStringList &arguments, QString *error)
{
    QProcess process;
    startAs(process);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    // The tests run in order and stop at the first failure, so the exit code is read only for a
    // program that started and finished within the 60 seconds.
    if (!process.waitForStarted() || !process.waitForFinished(kReadyTimeoutMs)
        || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        *error = QStringLiteral("%1 failed (%2): %3")
                     .arg(program, process.errorString(), QString::fromLocal8Bit(process.readAll()));
        return false;
    }
    return true;
}

bool PostgresServer::start(QString *error)
{
    m_bin = binariesFolder();
    if (m_bin.isEmpty()) {
        *error = QStringLiteral("the PostgreSQL server programs (initdb, postgres) are not installed");
        return false;
    }
    // A short path: the socket's name must fit in 107 bytes.
    m_dropPrivileges = ::geteuid() == 0;
    // Reads as (root or long path) ? "/tmp" : the usual folder. With the limit of 60, the folder's
    // name adds 15 characters and "/.s.PGSQL.55432" another 15, which makes 90 and stays below
    // 107.
    const QString base = m_dropPrivileges || QDir::tempPath().size() > 60 ? QStringLiteral("/tmp") : QDir::tempPath();
    m_folder = std::make_unique<QTemporaryDir>(base + QStringLiteral("/vepe-pg-XXXXXX"));
    if (!m_folder->isValid()) {
        *error = QStringLiteral("no temporary folder: ") + m_folder->errorString();
        return false;
    }
    const QString passwordInput = m_folder->filePath(QStringLiteral("password"));
    {
        // The inner block closes the file, which flushes the password to disk before initdb reads
        // it.
        QFile file(passwordInput);
        if (!file.open(QIODevice::WriteOnly) || file.write(kPassword) < 0) {
            *error = QStringLiteral("cannot write ") + passwordInput;
            return false;
        }
    }
    if (m_dropPrivileges) {
        const passwd *nobody = ::getpwnam("nobody");
        if (!nobody) {
            *error = QStringLiteral("running as root, and there is no user \"nobody\" to run the server as");
            return false;
        }
        // Copied at once, since getpwnam() returns a pointer to storage that a later lookup may
        // overwrite.
        m_uid = nobody->pw_uid;
        m_gid = nobody->pw_gid;
        // After the password file is written and before initdb runs: as "nobody", initdb must read
        // that file and create the data folder beside it.
        if (!chownTree(m_folder->path(), m_uid, m_gid)) {
            *error = QStringLiteral("cannot hand ") + m_folder->path() + QStringLiteral(" to nobody");
            return false;
        }
    }

    const QString data = m_folder->filePath(QStringLiteral("data"));
    // The user named by -U becomes the cluster's superuser, which is why the same name may create
    // the database later. --no-sync skips flushing to disk, which a cluster that lives for one
    // test can do without.
    if (!run(m_bin + QStringLiteral("/initdb"),
             {QStringLiteral("-D"), data, QStringLiteral("-U"), QLatin1String(kUser), QStringLiteral("-E"),
              QStringLiteral("UTF8"), QStringLiteral("--no-locale"), QStringLiteral("--no-sync"),
              QStringLiteral("--auth=scram-sha-256"), QStringLiteral("--pwfile=") + passwordInput},
             error))
        return false;

    // libpq reads the password from here; the console never passes one.
    const QString passFile = passwordFile();
    {
        // Written after chownTree(), so it stays with the test's own user, whose libpq reads it.
        // The wildcards stand for host, port and database, so one line serves both "postgres" and
        // "sensors".
        QFile file(passFile);
        if (!file.open(QIODevice::WriteOnly)
            || file.write(QByteArray("*:*:*:") + kUser + ':' + kPassword + '\n') < 0) {
            *error = QStringLiteral("cannot write ") + passFile;
            return false;
        }
    }
    ::chmod(QFile::encodeName(passFile).constData(), 0600);
    // Set once the mode is 0600, because libpq ignores a password file that group or others can
    // read. The variable holds for the whole test process and stop() does not unset it.
    qputenv("PGPASSFILE", QFile::encodeName(passFile));

    // Chosen once per start() and kept, so that a resumed server comes back under the same socket
    // name.
    m_port = freePort();
    if (!launch(error))
        return false;

    const QString connection = QStringLiteral("vepe-pg-fixture");
    bool created = false;
    {
        // The inner block destroys the query and the connection object before removeDatabase(),
        // which would otherwise warn that the connection is still in use.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connection);
        // libpq takes a host that begins with a slash as the folder of the Unix socket.
        db.setHostName(m_folder->path());
        db.setPort(m_port);
        db.setUserName(QLatin1String(kUser));
        db.setDatabaseName(QStringLiteral("postgres"));
        if (db.open()) {
            QSqlQuery query(db);
            created = query.exec(QStringLiteral("CREATE DATABASE sensors"));
            if (!created)
                *error = QStringLiteral("CREATE DATABASE failed: ") + query.lastError().text();
        } else {
            *error = QStringLiteral("cannot connect: ") + db.lastError().text();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
    return created;
}

// Expects m_folder, m_bin and m_port to be set. On failure m_server stays in place, and shutDown()
// clears it away.
bool PostgresServer::launch(QString *error)
{
    m_server = std::make_unique<QProcess>();
    startAs(*m_server);
    m_server->setProcessChannelMode(QProcess::MergedChannels);
    m_server->start(m_bin + QStringLiteral("/postgres"),
                    {QStringLiteral("-D"), m_folder->filePath(QStringLiteral("data")), QStringLiteral("-k"),
                     m_folder->path(), QStringLiteral("-p"), QString::number(m_port), QStringLiteral("-c"),
                     QStringLiteral("listen_addresses="), QStringLiteral("-c"), QStringLiteral("fsync=off")});
    if (!m_server->waitForStarted()) {
        *error = QStringLiteral("postgres did not start: ") + m_server->errorString();
        return false;
    }
    return waitUntilReady(error);
}

void PostgresServer::shutDown()
{
    if (m_server) {
        if (m_server->state() != QProcess::NotRunning) {
            // Fast shutdown: clients are disconnected, the server ends.
            ::kill(static_cast<pid_t>(m_server->processId()), SIGINT);
            // A server that has not ended after 15 seconds is killed outright, and the second wait
            // collects it.
            if (!m_server->waitForFinished(15000)) {
                m_server->kill();
                m_server->waitForFinished();
            }
        }
        m_server.reset();
    }
}

void PostgresServer::pause()
{
    shutDown();
}

bool PostgresServer::resume(QString *error)
{
    if (!m_folder) {
        *error = QStringLiteral("the server was never started");
        return false;
    }
    if (isRunning())
        return true;
    return launch(error);
}

bool PostgresServer::restart(QString *error)
{
    // On a server that was never started, pause() finds nothing to end and resume() reports the
    // error.
    pause();
    return resume(error);
}

bool PostgresServer::waitUntilReady(QString *error)
{
    const QString socket = m_folder->filePath(QStringLiteral(".s.PGSQL.%1").arg(m_port));
    const QDeadlineTimer deadline(kReadyTimeoutMs);
    const QString connection = QStringLiteral("vepe-pg-fixture-probe");
    while (!deadline.hasExpired()) {
        if (m_server->state() != QProcess::Running) {
            *error = QStringLiteral("postgres ended: ") + QString::fromLocal8Bit(m_server->readAll());
            return false;
        }
        // The socket file can exist while the server still turns clients away during its start, so
        // only a successful login counts as ready. A failed one is tried again after 100 ms.
        if (QFile::exists(socket)) {
            bool ready = false;
            {
                QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connection);
                db.setHostName(m_folder->path());
                db.setPort(m_port);
                db.setUserName(QLatin1String(kUser));
                db.setDatabaseName(QStringLiteral("postgres"));
                ready = db.open();
                db.close();
            }
            QSqlDatabase::removeDatabase(connection);
            if (ready)
                return true;
        }
        QThread::msleep(100);
    }
    *error = QStringLiteral("postgres did not accept connections in time: ") + QString::fromLocal8Bit(m_server->readAll());
    return false;
}

void PostgresServer::stop()
{
    // The server goes first, because deleting the folder takes away the data and the socket it is
    // using.
    shutDown();
    m_folder.reset();
}

bool PostgresServer::isRunning() const
{
    return m_server && m_server->state() == QProcess::Running;
}

BaseLocation PostgresServer::location(const QString &database) const
{
    BaseLocation location;
    location.kind = BaseLocation::Kind::PostgreSQL;
    // Without a folder the host is empty. The port keeps its last value after stop(), so a
    // location is useful only between start() and stop().
    location.host = m_folder ? m_folder->path() : QString();
    location.port = m_port;
    location.database = database;
    location.user = QLatin1String(kUser);
    return location;
}

QString PostgresServer::passwordFile() const
{
    return m_folder ? m_folder->filePath(QStringLiteral("pgpass")) : QString();
}

} // namespace vepe::test
