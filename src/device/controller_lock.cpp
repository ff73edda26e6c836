/*
 * Guards a controller with a QLockFile whose name is built from a key, made from either a serial
 * number or a node. Constructing the object takes nothing; tryLock() does, and keeps the error
 * that refusal() later turns into text. Two programs exclude each other only if they arrive at the
 * same key and the same folder.
 */
#include "device/controller_lock.h"

#include <QDir>
#include <QUrl>

namespace vepe {

namespace {

constexpr char kRuntimeFolderVariable[] = "XDG_RUNTIME_DIR";

QString lockFileName(const QString &key)
{
    // A node key contains encoded slashes such as %2F, so a second arg() after this one would take
    // their %2 for a place marker.
    return QStringLiteral("vepe-controller-%1.lock").arg(key);
}

} // namespace

QString ControllerLock::keyForSerial(std::uint32_t serial)
{
    return QStringLiteral("serial-%1").arg(serial);
}

QString ControllerLock::keyForNode(const QString &node)
{
    // Percent-encoded: a path's slashes cannot stand in a file name, and two
    // nodes never share a key.
    const QString absolute = QDir::cleanPath(QDir(node).absolutePath());
    // The node /dev/hidraw0 becomes "node-%2Fdev%2Fhidraw0".
    return QStringLiteral("node-") + QString::fromLatin1(QUrl::toPercentEncoding(absolute));
}

QString ControllerLock::defaultFolder()
{
    const QString runtime = qEnvironmentVariable(kRuntimeFolderVariable);
    // A variable that names a folder which does not exist counts as unset.
    return !runtime.isEmpty() && QDir(runtime).exists() ? runtime : QDir::tempPath();
}

ControllerLock::ControllerLock(const QString &key, const QString &folder)
    : m_key(key), m_path(QDir(folder).filePath(lockFileName(key))), m_file(m_path)
{
    // Only a holder that is gone makes a lock stale, never its age: a
    // program may hold a controller for hours.
    m_file.setStaleLockTime(0);
}

bool ControllerLock::tryLock()
{
    // QLockFile must not be locked again by its own holder, so a repeated call just reports
    // success.
    if (m_file.isLocked())
        return true;
    const bool locked = m_file.tryLock(0);
    m_error = m_file.error();
    return locked;
}

std::optional<ControllerLock::Holder> ControllerLock::holder() const
{
    Holder holder;
    if (!m_file.getLockInfo(&holder.pid, &holder.host, &holder.program))
        return std::nullopt;
    return holder;
}

QString ControllerLock::refusal() const
{
    switch (m_error) {
    case QLockFile::NoError: return {};
    case QLockFile::LockFailedError:
        if (const std::optional<Holder> h = holder()) {
            const QString program = h->program.isEmpty() ? tr("без имени") : h->program;
            return tr("Контроллер занят программой %1 (процесс %2). Закройте её и повторите.")
                .arg(program)
                .arg(h->pid);
        }
        // Reached when the holder cannot be read, for instance because it let go between tryLock()
        // and this call.
        return tr("Контроллер занят другой программой (файл %1).").arg(QDir::toNativeSeparators(m_path));
    case QLockFile::PermissionError:
        return tr("Нет права создать файл блокировки %1.").arg(QDir::toNativeSeparators(m_path));
    case QLockFile::UnknownError: break;
    }
    return tr("Не удалось создать файл блокировки %1.").arg(QDir::toNativeSeparators(m_path));
}

} // namespace vepe
