/*
 * Replaces files whole by writing a locked temporary beside the target and renaming it over.
 * TemporaryBeside does this in a fixed order: its constructor clears stale leftovers, then creates
 * and locks the file, write() appends, commit() syncs and renames, and the destructor deletes what
 * was not committed. An m_fd of -1 marks a failed construction, after which write() and commit()
 * refuse.
 */
#include "base/atomic_file.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vepe {

namespace {

const QLatin1String kTemporaryMark(".vepe-");

QString systemError(int code)
{
    return qt_error_string(code);
}

// Six letters or digits, as the name of every temporary file ends.
QString randomSuffix()
{
    // sizeof counts the closing zero, so bounded() gets 62 and picks an index from 0 to 61.
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString suffix;
    for (int i = 0; i < 6; ++i)
        suffix += QLatin1Char(letters[QRandomGenerator::global()->bounded(int(sizeof letters - 1))]);
    return suffix;
}

// The file a write of path replaces: the file a link points to, as a
// QSaveFile would write it.
QString finalPath(const QString &path)
{
    // rename() would replace the link itself, so the temporary has to be made beside the file the
    // link points to.
    const QFileInfo info(path);
    return info.isSymLink() ? info.symLinkTarget() : path;
}

} // namespace

bool isTemporaryFileName(const QString &name)
{
    static const QRegularExpression pattern(QStringLiteral("^.+\\.vepe-[A-Za-z0-9]{6}$"));
    return pattern.match(name).hasMatch();
}

int removeStaleTemporaries(const QString &folder, std::chrono::seconds olderThan)
{
    const QDir dir(folder);
    const QFileInfoList candidates =
        dir.entryInfoList({QStringLiteral("*") + kTemporaryMark + QStringLiteral("??????")},
                          QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
    const QDateTime before = QDateTime::currentDateTimeUtc().addSecs(-olderThan.count());
    int removed = 0;
    for (const QFileInfo &candidate : candidates) {
        // The wildcard takes any six characters: "a.vepe-12_456" is listed, but the pattern
        // refuses its underscore.
        if (!isTemporaryFileName(candidate.fileName()))
            continue;
        const QByteArray path = QFile::encodeName(candidate.filePath());
        // O_NOFOLLOW refuses a link put there since the listing, and O_NONBLOCK keeps a FIFO from
        // stalling the open.
        const int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
        if (fd < 0)
            continue;
        // The tests look at the opened file, and the lock is tried last, so a file that is too
        // young is not locked here.
        struct stat status {};
        // A writer that runs holds the lock; a fresh file may be one whose
        // writer is about to take it.
        const bool stale = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode)
                           && QDateTime::fromSecsSinceEpoch(status.st_mtim.tv_sec, Qt::UTC) < before
                           && ::flock(fd, LOCK_EX | LOCK_NB) == 0;
        if (stale && ::unlink(path.constData()) == 0)
            ++removed;
        ::close(fd);
    }
    return removed;
}

TemporaryBeside::TemporaryBeside(const QString &target) : m_target(finalPath(target))
{
    const QFileInfo info(m_target);
    // A file cannot be renamed over a folder, so this is refused before anything is created.
    if (info.isDir()) {
        m_error = systemError(EISDIR);
        return;
    }
    removeStaleTemporaries(info.absolutePath());
    // Only a name already taken is worth another draw; any other error ends the attempts at once.
    for (int attempt = 0; attempt < 100 && m_fd < 0; ++attempt) {
        m_path = m_target + kTemporaryMark + randomSuffix();
        // Created here or not at all; what mode the target has, it keeps.
        m_fd = ::open(QFile::encodeName(m_path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (m_fd < 0 && errno != EEXIST) {
            m_error = systemError(errno);
            m_path.clear();
            return;
        }
    }
    if (m_fd < 0) {
        m_error = systemError(EEXIST);
        m_path.clear();
        return;
    }
    ::flock(m_fd, LOCK_EX);
    // Passes the target's permission bits on; a target that does not exist yet gets 0666 less the
    // umask.
    struct stat existing {};
    if (::stat(QFile::encodeName(m_target).constData(), &existing) == 0)
        ::fchmod(m_fd, existing.st_mode & 07777);
}

TemporaryBeside::~TemporaryBeside()
{
    // After commit() the temporary name is gone, so only the descriptor is closed, which also
    // drops the lock.
    if (m_fd >= 0) {
        if (!m_committed)
            ::unlink(QFile::encodeName(m_path).constData());
        ::close(m_fd);
    }
}

bool TemporaryBeside::write(const QByteArray &data)
{
    if (m_fd < 0)
        return false;
    qint64 written = 0;
    // One call may take fewer bytes than asked, so the loop goes on from written; an interrupting
    // signal merely repeats the call.
    while (written < data.size()) {
        const ssize_t n = ::write(m_fd, data.constData() + written, static_cast<size_t>(data.size() - written));
        if (n < 0 && errno == EINTR)
            continue;
        // A write that stops short (a full disc) is followed by one that
        // says why.
        if (n <= 0) {
            m_error = systemError(n < 0 ? errno : ENOSPC);
            return false;
        }
        written += n;
    }
    return true;
}

bool TemporaryBeside::commit()
{
    if (m_fd < 0 || m_committed)
        return false;
    // Syncing first keeps the target's name from pointing at bytes that have not reached the disc.
    // On failure m_committed stays false, so the destructor removes the temporary.
    if (::fsync(m_fd) != 0) {
        m_error = systemError(errno);
        return false;
    }
    if (::rename(QFile::encodeName(m_path).constData(), QFile::encodeName(m_target).constData()) != 0) {
        m_error = systemError(errno);
        return false;
    }
    m_committed = true;
    return true;
}

bool writeFileAtomically(const QString &path, const QByteArray &data, QString *error)
{
    TemporaryBeside file(path);
    if (file.isValid() && file.write(data) && file.commit())
        return true;
    if (error)
        *error = file.errorString();
    return false;
}

} // namespace vepe
