/*
 * Answers requests while the controller is in its bootloader, and the status reads that follow. A
 * start command opens a transfer with an announced size; the data blocks then arrive through
 * takeBootloaderData, which completes the transfer once that size is reached. One BootloaderState
 * carries the progress between the calls.
 */
#include "emulator/command_handlers.h"

#include "device/command_catalogue.h"
#include "device/received_request.h"

namespace vepe::emu {

namespace {

using Transfer = BootloaderState::Transfer;

void openTransfer(BootloaderState &boot, Transfer transfer, std::uint32_t size)
{
    // Emptying the buffer also puts the next data report at the start of a block, since block
    // boundaries are worked out from the buffer's size.
    boot.transfer = transfer;
    boot.announced = size;
    boot.blocks.clear();
    boot.blocksReceived = 0;
}

} // namespace

void handleBootloaderRequest(CommandContext &context, const ReceivedRequest &request)
{
    ControllerState &s = context.state;
    BootloaderState &boot = s.boot;
    AnswerBuffer &answer = context.answer;
    switch (request.group()) {
    case cmd::Identity.group: answer.addWord(s.identityWord); break;
    case cmd::FirmwareVersion.group: answer.addDword(s.firmwareVersion); break;
    case cmd::BootVersion.group: answer.addDword(s.bootVersion); break;
    case cmd::BootPrepareBootRewrite.group: boot.rewriteAnnounced = true; break;
    case cmd::BootStartImage.group:
        // The rewrite announcement holds for one image only. It is cleared once used, so the next
        // image counts as firmware unless it is announced again.
        openTransfer(boot, boot.rewriteAnnounced ? Transfer::Bootloader : Transfer::Firmware,
                     request.dwordAtWord(0));
        boot.rewriteAnnounced = false;
        break;
    case cmd::BootStartConfigFile.group:
        openTransfer(boot, Transfer::Configuration, request.dwordAtWord(0));
        break;
    case cmd::BootAbandonConfigFile.group:
        boot.transfer = Transfer::None;
        ++boot.configurationsAbandoned;
        break;
    default: break; // the application's commands go unanswered
    }
    // An empty transfer is complete as soon as it is announced.
    if (boot.transfer != Transfer::None && boot.announced == 0)
        completeBootloaderTransfer(context);
}

void answerBootloaderStatus(CommandContext &context)
{
    BootloaderState &boot = context.state.boot;
    context.answer.clear(); // a new answer, not more of the last one
    // A positive count is the number of busy answers left: with 2, two reads get kBootNotReady and
    // the third gets 0. A negative count is not decremented, so the bootloader stays busy.
    if (boot.busyReadsLeft == 0) {
        context.answer.addDword(0);
        return;
    }
    if (boot.busyReadsLeft > 0)
        --boot.busyReadsLeft;
    context.answer.addDword(cmd::kBootNotReady);
}

} // namespace vepe::emu
