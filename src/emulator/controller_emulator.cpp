/*
 * Plays the controller's firmware for feature reports: a report the host sets goes to the open
 * bootloader transfer, the bootloader's commands or the application's handlers, and the answer
 * left in m_answer is handed out by the reads that follow. Handlers reach back through the
 * callbacks in CommandContext. A restart leaves the bus at once, queues its state change and comes
 * back on a timer run by the emulator's own thread. One recursive mutex covers the transfers and
 * that queue.
 */
#include "emulator/controller_emulator.h"

#include "device/command_catalogue.h"
#include "device/controller_ids.h"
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
    const std::lock_guard guard(m_lock);
    // Checked before decoding, because data bytes may happen to look like a command. The set
    // faults below do not touch these reports; only takeBootloaderData can refuse one, and then
    // neither the count nor m_requestUnanswered changes.
    if (isBootloader() && state.boot.transfer != BootloaderState::Transfer::None) {
        m_answer.clear();
        CommandContext context = commandContext();
        if (!takeBootloaderData(context, report))
            return false;
        m_requestUnanswered = false;
        ++m_requests;
        return true;
    }
    const ReceivedRequest request(report);
    const std::uint16_t key = commandKey(request.group(), request.code());
    // A refused report leaves the previous answer and the request count as they were. The key of
    // 3/17, for example, is 3 x 256 + 17 = 785.
    if (faults.failAllSets || faults.failSetOf.contains(key))
        return false;
    ++m_requests;
    m_answer.clear();
    if (request.marked())
        handleRequest(request);
    // Cleared after the handler ran, so the request has taken effect and only its answer is lost.
    if (faults.noAnswer.contains(key))
        m_answer.clear();
    m_requestUnanswered = !m_answer.pending();
    if (faults.leaveOn.contains(key))
        emit leaveBusRequested();
    return true;
}

bool ControllerEmulator::onGetFeature(FeatureReport &report)
{
    const std::lock_guard guard(m_lock);
    if (faults.failAllGets)
        return false;
    // Starting from 2, two reads count down to 0, the third fails and sets -1, and later reads
    // pass this check again.
    if (faults.getsBeforeFailure == 0) {
        faults.getsBeforeFailure = -1;
        return false;
    }
    if (faults.getsBeforeFailure > 0)
        --faults.getsBeforeFailure;
    // A read that follows no request (or the data) fetches the bootloader's
    // status word; one after a request the bootloader does not answer fails.
    if (isBootloader() && !m_answer.pending() && !m_requestUnanswered) {
        CommandContext context = commandContext();
        answerBootloaderStatus(context);
    }
    return m_answer.takePiece(report);
}

void ControllerEmulator::advance(int ms)
{
    const std::lock_guard guard(m_lock);
    advanceFirmwareClock(state, ms);
}

void ControllerEmulator::recordSample(std::uint32_t valueMv, std::uint32_t timeMs)
{
    const std::lock_guard guard(m_lock);
    captureSample(state, valueMv, timeMs);
}

void ControllerEmulator::setProtection(int index, bool tripped)
{
    const std::lock_guard guard(m_lock);
    // at() throws for an index outside 0 to 6; a negative one becomes a huge size_t and throws as
    // well.
    state.protectionFlags.at(static_cast<std::size_t>(index)) = tripped ? 1 : 0;
}

CommandContext ControllerEmulator::commandContext()
{
    return {state,
            m_answer,
            [this](std::uint8_t pumpType) { restartWithPumpType(pumpType); },
            [this] { restartIntoBootloader(); },
            [this] { restartIntoApplication(); },
            [this] { emit leaveBusRequested(); }};
}

void ControllerEmulator::handleRequest(const ReceivedRequest &request)
{
    CommandContext context = commandContext();
    if (isBootloader())
        handleBootloaderRequest(context, request);
    else
        handleApplicationRequest(context, request);
}

void ControllerEmulator::restartWithPumpType(std::uint8_t pumpType)
{
    // The firmware stores the pump type and restarts with its live values
    // reset.
    state.pumpType = pumpType;
    // The pump type changes at once, the live values only when the restart delay has passed.
    restart([](ControllerState &s) { resetLiveValues(s); });
}

void ControllerEmulator::restartIntoBootloader()
{
    state.identityWord = kBootIdentityWord;
    // An empty function changes nothing on return, so the setpoints and a running capture are
    // kept.
    restart({});
}

void ControllerEmulator::restartIntoApplication()
{
    // The version came with the image; the application starts afresh.
    state.identityWord = kAppIdentityWord;
    resetLiveValues(state);
    if (state.boot.applicationReturns)
        restart({});
    else
        emit leaveBusRequested();
}

void ControllerEmulator::resetLiveValues(ControllerState &s)
{
    s.podSetpoint = 0;
    s.operSetpoint = 0;
    s.controlMode = 0;
    s.autoRunning = 0;
    s.captureOn = false;
    s.captureBytes.clear();
}

void ControllerEmulator::restart(std::function<void(ControllerState &)> onReturn)
{
    // The controller drops off the bus and enumerates again a moment later.
    emit leaveBusRequested();
    // The request may come on another thread than the emulator's (the
    // console's session): the restart is handed over under the lock and
    // timed on the emulator's own thread.
    {
        // A handler arrives here with the mutex already held by onSetFeature, which is why it has
        // to be recursive.
        const std::lock_guard guard(m_lock);
        m_pendingRestarts.push_back(std::move(onReturn));
    }
    QMetaObject::invokeMethod(this, "armRestart", Qt::QueuedConnection);
}

void ControllerEmulator::armRestart()
{
    std::function<void(ControllerState &)> onReturn;
    {
        const std::lock_guard guard(m_lock);
        if (m_pendingRestarts.empty())
            return;
        // Each queued call takes one entry, oldest first, so restarts requested in a row keep
        // their order.
        onReturn = std::move(m_pendingRestarts.front());
        m_pendingRestarts.pop_front();
    }
    QTimer::singleShot(restartDelayMs, this, [this, onReturn] {
        if (onReturn) {
            const std::lock_guard guard(m_lock);
            onReturn(state);
        }
        emit returnToBusRequested();
    });
}

} // namespace vepe::emu
