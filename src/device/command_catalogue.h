#pragma once

// The console's whole vocabulary towards the controller: every command
// once, with its group, code, sender, request layout and answer length.
// The command unit, the windows and the emulator take their numbers from
// here and nowhere else.

#include <cstdint>
#include <optional>
#include <span>

namespace vepe {

enum class Sender : std::uint8_t {
    Short,  // SendShortRequest: one byte per request word, d0..d7
    Long,   // SendLongRequest: 30 little-endian words, d0..d59
    Framed, // WriteFramedBlocks
};

enum class RequestLayout : std::uint8_t {
    None,      // no request data
    Byte,      // d0
    Word,      // d0-d1 LE16
    WordFlag,  // d0-d1 LE16, d2 flag
    TwoDwords, // d0-d3 LE32, d4-d7 LE32
    Dword,     // d0-d3 LE32
    Words,     // wordCount little-endian words from d0
    Framed4,   // 4 bytes through WriteFramedBlocks
};

inline constexpr std::uint16_t kVariableAnswer = 0xFFFF;

struct CommandDef
{
    std::uint8_t group;
    std::uint8_t code;
    Sender sender;
    RequestLayout layout;
    std::uint8_t wordCount;      // for RequestLayout::Words
    std::uint16_t answerLength;  // 0: no answer is read
    const char *name = "";       // for people: the exchange log, messages
};

constexpr bool operator==(const CommandDef &a, const CommandDef &b)
{
    return a.group == b.group && a.code == b.code;
}

namespace cmd {

using enum Sender;
using enum RequestLayout;

// Identity and device information (no code).
inline constexpr CommandDef Identity{1, 0, Long, None, 0, 2, "Identity"};
inline constexpr CommandDef EnterBootloader{4, 0, Long, None, 0, 0, "EnterBootloader"};
inline constexpr CommandDef FirmwareVersion{6, 0, Short, None, 0, 4, "FirmwareVersion"};
inline constexpr CommandDef SerialNumber{7, 0, Short, None, 0, 4, "SerialNumber"};
inline constexpr CommandDef ApplyParameters{8, 0, Short, None, 0, 0, "ApplyParameters"};
inline constexpr CommandDef BootVersion{9, 0, Short, None, 0, 4, "BootVersion"};

// Firmware transfer, bootloader only.
inline constexpr CommandDef BootStartImage{5, 0, Long, Dword, 0, 0, "BootStartImage"};
inline constexpr CommandDef BootPrepareBootRewrite{10, 0, Long, None, 0, 0, "BootPrepareBootRewrite"};
inline constexpr CommandDef BootStartConfigFile{7, 0, Long, Dword, 0, 0, "BootStartConfigFile"};
inline constexpr CommandDef BootAbandonConfigFile{8, 0, Long, Dword, 0, 0, "BootAbandonConfigFile"};
// What the bootloader takes besides its own transfer commands: the identity
// and the two versions. The application's commands are never sent to it.
constexpr bool answeredByBootloader(const CommandDef &command);

// The data goes in blocks of two reports of 64 bytes, without a marker.
inline constexpr std::uint32_t kBootBlockSize = 128;
// Read after a bootloader rewrite: this word while the bootloader is not
// ready yet.
inline constexpr std::uint16_t kBootStatusLength = 4;
inline constexpr std::uint32_t kBootNotReady = 0xDDBAC0FF;
// Read after each block of a configuration file: either byte 1 is a
// revision error.
inline constexpr std::uint16_t kConfigBlockStatusLength = 2;

// Group 2: reads.
inline constexpr CommandDef ReadPodMeasured{2, 0, Short, None, 0, 2, "ReadPodMeasured"};
inline constexpr CommandDef ReadPodSetpoint{2, 1, Short, None, 0, 2, "ReadPodSetpoint"};
inline constexpr CommandDef ReadRegP{2, 4, Short, None, 0, 2, "ReadRegP"};
inline constexpr CommandDef ReadRegD{2, 5, Short, None, 0, 2, "ReadRegD"};
inline constexpr CommandDef ReadRegI{2, 6, Short, None, 0, 2, "ReadRegI"};
inline constexpr CommandDef ReadPodCurrent{2, 7, Short, None, 0, 2, "ReadPodCurrent"};
inline constexpr CommandDef ReadTempSensorOutput{2, 8, Short, None, 0, 2, "ReadTempSensorOutput"};
inline constexpr CommandDef ReadTemperature{2, 9, Short, None, 0, 2, "ReadTemperature"};
inline constexpr CommandDef ReadTempDac{2, 10, Short, None, 0, 2, "ReadTempDac"};
inline constexpr CommandDef ReadOperSetpoint{2, 11, Short, None, 0, 2, "ReadOperSetpoint"};
inline constexpr CommandDef ReadSineAmplitude{2, 13, Short, None, 0, 4, "ReadSineAmplitude"};
inline constexpr CommandDef ReadSineOffset{2, 14, Short, None, 0, 4, "ReadSineOffset"};
inline constexpr CommandDef ReadSineSize{2, 15, Short, None, 0, 2, "ReadSineSize"};
inline constexpr CommandDef ReadConnectionWord{2, 16, Short, None, 0, 2, "ReadConnectionWord"};
inline constexpr CommandDef ReadControlValues{2, 17, Short, None, 0, 60, "ReadControlValues"};
inline constexpr CommandDef ReadParameterBlock{2, 18, Short, None, 0, 24, "ReadParameterBlock"};
inline constexpr CommandDef ReadAutoRunning{2, 20, Short, None, 0, 1, "ReadAutoRunning"};
inline constexpr CommandDef ReadAutoBlock{2, 21, Short, None, 0, 8, "ReadAutoBlock"};
inline constexpr CommandDef ReadProtectionFlags{2, 22, Short, None, 0, 7, "ReadProtectionFlags"};
// The poll reads 2 bytes and uses byte 0 (kSoundPollLength).
inline constexpr CommandDef ReadSound{2, 23, Short, None, 0, 1, "ReadSound"};
inline constexpr std::uint16_t kSoundPollLength = 2;
inline constexpr CommandDef ReadOperCurrent{2, 24, Short, None, 0, 2, "ReadOperCurrent"};
inline constexpr CommandDef ReadSensorType{2, 26, Short, None, 0, 1, "ReadSensorType"};
inline constexpr CommandDef ReadControlMode{2, 27, Short, None, 0, 1, "ReadControlMode"};
inline constexpr CommandDef ReadPumpType{2, 28, Short, None, 0, 1, "ReadPumpType"};
inline constexpr CommandDef ReadConnectedInfo{2, 29, Short, None, 0, 6, "ReadConnectedInfo"};
inline constexpr CommandDef ReadInputStates{2, 30, Short, None, 0, 4, "ReadInputStates"};
// An action although in group 2: no answer is read.
inline constexpr CommandDef RestoreDefaults{2, 31, Short, None, 0, 0, "RestoreDefaults"};
inline constexpr CommandDef ReadProtectionLevels{2, 32, Short, None, 0, 20, "ReadProtectionLevels"};
inline constexpr CommandDef ReadRackRange{2, 33, Short, Byte, 0, 4, "ReadRackRange"};
inline constexpr CommandDef ReadRegDivider{2, 34, Short, None, 0, 2, "ReadRegDivider"};
inline constexpr CommandDef ReadRegSumLimit{2, 39, Short, None, 0, 2, "ReadRegSumLimit"};
inline constexpr CommandDef ReadRegNeutralZone{2, 40, Short, None, 0, 2, "ReadRegNeutralZone"};
inline constexpr CommandDef ReadRegSetpointMax{2, 41, Short, None, 0, 2, "ReadRegSetpointMax"};
inline constexpr CommandDef ReadRegTableVE{2, 43, Short, None, 0, 28, "ReadRegTableVE"};
inline constexpr CommandDef ReadRegTablePE{2, 44, Short, None, 0, 28, "ReadRegTablePE"};
inline constexpr CommandDef ReadRegInternals{2, 45, Short, None, 0, 20, "ReadRegInternals"};
inline constexpr CommandDef ReadLinearisation{2, 49, Short, Byte, 0, 16, "ReadLinearisation"};
inline constexpr CommandDef ReadCaptureCount{2, 60, Long, None, 0, 4, "ReadCaptureCount"};
// Answer length is the count read with 2/60.
inline constexpr CommandDef ReadCaptureSamples{2, 61, Long, None, 0, kVariableAnswer, "ReadCaptureSamples"};
inline constexpr CommandDef ReadDeviceModel{2, 63, Short, None, 0, 3, "ReadDeviceModel"};
inline constexpr CommandDef ReadDeviceLanguage{2, 64, Long, None, 0, 1, "ReadDeviceLanguage"};
inline constexpr CommandDef ReadResCalibrationRange{2, 65, Short, None, 0, 4, "ReadResCalibrationRange"};

// Group 3: writes and actions.
inline constexpr CommandDef WritePodSetpoint{3, 0, Short, WordFlag, 0, 0, "WritePodSetpoint"};
inline constexpr CommandDef WriteRegP{3, 5, Short, Word, 0, 0, "WriteRegP"};
inline constexpr CommandDef WriteRegD{3, 6, Short, Word, 0, 0, "WriteRegD"};
inline constexpr CommandDef WriteRegI{3, 7, Short, Word, 0, 0, "WriteRegI"};
inline constexpr CommandDef StoreSettings{3, 8, Short, None, 0, 1, "StoreSettings"};
inline constexpr CommandDef WriteTempDac{3, 9, Short, Word, 0, 0, "WriteTempDac"};
inline constexpr CommandDef WriteOperSetpoint{3, 10, Short, Word, 0, 0, "WriteOperSetpoint"};
inline constexpr CommandDef StartSineUpload{3, 11, Short, Word, 0, 0, "StartSineUpload"};
inline constexpr CommandDef SineUploadPoint{3, 12, Short, Word, 0, 0, "SineUploadPoint"};
inline constexpr CommandDef WriteSineParameters{3, 13, Short, TwoDwords, 0, 0, "WriteSineParameters"};
inline constexpr CommandDef WriteSettingsGroup{3, 14, Long, Words, 5, 0, "WriteSettingsGroup"};
// Word 0 of 3/14 selects what words 1 ... 4 hold.
enum SettingsGroup : std::uint16_t {
    SettingsTempDac = 0,    // word 1: temperature DAC
    SettingsRackRanges = 1, // words 1-4: VE minimum, VE maximum, PE minimum, PE maximum
    SettingsSine = 2,       // words 1-2: amplitude LE32, words 3-4: offset LE32
};
inline constexpr CommandDef StartStopAuto{3, 15, Short, Byte, 0, 0, "StartStopAuto"};
inline constexpr CommandDef WriteAutoBlock{3, 16, Long, Words, 4, 0, "WriteAutoBlock"};
inline constexpr CommandDef AcknowledgeProtection{3, 17, Short, Byte, 0, 0, "AcknowledgeProtection"};
inline constexpr CommandDef WriteSound{3, 18, Short, Byte, 0, 0, "WriteSound"};
inline constexpr CommandDef SetControlAutomatic{3, 19, Short, None, 0, 0, "SetControlAutomatic"};
inline constexpr CommandDef SetControlManual{3, 20, Short, None, 0, 0, "SetControlManual"};
inline constexpr CommandDef ToggleSensorType{3, 23, Short, None, 0, 0, "ToggleSensorType"};
inline constexpr CommandDef WriteLinearisation{3, 24, Long, Words, 9, 0, "WriteLinearisation"};
inline constexpr CommandDef WritePumpType{3, 26, Short, Byte, 0, 0, "WritePumpType"};
inline constexpr CommandDef WriteButtonTestMode{3, 27, Short, Byte, 0, 0, "WriteButtonTestMode"};
inline constexpr CommandDef WriteSerialNumber{3, 28, Short, Dword, 0, 0, "WriteSerialNumber"};
inline constexpr CommandDef StorePumpDefaults{3, 29, Short, Byte, 0, 0, "StorePumpDefaults"};
inline constexpr CommandDef ResetSetpoints{3, 30, Short, None, 0, 0, "ResetSetpoints"};
inline constexpr CommandDef WriteProtectionLevels{3, 31, Long, Words, 10, 0, "WriteProtectionLevels"};
inline constexpr CommandDef WriteRackRange{3, 32, Long, Words, 3, 0, "WriteRackRange"};
inline constexpr CommandDef WriteRegTableVE{3, 33, Long, Words, 14, 0, "WriteRegTableVE"};
inline constexpr CommandDef WriteRegTablePE{3, 34, Long, Words, 14, 0, "WriteRegTablePE"};
inline constexpr CommandDef WriteRegDivider{3, 35, Short, Word, 0, 0, "WriteRegDivider"};
inline constexpr CommandDef WriteRegSumLimit{3, 40, Short, Word, 0, 0, "WriteRegSumLimit"};
inline constexpr CommandDef WriteRegNeutralZone{3, 41, Short, Word, 0, 0, "WriteRegNeutralZone"};
inline constexpr CommandDef WriteRegSetpointMax{3, 42, Short, Word, 0, 0, "WriteRegSetpointMax"};
inline constexpr CommandDef WriteCapture{3, 65, Long, Byte, 0, 0, "WriteCapture"};
inline constexpr CommandDef WriteDeviceLanguage{3, 66, Long, Byte, 0, 0, "WriteDeviceLanguage"};
inline constexpr CommandDef ResCalibrationStep{3, 67, Framed, Framed4, 0, 0, "ResCalibrationStep"};
inline constexpr CommandDef WriteResCalibrationRange{3, 68, Framed, Framed4, 0, 0, "WriteResCalibrationRange"};

constexpr bool answeredByBootloader(const CommandDef &command)
{
    for (const CommandDef &own : {Identity, FirmwareVersion, BootVersion, BootStartImage, BootPrepareBootRewrite,
                                  BootStartConfigFile, BootAbandonConfigFile})
        if (own.group == command.group && own.code == command.code && own.sender == command.sender)
            return true;
    return false;
}
static_assert(answeredByBootloader(BootVersion) && !answeredByBootloader(ApplyParameters)
              && answeredByBootloader(BootAbandonConfigFile) && !answeredByBootloader(ReadRegInternals));

} // namespace cmd

// Every command of the application firmware (the bootloader's transfer
// commands reuse groups 7 and 8 and are not in it).
std::span<const CommandDef> applicationCommands();
std::optional<CommandDef> findApplicationCommand(std::uint8_t group, std::uint8_t code);

} // namespace vepe
