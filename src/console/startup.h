#pragma once

// The console's start-up: the command line, the HID layer, the splash
// screen and the windows created behind it in a fixed order.

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace vepe {

class TSplashScrin;

// True when any argument, the program path included, is exactly "-qjx".
bool engineeringFlagFromArguments(const QStringList &arguments);

struct StartupStep
{
    QString info;  // shown before the window is created
    int progress;  // splash position after it
    std::function<void()> create; // empty for a window the console does not have
};

// The windows in the order they are created, with the splash texts.
std::vector<StartupStep> startupSteps();
inline constexpr int kStartupProgressMax = 17;

// Creates the windows behind the splash; the splash shows each step.
void createWindows(TSplashScrin &splash, const std::vector<StartupStep> &steps);

// Options of our own beyond the original command line.
struct ConsoleOptions
{
    bool demo = false;             // --demo: start on the demo controller
    QString virtualLink;           // --virtual-link PATH or VEPE_VIRTUAL_LINK
    QString screenshotFolder;      // --screenshots DIR: render the windows and quit
};
ConsoleOptions consoleOptions(const QStringList &arguments);

} // namespace vepe
