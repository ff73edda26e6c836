/*
 * Holds the table of the application firmware's commands and looks commands up in it by group and
 * code. The definitions come from the header; this table decides which of them count as
 * application commands. The bootloader's transfer commands stay out, since a pair such as 7/0
 * would otherwise stand for two commands.
 */
#include "device/command_catalogue.h"

#include <algorithm>
#include <array>

namespace vepe {

namespace {

// The array takes its size from the list. A command defined in the header but not added here still
// compiles, yet the lookup does not find it.
constexpr std::array kApplicationCommands{
    cmd::Identity,
    cmd::EnterBootloader,
    cmd::FirmwareVersion,
    cmd::SerialNumber,
    cmd::ApplyParameters,
    cmd::BootVersion,
    cmd::ReadPodMeasured,
    cmd::ReadPodSetpoint,
    cmd::ReadRegP,
    cmd::ReadRegD,
    cmd::ReadRegI,
    cmd::ReadPodCurrent,
    cmd::ReadTempSensorOutput,
    cmd::ReadTemperature,
    cmd::ReadTempDac,
    cmd::ReadOperSetpoint,
    cmd::ReadSineAmplitude,
    cmd::ReadSineOffset,
    cmd::ReadSineSize,
    cmd::ReadConnectionWord,
    cmd::ReadControlValues,
    cmd::ReadParameterBlock,
    cmd::ReadAutoRunning,
    cmd::ReadAutoBlock,
    cmd::ReadProtectionFlags,
    cmd::ReadSound,
    cmd::ReadOperCurrent,
    cmd::ReadSensorType,
    cmd::ReadControlMode,
    cmd::ReadPumpType,
    cmd::ReadConnectedInfo,
    cmd::ReadInputStates,
    cmd::RestoreDefaults,
    cmd::ReadProtectionLevels,
    cmd::ReadRackRange,
    cmd::ReadRegDivider,
    cmd::ReadRegSumLimit,
    cmd::ReadRegNeutralZone,
    cmd::ReadRegSetpointMax,
    cmd::ReadRegTableVE,
    cmd::ReadRegTablePE,
    cmd::ReadRegInternals,
    cmd::ReadLinearisation,
    cmd::ReadCaptureCount,
    cmd::ReadCaptureSamples,
    cmd::ReadDeviceModel,
    cmd::ReadDeviceLanguage,
    cmd::ReadResCalibrationRange,
    cmd::WritePodSetpoint,
    cmd::WriteRegP,
    cmd::WriteRegD,
    cmd::WriteRegI,
    cmd::StoreSettings,
    cmd::WriteTempDac,
    cmd::WriteOperSetpoint,
    cmd::StartSineUpload,
    cmd::SineUploadPoint,
    cmd::WriteSineParameters,
    cmd::WriteSettingsGroup,
    cmd::StartStopAuto,
    cmd::WriteAutoBlock,
    cmd::AcknowledgeProtection,
    cmd::WriteSound,
    cmd::SetControlAutomatic,
    cmd::SetControlManual,
    cmd::ToggleSensorType,
    cmd::WriteLinearisation,
    cmd::WritePumpType,
    cmd::WriteButtonTestMode,
    cmd::WriteSerialNumber,
    cmd::StorePumpDefaults,
    cmd::ResetSetpoints,
    cmd::WriteProtectionLevels,
    cmd::WriteRackRange,
    cmd::WriteRegTableVE,
    cmd::WriteRegTablePE,
    cmd::WriteRegDivider,
    cmd::WriteRegSumLimit,
    cmd::WriteRegNeutralZone,
    cmd::WriteRegSetpointMax,
    cmd::WriteCapture,
    cmd::WriteDeviceLanguage,
    cmd::ResCalibrationStep,
    cmd::WriteResCalibrationRange,
};

} // namespace

// The span views a constant with static storage, so it stays valid for the whole run and nobody
// has to free it.
std::span<const CommandDef> applicationCommands()
{
    return kApplicationCommands;
}

// Returns a copy of the entry, or nullopt for a pair not in the table: 7/0 gives SerialNumber,
// while 5/0 and 2/12 give nothing.
std::optional<CommandDef> findApplicationCommand(std::uint8_t group, std::uint8_t code)
{
    // The scan stops at the first match, so each group and code pair must stand in the table once;
    // a second entry with the same pair would never be returned.
    const auto it = std::find_if(kApplicationCommands.begin(), kApplicationCommands.end(),
                                 [&](const CommandDef &c) { return c.group == group && c.code == code; });
    if (it == kApplicationCommands.end())
        return std::nullopt;
    return *it;
}

} // namespace vepe
