/*
 * Converts version words to dotted text and back, and pads the label column of report lines.
 */
#include "base/version_text.h"

#include <QStringList>

#include <algorithm>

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

std::optional<std::uint32_t> parseVersionDotted(const QString &text)
{
    const QStringList parts = text.trimmed().split(QLatin1Char('.'));
    if (parts.size() != 4)
        return std::nullopt;
    std::uint32_t version = 0;
    for (const QString &part : parts) {
        // Checking the characters first shuts out signs and spaces that toInt() would accept, and
        // the limit of three digits rules out overflow; "007" passes as 7.
        if (part.isEmpty() || part.size() > 3
            || !std::all_of(part.begin(), part.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
            return std::nullopt;
        const int value = part.toInt();
        if (value > 255)
            return std::nullopt;
        version = (version << 8) | static_cast<std::uint32_t>(value);
    }
    return version;
}

QString versionDotted(std::uint32_t version)
{
    return joinBytes(version);
}

QString versionReport(std::uint32_t version)
{
    // Tested before formatting, as the word would otherwise read "v.255.255.255.255".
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
