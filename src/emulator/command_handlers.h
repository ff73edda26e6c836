#pragma once

// The firmware's command handlers, one per concern and each in its own
// file, and what they work on: the controller's state, the answer they
// leave for the host's reads, and the actions that reach beyond the two.
// A new command is one case in the handler of its concern.

#include "device/answer_buffer.h"
#include "emulator/controller_state.h"

#include <cstdint>
#include <functional>

namespace vepe {
class ReceivedRequest;
}

namespace vepe::emu {

struct CommandContext
{
    ControllerState &state;
    AnswerBuffer &answer;
    // Stores the pump type and restarts the firmware: the controller leaves
    // the bus and comes back a moment later.
    std::function<void(std::uint8_t pumpType)> restartWithPumpType;
};

// The application firmware's way in (application_requests.cpp): a request
// goes by its group to the reads or the writes, or is one of the groups
// without a code (identity, versions, serial number, applying parameters).
void handleApplicationRequest(CommandContext &context, const ReceivedRequest &request);
// Group 2 (application_reads.cpp): the reads, answered from the state, and
// the one action in the group, restoring the defaults.
void handleApplicationRead(CommandContext &context, const ReceivedRequest &request);
// Group 3 (application_writes.cpp): the writes into the state and the actions.
void handleApplicationWrite(CommandContext &context, const ReceivedRequest &request);

// The bootloader's side (bootloader_requests.cpp): what it answers while the
// identity word says 23072; its firmware transfer belongs there too.
void handleBootloaderRequest(CommandContext &context, const ReceivedRequest &request);

} // namespace vepe::emu
