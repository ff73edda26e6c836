/*
 * Keeps the last arrival time of each node path; an arrival also drops entries that have outlived
 * the limit.
 */
#include "device/hid/linux/arrival_log.h"

namespace vepe {

void ArrivalLog::arrived(const QString &path, Clock::time_point at)
{
    m_arrivals.removeIf([at](const auto &entry) { return at - entry.value() >= kNewFor; });
    m_arrivals.insert(path, at);
}

void ArrivalLog::removed(const QString &path)
{
    m_arrivals.remove(path);
}

bool ArrivalLog::isNew(const QString &path, Clock::time_point now) const
{
    const auto it = m_arrivals.constFind(path);
    // An age of 1999 ms is new, 2000 ms is not.
    return it != m_arrivals.constEnd() && now - it.value() < kNewFor && now >= it.value();
}

} // namespace vepe
