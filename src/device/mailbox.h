#pragma once

// What one thread hands another: work goes into a queue under a mutex, and
// the receiving thread takes it one piece at a time when a bare queued call
// by name tells it to. The hand-over is so visible to ThreadSanitizer,
// which cannot see Qt's own locks.

#include <QMetaObject>
#include <QObject>

#include <deque>
#include <functional>
#include <mutex>
#include <optional>

namespace vepe {

class Mailbox
{
public:
    void put(std::function<void()> work)
    {
        const std::lock_guard lock(m_mutex);
        m_queue.push_back(std::move(work));
    }

    // Puts work in the box and wakes receiver on its own thread with a
    // queued call to its Q_INVOKABLE takeSlot, which calls runOldest().
    void post(QObject *receiver, const char *takeSlot, std::function<void()> work)
    {
        put(std::move(work));
        QMetaObject::invokeMethod(receiver, takeSlot, Qt::QueuedConnection);
    }

    // Runs the oldest piece, if there is one: one piece a wake-up, so that
    // a piece that runs an event loop lets the next ones arrive meanwhile.
    void runOldest()
    {
        if (const std::function<void()> work = take())
            work();
    }

    // The oldest piece, or nothing when the box is empty.
    std::function<void()> take()
    {
        const std::lock_guard lock(m_mutex);
        if (m_queue.empty())
            return {};
        std::function<void()> work = std::move(m_queue.front());
        m_queue.pop_front();
        return work;
    }

private:
    std::mutex m_mutex;
    std::deque<std::function<void()>> m_queue;
};

} // namespace vepe
