#pragma once

// The console's whole life: command line, HID layer, splash and windows,
// the event loop, and the release of the HID layer at the end.

#include <functional>

namespace vepe {

class Console;

// beforeShow runs once the windows exist, just before the main window is
// shown (developer tools hook in there). Returns the event loop's status.
int runConsole(int argc, char *argv[], const std::function<void(Console &)> &beforeShow = {});

} // namespace vepe
