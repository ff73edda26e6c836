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
    Answer list() const;

    DeviceRoster &m_roster;
};

} // namespace vepe::emu
