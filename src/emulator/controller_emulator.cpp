#include "emulator/controller_emulator.h"

#include "device/command_catalogue.h"
#include "device/device_state.h"
#include "device/received_request.h"
#include "emulator/command_handlers.h"
#include "emulator/firmware_clock.h"

#include <QTimer>

namespace vepe::emu {

std::uint16_t commandKey(const CommandDef &command)
{
    return commandKey(command.group, command.code);
}

ControllerEmulator::ControllerEmulator(QObject *parent) : QObject(parent) {}

bool ControllerEmulator::isBootloader() const
{
    return state.identityWord == kBootIdentityWord;
}

bool ControllerEmulator::onSetFeature(const FeatureReport &report)
{
    const ReceivedRequest request(report);
    const std::uint16_t key = commandKey(request.group(), request.code());
    if (faults.failAllSets || faults.failSetOf.contains(key))
        return false;
    ++m_requests;
    m_answer.clear();
    if (request.marked())
        handleRequest(request);
    if (faults.noAnswer.contains(key))
        m_answer.clear();
    if (faults.leaveOn.contains(key))
        emit leaveBusRequested();
    return true;
}

bool ControllerEmulator::onGetFeature(FeatureReport &report)
{
    if (faults.failAllGets)
        return false;
    if (faults.getsBeforeFailure == 0) {
        faults.getsBeforeFailure = -1;
        return false;
    }
    if (faults.getsBeforeFailure > 0)
        --faults.getsBeforeFailure;
    return m_answer.takePiece(report);
}

void ControllerEmulator::advance(int ms)
{
    advanceFirmwareClock(state, ms);
}

void ControllerEmulator::recordSample(std::uint32_t valueMv, std::uint32_t timeMs)
{
    captureSample(state, valueMv, timeMs);
}

void ControllerEmulator::setProtection(int index, bool tripped)
{
    state.protectionFlags.at(static_cast<std::size_t>(index)) = tripped ? 1 : 0;
}

void ControllerEmulator::handleRequest(const ReceivedRequest &request)
{
    CommandContext context{state, m_answer, [this](std::uint8_t pumpType) { restartWithPumpType(pumpType); }};
    if (isBootloader())
        handleBootloaderRequest(context, request);
    else
        handleApplicationRequest(context, request);
}

void ControllerEmulator::restartWithPumpType(std::uint8_t pumpType)
{
    // The firmware stores the pump type and restarts: it drops off the bus
    // and enumerates again a moment later with its live values reset.
    state.pumpType = pumpType;
    emit leaveBusRequested();
    // The request may come on another thread than the emulator's (the
    // console's HID I/O thread): the restart is timed on the emulator's own.
    QMetaObject::invokeMethod(
        this,
        [this] {
            QTimer::singleShot(restartDelayMs, this, [this] {
                state.podSetpoint = 0;
                state.operSetpoint = 0;
                state.controlMode = 0;
                state.autoRunning = 0;
                state.captureOn = false;
                state.captureBytes.clear();
                emit returnToBusRequested();
            });
        },
        Qt::QueuedConnection);
}

} // namespace vepe::emu
