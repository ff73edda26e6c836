#pragma once

// A named lock held while the console runs, so that other programs (the
// console's updater) can tell that it is running. A second copy of the
// console does not get it and runs all the same.

#include <QLockFile>
#include <QString>

#include <memory>

namespace vepe {

class InstanceLock
{
public:
    explicit InstanceLock(const QString &name);
    bool held() const { return m_held; }

private:
    std::unique_ptr<QLockFile> m_lock;
    bool m_held = false;
};

} // namespace vepe
