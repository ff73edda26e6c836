#pragma once

// Protocol trace: every report that crosses the transport, with a
// timestamp. Off by default; QT_LOGGING_RULES="vepe.device.reports=true"
// or VEPE_TRACE_REPORTS=1 switches it on. The exchange log window reads
// the same reports through ReportTap.

#include "device/hid/hid_backend.h"

#include <QLoggingCategory>

#include <atomic>

namespace vepe {

namespace detail {
// Set while a window shows the exchange (ReportTap).
inline std::atomic<bool> reportTapOpen{false};
QLoggingCategory &makeReportTrace();
void writeReportTrace(const char *direction, const FeatureReport &report, bool ok);
} // namespace detail

inline const QLoggingCategory &reportTrace()
{
    static const QLoggingCategory &category = detail::makeReportTrace();
    return category;
}

// Inline so that a transfer with the trace off pays one flag test, not a call.
inline void traceReport(const char *direction, const FeatureReport &report, bool ok)
{
    if (reportTrace().isDebugEnabled() || detail::reportTapOpen.load(std::memory_order_relaxed)) [[unlikely]]
        detail::writeReportTrace(direction, report, ok);
}

} // namespace vepe
