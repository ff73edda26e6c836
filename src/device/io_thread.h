#pragma once

// The one thread on which every HID transfer runs. Callers keep their
// synchronous calls but wait at most a short budget: a controller that
// stops answering costs the calling thread one budget, not the backend's
// whole time-out (the kernel's 5 s over hidraw), and never freezes a
// window. While a transfer that ran out of budget is still in flight the
// link counts as not answering and every further transfer fails at once,
// without queueing behind it; nothing is resent, so nothing goes out twice
// or out of order. The link answers again as soon as a transfer succeeds.

#include "device/hid/hid_backend.h"

#include <QObject>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace vepe {

class HidIoThread : public QObject
{
    Q_OBJECT
public:
    // Far above a healthy transfer (about 1 ms on USB, microseconds over the
    // virtual link), far below a pause an operator notices.
    static constexpr std::chrono::milliseconds kTransferBudget{100};
    // Below the kernel's own 5 s time-out of a hidraw transfer.
    static constexpr std::chrono::milliseconds kReservedBudget{2000};

    explicit HidIoThread(QObject *parent = nullptr);
    // Waits for a transfer still in flight (bounded by the backend's own
    // time-out), then ends the thread.
    ~HidIoThread() override;

    bool setFeature(const HidHandlePtr &handle, const FeatureReport &report,
                    std::chrono::milliseconds budget = kTransferBudget);
    // report is written only when the transfer succeeded in time.
    bool getFeature(const HidHandlePtr &handle, FeatureReport &report,
                    std::chrono::milliseconds budget = kTransferBudget);

    // False from a transfer that ran out of budget until one succeeds.
    bool answering() const;

    // While a reservation lives, only the thread that made it reaches the
    // device: a transfer from any other thread fails at once, unsent. A
    // firmware transfer holds one, so that no request of a window's timer
    // lands between the two reports of a block (the bootloader would take
    // it as image data). The reserving thread is no window: its transfers
    // may wait up to budget each (a loaded machine must not break an
    // image in the middle).
    class Reservation
    {
    public:
        explicit Reservation(HidIoThread *io, std::chrono::milliseconds budget = kReservedBudget);
        ~Reservation();
        Reservation(const Reservation &) = delete;
        Reservation &operator=(const Reservation &) = delete;

    private:
        HidIoThread *m_io;
    };

signals:
    // Emitted from the thread that noticed; receivers on other threads get
    // it queued.
    void answeringChanged(bool answering);

private:
    struct Job;

    bool run(std::function<bool()> transfer, std::chrono::milliseconds budget);
    void work();
    // Called with m_mutex held; true when the state changed (the caller
    // emits answeringChanged once it let go of the mutex).
    bool setAnswering(bool answering);

    mutable std::mutex m_mutex;
    std::condition_variable m_work;
    std::condition_variable m_done;
    // Callers take their turn here: the main thread and a firmware worker
    // never interleave their transfers.
    std::mutex m_callers;
    std::shared_ptr<Job> m_job; // the transfer in flight, if any
    bool m_answering = true;
    bool m_stop = false;
    std::thread::id m_reservedFor; // none: every thread may transfer
    std::chrono::milliseconds m_reservedBudget{kTransferBudget};
    std::thread m_thread;
};

} // namespace vepe
