/*
 * Turns traced reports into log lines. Each request leaves its command name in the namer, and the
 * answers after it borrow that name, so one namer must be given the reports in the order they were
 * exchanged.
 */
#include "device/exchange_naming.h"

#include "device/command_catalogue.h"
#include "device/received_request.h"

#include <QByteArray>
#include <QDateTime>

namespace vepe {

namespace {

// The shortest report text still shows the header bytes.
constexpr int kShortestShown = 4;

QString bytesText(const FeatureReport &report)
{
    int length = kFeatureReportSize;
    // Zeros at the end are cut even if they were data; an all-zero report still shows as "00 00 00
    // 00".
    while (length > kShortestShown && report[static_cast<std::size_t>(length - 1)] == 0)
        --length;
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(report.data()), length).toHex(' '));
}

} // namespace

QString ExchangeNamer::commandName(std::uint8_t group, std::uint8_t code)
{
    const bool coded = group == kReadGroup || group == kWriteGroup;
    const QString number = coded ? QStringLiteral("%1/%2").arg(group).arg(code) : QString::number(group);
    // Outside the read and write groups the code byte is ignored and the lookup uses 0.
    const std::optional<CommandDef> known = findApplicationCommand(group, coded ? code : 0);
    return known ? number + QLatin1Char(' ') + QString::fromLatin1(known->name) : number;
}

ExchangeLine ExchangeNamer::describe(const TracedReport &traced)
{
    ExchangeLine line;
    line.time = QDateTime::fromMSecsSinceEpoch(traced.msecsSinceEpoch).toString(QStringLiteral("hh:mm:ss.zzz"));
    line.ok = traced.ok;
    line.bytes = bytesText(traced.report);
    const bool demo = traced.direction == QLatin1String("sim");
    // Demo traffic is "sim" in both directions, so there the request mark in the report tells them
    // apart.
    line.request = traced.direction == QLatin1String("set") || (demo && ReceivedRequest(traced.report).marked());
    if (line.request) {
        const ReceivedRequest request(traced.report);
        m_lastRequest = commandName(request.group(), request.code());
        line.command = m_lastRequest;
        line.direction = tr("запрос");
    } else {
        // Empty while no request has been described yet.
        line.command = m_lastRequest;
        line.direction = tr("ответ");
    }
    if (demo)
        line.direction += tr(" (демо)");
    return line;
}

} // namespace vepe
