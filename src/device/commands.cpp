/*
 * Gives controller commands typed functions and builds the step and upload operations on top of
 * them. A read builds a request, lets queryCommand fetch raw bytes, and decodes them as
 * little-endian into the caller's variable only after success. A write packs its values to suit
 * the command's sender and goes through sendCommand, except for the framed writes, which call the
 * transport directly. Step operations read, compute and write in separate transfers, so the value
 * they change is the one the controller reported just before. No state is kept here; the device
 * handle and presence flags come from deviceContext().
 */
#include "device/commands.h"

#include "base/numeric.h"
#include "device/command_request.h"
#include "device/device_state.h"

#include <cmath>
#include <numbers>
#include <optional>

namespace vepe {

namespace {

// Keeps the low seven bits of a byte argument: 5 stays 5, while 200 would go out as 72.
constexpr std::uint8_t kByteMask = 0x7F;

// Stricter than the check in sendCommand, which refuses only when a bootloader is present without
// the application. This one also refuses when neither is present.
bool captureAllowed()
{
    return deviceContext().AppDevice.Present;
}

// The number of bytes written to answer is command.answerLength, not a size the caller passes.
// Each caller's buffer must therefore match the catalogue entry.
bool queryBytes(const CommandDef &command, std::uint8_t *answer)
{
    return queryCommand(command, requestFor(command), answer);
}

// Reads that carry the pump type in d0.
bool queryForPump(const CommandDef &command, std::uint8_t pumpType, std::uint8_t *answer)
{
    TDeviceRequest request = requestFor(command);
    request.Data[0] = pumpType;
    return queryCommand(command, request, answer);
}

// A little-endian 16- or 32-bit answer.
template <typename T>
bool readNumber(const CommandDef &command, T &value)
{
    // T must be as wide as the command's answer, because queryBytes fills the array by the
    // catalogue length. Bytes 0x10, 0x27 give 10000 for a 16-bit T.
    static_assert(sizeof(T) == 2 || sizeof(T) == 4);
    std::uint8_t answer[sizeof(T)];
    if (!queryBytes(command, answer))
        return false;
    if constexpr (sizeof(T) == 2)
        value = readLE16(answer);
    else
        value = readLE32(answer);
    return true;
}

bool readWord(const CommandDef &command, std::uint16_t &value) { return readNumber(command, value); }
bool readDword(const CommandDef &command, std::uint32_t &value) { return readNumber(command, value); }

bool readWords(const CommandDef &command, std::uint16_t *words, int count)
{
    // Holds up to 32 words. The catalogue decides how many bytes arrive and count how many words
    // are decoded, so the answer must cover 2 * count bytes and stay within this buffer.
    std::uint8_t answer[64];
    if (!queryBytes(command, answer))
        return false;
    for (int i = 0; i < count; ++i)
        words[i] = readLE16(answer + 2 * i);
    return true;
}

bool send(const CommandDef &command)
{
    return sendCommand(command, requestFor(command));
}

bool sendByte(const CommandDef &command, std::uint8_t value)
{
    TDeviceRequest request = requestFor(command);
    request.Data[0] = value;
    return sendCommand(command, request);
}

bool sendShortWord(const CommandDef &command, std::uint16_t value)
{
    TDeviceRequest request = requestFor(command);
    // A short request carries one byte per entry, so the value has to be split over Data[0] and
    // Data[1].
    putShortWord(request, 0, value);
    return sendCommand(command, request);
}

// Puts one whole word in each entry, starting at Data[0]. This suits long commands only; short
// ones need putShortWord. N must not exceed the entries Data has.
template <std::size_t N>
bool sendLongWords(const CommandDef &command, const std::array<std::uint16_t, N> &words)
{
    TDeviceRequest request = requestFor(command);
    for (std::size_t i = 0; i < N; ++i)
        request.Data[i] = words[i];
    return sendCommand(command, request);
}

// Framed commands cannot use sendCommand, because sendCommandOn returns false for them. Going
// straight to WriteFramedBlocks also means that the bootloader check and the logging in
// sendCommand do not apply here.
bool sendFramedDword(const CommandDef &command, std::uint32_t value)
{
    std::uint8_t bytes[4];
    writeLE32(bytes, value);
    return WriteFramedBlocks(deviceContext().DeviceHandle, command.group, command.code, sizeof bytes, bytes);
}

// Keeps the two commands of one parameter together, so that a step writes back to the same
// parameter it read.
struct ReadWritePair
{
    CommandDef read;
    CommandDef write;
};

ReadWritePair regulatorCommands(RegulatorParam param)
{
    switch (param) {
    case RegulatorParam::P: return {cmd::ReadRegP, cmd::WriteRegP};
    case RegulatorParam::D: return {cmd::ReadRegD, cmd::WriteRegD};
    case RegulatorParam::I: return {cmd::ReadRegI, cmd::WriteRegI};
    case RegulatorParam::Divider: return {cmd::ReadRegDivider, cmd::WriteRegDivider};
    case RegulatorParam::SumLimit: return {cmd::ReadRegSumLimit, cmd::WriteRegSumLimit};
    case RegulatorParam::NeutralZone: return {cmd::ReadRegNeutralZone, cmd::WriteRegNeutralZone};
    case RegulatorParam::SetpointMax: return {cmd::ReadRegSetpointMax, cmd::WriteRegSetpointMax};
    }
    // Reached only by a value outside the enumerators, which is then treated as P.
    return {cmd::ReadRegP, cmd::WriteRegP};
}

// Adds or subtracts step; a result below zero, seen as a signed 16-bit
// number, becomes 0. Upwards the value is not limited.
std::uint16_t stepValue(std::uint16_t value, int step, StepDirection direction)
{
    // The cast wraps modulo 65536: 65530 stepped up by 10 gives 4.
    if (direction == StepDirection::Up)
        return static_cast<std::uint16_t>(value + step);
    // 3 stepped down by 5 gives -2 and so 0. A result of 32768 or more also reads as negative:
    // 40000 down by 5 becomes 0, not 39995.
    const auto result = static_cast<std::int16_t>(value - step);
    return result < 0 ? 0 : static_cast<std::uint16_t>(result);
}

// Read a setpoint, step it, show it and send it back.
bool stepSetpoint(bool (*read)(std::uint16_t &), const std::function<bool(std::uint16_t)> &write, int step,
                  StepDirection direction, const std::function<void(std::uint16_t)> &show)
{
    std::uint16_t value = 0;
    if (!read(value))
        return false;
    value = stepValue(value, step, direction);
    // Calling an empty std::function throws, hence the test. The new value is shown before it is
    // sent, so the display changes even if the write then fails.
    if (show)
        show(value);
    return write(value);
}

} // namespace

std::uint16_t steppedSetpoint(std::uint16_t value, int step, StepDirection direction)
{
    return stepValue(value, step, direction);
}

bool ReadFirmwareVersion(std::uint32_t &version) { return readDword(cmd::FirmwareVersion, version); }
bool ReadSerialNumber(std::uint32_t &serial) { return readDword(cmd::SerialNumber, serial); }
bool ApplyParameters() { return send(cmd::ApplyParameters); }
bool ReadBootVersion(std::uint32_t &version) { return readDword(cmd::BootVersion, version); }
bool EnterBootloader() { return send(cmd::EnterBootloader); }

bool ReadPodMeasured(std::uint16_t &mV) { return readWord(cmd::ReadPodMeasured, mV); }
bool ReadPodSetpoint(std::uint16_t &mV) { return readWord(cmd::ReadPodSetpoint, mV); }
bool ReadPodCurrent(std::uint16_t &hundredths) { return readWord(cmd::ReadPodCurrent, hundredths); }
bool ReadTemperature(std::uint16_t &tenths) { return readWord(cmd::ReadTemperature, tenths); }
bool ReadTempDac(std::uint16_t &value) { return readWord(cmd::ReadTempDac, value); }
bool ReadOperSetpoint(std::uint16_t &tenths) { return readWord(cmd::ReadOperSetpoint, tenths); }
bool ReadConnectionWord(std::uint16_t &word) { return readWord(cmd::ReadConnectionWord, word); }

bool ReadControlValues(TControlValue &values)
{
    std::uint8_t answer[TControlValue::kSize];
    if (!queryBytes(cmd::ReadControlValues, answer))
        return false;
    values = TControlValue::fromBytes(answer);
    return true;
}

// The caller's single byte serves as the whole answer buffer, which requires a catalogue length of
// 1. The other one-byte reads below rely on the same rule.
bool ReadAutoRunning(std::uint8_t &running) { return queryBytes(cmd::ReadAutoRunning, &running); }

bool ReadAutoBlock(TAutoBlock &block)
{
    std::uint16_t w[4];
    if (!readWords(cmd::ReadAutoBlock, w, 4))
        return false;
    block = {w[0], w[1], w[2], w[3]};
    return true;
}

// flags.data() is filled directly by the catalogue length, so a longer answer would run past the
// array. This stops the build if the two sizes drift apart.
static_assert(std::tuple_size_v<TProtectionFlags> == cmd::ReadProtectionFlags.answerLength);
bool ReadProtectionFlags(TProtectionFlags &flags) { return queryBytes(cmd::ReadProtectionFlags, flags.data()); }
bool ReadSound(std::uint8_t &on) { return queryBytes(cmd::ReadSound, &on); }

bool PollSound(std::uint8_t &on)
{
    // The explicit length replaces the catalogue's, and the longer answer needs its own array:
    // reading it straight into on would write past that one byte.
    std::uint8_t answer[cmd::kSoundPollLength] = {};
    if (!queryCommand(cmd::ReadSound, requestFor(cmd::ReadSound), answer, sizeof answer))
        return false;
    on = answer[0];
    return true;
}

bool ReadOperCurrent(std::uint16_t &thousandths) { return readWord(cmd::ReadOperCurrent, thousandths); }
bool ReadSensorType(std::uint8_t &type) { return queryBytes(cmd::ReadSensorType, &type); }
bool ReadControlMode(std::uint8_t &mode) { return queryBytes(cmd::ReadControlMode, &mode); }
bool ReadPumpType(std::uint8_t &pumpType) { return queryBytes(cmd::ReadPumpType, &pumpType); }
bool ReadConnectedInfo(std::array<std::uint8_t, 6> &info) { return queryBytes(cmd::ReadConnectedInfo, info.data()); }

bool ReadInputStates(std::uint32_t &bits) { return readDword(cmd::ReadInputStates, bits); }

bool ReadProtectionLevels(TProtectionLevels &levels)
{
    return readWords(cmd::ReadProtectionLevels, levels.data(), static_cast<int>(levels.size()));
}

bool ReadRackRange(std::uint8_t pumpType, TRackRange &range)
{
    std::uint8_t answer[4];
    if (!queryForPump(cmd::ReadRackRange, pumpType, answer))
        return false;
    // The minimum travels in bytes 0-1 and the maximum in bytes 2-3, the order WriteRackRange also
    // sends them in.
    range = {readLE16(answer), readLE16(answer + 2)};
    return true;
}

// 14 words are 28 bytes, within the buffer of readWords. The table type must hold at least 14
// entries.
bool ReadRegTableVE(TRegulatorTable &table) { return readWords(cmd::ReadRegTableVE, table.data(), 14); }
bool ReadRegTablePE(TRegulatorTable &table) { return readWords(cmd::ReadRegTablePE, table.data(), 14); }

bool ReadRegInternals(TRegInternals &internals)
{
    std::uint8_t a[20];
    if (!queryBytes(cmd::ReadRegInternals, a))
        return false;
    // Takes a value index, not a byte offset: s32(4) starts at byte 16 and ends the 20-byte
    // answer. The cast restores the sign, so 0xFFFFFFFF becomes -1.
    auto s32 = [&](int i) { return static_cast<std::int32_t>(readLE32(a + 4 * i)); };
    internals = {s32(0), s32(1), s32(2), s32(3), s32(4)};
    return true;
}

bool ReadLinearisation(std::uint8_t pumpType, TLinearisation &coefficients)
{
    std::uint8_t a[16];
    if (!queryForPump(cmd::ReadLinearisation, pumpType, a))
        return false;
    auto s32 = [&](int i) { return static_cast<std::int32_t>(readLE32(a + 4 * i)); };
    coefficients = {s32(0), s32(1), s32(2), s32(3)};
    return true;
}

bool ReadCaptureCount(std::uint32_t &bytes)
{
    // The && stops before any transfer when capture is not allowed, leaving bytes untouched.
    return captureAllowed() && readDword(cmd::ReadCaptureCount, bytes);
}

bool ReadCaptureSamples(std::uint32_t bytes, std::uint8_t *destination)
{
    if (!captureAllowed())
        return false;
    // The caller chooses the length, so destination must have room for that many bytes. Above 128
    // bytes queryCommand collects the answer in a heap buffer first.
    return queryCommand(cmd::ReadCaptureSamples, requestFor(cmd::ReadCaptureSamples), destination, bytes);
}

bool ReadDeviceModel(TDeviceModel &model)
{
    std::uint8_t a[3];
    if (!queryBytes(cmd::ReadDeviceModel, a))
        return false;
    model = {a[0], a[1], a[2]};
    return true;
}

bool ReadDeviceLanguage(std::uint8_t &language) { return queryBytes(cmd::ReadDeviceLanguage, &language); }

bool ReadSineAmplitude(std::uint32_t &voltsE4) { return readDword(cmd::ReadSineAmplitude, voltsE4); }
bool ReadSineOffset(std::uint32_t &voltsE4) { return readDword(cmd::ReadSineOffset, voltsE4); }
bool ReadSineSize(std::uint16_t &points) { return readWord(cmd::ReadSineSize, points); }
bool ReadTempSensorOutput(std::uint16_t &mV) { return readWord(cmd::ReadTempSensorOutput, mV); }

bool ReadParameterBlock(TParameterBlock &block)
{
    std::uint8_t a[cmd::ReadParameterBlock.answerLength];
    if (!queryBytes(cmd::ReadParameterBlock, a))
        return false;
    // Unlike the similar helpers above, this one takes a byte offset. Four words fill bytes 0-7,
    // two signed 32-bit values bytes 8-15 and four more words bytes 16-23.
    auto s32 = [&](int offset) { return static_cast<std::int32_t>(readLE32(a + offset)); };
    block = {readLE16(a), readLE16(a + 2), readLE16(a + 4), readLE16(a + 6), s32(8), s32(12),
             readLE16(a + 16), readLE16(a + 18), readLE16(a + 20), readLE16(a + 22)};
    return true;
}

bool ReadRegulatorParam(RegulatorParam param, std::uint16_t &value)
{
    return readWord(regulatorCommands(param).read, value);
}

bool WriteRegulatorParam(RegulatorParam param, std::uint16_t value)
{
    return sendShortWord(regulatorCommands(param).write, value);
}

bool ReadResCalibrationRange(TResCalibrationRange &range)
{
    std::uint8_t a[4];
    if (!queryBytes(cmd::ReadResCalibrationRange, a))
        return false;
    range = {readLE16(a), readLE16(a + 2)};
    return true;
}

bool WritePodSetpoint(std::uint16_t mV, std::uint8_t flag)
{
    TDeviceRequest request = requestFor(cmd::WritePodSetpoint);
    // The value takes two entries, which puts the flag at Data[2]: 1500 mV with flag 0 goes out as
    // 0xDC, 0x05, 0. requestValues reads the same positions for a short WordFlag command.
    putShortWord(request, 0, mV);
    request.Data[2] = flag;
    return sendCommand(cmd::WritePodSetpoint, request);
}

bool RestoreDefaults() { return send(cmd::RestoreDefaults); }

bool StoreSettings()
{
    // This command answers with a byte, so it is queried rather than just sent. The result says
    // that the exchange worked; the byte itself is not examined.
    std::uint8_t ignored = 0;
    return queryBytes(cmd::StoreSettings, &ignored);
}

bool WriteTempDac(std::uint16_t value) { return sendShortWord(cmd::WriteTempDac, value); }
bool WriteOperSetpoint(std::uint16_t tenths) { return sendShortWord(cmd::WriteOperSetpoint, tenths); }
bool StartSineUpload(std::uint16_t points) { return sendShortWord(cmd::StartSineUpload, points); }
bool SendSinePoint(std::uint16_t value) { return sendShortWord(cmd::SineUploadPoint, value); }

bool StartStopAuto(bool start) { return sendByte(cmd::StartStopAuto, (start ? 1 : 0) & kByteMask); }

bool WriteAutoBlock(const TAutoBlock &block)
{
    return sendLongWords(cmd::WriteAutoBlock, std::array<std::uint16_t, 4>{block.W0, block.W1, block.W2, block.W3});
}

bool AcknowledgeProtection() { return sendByte(cmd::AcknowledgeProtection, 1); }
bool WriteSound(bool on) { return sendByte(cmd::WriteSound, on ? 1 : 0); }
bool SetControlAutomatic() { return send(cmd::SetControlAutomatic); }
bool SetControlManual() { return send(cmd::SetControlManual); }
bool ToggleSensorType() { return send(cmd::ToggleSensorType); }

bool WriteLinearisation(std::uint8_t pumpType, const TLinearisation &c)
{
    TDeviceRequest request = requestFor(cmd::WriteLinearisation);
    // The pump type takes word 0, so the four 32-bit coefficients start at words 1, 3, 5 and 7 and
    // end at word 8. The casts keep the bit pattern: -2 is sent as 0xFFFE, 0xFFFF.
    request.Data[0] = pumpType;
    putLongDword(request, 1, static_cast<std::uint32_t>(c.K));
    putLongDword(request, 3, static_cast<std::uint32_t>(c.Ky));
    putLongDword(request, 5, static_cast<std::uint32_t>(c.KxRev));
    putLongDword(request, 7, static_cast<std::uint32_t>(c.KyRev));
    return sendCommand(cmd::WriteLinearisation, request);
}

bool WritePumpType(std::uint8_t pumpType) { return sendByte(cmd::WritePumpType, pumpType & kByteMask); }
bool WriteButtonTestMode(bool on) { return sendByte(cmd::WriteButtonTestMode, (on ? 1 : 0) & kByteMask); }
bool StorePumpDefaults(std::uint8_t pumpType) { return sendByte(cmd::StorePumpDefaults, pumpType & kByteMask); }
bool ResetSetpoints() { return send(cmd::ResetSetpoints); }

bool WriteProtectionLevels(const TProtectionLevels &levels)
{
    return sendLongWords(cmd::WriteProtectionLevels, levels);
}

bool WriteRackRange(std::uint8_t pumpType, const TRackRange &range)
{
    return sendLongWords(cmd::WriteRackRange,
                         std::array<std::uint16_t, 3>{static_cast<std::uint16_t>(pumpType & kByteMask), range.Min,
                                                      range.Max});
}

bool WriteRegTableVE(const TRegulatorTable &table) { return sendLongWords(cmd::WriteRegTableVE, table); }
bool WriteRegTablePE(const TRegulatorTable &table) { return sendLongWords(cmd::WriteRegTablePE, table); }

bool WriteCapture(bool on)
{
    // Tested before sending, as in the capture reads, so switching capture on or off without the
    // application present returns false with no transfer.
    if (!captureAllowed())
        return false;
    return sendByte(cmd::WriteCapture, (on ? 1 : 0) & kByteMask);
}

bool WriteDeviceLanguage(std::uint8_t language) { return sendByte(cmd::WriteDeviceLanguage, language & kByteMask); }

bool WriteSineParameters(std::uint32_t amplitudeE4, std::uint32_t offsetE4)
{
    TDeviceRequest request = requestFor(cmd::WriteSineParameters);
    // In a short request each 32-bit value takes four entries, so the second one starts at 4.
    // WriteSettingsSine sends a long request, where two entries are enough.
    putShortDword(request, 0, amplitudeE4);
    putShortDword(request, 4, offsetE4);
    return sendCommand(cmd::WriteSineParameters, request);
}

bool WriteSettingsTempDac(std::uint16_t value)
{
    // The first word tells the controller which group of settings the remaining words belong to;
    // the other WriteSettings functions start the same way.
    return sendLongWords(cmd::WriteSettingsGroup, std::array<std::uint16_t, 2>{cmd::SettingsTempDac, value});
}

bool WriteSettingsRackRanges(const TRackRange &ve, const TRackRange &pe)
{
    return sendLongWords(cmd::WriteSettingsGroup,
                         std::array<std::uint16_t, 5>{cmd::SettingsRackRanges, ve.Min, ve.Max, pe.Min, pe.Max});
}

bool WriteSettingsSine(std::int32_t amplitudeE4, std::int32_t offsetE4)
{
    TDeviceRequest request = requestFor(cmd::WriteSettingsGroup);
    request.Data[0] = cmd::SettingsSine;
    // The values start at word 1 because word 0 holds the group selector.
    putLongDword(request, 1, static_cast<std::uint32_t>(amplitudeE4));
    putLongDword(request, 3, static_cast<std::uint32_t>(offsetE4));
    return sendCommand(cmd::WriteSettingsGroup, request);
}

bool WriteSerialNumber(std::uint32_t serial)
{
    TDeviceRequest request = requestFor(cmd::WriteSerialNumber);
    putShortDword(request, 0, serial);
    return sendCommand(cmd::WriteSerialNumber, request);
}

bool ResCalibrationStep(std::uint32_t operation) { return sendFramedDword(cmd::ResCalibrationStep, operation); }

bool WriteResCalibrationRange(const TResCalibrationRange &range)
{
    // Min goes in the low half and is sent first, matching ReadResCalibrationRange: 100 and 200
    // travel as bytes 100, 0, 200, 0. Max is widened before the shift, since a 16-bit value would
    // promote to signed int and could overflow.
    return sendFramedDword(cmd::WriteResCalibrationRange,
                           static_cast<std::uint32_t>(range.Min) | (static_cast<std::uint32_t>(range.Max) << 16));
}

bool StepPodSetpoint(StepDirection direction, const std::function<void(std::uint16_t)> &show)
{
    return StepPodSetpointBy(kPodSetpointStep, direction, show);
}

bool StepPodSetpointBy(std::uint16_t step, StepDirection direction, const std::function<void(std::uint16_t)> &show)
{
    // The lambda supplies the flag argument, because stepSetpoint expects a write function that
    // takes the value alone.
    return stepSetpoint(ReadPodSetpoint, [](std::uint16_t v) { return WritePodSetpoint(v, 0); }, step, direction,
                        show);
}

bool StepOperSetpoint(StepDirection direction, const std::function<void(std::uint16_t)> &show)
{
    return stepSetpoint(ReadOperSetpoint, WriteOperSetpoint, kOperSetpointStep, direction, show);
}

bool StepTempDac(std::uint16_t k, StepDirection direction)
{
    std::uint16_t value = 0;
    if (!ReadTempDac(value))
        return false;
    // The sum is formed as int and capped before narrowing, so 4090 up by 10 gives 4095 and a
    // large k cannot wrap. stepValue has no upper limit and serves only the downward direction,
    // where it stops at 0.
    if (direction == StepDirection::Up)
        value = static_cast<std::uint16_t>(std::min<int>(value + k, 4095));
    else
        value = stepValue(value, k, direction);
    return WriteTempDac(value);
}

std::optional<std::uint16_t> StepRegulatorParam(RegulatorParam param, StepDirection direction)
{
    std::uint16_t current = 0;
    if (!ReadRegulatorParam(param, current))
        return std::nullopt;
    // Adding 65535 and narrowing to 16 bits subtracts 1: 7 becomes 6 and 0 becomes 65535. Unlike
    // the setpoint steps, this wraps at both ends.
    const auto stepped = static_cast<std::uint16_t>(direction == StepDirection::Up ? current + 1 : current + 65535);
    WriteRegulatorParam(param, stepped);
    return stepped;
}

std::vector<std::int32_t> sineTable(std::uint16_t points, double offsetVolts, double amplitudeVolts)
{
    // Volts become counts at 4096 per 3.3 V, so 1.65 V is 2048 counts.
    const double a = amplitudeVolts * 4096.0 / 3.3;
    const double o = offsetVolts * 4096.0 / 3.3;
    std::vector<std::int32_t> table(points);
    for (int i = 0; i < points; ++i) {
        // This equals sin * a + o. With 4 points, an offset of 1.65 V and an amplitude of 0.825 V,
        // the table is 2048, 3072, 2048, 1024. The index stops before points, so the starting
        // value is not repeated when the table is played in a loop. Zero points skip the division
        // and give an empty table.
        const double v = (std::sin(2.0 * std::numbers::pi * i / points) + 1.0) * a + (o - a);
        table[i] = static_cast<std::int32_t>(roundHalfEven(v));
    }
    return table;
}

bool UploadSineTable(std::uint16_t points, UploadProgress &progress, double offsetVolts, double amplitudeVolts)
{
    progress.setVisible(true);
    const std::vector<std::int32_t> table = sineTable(points, offsetVolts, amplitudeVolts);
    progress.setMaximum(points);
    progress.setPosition(0);
    // The controller must be told the number of points before the first one arrives. If that
    // fails, no point is sent and the progress display is hidden again.
    if (!StartSineUpload(points)) {
        progress.setVisible(false);
        return false;
    }
    for (int i = 0; i < points; ++i) {
        // Only the low 16 bits are sent, so a negative count goes out in two's complement: -1 as
        // 65535.
        SendSinePoint(static_cast<std::uint16_t>(table[i] & 0xFFFF));
        progress.setPosition(i + 1);
        // Keeps the window responsive during a long upload. Handlers may run here between two
        // points, and any request they make shares the same device handle.
        progress.processEvents();
    }
    progress.setPosition(0);
    progress.setVisible(false);
    return true;
}

std::int32_t MilliampsToCounts(std::int32_t milliamps)
{
    // 1000 mA gives 12412.12, rounded to 12412 counts. The factors 0.5, 20 and 4096 multiply to
    // the 40960 in CountsToMilliamps, so the two scales must change together.
    return static_cast<std::int32_t>(roundHalfEven(milliamps / 1000.0 * 0.5 * 20.0 * 4096.0 / 3.3));
}

std::int32_t CountsToMilliamps(std::int32_t counts)
{
    // 12412 counts give 999.99, rounded to 1000 mA. One count is about 0.08 mA, so whole
    // milliamperes survive a round trip through counts, but counts do not survive the reverse: 1
    // count becomes 0 mA.
    return static_cast<std::int32_t>(roundHalfEven(counts * 3.3 / 40960.0 * 1000.0));
}

} // namespace vepe
