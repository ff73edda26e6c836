/*
 * Lists the attached controller interfaces and questions one of them. The listing only filters the
 * enumeration, while the survey opens a node and lets its identity answer decide which reads
 * follow. Both use the bound HID layer of the calling thread's context directly, not searched(),
 * so choosing demo mode does not change where they look.
 */
#include "device/controller_survey.h"

#include "base/numeric.h"
#include "device/command_request.h"
#include "device/controller_ids.h"
#include "device/device_state.h"
#include "device/discovery.h"
#include "device/transport.h"

namespace vepe {

namespace {

std::optional<std::uint32_t> readDwordOn(const HidHandlePtr &handle, const CommandDef &command)
{
    std::uint8_t answer[4] = {};
    // A failed send or read empties only this value; the caller still goes on to its next read.
    if (!sendCommandOn(handle, command, requestFor(command)) || !ReadAnswer(handle, answer, sizeof answer))
        return std::nullopt;
    return readLE32(answer);
}

ControllerSurvey::Identity identityOf(const HidHandlePtr &handle)
{
    std::uint8_t answer[2] = {};
    if (!SendLongRequest(handle, requestFor(cmd::Identity)) || !ReadAnswer(handle, answer, sizeof answer))
        return ControllerSurvey::Identity::Silent;
    switch (readLE16(answer)) {
    case kAppIdentityWord: return ControllerSurvey::Identity::Application;
    case kBootIdentityWord: return ControllerSurvey::Identity::Bootloader;
    // An unknown identity word counts as no answer, so no version or serial request follows it.
    default: return ControllerSurvey::Identity::Silent;
    }
}

} // namespace

QStringList controllerNodes()
{
    QStringList nodes;
    if (HidBackend *hid = deviceContext().hid.get()) {
        for (const HidInterfaceInfo &info : hid->enumerate()) {
            if (isControllerInterface(info))
                nodes << info.path;
        }
    }
    return nodes;
}

ControllerSurvey surveyController(const QString &node)
{
    ControllerSurvey survey;
    survey.node = node;
    HidBackend *hid = deviceContext().hid.get();
    const HidHandlePtr handle = hid ? hid->open(node) : nullptr;
    // Without a HID layer, or when the open fails, the result has its node set and stays Silent,
    // just like an interface that does not answer.
    if (!handle)
        return survey;
    survey.identity = identityOf(handle);
    switch (survey.identity) {
    case ControllerSurvey::Identity::Silent: break;
    case ControllerSurvey::Identity::Application:
        survey.firmwareVersion = readDwordOn(handle, cmd::FirmwareVersion);
        survey.serialNumber = readDwordOn(handle, cmd::SerialNumber);
        break;
    case ControllerSurvey::Identity::Bootloader:
        survey.firmwareVersion = readDwordOn(handle, cmd::FirmwareVersion);
        survey.bootVersion = readDwordOn(handle, cmd::BootVersion);
        break;
    }
    return survey;
}

} // namespace vepe
