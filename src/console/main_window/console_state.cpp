/*
 * Keeps the single ConsoleState in a function-local static, built on first use and replaced by
 * assignment.
 */
#include "console/main_window/console_state.h"

namespace vepe {

namespace {

ConsoleState &slot()
{
    static ConsoleState state;
    return state;
}

} // namespace

ConsoleState &consoleState()
{
    return slot();
}

void resetConsoleState()
{
    slot() = ConsoleState();
}

} // namespace vepe
