#include "base/version_text.h"

namespace vepe {

namespace {

QString joinBytes(std::uint32_t version)
{
    return QStringLiteral("%1.%2.%3.%4")
        .arg((version >> 24) & 0xFF)
        .arg((version >> 16) & 0xFF)
        .arg((version >> 8) & 0xFF)
        .arg(version & 0xFF);
}

} // namespace

QString versionDotted(std::uint32_t version)
{
    return joinBytes(version);
}

QString versionReport(std::uint32_t version)
{
    if (version == NoVersion)
        return QStringLiteral("-----");
    return QStringLiteral("v.") + joinBytes(version);
}

QString ConvertString(const QString &label, const QString &value, int column)
{
    QString line = label;
    if (line.size() < column)
        line += QString(column - line.size(), QLatin1Char(' '));
    return line + value;
}

} // namespace vepe
