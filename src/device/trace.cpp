/*
 * Makes the logging category and hands a traced report to its two takers, the tap and the debug
 * log. Each is tested again here, because the inline caller arrives when either one is on.
 */
#include "device/trace.h"

#include "device/report_tap.h"

#include <QByteArray>
#include <QDateTime>

namespace vepe::detail {

QLoggingCategory &makeReportTrace()
{
    static QLoggingCategory category("vepe.device.reports", QtInfoMsg);
    // Unset, empty or non-numeric text reads as 0 and leaves the category as it is.
    if (qEnvironmentVariableIntValue("VEPE_TRACE_REPORTS") != 0)
        category.setEnabled(QtDebugMsg, true);
    return category;
}

void writeReportTrace(const char *direction, const FeatureReport &report, bool ok)
{
    if (reportTapOpen.load(std::memory_order_relaxed))
        ReportTap::add(direction, report, ok);
    if (!reportTrace().isDebugEnabled())
        return;
    const QByteArray bytes(reinterpret_cast<const char *>(report.data()), kFeatureReportSize);
    qCDebug(reportTrace).noquote() << QDateTime::currentDateTime().toString(QStringLiteral("hh:mm:ss.zzz"))
                                   << direction << (ok ? "ok  " : "FAIL") << bytes.toHex(' ');
}

} // namespace vepe::detail
