#pragma once

// A named lock held while the console runs, so that other programs (the
// console's updater) can tell that it is running. A second copy of the
// console does not get it and runs all the same; a console restarted by
// the one before it (a language switch) waits until that one has ended,
// so that the two never talk to the controller at once.

#include <QLockFile>
#include <QString>

#include <chrono>
#include <memory>

namespace vepe {

class InstanceLock
{
public:
    // Waits up to wait for a holder to end; zero does not wait.
    explicit InstanceLock(const QString &name, std::chrono::milliseconds wait = std::chrono::milliseconds(0));
    bool held() const { return m_held; }

private:
    std::unique_ptr<QLockFile> m_lock;
    bool m_held = false;
};

} // namespace vepe
