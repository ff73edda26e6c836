#pragma once

// SIGINT and SIGTERM reach a program's event loop instead of ending the
// process, so that it can finish what it is doing and clean up (the
// emulator closes its consoles and removes its socket file, the command-line
// program ends at a safe point).

#include <functional>

namespace vepe {

// handler runs on the main thread's event loop at the first signal; later
// signals run it again.
void onTerminationSignals(std::function<void()> handler);
// The common case: the event loop quits.
void quitEventLoopOnTerminationSignals();

} // namespace vepe
