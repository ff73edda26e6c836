// A developer's tool: runs the console as usual (same command line) and
// renders its windows to PNG files in the folder given with --screenshots,
// then quits. scripts/screenshots.sh runs it on the demo controller.

#include "screenshots.h"

#include "console/run_console.h"
#include "console/command_line.h"

#include <QString>
#include <QStringList>

#include <cstdio>

int main(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const QString folder = vepe::consoleOptions(arguments).screenshotFolder;
    if (folder.isEmpty()) {
        std::fprintf(stderr, "usage: vepe-screenshots [console options] --screenshots FOLDER\n");
        return 2;
    }
    return vepe::runConsole(argc, argv, [folder](vepe::Console &console) {
        vepe::scheduleScreenshots(console, folder);
    });
}
