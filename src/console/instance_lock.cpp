/*
 * Takes a lock file in the user's runtime folder, or in the temporary folder when the system names
 * none.
 */
#include "console/instance_lock.h"

#include <QDir>
#include <QStandardPaths>

namespace vepe {

InstanceLock::InstanceLock(const QString &name, std::chrono::milliseconds wait)
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    m_lock = std::make_unique<QLockFile>(QDir(folder).filePath(name + QStringLiteral(".lock")));
    // With zero, a lock never goes stale by age, however long it is held.
    m_lock->setStaleLockTime(0);
    m_held = m_lock->tryLock(static_cast<int>(wait.count()));
}

} // namespace vepe
