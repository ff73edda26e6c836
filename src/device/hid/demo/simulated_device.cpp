#include "device/hid/demo/simulated_device.h"

#include "base/numeric.h"
#include "device/command_catalogue.h"
#include "device/controller_ids.h"
#include "device/received_request.h"
#include "device/hid/demo/sim_profile.h"

#include <QElapsedTimer>

#include <algorithm>
#include <array>

namespace vepe {

namespace {

constexpr std::uint16_t kMeasuredMin = 630;
constexpr std::uint16_t kMeasuredMax = 4700;
constexpr std::uint32_t kPassMs = 10;
// The thread wakes this often and runs the passes that the time since its
// last wake-up holds: the same simulated motion as one wake-up per pass,
// at a fifth of the wake-ups. The console polls every 200 ms, so it sees
// no difference.
constexpr std::uint32_t kWakeMs = 50;
// After a long stall (a suspended machine) the controller does not replay
// the missed time.
constexpr std::int64_t kMostPassesPerWake = 20;
constexpr std::uint32_t kMeasuredStepEvery = 20; // pass counter threshold, ms
constexpr double kFollowFactor = 0.15;

// What the demo controller answers to the version and serial number reads.
constexpr std::uint32_t kSimFirmwareVersion = 0x01040005; // 1.4.0.5
constexpr std::uint32_t kSimSerialNumber = 150;

void stepMeasured(SimVariables &v)
{
    const double measured = v.measured.load();
    const double next = measured + (v.setpoint.load() - measured) * kFollowFactor;
    const auto rounded = roundHalfEven(next);
    v.measured = static_cast<std::uint16_t>(std::clamp<std::int64_t>(rounded, kMeasuredMin, kMeasuredMax));
    if (v.captureOn.load()) {
        v.captureLength = 8;
        v.sampleValue = v.measured.load();
    } else {
        v.sampleTime = 0;
    }
}

void stepPlayback(SimVariables &v)
{
    if (v.movementRunning.load() == 0) {
        v.playbackPosition = 0;
        return;
    }
    if (v.playbackClock.load() > 2u * v.w2.load()) {
        std::uint32_t position = v.playbackPosition.load();
        if (position < static_cast<std::uint32_t>(kSimProfileLength))
            v.setpoint = simProfile()[position];
        ++position;
        v.playbackPosition = position;
        if (position >= v.w1.load() || position >= static_cast<std::uint32_t>(kSimProfileLength))
            v.movementRunning = 0;
        v.playbackClock = 0;
    }
    v.playbackClock += kPassMs;
}

} // namespace

void SimVariables::resetForStart()
{
    setpoint = 0;
    measured = kMeasuredMin;
    temperature = 203;
    podCurrent = 0;
    operSetpoint = 0;
    operCurrent = 0;
    controlMode = 0;
    sensorType = 0;
    sound = 1;
    w0 = 0;
    w1 = 1218;
    w2 = 10;
    w3 = 1;
}

void simulationPass(SimVariables &v, std::uint32_t &passCounter)
{
    if (v.captureOn.load())
        v.sampleTime += kPassMs;
    if (passCounter > kMeasuredStepEvery) {
        stepMeasured(v);
        passCounter = 0;
    }
    passCounter += kPassMs;
    stepPlayback(v);
}

void DeviceThread::run()
{
    std::uint32_t passCounter = 0;
    QElapsedTimer clock;
    clock.start();
    std::int64_t passesDone = 0;
    while (!isInterruptionRequested()) {
        const std::int64_t due = clock.elapsed() / kPassMs;
        const std::int64_t passes = std::min(due - passesDone, kMostPassesPerWake);
        for (std::int64_t i = 0; i < passes; ++i)
            simulationPass(m_variables, passCounter);
        passesDone = due;
        msleep(kWakeMs);
    }
}

SimulatedDevice::~SimulatedDevice()
{
    stopAndWait();
}

void SimulatedDevice::start()
{
    variables.resetForStart();
    stop();
    // Threads asked to end earlier finish their pass on their own; forget
    // the ones that already have.
    std::erase_if(m_threads, [](const std::unique_ptr<DeviceThread> &t) { return t->isFinished(); });
    auto thread = std::make_unique<DeviceThread>(variables);
    thread->start(QThread::NormalPriority);
    m_threads.push_back(std::move(thread));
}

void SimulatedDevice::stop()
{
    for (const auto &thread : m_threads)
        thread->requestInterruption();
}

void SimulatedDevice::stopAndWait()
{
    stop();
    for (const auto &thread : m_threads)
        thread->wait();
}

bool SimulatedDevice::running() const
{
    return std::any_of(m_threads.begin(), m_threads.end(), [](const std::unique_ptr<DeviceThread> &t) {
        return t->isRunning() && !t->isInterruptionRequested();
    });
}

void SimulatedDevice::handleRequest(const FeatureReport &report)
{
    m_answer.clear();
    const ReceivedRequest request(report);
    switch (request.group()) {
    case kReadGroup: handleRead(request.code()); break;
    case kWriteGroup: handleWrite(request); break;
    case cmd::Identity.group: m_answer.addWord(kAppIdentityWord); break;
    case cmd::FirmwareVersion.group: m_answer.addDword(kSimFirmwareVersion); break;
    case cmd::SerialNumber.group: m_answer.addDword(kSimSerialNumber); break;
    default: break;
    }
}

bool SimulatedDevice::fetchAnswer(FeatureReport &buffer)
{
    // An answer is there for one read only; a second read without a new
    // request is refused.
    return m_answer.takePiece(buffer);
}

void SimulatedDevice::handleRead(std::uint8_t code)
{
    SimVariables &v = variables;
    switch (code) {
    case cmd::ReadPodMeasured.code: m_answer.addWord(v.measured); break;
    case cmd::ReadPodSetpoint.code: m_answer.addWord(v.setpoint); break;
    case cmd::ReadPodCurrent.code: m_answer.addWord(v.podCurrent); break;
    case cmd::ReadTemperature.code: m_answer.addWord(v.temperature); break;
    case cmd::ReadOperSetpoint.code: m_answer.addWord(v.operSetpoint); break;
    case cmd::ReadAutoRunning.code: m_answer.addByte(v.movementRunning); break;
    case cmd::ReadAutoBlock.code: m_answer.addWords(std::array<std::uint16_t, 4>{v.w0, v.w1, v.w2, v.w3}); break;
    case cmd::ReadSound.code: m_answer.addByte(v.sound); break;
    case cmd::ReadOperCurrent.code: m_answer.addWord(v.operCurrent); break;
    case cmd::ReadSensorType.code: m_answer.addByte(v.sensorType); break;
    case cmd::ReadControlMode.code: m_answer.addByte(v.controlMode); break;
    case cmd::ReadPumpType.code: m_answer.addByte(v.pumpType); break;
    case cmd::ReadCaptureCount.code: m_answer.addDword(v.captureLength); break;
    case cmd::ReadCaptureSamples.code: {
        // The one sample there is, as far as the count says.
        std::uint8_t b[8];
        writeLE32(b, v.sampleValue);
        writeLE32(b + 4, v.sampleTime);
        m_answer.addBytes(b, static_cast<int>(std::min<std::uint32_t>(v.captureLength, sizeof b)));
        break;
    }
    default: break; // not served: no answer
    }
}

void SimulatedDevice::handleWrite(const ReceivedRequest &rq)
{
    SimVariables &v = variables;
    switch (rq.code()) {
    case cmd::WritePodSetpoint.code: v.setpoint = rq.word(0); break;
    case cmd::WriteOperSetpoint.code: v.operSetpoint = rq.word(0); break;
    case cmd::StartStopAuto.code: v.movementRunning = rq.byte(0); break;
    case cmd::WriteAutoBlock.code:
        v.w0 = rq.word(0);
        v.w1 = rq.word(1);
        v.w2 = rq.word(2);
        v.w3 = rq.word(3);
        break;
    case cmd::WriteSound.code: v.sound = rq.byte(0); break;
    case cmd::SetControlAutomatic.code: v.controlMode = 0; break;
    case cmd::SetControlManual.code: v.controlMode = 1; break;
    case cmd::ToggleSensorType.code: v.sensorType = 1 - v.sensorType; break;
    case cmd::WritePumpType.code: restartWithPumpType(rq.byte(0)); break;
    case cmd::ResetSetpoints.code:
        v.setpoint = 0;
        v.operSetpoint = 0;
        break;
    case cmd::WriteCapture.code: v.captureOn = rq.byte(0); break;
    default: break;
    }
}

void SimulatedDevice::restartWithPumpType(std::uint8_t pumpType)
{
    // Like the real controller, the demo one drops off and comes back with
    // the new pump type: the console sees a disconnection, then a new
    // connection.
    variables.pumpType = pumpType;
    if (restartHook)
        restartHook();
}

} // namespace vepe
