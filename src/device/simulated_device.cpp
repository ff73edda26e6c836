/*
 * Plays a controller in memory: a thread advances a set of variables in 10 ms passes, while
 * requests read and change the same variables. In these passes the measured value follows the
 * setpoint, and a running movement rewrites the setpoint from the profile. handleRequest() leaves
 * its answer in m_answer and fetchAnswer() hands it out once, so a fetch has to follow its own
 * request before the next one comes. The free functions at the end forward to the simulated device
 * of the device context.
 */
#include "simulated_device.h"

#include "command_catalogue.h"
#include "device_state.h"
#include "numeric.h"
#include "sim_profile.h"

#include <algorithm>
#include <cstring>

namespace vepe {

namespace {

constexpr std::uint16_t kMeasuredMin = 630;
constexpr std::uint16_t kMeasuredMax = 4700;
constexpr std::uint32_t kPassMs = 10;
constexpr std::uint32_t kMeasuredStepEvery = 20; // pass counter threshold, ms
constexpr double kFollowFactor = 0.15;

// What the demo controller answers to the version and serial number reads.
constexpr std::uint8_t kSimFirmwareVersion[4] = {5, 0, 4, 1}; // 1.4.0.5
constexpr std::uint8_t kSimSerialNumber[4] = {150, 0, 0, 0};

// Closes 15 % of the distance to the setpoint: from 630 towards 1630 the step is 150 and gives
// 780. Rounding ends the approach early: 3 away, the step of 0.45 rounds to nothing, so the value
// comes to rest near the setpoint rather than on it.
void stepMeasured(SimVariables &v)
{
    const double measured = v.measured.load();
    const double next = measured + (v.setpoint.load() - measured) * kFollowFactor;
    const auto rounded = roundHalfEven(next);
    // Clamped before the narrowing cast; a setpoint of 0 therefore holds the measured value at
    // 630.
    v.measured = static_cast<std::uint16_t>(std::clamp<std::int64_t>(rounded, kMeasuredMin, kMeasuredMax));
    if (v.captureOn.load()) {
        // 8 bytes make one sample as ReadCaptureSamples lays it out: the value, then the time, 4
        // bytes each.
        v.captureLength = 8;
        v.sampleValue = v.measured.load();
    } else {
        v.sampleTime = 0;
    }
}

// Plays one profile point into the setpoint whenever the clock has passed twice w2. With w2 = 10
// the limit is 20: after a point the clock reads 10, 20 and 30 at the next passes, so a point is
// played every third pass, about every 30 ms.
void stepPlayback(SimVariables &v)
{
    if (v.movementRunning.load() == 0) {
        v.playbackPosition = 0;
        return;
    }
    if (v.playbackClock.load() > 2u * v.w2.load()) {
        std::uint32_t position = v.playbackPosition.load();
        // A movement started again before a pass has seen it stopped keeps its old position, which
        // may already be at the profile's end.
        if (position < static_cast<std::uint32_t>(kSimProfileLength))
            v.setpoint = simProfile()[position];
        ++position;
        v.playbackPosition = position;
        // Checked after the point is played, so even w1 = 0 plays one point before the movement
        // ends.
        if (position >= v.w1.load() || position >= static_cast<std::uint32_t>(kSimProfileLength))
            v.movementRunning = 0;
        v.playbackClock = 0;
    }
    v.playbackClock += kPassMs;
}

SimulatedDevice &simulatedDevice()
{
    return deviceContext().simulated();
}

} // namespace

// pumpType is left alone, so a pump type written before a restart survives start().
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
    // Tested before the increment: after a step the counter reads 10, 20 and 30 at the next
    // passes, and only 30 exceeds 20, so the measured value moves every third pass.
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
    // Checked once a pass, so a request to stop takes effect only after the current pass and its
    // sleep.
    while (!isInterruptionRequested()) {
        simulationPass(m_variables, passCounter);
        msleep(kPassMs);
    }
}

