#pragma once

// SIGINT and SIGTERM end the event loop instead of the process, so the
// emulator still closes its consoles and removes its socket file.

namespace vepe::emu {

void quitEventLoopOnTerminationSignals();

} // namespace vepe::emu
