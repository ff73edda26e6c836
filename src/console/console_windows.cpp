/*
 * Hands out one shared registry, built empty on the first call.
 */
#include "console_windows.h"

namespace vepe {

ConsoleWindows &consoleWindows()
{
    static ConsoleWindows windows;
    return windows;
}

} // namespace vepe
