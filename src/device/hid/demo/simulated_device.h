#pragma once

// The controller of demo mode: it answers the main window's reads, takes
// the writes of its controls, lets the measured delivery value follow the
// setpoint and can play a recorded rack movement, all without hardware.
// It sits behind the demo access layer (demo_backend.h), which hands it
// every report of its interface.

#include "device/answer_buffer.h"
#include "device/hid/hid_backend.h"

#include <QThread>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace vepe {

class ReceivedRequest;

// The values the request handler and the simulation thread share. Each is
// read and written whole; no ordering between them is needed.
struct SimVariables
{
    std::atomic<std::uint16_t> setpoint{0};
    std::atomic<std::uint16_t> measured{630};
    std::atomic<std::uint16_t> temperature{203};
    std::atomic<std::uint8_t> pumpType{1};
    std::atomic<std::uint16_t> podCurrent{0};
    std::atomic<std::uint16_t> operSetpoint{0};
    std::atomic<std::uint16_t> operCurrent{0};
    std::atomic<std::uint8_t> controlMode{0};
    std::atomic<std::uint8_t> sensorType{0};
    std::atomic<std::uint8_t> sound{1};
    std::atomic<std::uint8_t> captureOn{0};
    std::atomic<std::uint32_t> captureLength{0};
    std::atomic<std::uint32_t> sampleValue{0};
    std::atomic<std::uint32_t> sampleTime{0};
    std::atomic<std::uint16_t> w0{0};
    std::atomic<std::uint16_t> w1{1218};
    std::atomic<std::uint16_t> w2{10};
    std::atomic<std::uint16_t> w3{1};
    std::atomic<std::uint8_t> movementRunning{0};
    std::atomic<std::uint32_t> playbackPosition{0};
    std::atomic<std::uint32_t> playbackClock{0};

    // The values a start of the simulation sets back.
    void resetForStart();
};

// One 10 ms pass of the simulation; passCounter belongs to the thread.
void simulationPass(SimVariables &v, std::uint32_t &passCounter);

class DeviceThread : public QThread
{
public:
    explicit DeviceThread(SimVariables &variables) : m_variables(variables) {}

protected:
    void run() override;

private:
    SimVariables &m_variables;
};

class SimulatedDevice
{
public:
    SimulatedDevice() = default;
    ~SimulatedDevice();
    SimulatedDevice(const SimulatedDevice &) = delete;
    SimulatedDevice &operator=(const SimulatedDevice &) = delete;

    void handleRequest(const FeatureReport &report);
    // The next piece of the answer in bytes 1 to 64; false when none waits.
    bool fetchAnswer(FeatureReport &buffer);
    void start();
    void stop();
    // Stops and waits until no simulation pass can run any more.
    void stopAndWait();
    bool running() const;

    SimVariables variables;
    // Takes the controller off the bus and brings it back, as a pump type
    // change does to the real one; the demo access layer registers it.
    std::function<void()> restartHook;

private:
    void handleRead(std::uint8_t code);
    void handleWrite(const ReceivedRequest &request);
    void restartWithPumpType(std::uint8_t pumpType);

    AnswerBuffer m_answer; // main thread only
    std::vector<std::unique_ptr<DeviceThread>> m_threads;
};

} // namespace vepe
