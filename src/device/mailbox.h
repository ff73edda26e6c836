#pragma once

// What one thread hands another: work goes into a queue under a mutex, and
// the receiving thread takes it one piece at a time when a bare queued call
// by name tells it to. The hand-over is so visible to ThreadSanitizer,
// which cannot see Qt's own locks.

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
