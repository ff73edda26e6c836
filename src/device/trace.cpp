#include "trace.h"

#include <QByteArray>
#include <QDateTime>

namespace vepe {

namespace {

void enableTraceFromEnvironment(QLoggingCategory *category)
{
    if (qEnvironmentVariableIntValue("VEPE_TRACE_REPORTS") != 0)
        category->setEnabled(QtDebugMsg, true);
}

} // namespace

const QLoggingCategory &reportTrace()
{
    static QLoggingCategory category("vepe.device.reports", QtInfoMsg);
    static const bool configured = (enableTraceFromEnvironment(&category), true);
    Q_UNUSED(configured);
    return category;
}

void traceReport(const char *direction, const FeatureReport &report, bool ok)
{
    const QLoggingCategory &category = reportTrace();
    if (!category.isDebugEnabled())
        return;
    const QByteArray bytes(reinterpret_cast<const char *>(report.data()), kFeatureReportSize);
    qCDebug(category).noquote() << QDateTime::currentDateTime().toString(QStringLiteral("hh:mm:ss.zzz"))
                                << direction << (ok ? "ok  " : "FAIL") << bytes.toHex(' ');
}

} // namespace vepe
