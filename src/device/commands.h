#pragma once

// The command unit: one function per command that windows share, and the
// composite operations built on them. Every function works on the shared
// DeviceHandle and returns the result of its last transfer; a read leaves
// the caller's variables untouched unless the whole exchange succeeded.

#include "device/device_records.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace vepe {

// Identity and versions (groups without a code).
[[nodiscard]] bool ReadFirmwareVersion(std::uint32_t &version);        // 6
[[nodiscard]] bool ReadSerialNumber(std::uint32_t &serial);            // 7
bool ApplyParameters();                                                // 8
// The application restarts into its bootloader; no answer.
bool EnterBootloader();                                                // 4
[[nodiscard]] bool ReadBootVersion(std::uint32_t &version);            // 9

// Reads.
[[nodiscard]] bool ReadPodMeasured(std::uint16_t &mV);                 // 2/0
[[nodiscard]] bool ReadPodSetpoint(std::uint16_t &mV);                 // 2/1
[[nodiscard]] bool ReadPodCurrent(std::uint16_t &hundredths);          // 2/7
[[nodiscard]] bool ReadTemperature(std::uint16_t &tenths);             // 2/9
[[nodiscard]] bool ReadTempDac(std::uint16_t &value);                  // 2/10
[[nodiscard]] bool ReadOperSetpoint(std::uint16_t &tenths);            // 2/11
[[nodiscard]] bool ReadConnectionWord(std::uint16_t &word);            // 2/16
[[nodiscard]] bool ReadControlValues(TControlValue &values);           // 2/17
[[nodiscard]] bool ReadAutoRunning(std::uint8_t &running);             // 2/20
[[nodiscard]] bool ReadAutoBlock(TAutoBlock &block);                   // 2/21
[[nodiscard]] bool ReadProtectionFlags(TProtectionFlags &flags);       // 2/22
// 2/23 as the connection reads it (one byte) and as the poll reads it
// (two bytes, byte 0 used).
[[nodiscard]] bool ReadSound(std::uint8_t &on);                        // 2/23
[[nodiscard]] bool PollSound(std::uint8_t &on);                        // 2/23
[[nodiscard]] bool ReadOperCurrent(std::uint16_t &thousandths);        // 2/24
[[nodiscard]] bool ReadSensorType(std::uint8_t &type);                 // 2/26
[[nodiscard]] bool ReadControlMode(std::uint8_t &mode);                // 2/27
[[nodiscard]] bool ReadPumpType(std::uint8_t &pumpType);               // 2/28
[[nodiscard]] bool ReadConnectedInfo(std::array<std::uint8_t, 6> &info); // 2/29
[[nodiscard]] bool ReadInputStates(std::uint32_t &bits);               // 2/30
[[nodiscard]] bool ReadProtectionLevels(TProtectionLevels &levels);    // 2/32
[[nodiscard]] bool ReadRackRange(std::uint8_t pumpType, TRackRange &range); // 2/33
[[nodiscard]] bool ReadRegTableVE(TRegulatorTable &table);             // 2/43
[[nodiscard]] bool ReadRegTablePE(TRegulatorTable &table);             // 2/44
[[nodiscard]] bool ReadRegInternals(TRegInternals &internals);         // 2/45
[[nodiscard]] bool ReadLinearisation(std::uint8_t pumpType, TLinearisation &coefficients); // 2/49
// 2/60 and 2/61 send nothing unless a controller or the demo is present.
[[nodiscard]] bool ReadCaptureCount(std::uint32_t &bytes);             // 2/60
[[nodiscard]] bool ReadCaptureSamples(std::uint32_t bytes, std::uint8_t *destination); // 2/61
[[nodiscard]] bool ReadDeviceModel(TDeviceModel &model);               // 2/63
[[nodiscard]] bool ReadDeviceLanguage(std::uint8_t &language);         // 2/64
[[nodiscard]] bool ReadResCalibrationRange(TResCalibrationRange &range); // 2/65
[[nodiscard]] bool ReadSineAmplitude(std::uint32_t &voltsE4);        // 2/13
[[nodiscard]] bool ReadSineOffset(std::uint32_t &voltsE4);           // 2/14
[[nodiscard]] bool ReadSineSize(std::uint16_t &points);              // 2/15
[[nodiscard]] bool ReadParameterBlock(TParameterBlock &block);       // 2/18
[[nodiscard]] bool ReadTempSensorOutput(std::uint16_t &mV);          // 2/8

