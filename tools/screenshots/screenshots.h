#pragma once

// Renders the console's windows to PNG files: the main window on the demo
// controller after it has run for a moment, and the other windows.

#include <QString>

namespace vepe {

class Console;

// Saves the pictures of console's windows into folder, then quits the
// application. Returns at once; the pictures are taken from the event loop.
void scheduleScreenshots(Console &console, const QString &folder);

} // namespace vepe
