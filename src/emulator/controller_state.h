#pragma once

// Everything the emulated controller knows, as plain fields that tests may
// read and change directly.

#include "device/device_records.h"

#include <QByteArray>

#include <array>
#include <cstdint>
#include <vector>

namespace vepe::emu {

// A capture sample: value LE32 (mV), time LE32 (ms). The firmware keeps at
// most 99 of them and drops the oldest when a new one comes.
inline constexpr int kCaptureSampleBytes = 8;
inline constexpr int kCaptureCapacityBytes = 99 * kCaptureSampleBytes;

// The pump types that index the tables kept by pump type (rackRanges,
// linearisation, pumpDefaultsStored).
// Whole values: a pump type word with a high byte is invalid, not its low byte.
constexpr bool validPumpType(unsigned pumpType)
{
    return pumpType >= PumpVE && pumpType <= PumpZEXEL;
}

// The bootloader's side: the transfer it is taking, what it kept of the
// last complete ones, how it behaves and the faults tests may inject.
struct BootloaderState
{
    enum class Transfer : std::uint8_t { None, Firmware, Bootloader, Configuration };
    Transfer transfer = Transfer::None;
    bool rewriteAnnounced = false; // 10 came: the next 5 carries a bootloader
    std::uint32_t announced = 0;   // the size announced with 5 or 7
    QByteArray blocks;             // the current transfer's reports, 64 bytes each, as received
    int blocksReceived = 0;        // whole 128-byte blocks of the current transfer

    // The last complete transfers, each the announced bytes only, and the
    // blocks that carried the last image (trailer and padding included).
    QByteArray firmwareReceived;
    QByteArray bootloaderReceived;
    QByteArray configurationReceived;
    QByteArray lastImageBlocks;
    int imagesReceived = 0;
    int configurationsAbandoned = 0; // bootloader command 8

    // After a bootloader rewrite, this many status reads answer 0xDDBAC0FF
    // before one says ready; -1: never ready.
    int busyReadsAfterRewrite = 2;
    int busyReadsLeft = 0;
    // A configuration file whose first byte (its revision) is below this is
    // refused after its first block.
    std::uint8_t minimumConfigRevision = 0;

    // Faults.
    int failBlock = -1;        // the first report of this block (from 0) is refused
    int vanishAfterBlock = -1; // the controller leaves the bus for good after taking this block
    bool applicationReturns = true; // after a complete firmware image
};

struct ControllerState
{
    // Identity and information.
    std::uint16_t identityWord = 23065;
    // The firmware the console carries: nothing to offer until a test says so.
    std::uint32_t firmwareVersion = 0x01040200; // 1.4.2.0
    std::uint32_t bootVersion = 0x01000002;     // answered by the bootloader only
    std::uint32_t serialNumber = 1234;
    std::uint8_t pumpType = PumpVE;
    std::uint8_t model = 1; // 1 VE, 2 VE-PE, 4 PE, 8 ZEXEL
    std::uint8_t brand = 0;
    std::uint8_t language = 0; // 0 Russian, 1 English
    std::uint16_t connectionWord = 0;
    std::array<std::uint8_t, 6> connectedInfo{};

    // Live values.
    std::uint16_t podMeasured = 630;
    std::uint16_t podSetpoint = 0;
    std::uint16_t podCurrent = 0;   // hundredths of an ampere
    std::uint16_t operSetpoint = 0; // tenths
    std::uint16_t operCurrent = 0;  // thousandths of an ampere
    std::uint16_t temperature = 203; // tenths of a degree
    // The temperature sensor channel's output in mV (2/8), as the firmware
    // last sampled it: see sampleTempSensor (firmware_clock.h).
    std::uint16_t tempSensorOutput = 1072; // the channel's line at tempDac 2048
    std::uint8_t sensorType = 0;  // 0 inductive, 1 resistive
    std::uint8_t controlMode = 0; // 0 automatic, 1 manual
    std::uint8_t sound = 1;
    std::uint32_t inputStates = 0;
    std::array<std::uint8_t, 7> protectionFlags{};
    TControlValue controlValues;
    TRegInternals regInternals;

    // Regulator and settings.
    std::uint16_t regP = 100;
    std::uint16_t regD = 20;
    std::uint16_t regI = 5;
    std::uint16_t resRegP = 80;
    std::uint16_t resRegD = 10;
    std::uint16_t resRegI = 3;
    std::uint16_t regDivider = 100;
    std::uint16_t regSumLimit = 1000;
    std::uint16_t regNeutralZone = 50;
    std::uint16_t regSetpointMax = 5000;
    std::uint16_t tempDac = 2048;
    // The temperature channel with the 1150 ohm calibration resistor on its
    // input: output mV = offset + slope x tempDac, plus a ripple of up to
    // 2 mV that repeats every 16 samples (off for tests that want a steady
    // output). tempSamples counts the samples taken.
    double tempChannelOffsetMv = 150.0;
    double tempChannelMvPerCount = 0.45;
    bool tempChannelRipple = true;
    std::uint32_t tempSamples = 0;
    std::uint32_t sineAmplitude = 16500; // volts x 10000
    std::uint32_t sineOffset = 16500;
    std::uint16_t sineSize = 0;
    std::vector<std::uint16_t> sineTable;
    std::uint16_t sinePointsExpected = 0;
    TRegulatorTable regTableVE{};
    TRegulatorTable regTablePE{};
    TProtectionLevels protectionLevels{372, 124, 20, 745, 300, 200, 2000, 8000, 4000, 13000};
    std::array<TRackRange, 4> rackRanges{}; // by pump type 1 ... 3
    std::array<TLinearisation, 4> linearisation{};
    std::array<bool, 4> pumpDefaultsStored{};
    TResCalibrationRange resCalibrationRange{};
    std::uint32_t lastResCalibrationStep = 0;
    // Every 3/67 operation in the order received.
    std::vector<std::uint32_t> resCalibrationSteps;
    bool buttonTestMode = false;
    std::uint8_t lastSetpointFlag = 0;
    // While true, acknowledging a trip (3/17) leaves the flags set.
    bool protectionFaultPersists = false;

    // The firmware's millisecond counter, run by ControllerEmulator::advance.
    std::uint32_t clockMs = 0;
    // While true, the measured rack follows the delivery setpoint with a
    // lag as the real rack does; otherwise it stays where it is put.
    bool measuredFollowsSetpoint = false;

    // Automatic movement and capture for the live chart.
    TAutoBlock autoBlock{0, 1218, 10, 1};
    std::uint8_t autoRunning = 0;
    std::uint16_t autoPosition = 0;  // where the movement is, in mV
    bool autoReturning = false;      // on its way back to W0
    std::uint32_t autoSinceStepMs = 0;
    bool captureOn = false;
    QByteArray captureBytes; // samples of kCaptureSampleBytes, oldest first

    BootloaderState boot;

    // Counters of actions without a readable result.
    int settingsStored = 0;
    int parametersApplied = 0;
    int protectionAcknowledged = 0;
    int defaultsRestored = 0;
};

} // namespace vepe::emu
