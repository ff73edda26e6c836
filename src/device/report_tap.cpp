#include "device/report_tap.h"

#include "device/trace.h"

#include <QDateTime>

#include <deque>
#include <mutex>

namespace vepe {

namespace {

struct TapState
{
    std::mutex mutex;
    std::deque<TracedReport> reports;
    std::size_t dropped = 0;
};

TapState &tap()
{
    static TapState state;
    return state;
}

} // namespace

void ReportTap::open()
{
    detail::reportTapOpen.store(true, std::memory_order_relaxed);
}

void ReportTap::close()
{
    detail::reportTapOpen.store(false, std::memory_order_relaxed);
    TapState &t = tap();
    const std::lock_guard lock(t.mutex);
    t.reports.clear();
    t.dropped = 0;
}

bool ReportTap::isOpen()
{
    return detail::reportTapOpen.load(std::memory_order_relaxed);
}

std::vector<TracedReport> ReportTap::take(std::size_t *dropped)
{
    TapState &t = tap();
    const std::lock_guard lock(t.mutex);
    std::vector<TracedReport> out(std::make_move_iterator(t.reports.begin()), std::make_move_iterator(t.reports.end()));
    t.reports.clear();
    if (dropped)
        *dropped = t.dropped;
    t.dropped = 0;
    return out;
}

void ReportTap::add(const char *direction, const FeatureReport &report, bool ok)
{
    TracedReport traced{QDateTime::currentMSecsSinceEpoch(), QString::fromLatin1(direction), report, ok};
    TapState &t = tap();
    const std::lock_guard lock(t.mutex);
    if (t.reports.size() >= kCapacity) {
        t.reports.pop_front();
        ++t.dropped;
    }
    t.reports.push_back(std::move(traced));
}

} // namespace vepe
