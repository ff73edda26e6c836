/*
 * Looks up the console's switches and option values in the plain argument list; unknown or
 * repeated arguments raise no error.
 */
#include "console/startup/startup.h"

#include "device/hid/virtual_link_selection.h"

namespace vepe {

bool engineeringFlagFromArguments(const QStringList &arguments)
{
    return arguments.contains(QStringLiteral("-qjx"), Qt::CaseSensitive);
}

ConsoleOptions consoleOptions(const QStringList &arguments)
{
    ConsoleOptions options;
    options.demo = arguments.contains(QStringLiteral("--demo"));
    // The first occurrence counts; an option in last place gives an empty string, the same as an
    // absent one, and for the socket that means asking the environment.
    const auto valueOf = [&](const QString &option) {
        const qsizetype i = arguments.indexOf(option);
        return i >= 0 && i + 1 < arguments.size() ? arguments.at(i + 1) : QString();
    };
    options.virtualLink = valueOf(QStringLiteral("--virtual-link"));
    if (options.virtualLink.isEmpty())
        options.virtualLink = virtualLinkSocketFromEnvironment().value_or(QString());
    options.screenshotFolder = valueOf(QStringLiteral("--screenshots"));
    return options;
}

} // namespace vepe
