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
    // The application restarts into the bootloader (command 4).
    std::function<void()> enterBootloader;
    // The bootloader restarts into the application it just received.
    std::function<void()> startApplication;
    // The controller drops off the bus and does not come back (a fault).
    std::function<void()> vanish;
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
// identity word says 23072: the versions, and the commands that open and
// abandon a transfer.
void handleBootloaderRequest(CommandContext &context, const ReceivedRequest &request);
// While a transfer is open every report is data, whatever its bytes
// (bootloader_transfer.cpp). False when the fault plan refuses the report.
bool takeBootloaderData(CommandContext &context, const FeatureReport &report);
// Keeps what the open transfer received and acts on it: a firmware image
// restarts into the application, a bootloader image makes the status word
// busy for a while.
void completeBootloaderTransfer(CommandContext &context);
// A status read without a request: the word that says whether a rewritten
// bootloader is ready.
void answerBootloaderStatus(CommandContext &context);

} // namespace vepe::emu
