#pragma once

// The console's command line: the engineering switch of the original and
// our own options.

#include <QString>
#include <QStringList>

namespace vepe {

// True when any argument, the program path included, is exactly "-qjx".
bool engineeringFlagFromArguments(const QStringList &arguments);

// Options of our own beyond the original command line.
struct ConsoleOptions
{
    bool demo = false;             // --demo: start on the demo controller
    QString virtualLink;           // --virtual-link PATH or VEPE_VIRTUAL_LINK
    QString screenshotFolder;      // --screenshots DIR: where the screenshot tool renders the windows
};
ConsoleOptions consoleOptions(const QStringList &arguments);

} // namespace vepe