// The live regulator parameters: each is read with 2/c-1 and written with 3/c.
enum class RegulatorParam { P, D, I, Divider, SumLimit, NeutralZone, SetpointMax };
[[nodiscard]] bool ReadRegulatorParam(RegulatorParam param, std::uint16_t &value); // 2/4 2/5 2/6 2/34 2/39 2/40 2/41
bool WriteRegulatorParam(RegulatorParam param, std::uint16_t value);               // 3/5 3/6 3/7 3/35 3/40 3/41 3/42

// Writes and actions.
bool WritePodSetpoint(std::uint16_t mV, std::uint8_t flag); // 3/0
// 2/31: the controller's settings go back to their defaults; no answer.
bool RestoreDefaults();                                    // 2/31
bool StoreSettings();                                      // 3/8
bool WriteTempDac(std::uint16_t value);                    // 3/9
bool WriteOperSetpoint(std::uint16_t tenths);              // 3/10
bool StartSineUpload(std::uint16_t points);                // 3/11
bool SendSinePoint(std::uint16_t value);                   // 3/12
bool StartStopAuto(bool start);                            // 3/15
bool AcknowledgeProtection();                              // 3/17
bool WriteSound(bool on);                                  // 3/18
bool WriteAutoBlock(const TAutoBlock &block);              // 3/16
bool SetControlAutomatic();                                // 3/19
bool SetControlManual();                                   // 3/20
bool ToggleSensorType();                                   // 3/23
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
bool WriteSineParameters(std::uint32_t amplitudeE4, std::uint32_t offsetE4); // 3/13
// 3/14, one function per group of settings it carries.
bool WriteSettingsTempDac(std::uint16_t value);
bool WriteSettingsRackRanges(const TRackRange &ve, const TRackRange &pe);
bool WriteSettingsSine(std::int32_t amplitudeE4, std::int32_t offsetE4);
// 3/28: the whole number, LE32 in d0-d3, as the controller reports it with 7.
bool WriteSerialNumber(std::uint32_t serial);

// Composite operations.
enum class StepDirection { Up, Down };
inline constexpr int kPodSetpointStep = 5;
inline constexpr int kOperSetpointStep = 10;

// A setpoint stepped up, or down but never below 0 (as a signed 16-bit
// number): the rule of the step operations below, for a window that reads,
// shows and writes in three requests.
std::uint16_t steppedSetpoint(std::uint16_t value, int step, StepDirection direction);

// Reads the delivery setpoint, steps it by 5 mV (never below 0), shows the
// new value through show and sends it with flag 0.
bool StepPodSetpoint(StepDirection direction, const std::function<void(std::uint16_t)> &show = {});
// The same in steps of the given size (the service tools' page keys).
bool StepPodSetpointBy(std::uint16_t step, StepDirection direction,
                       const std::function<void(std::uint16_t)> &show = {});
// The same for the advance setpoint, in steps of 10.
bool StepOperSetpoint(StepDirection direction, const std::function<void(std::uint16_t)> &show = {});
// Steps the temperature DAC by k within 0 ... 4095.
bool StepTempDac(std::uint16_t k, StepDirection direction);
// Reads a regulator parameter, adds or subtracts 1 modulo 65536 and writes
// it back. Gives the value sent, or nothing (and sends nothing) when the
// read failed.
std::optional<std::uint16_t> StepRegulatorParam(RegulatorParam param, StepDirection direction);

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
