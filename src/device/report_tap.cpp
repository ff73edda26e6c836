/*
 * Stamps reports with the current time and keeps them in one process-wide queue until they are
 * taken. add() does not look at the open flag, so its caller has to.
 */
#include "device/report_tap.h"

#include "device/dropping_queue.h"
#include "device/trace.h"

#include <QDateTime>

namespace vepe {

namespace {

DroppingQueue<TracedReport, ReportTap::kCapacity> &tap()
{
    static DroppingQueue<TracedReport, ReportTap::kCapacity> reports;
    return reports;
}

} // namespace

void ReportTap::open()
{
    detail::reportTapOpen.store(true, std::memory_order_relaxed);
}

void ReportTap::close()
{
    // The flag goes down first: the other way round, reports added after the clearing would wait
    // for the next opening.
    detail::reportTapOpen.store(false, std::memory_order_relaxed);
    tap().clear();
}

bool ReportTap::isOpen()
{
    return detail::reportTapOpen.load(std::memory_order_relaxed);
}

std::vector<TracedReport> ReportTap::take(std::size_t *dropped)
{
    return tap().takeAll(dropped);
}

void ReportTap::add(const char *direction, const FeatureReport &report, bool ok)
{
    tap().push({QDateTime::currentMSecsSinceEpoch(), QString::fromLatin1(direction), report, ok});
}

} // namespace vepe
