#pragma once

// Protocol trace: every report that crosses the transport, with a
// timestamp. Off by default; QT_LOGGING_RULES="vepe.device.reports=true"
// or VEPE_TRACE_REPORTS=1 switches it on.

#include "device/hid/hid_backend.h"

#include <QLoggingCategory>

namespace vepe {

namespace detail {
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
    if (reportTrace().isDebugEnabled()) [[unlikely]]
        detail::writeReportTrace(direction, report, ok);
}

} // namespace vepe
