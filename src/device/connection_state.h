#pragma once

// What the console shows itself connected to; the main window broadcasts
// it and every window follows it for its own controls.

namespace vepe {

enum class ConnectionState {
    Disconnected, // no controller and no demo
    Connected,    // the application firmware or the demo controller
    Bootloader,   // the controller's bootloader
};

} // namespace vepe
