#include "emulator/command_handlers.h"

#include "device/command_catalogue.h"
#include "device/received_request.h"

namespace vepe::emu {

void handleBootloaderRequest(CommandContext &context, const ReceivedRequest &request)
{
    const ControllerState &s = context.state;
    AnswerBuffer &answer = context.answer;
    switch (request.group()) {
    case cmd::Identity.group: answer.addWord(s.identityWord); break;
    case cmd::FirmwareVersion.group: answer.addDword(s.firmwareVersion); break;
    case cmd::BootVersion.group: answer.addDword(s.bootVersion); break;
    default: break; // the application's commands go unanswered
    }
}

} // namespace vepe::emu
