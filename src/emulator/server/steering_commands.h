#pragma once

// The text commands that steer a running emulator, one per line:
//   attach [app|boot]   plugs in a new controller (application or bootloader)
//   detach <id>         unplugs a device
//   reattach <id>       plugs an unplugged device back in
//   boot <id>           restarts a controller into its bootloader
//   input <id> <input> on|off
//                       presses or releases a front-panel button, or starts
//                       or stops an encoder turning (button1..3, enc1push,
//                       enc2push, enc1right, enc1left, enc2right, enc2left)
//   bootloader <id> <setting> [n]
//                       how the controller's bootloader behaves in an update:
//                       busy-reads <n> (status reads that say "not ready"
//                       after a bootloader rewrite; -1 never ready),
//                       config-revision <n> (the lowest configuration file
//                       revision it takes), fail-block <k>, vanish-after <k>,
//                       app-stays-away, or clear (no faults)
//   list                one line per device
//   quit                ends the emulator
// The last line of every answer starts with "ok" or "error".

#include "emulator/server/device_roster.h"

#include <QStringList>

namespace vepe::emu {

class SteeringCommands
{
public:
    explicit SteeringCommands(DeviceRoster &roster) : m_roster(roster) {}

    struct Answer
    {
        QStringList lines;
        bool quit = false;
    };

    Answer execute(const QString &line);

private:
    Answer attach(const QStringList &words);
    Answer onDevice(const QStringList &words, bool (DeviceRoster::*action)(std::uint32_t));
    Answer input(const QStringList &words);
    Answer bootloader(const QStringList &words);
    Answer list() const;

    DeviceRoster &m_roster;
};

} // namespace vepe::emu
