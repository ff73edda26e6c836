/*
 * Turns reports and notes into single lines with a time stamp and writes them to the given file
 * device; both kinds go through line().
 */
#include "emulator/server/report_log.h"

#include <QDateTime>
#include <QFileDevice>

namespace vepe::emu {

namespace {

// Each text is four characters wide, so the hex bytes line up across outcomes.
const char *outcomeText(ReportLog::Outcome outcome)
{
    switch (outcome) {
    case ReportLog::Outcome::Ok: return "ok  ";
    case ReportLog::Outcome::Failed: return "fail";
    case ReportLog::Outcome::Gone: return "gone";
    }
    return "?";
}

} // namespace

void ReportLog::report(const QString &device, const char *direction, const FeatureReport &report, Outcome outcome)
{
    // Spares the formatting when there is no log; line() checks again for the notes.
    if (!m_out)
        return;
    const QByteArray bytes(reinterpret_cast<const char *>(report.data()), kFeatureReportSize);
    line(QStringLiteral("%1 %2 %3 %4")
             .arg(device, QLatin1String(direction), QLatin1String(outcomeText(outcome)),
                  QString::fromLatin1(bytes.toHex(' '))));
}

void ReportLog::note(const QString &text)
{
    line(QStringLiteral("-- ") + text);
}

void ReportLog::line(const QString &text)
{
    if (!m_out)
        return;
    const QString stamp = QDateTime::currentDateTime().toString(Qt::ISODateWithMs);
    m_out->write((stamp + QLatin1Char(' ') + text + QLatin1Char('\n')).toUtf8());
    // Flushed line by line so that the log can be followed while the emulator runs.
    m_out->flush();
}

} // namespace vepe::emu
