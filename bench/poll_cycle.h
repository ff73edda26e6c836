#pragma once

// One poll cycle of the console: the nine reads it repeats while a
// controller is attached, made either through the transport or straight
// on the HID handle.

#include "device/command_catalogue.h"
#include "device/transport.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace vepe::bench {

struct PollRead
{
    CommandDef command;
    std::uint32_t length; // answer bytes the poll reads
};

constexpr PollRead pollRead(const CommandDef &command)
{
    return {command, command.answerLength};
}

inline constexpr std::array<PollRead, 9> kPollReads{{
    pollRead(cmd::ReadPodMeasured),
    pollRead(cmd::ReadSensorType),
    pollRead(cmd::ReadControlMode),
    pollRead(cmd::ReadPodCurrent),
    pollRead(cmd::ReadPodSetpoint),
    pollRead(cmd::ReadOperSetpoint),
    pollRead(cmd::ReadTemperature),
    pollRead(cmd::ReadOperCurrent),
    {cmd::ReadSound, cmd::kSoundPollLength},
}};

inline constexpr std::uint32_t kLongestPollAnswer =
    std::ranges::max_element(kPollReads, {}, &PollRead::length)->length;

using PollRequests = std::array<TDeviceRequest, kPollReads.size()>;
using PollAnswers = std::array<std::array<std::uint8_t, kLongestPollAnswer>, kPollReads.size()>;
using PollReports = std::array<FeatureReport, kPollReads.size()>;

PollRequests pollRequests();
PollReports pollRequestReports();

// SendShortRequest and ReadAnswer on deviceContext().DeviceHandle for each
// read; true when all eighteen transfers succeeded.
bool transportCycle(const PollRequests &requests, PollAnswers &answers);

// The same eighteen transfers as setFeature and getFeature on the handle,
// each answer left in its report.
bool bareCycle(HidHandle &handle, const PollReports &requests, PollReports &answers);

} // namespace vepe::bench
