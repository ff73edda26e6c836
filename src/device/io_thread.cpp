/*
 * Runs each transfer as a job on one worker thread while the caller waits for it, at most for its
 * budget. run() puts a shared job in m_job; work() executes it with m_mutex released, then empties
 * m_job and wakes the caller. A caller that gives up leaves its job in m_job, and as long as it
 * stays there later calls fail at once. Both sides change m_answering under m_mutex and emit the
 * signal only after unlocking it.
 */
#include "device/io_thread.h"

#include <algorithm>

namespace vepe {

// Shared by the caller and the worker, so it outlives a caller that stopped waiting.
struct HidIoThread::Job
{
    std::function<bool()> transfer;
    bool started = false;
    bool done = false;
    bool result = false;
};

HidIoThread::HidIoThread(QObject *parent) : QObject(parent), m_thread([this] { work(); }) {}

HidIoThread::~HidIoThread()
{
    {
        const std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_work.notify_one();
    m_thread.join();
}

bool HidIoThread::setFeature(const HidHandlePtr &handle, const FeatureReport &report,
                             std::chrono::milliseconds budget)
{
    return run([handle, report] { return handle->setFeature(report); }, budget);
}

bool HidIoThread::getFeature(const HidHandlePtr &handle, FeatureReport &report, std::chrono::milliseconds budget)
{
    // The transfer fills its own buffer: a caller that stopped waiting must
    // not have its variables written later.
    auto buffer = std::make_shared<FeatureReport>(report);
    if (!run([handle, buffer] { return handle->getFeature(*buffer); }, budget))
        return false;
    report = *buffer;
    return true;
}

bool HidIoThread::answering() const
{
    const std::lock_guard lock(m_mutex);
    return m_answering;
}

HidIoThread::Reservation::Reservation(HidIoThread *io, std::chrono::milliseconds budget) : m_io(io)
{
    // A null io makes the reservation do nothing, here and in the destructor.
    if (!m_io)
        return;
    const std::lock_guard lock(m_io->m_mutex);
    m_io->m_reservedFor = std::this_thread::get_id();
    m_io->m_reservedBudget = budget;
}

HidIoThread::Reservation::~Reservation()
{
    if (!m_io)
        return;
    const std::lock_guard lock(m_io->m_mutex);
    m_io->m_reservedFor = {};
}

bool HidIoThread::run(std::function<bool()> transfer, std::chrono::milliseconds budget)
{
    // Held through the whole wait, so a second caller's budget starts to run only when this call
    // is over.
    const std::lock_guard turn(m_callers);
    std::unique_lock lock(m_mutex);
    if (m_reservedFor != std::thread::id{}) {
        if (m_reservedFor != std::this_thread::get_id())
            return false; // another thread has the device to itself
        // A 100 ms transfer under a 2000 ms reservation may wait 2000 ms; a longer budget of its
        // own is kept.
        budget = std::max(budget, m_reservedBudget);
    }
    if (m_job)
        return false; // an earlier transfer is still stuck: not answering
    auto job = std::make_shared<Job>();
    job->transfer = std::move(transfer);
    m_job = job;
    m_work.notify_one();
    // Asks the local job, not m_job, which the worker has already emptied when it notifies.
    if (m_done.wait_for(lock, budget, [&] { return job->done; }))
        return job->result;
    const bool changed = setAnswering(false);
    lock.unlock();
    if (changed)
        emit answeringChanged(false);
    return false;
}

void HidIoThread::work()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_work.wait(lock, [this] { return m_stop || (m_job && !m_job->started); });
        // A job handed over before the stop still runs: the loop ends only when no unstarted job
        // is left.
        if (!m_job || m_job->started)
            return; // stopping, with nothing left to do
        const std::shared_ptr<Job> job = m_job;
        job->started = true;
        lock.unlock();
        const bool result = job->transfer();
        lock.lock();
        job->result = result;
        job->done = true;
        job->transfer = nullptr; // the handle goes with it
        m_job.reset();
        // A success counts even when its caller has given up; a failed transfer leaves the state
        // as it was.
        const bool changed = result && setAnswering(true);
        m_done.notify_all();
        if (changed) {
            lock.unlock();
            emit answeringChanged(true);
            lock.lock();
        }
    }
}

bool HidIoThread::setAnswering(bool answering)
{
    if (m_answering == answering)
        return false;
    m_answering = answering;
    return true;
}

} // namespace vepe
