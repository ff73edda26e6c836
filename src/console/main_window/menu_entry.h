#pragma once

// An entry another window (or the recorder) puts into the main window's
// menus: where it goes and when the operator may choose it. The composition
// root adds each window's entry where it wires the window, so the main
// window knows no window by name.

#include "device/connection_state.h"

namespace vepe {

enum class MenuPlace {
    Functions, // "Функции", above the recording entries
    Recording, // "Функции", below the separator
    Help,      // "Справка"
};

enum class EntryAvailability {
    Always,
    // With the controller's controls: enabled while an application is shown,
    // left as it was while the bootloader is.
    WithController,
    // As WithController, and disabled while the bootloader is shown.
    WithApplication,
    // As WithController, and enabled while the bootloader is shown.
    WithControllerOrBootloader,
};

struct MenuEntry
{
    MenuPlace place = MenuPlace::Functions;
    EntryAvailability availability = EntryAvailability::Always;
    // Shown only in the engineering mode.
    bool engineeringOnly = false;
};

// Whether an entry may be chosen: shown is the connection the main window
// shows, controlsEnabled whether its controller controls are enabled.
inline bool entryEnabled(EntryAvailability availability, ConnectionState shown, bool controlsEnabled)
{
    switch (availability) {
    case EntryAvailability::Always:
        return true;
    case EntryAvailability::WithController:
        return controlsEnabled;
    case EntryAvailability::WithApplication:
        return shown != ConnectionState::Bootloader && controlsEnabled;
    case EntryAvailability::WithControllerOrBootloader:
        return shown == ConnectionState::Bootloader || controlsEnabled;
    }
    return false;
}

} // namespace vepe
