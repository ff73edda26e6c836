#pragma once

// The controller seen from its own side of the USB cable: it decodes each
// request report, hands it to the application firmware or the bootloader,
// and hands the answer out in 64-byte pieces to the feature reads that
// follow. Faults can be injected for tests.

#include "device/answer_buffer.h"
#include "emulator/command_handlers.h"
#include "emulator/controller_state.h"
#include "emulator/hid_peer.h"

#include <QObject>
#include <QSet>

#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>

namespace vepe {
struct CommandDef;
class ReceivedRequest;
}

namespace vepe::emu {

// Identifies a command independently of its request layout.
constexpr std::uint16_t commandKey(std::uint8_t group, std::uint8_t code)
{
    return static_cast<std::uint16_t>((group << 8) | code);
}
std::uint16_t commandKey(const CommandDef &command);

struct FaultPlan
{
    QSet<std::uint16_t> noAnswer;  // the request is taken but no answer follows
    QSet<std::uint16_t> failSetOf; // setting the request report fails
    QSet<std::uint16_t> leaveOn;   // the controller leaves the bus right after this request
    bool failAllSets = false;
    bool failAllGets = false;
    int getsBeforeFailure = -1;    // that many reads succeed, then one fails; -1: never
};

class ControllerEmulator : public QObject, public HidPeer
{
    Q_OBJECT
public:
    explicit ControllerEmulator(QObject *parent = nullptr);

    // Guarded by lock() while a session on another thread may transfer.
    ControllerState state;
    // Every transfer takes it: a test that changes the state while a
    // console's session polls holds it meanwhile.
    std::unique_lock<std::recursive_mutex> lock() { return std::unique_lock(m_lock); }
    FaultPlan faults;
    // Time between leaving the bus for a pump type change and coming back.
    int restartDelayMs = 300;

    bool onSetFeature(const FeatureReport &report) override;
    bool onGetFeature(FeatureReport &report) override;

    bool isBootloader() const;
    // The application restarts into its bootloader, as on command 4: the
    // controller leaves the bus and comes back as the bootloader.
    void restartIntoBootloader();
    // Runs the firmware for ms milliseconds of its clock, one millisecond at
    // a time: the automatic movement steps, the measured rack follows the
    // setpoint (when state.measuredFollowsSetpoint) and, while capture is on,
    // a sample of the measured rack is recorded every 10 ms.
    void advance(int ms);
    // Records a capture sample for the live chart, as the firmware does
    // while capture is on; a full buffer drops its oldest sample.
    void recordSample(std::uint32_t valueMv, std::uint32_t timeMs);
    void setProtection(int index, bool tripped);
    // Number of requests taken so far (for tests that count exchanges).
    int requestCount() const { return m_requests; }

signals:
    void leaveBusRequested();
    void returnToBusRequested();

private:
    CommandContext commandContext();
    void handleRequest(const ReceivedRequest &request);
    void restartWithPumpType(std::uint8_t pumpType);
    void restartIntoApplication();
    static void resetLiveValues(ControllerState &s);
    // Leaves the bus now and comes back after restartDelayMs, with onReturn
    // applied to the state first.
    void restart(std::function<void(ControllerState &)> onReturn);

    AnswerBuffer m_answer;
    int m_requests = 0;
    Q_INVOKABLE void armRestart();

    bool m_requestUnanswered = false;
    std::deque<std::function<void(ControllerState &)>> m_pendingRestarts; // guarded by m_lock
    std::recursive_mutex m_lock;
};

} // namespace vepe::emu
