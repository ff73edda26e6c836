#pragma once

// The command unit: one function per command that windows share, and the
// composite operations built on them. Every function works on the shared
// DeviceHandle and returns the result of its last transfer; a read leaves
// the caller's variables untouched unless the whole exchange succeeded.

#include "device_records.h"

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace vepe {

// Identity group.
bool ApplyParameters();                                    // 8

// Reads.
bool ReadPodSetpoint(std::uint16_t &mV);                   // 2/1
bool ReadTempDac(std::uint16_t &value);                    // 2/10
bool ReadOperSetpoint(std::uint16_t &tenths);              // 2/11
bool ReadControlValues(TControlValue &values);             // 2/17
bool ReadAutoRunning(std::uint8_t &running);               // 2/20
bool ReadAutoBlock(TAutoBlock &block);                     // 2/21
bool ReadConnectedInfo(std::array<std::uint8_t, 6> &info); // 2/29
bool ReadInputStates(std::uint32_t &bits);                 // 2/30
bool ReadProtectionLevels(TProtectionLevels &levels);      // 2/32
bool ReadRackRange(std::uint8_t pumpType, TRackRange &range); // 2/33
bool ReadRegTableVE(TRegulatorTable &table);               // 2/43
bool ReadRegTablePE(TRegulatorTable &table);               // 2/44
bool ReadRegInternals(TRegInternals &internals);           // 2/45
bool ReadLinearisation(std::uint8_t pumpType, TLinearisation &coefficients); // 2/49
// 2/60 and 2/61 send nothing unless a controller or the demo is present.
bool ReadCaptureCount(std::uint32_t &bytes);               // 2/60
bool ReadCaptureSamples(std::uint32_t bytes, std::uint8_t *destination); // 2/61
bool ReadDeviceModel(TDeviceModel &model);                 // 2/63
bool ReadDeviceLanguage(std::uint8_t &language);           // 2/64
bool ReadResCalibrationRange(TResCalibrationRange &range); // 2/65

// Writes and actions.
bool WritePodSetpoint(std::uint16_t mV, std::uint8_t flag); // 3/0
bool StoreSettings();                                      // 3/8
bool WriteTempDac(std::uint16_t value);                    // 3/9
bool WriteOperSetpoint(std::uint16_t tenths);              // 3/10
bool StartSineUpload(std::uint16_t points);                // 3/11
bool SendSinePoint(std::uint16_t value);                   // 3/12
bool StartStopAuto(bool start);                            // 3/15
bool WriteAutoBlock(const TAutoBlock &block);              // 3/16
bool SetControlAutomatic();                                // 3/19
bool SetControlManual();                                   // 3/20
bool WriteLinearisation(std::uint8_t pumpType, const TLinearisation &coefficients); // 3/24
bool WritePumpType(std::uint8_t pumpType);                 // 3/26
bool WriteButtonTestMode(bool on);                         // 3/27
bool StorePumpDefaults(std::uint8_t pumpType);             // 3/29
bool ResetSetpoints();                                     // 3/30
bool WriteProtectionLevels(const TProtectionLevels &levels); // 3/31
bool WriteRackRange(std::uint8_t pumpType, const TRackRange &range); // 3/32
bool WriteRegTableVE(const TRegulatorTable &table);        // 3/33
bool WriteRegTablePE(const TRegulatorTable &table);        // 3/34
bool WriteCapture(bool on);                                // 3/65, sends nothing without a device or demo
bool WriteDeviceLanguage(std::uint8_t language);           // 3/66
bool ResCalibrationStep(std::uint32_t operation);          // 3/67
bool WriteResCalibrationRange(const TResCalibrationRange &range); // 3/68

// Composite operations.
enum class StepDirection { Up, Down };

// Reads the delivery setpoint, steps it by 5 mV (never below 0), shows the
// new value through show and sends it with flag 0.
bool StepPodSetpoint(StepDirection direction, const std::function<void(std::uint16_t)> &show = {});
// The same for the advance setpoint, in steps of 10.
bool StepOperSetpoint(StepDirection direction, const std::function<void(std::uint16_t)> &show = {});
// Steps the temperature DAC by k within 0 ... 4095.
bool StepTempDac(std::uint16_t k, StepDirection direction);

// What UploadSineTable reports while it sends the points.
class UploadProgress
{
public:
    virtual ~UploadProgress() = default;
    virtual void setVisible(bool visible) = 0;
    virtual void setMaximum(int maximum) = 0;
    virtual void setPosition(int position) = 0;
    // Lets the window system process pending messages.
    virtual void processEvents() = 0;
};

// The sine table the controller plays: N points between offset - amplitude
// and offset + amplitude, in converter counts.
std::vector<std::int32_t> sineTable(std::uint16_t points, double offsetVolts, double amplitudeVolts);
bool UploadSineTable(std::uint16_t points, UploadProgress &progress, double offsetVolts,
                     double amplitudeVolts);

// Protection current thresholds: milliamperes <-> converter counts.
std::int32_t MilliampsToCounts(std::int32_t milliamps);
std::int32_t CountsToMilliamps(std::int32_t counts);

} // namespace vepe