SimulatedDevice::~SimulatedDevice()
{
    // All threads are asked to end before the first wait, so they wind down together; they use
    // variables, which must outlive them.
    stop();
    for (const auto &thread : m_threads)
        thread->wait();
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

// A thread that was asked to end no longer counts, even while it finishes its last pass.
bool SimulatedDevice::running() const
{
    return std::any_of(m_threads.begin(), m_threads.end(), [](const std::unique_ptr<DeviceThread> &t) {
        return t->isRunning() && !t->isInterruptionRequested();
    });
}

void SimulatedDevice::handleRequest(const FeatureReport &report)
{
    // Cleared first, so that a write or a read that is not served leaves zeros instead of the
    // previous answer.
    m_answer.fill(0);
    const std::uint8_t group = report[2];
    const std::uint8_t code = report[3];
    if (group == 2) {
        handleRead(code);
    } else if (group == 3) {
        handleWrite(code, report.data() + 4);
    } else if (group == cmd::FirmwareVersion.group) {
        answerBytes(kSimFirmwareVersion, 4);
    } else if (group == cmd::SerialNumber.group) {
        answerBytes(kSimSerialNumber, 4);
    }
}

void SimulatedDevice::fetchAnswer(FeatureReport &buffer)
{
    buffer = m_answer;
    // A second fetch without a new request in between gets only zeros.
    m_answer.fill(0);
}

// Byte 0 set to 1 tells an answer from the cleared buffer, and the data starts at byte 1. length
// must leave room for that byte.
void SimulatedDevice::answerBytes(const void *bytes, int length)
{
    m_answer[0] = 1;
    std::memcpy(m_answer.data() + 1, bytes, static_cast<std::size_t>(length));
}

// Little-endian: 1500 (0x05DC) goes out as 1, 0xDC, 0x05.
void SimulatedDevice::answerWord(std::uint16_t value)
{
    std::uint8_t b[2];
    writeLE16(b, value);
    answerBytes(b, 2);
}

void SimulatedDevice::answerByte(std::uint8_t value)
{
    answerBytes(&value, 1);
}

void SimulatedDevice::handleRead(std::uint8_t code)
{
    SimVariables &v = variables;
    switch (code) {
    case cmd::ReadPodMeasured.code: answerWord(v.measured); break;
    case cmd::ReadPodSetpoint.code: answerWord(v.setpoint); break;
    case cmd::ReadPodCurrent.code: answerWord(v.podCurrent); break;
    case cmd::ReadTemperature.code: answerWord(v.temperature); break;
    case cmd::ReadOperSetpoint.code: answerWord(v.operSetpoint); break;
    case cmd::ReadAutoRunning.code: answerByte(v.movementRunning); break;
    case cmd::ReadAutoBlock.code: {
        std::uint8_t b[8];
        writeLE16(b, v.w0);
        writeLE16(b + 2, v.w1);
        writeLE16(b + 4, v.w2);
        writeLE16(b + 6, v.w3);
        answerBytes(b, 8);
        break;
    }
    case cmd::ReadSound.code: answerByte(v.sound); break;
    case cmd::ReadOperCurrent.code: answerWord(v.operCurrent); break;
    case cmd::ReadSensorType.code: answerByte(v.sensorType); break;
    case cmd::ReadControlMode.code: answerByte(v.controlMode); break;
    case cmd::ReadPumpType.code: answerByte(v.pumpType); break;
    case cmd::ReadCaptureCount.code: {
        std::uint8_t b[4];
        writeLE32(b, v.captureLength);
        answerBytes(b, 4);
        break;
    }
    case cmd::ReadCaptureSamples.code: {
        std::uint8_t b[8];
        writeLE32(b, v.sampleValue);
        writeLE32(b + 4, v.sampleTime);
        // captureLength counts bytes: 8 sends value and time, 0 sends only the leading 1, and
        // anything above 8 is cut to the buffer.
        answerBytes(b, static_cast<int>(std::min<std::uint32_t>(v.captureLength, sizeof b)));
        break;
    }
    default: break; // not served: no answer
    }
}

void SimulatedDevice::handleWrite(std::uint8_t code, const std::uint8_t *d)
{
    SimVariables &v = variables;
    switch (code) {
    // A running movement overwrites this at its next profile point.
    case cmd::WritePodSetpoint.code: v.setpoint = readLE16(d); break;
    case cmd::WriteOperSetpoint.code: v.operSetpoint = readLE16(d); break;
    // Only sets the flag; the device thread's next pass picks it up.
    case cmd::StartStopAuto.code: v.movementRunning = d[0]; break;
    // stepPlayback() reads w1 and w2 afresh, so a block written during a movement changes its end
    // and its pace.
    case cmd::WriteAutoBlock.code:
        v.w0 = readLE16(d);
        v.w1 = readLE16(d + 2);
        v.w2 = readLE16(d + 4);
        v.w3 = readLE16(d + 6);
        break;
    case cmd::WriteSound.code: v.sound = d[0]; break;
    case cmd::SetControlAutomatic.code: v.controlMode = 0; break;
    case cmd::SetControlManual.code: v.controlMode = 1; break;
    case cmd::ToggleSensorType.code: v.sensorType = 1 - v.sensorType; break;
    case cmd::WritePumpType.code: restartWithPumpType(d[0]); break;
    case cmd::ResetSetpoints.code:
        v.setpoint = 0;
        v.operSetpoint = 0;
        break;
    case cmd::WriteCapture.code: v.captureOn = d[0]; break;
    default: break;
    }
}

void SimulatedDevice::restartWithPumpType(std::uint8_t pumpType)
{
    // Like the real controller, the demo one drops off and comes back with
    // the new pump type: the console sees a disconnection, then a new
    // connection.
    variables.pumpType = pumpType;
    TDeviceState &app = deviceContext().AppDevice;
    // The flag changes before each call of the hook, so the hook finds the new state. The sleep
    // runs inside handleRequest(), so the request that writes the pump type returns only when the
    // whole restart is over.
    app.Simulated = false;
    if (restartHook)
        restartHook();
    QThread::msleep(static_cast<unsigned long>(restartDelay.count()));
    app.Simulated = true;
    if (restartHook)
        restartHook();
}

void SimHandleRequest(const FeatureReport &report)
{
    simulatedDevice().handleRequest(report);
}

void SimFetchAnswer(FeatureReport &buffer)
{
    simulatedDevice().fetchAnswer(buffer);
}

void StartSimulation()
{
    simulatedDevice().start();
}

void StopSimulation()
{
    simulatedDevice().stop();
}

} // namespace vepe
