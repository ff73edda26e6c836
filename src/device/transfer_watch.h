#pragma once

// How long the transfer in flight has been waiting. The thread that
// transfers marks the start and the end; any other thread may ask, so that
// a slow controller shows as "not answering" while the transfer goes on
// waiting for its answer (it is given up only at the device's own
// time-out).

#include <QElapsedTimer>

#include <atomic>
#include <cstdint>

namespace vepe {

class TransferWatch
{
public:
    TransferWatch() { m_clock.start(); }

    void begin() { m_since.store(m_clock.nsecsElapsed(), std::memory_order_release); }
    void end() { m_since.store(kIdle, std::memory_order_release); }

    // Milliseconds the transfer in flight has waited; -1 when none is.
    qint64 waitingMs() const
    {
        const qint64 since = m_since.load(std::memory_order_acquire);
        return since == kIdle ? -1 : (m_clock.nsecsElapsed() - since) / 1000000;
    }

private:
    static constexpr qint64 kIdle = -1;
    QElapsedTimer m_clock;
    std::atomic<qint64> m_since{kIdle};
};

// Marks one transfer for as long as it lives.
class WatchedTransfer
{
public:
    explicit WatchedTransfer(TransferWatch &watch) : m_watch(watch) { m_watch.begin(); }
    ~WatchedTransfer() { m_watch.end(); }
    WatchedTransfer(const WatchedTransfer &) = delete;
    WatchedTransfer &operator=(const WatchedTransfer &) = delete;

private:
    TransferWatch &m_watch;
};

} // namespace vepe
