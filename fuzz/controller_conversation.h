#pragma once

// The exchanges with a controller that the controller_replies target runs
// (and that make_seeds records against the emulator for its seeds): one
// live poll cycle, the command unit's other reads, a few composite
// operations and one sampling tick of the live chart; and the writes the
// emulator's link seeds send.

#include "charts/capture_reader.h"
#include "device/poll_cycle.h"
#include "device/commands.h"

#include <tuple>

namespace vepe::fuzz {

template <typename T>
void readInto(bool (*function)(T &))
{
    T value{};
    std::ignore = function(value);
}

template <typename T>
void readForPump(bool (*function)(std::uint8_t, T &), std::uint8_t pumpType)
{
    T value{};
    std::ignore = function(pumpType, value);
}

// Returns the number of samples the chart's tick fetched.
inline int talkToController(PollDisplay &display, CaptureReader &capture)
{
    runPollCycle(display);
    readInto(ReadFirmwareVersion);
    readInto(ReadSerialNumber);
    readInto(ReadBootVersion);
    readInto(ReadTempDac);
    readInto(ReadConnectionWord);
    readInto(ReadControlValues);
    readInto(ReadAutoRunning);
    readInto(ReadAutoBlock);
    readInto(ReadProtectionFlags);
    readInto(ReadSound);
    readInto(ReadPumpType);
    readInto(ReadConnectedInfo);
    readInto(ReadInputStates);
    readInto(ReadProtectionLevels);
    readForPump(ReadRackRange, PumpVE);
    readInto(ReadRegTableVE);
    readInto(ReadRegTablePE);
    readInto(ReadRegInternals);
    readForPump(ReadLinearisation, PumpPE);
    readInto(ReadDeviceModel);
    readInto(ReadDeviceLanguage);
    readInto(ReadResCalibrationRange);
    std::ignore = StepPodSetpoint(StepDirection::Down);
    std::ignore = StepOperSetpoint(StepDirection::Up);
    std::ignore = StepTempDac(4000, StepDirection::Up);
    std::ignore = StoreSettings();
    return capture.fetch();
}

inline void writeToController()
{
    WritePodSetpoint(1500, 0);
    WriteOperSetpoint(120);
    WriteTempDac(2048);
    WriteSound(true);
    WriteAutoBlock({500, 3500, 20, 50});
    StartStopAuto(true);
    WriteCapture(true);
    WriteLinearisation(PumpVE, {1000, -2000, 3000, -4000});
    WriteRackRange(PumpPE, {200, 4200});
    WriteProtectionLevels({100, 200, 300, 400, 500, 600, 700, 800, 900, 1000});
    WriteRegTableVE({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14});
    WriteResCalibrationRange({10, 4000});
    ResCalibrationStep(1);
    AcknowledgeProtection();
    SetControlManual();
    WritePumpType(PumpPE);
}

} // namespace vepe::fuzz
