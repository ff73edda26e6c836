#pragma once

#include "device/private_header.h"

// Building a request for a catalogue command and exchanging it on the
// shared DeviceHandle with the one calling pattern: send; only if that
// succeeded, read; hand the answer over only if the read succeeded.

#include "device/command_catalogue.h"
#include "device/transport.h"

#include <cstdint>

namespace vepe {

TDeviceRequest requestFor(const CommandDef &command);

// Short requests carry one byte per request word: a 16-bit value takes
// two words, a 32-bit value four, low byte first.
void putShortWord(TDeviceRequest &request, int dataByte, std::uint16_t value);
void putShortDword(TDeviceRequest &request, int dataByte, std::uint32_t value);
// Long requests carry little-endian words: a 32-bit value takes two words,
// low half first.
void putLongDword(TDeviceRequest &request, int word, std::uint32_t value);

// Sends through the command's sender (short or long) on DeviceHandle, or on
// the handle given.
bool sendCommand(const CommandDef &command, const TDeviceRequest &request);
bool sendCommandOn(const HidHandlePtr &handle, const CommandDef &command, const TDeviceRequest &request);
// Sends, then reads n answer bytes; destination is written only when the
// whole exchange succeeded.
bool queryCommand(const CommandDef &command, const TDeviceRequest &request, void *destination,
                  std::uint32_t n);
// The same with the command's own answer length.
bool queryCommand(const CommandDef &command, const TDeviceRequest &request, void *destination);

} // namespace vepe
