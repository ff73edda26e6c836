/*
 * Routes a request to the running application by its group. Reads and writes go on to their own
 * handlers, which switch on the code; the groups without such a handler are answered from the
 * state, counted, or passed to the context to enter the bootloader. An unknown group leaves the
 * answer as it was.
 */
#include "emulator/command_handlers.h"

#include "device/command_catalogue.h"
#include "device/received_request.h"

namespace vepe::emu {

void handleApplicationRequest(CommandContext &context, const ReceivedRequest &request)
{
    ControllerState &s = context.state;
    AnswerBuffer &answer = context.answer;
    switch (request.group()) {
    case kReadGroup: handleApplicationRead(context, request); break;
    case kWriteGroup: handleApplicationWrite(context, request); break;
    case cmd::Identity.group: answer.addWord(s.identityWord); break;
    case cmd::FirmwareVersion.group: answer.addDword(s.firmwareVersion); break;
    case cmd::SerialNumber.group: answer.addDword(s.serialNumber); break;
    case cmd::ApplyParameters.group: ++s.parametersApplied; break;
    case cmd::EnterBootloader.group: context.enterBootloader(); break;
    default: break; // the bootloader version among them: the application has none
    }
}

} // namespace vepe::emu
