#pragma once

// Protocol trace: every report that crosses the transport, with a
// timestamp. Off by default; QT_LOGGING_RULES="vepe.device.reports=true"
// or VEPE_TRACE_REPORTS=1 switches it on.

#include "hid/hid_backend.h"

#include <QLoggingCategory>

namespace vepe {

const QLoggingCategory &reportTrace();
void traceReport(const char *direction, const FeatureReport &report, bool ok);

} // namespace vepe
