#pragma once

// A tap on the report trace for a window that shows the exchange live:
// while it is open, every report that crosses the transport (on whichever
// thread) is kept, with its time, until the window takes it. Closed, it
// costs the transport one relaxed atomic load per report.

#include "device/hid/hid_backend.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace vepe {

struct TracedReport
{
    qint64 msecsSinceEpoch = 0;
    QString direction; // "set" (a request), "get" (an answer), "sim" (the demo controller's detour)
    FeatureReport report{};
    bool ok = false;
};

class ReportTap
{
public:
    // At most this many reports wait; older ones are dropped and counted.
    static constexpr std::size_t kCapacity = 20000;

    static void open();
    static void close();
    static bool isOpen();
    // The reports since the last call, oldest first, and how many were
    // dropped because nobody took them in time.
    static std::vector<TracedReport> take(std::size_t *dropped = nullptr);

    // Called by the trace for every report while the tap is open.
    static void add(const char *direction, const FeatureReport &report, bool ok);
};

} // namespace vepe
