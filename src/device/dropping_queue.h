#pragma once

// What one thread keeps for another to take later: items wait under a
// mutex, at most Capacity of them; beyond that the oldest is dropped and
// counted, so that a reader that falls behind learns how much it missed.

#include <cstddef>
#include <deque>
#include <iterator>
#include <mutex>
#include <vector>

namespace vepe {

template <typename T, std::size_t Capacity>
class DroppingQueue
{
public:
    void push(T item)
    {
        const std::lock_guard lock(m_mutex);
        if (m_items.size() >= Capacity) {
            m_items.pop_front();
            ++m_dropped;
        }
        m_items.push_back(std::move(item));
    }

    // Everything since the last call, oldest first, and how many were
    // dropped meanwhile.
    std::vector<T> takeAll(std::size_t *dropped = nullptr)
    {
        const std::lock_guard lock(m_mutex);
        std::vector<T> out(std::make_move_iterator(m_items.begin()), std::make_move_iterator(m_items.end()));
        m_items.clear();
        if (dropped)
            *dropped = m_dropped;
        m_dropped = 0;
        return out;
    }

    void clear()
    {
        const std::lock_guard lock(m_mutex);
        m_items.clear();
        m_dropped = 0;
    }

private:
    std::mutex m_mutex;
    std::deque<T> m_items;
    std::size_t m_dropped = 0;
};

} // namespace vepe
