#include "controller_emulator.h"

#include "command_catalogue.h"
#include "device_state.h"
#include "numeric.h"
#include "transport.h"

#include <QTimer>

#include <algorithm>
#include <cstring>

namespace vepe::emu {

namespace {

// Request data as the firmware sees it: d(i) is report byte 4 + i; words
// and double words are little-endian from there.
struct RequestData
{
    const std::uint8_t *d;
    std::uint8_t byte(int i) const { return d[i]; }
    std::uint16_t word(int i) const { return readLE16(d + 2 * i); }
    std::uint32_t dwordAtWord(int i) const { return readLE32(d + 2 * i); }
    template <std::size_t N>
    void words(std::array<std::uint16_t, N> &out) const
    {
        for (std::size_t i = 0; i < N; ++i)
            out[i] = word(static_cast<int>(i));
    }
};

bool validPumpType(std::uint8_t pumpType)
{
    return pumpType >= PumpVE && pumpType <= PumpZEXEL;
}

// Groups that carry no code: the firmware looks at the group alone.
bool groupWithoutCode(std::uint8_t group)
{
    return group != 2 && group != 3;
}

// The rack follows its setpoint every kRackPeriodMs by this share of the
// distance, within the range of the rack sensor.
constexpr std::uint32_t kRackPeriodMs = 10;
constexpr double kRackFollowShare = 0.15;
constexpr std::int64_t kRackSensorMin = 630;
constexpr std::int64_t kRackSensorMax = 4700;
// While capture is on, one sample of the measured rack every kCapturePeriodMs.
constexpr std::uint32_t kCapturePeriodMs = 10;

std::uint16_t moveTowards(std::uint16_t from, std::uint16_t to, std::uint16_t step)
{
    if (from < to)
        return static_cast<std::uint16_t>(std::min<int>(from + step, to));
    return static_cast<std::uint16_t>(std::max<int>(from - step, to));
}

} // namespace

std::uint16_t commandKey(const CommandDef &command)
{
    return commandKey(command.group, command.code);
}

ControllerEmulator::ControllerEmulator(QObject *parent) : QObject(parent) {}

bool ControllerEmulator::isBootloader() const
{
    return state.identityWord == kBootIdentityWord;
}

bool ControllerEmulator::onSetFeature(const FeatureReport &report)
{
    const std::uint8_t group = report[2];
    const std::uint8_t code = groupWithoutCode(group) ? 0 : report[3];
    const std::uint16_t key = commandKey(group, code);
    if (faults.failAllSets || faults.failSetOf.contains(key))
        return false;
    ++m_requests;
    m_answer.clear();
    m_answerOffset = 0;
    m_answerPending = false;
    if (report[1] == kRequestMarker)
        handleRequest(group, code, report.data() + 4);
    if (faults.noAnswer.contains(key))
        m_answerPending = false;
    if (faults.leaveOn.contains(key))
        emit leaveBusRequested();
    return true;
}

bool ControllerEmulator::onGetFeature(FeatureReport &report)
{
    if (faults.failAllGets)
        return false;
    if (faults.getsBeforeFailure == 0) {
        faults.getsBeforeFailure = -1;
        return false;
    }
    if (faults.getsBeforeFailure > 0)
        --faults.getsBeforeFailure;
    if (!m_answerPending)
        return false;
    report.fill(0);
    const int n = std::min<int>(kAnswerBytesPerReport, static_cast<int>(m_answer.size()) - m_answerOffset);
    std::memcpy(report.data() + 1, m_answer.constData() + m_answerOffset, n);
    m_answerOffset += kAnswerBytesPerReport;
    if (m_answerOffset >= m_answer.size())
        m_answerPending = false;
    return true;
}

void ControllerEmulator::advance(int ms)
{
    for (int i = 0; i < ms; ++i) {
        ++state.clockMs;
        stepMovement();
        if (state.clockMs % kRackPeriodMs == 0)
            stepMeasured();
        if (state.clockMs % kCapturePeriodMs == 0)
            recordSample(state.podMeasured, state.clockMs);
    }
}

void ControllerEmulator::startMovement(std::uint8_t running)
{
    ControllerState &s = state;
    s.autoRunning = running;
    if (!running)
        return; // stopped where it is
    s.autoPosition = s.autoBlock.W0;
    s.autoReturning = false;
    s.autoSinceStepMs = 0;
    s.podSetpoint = s.autoPosition;
}

void ControllerEmulator::stepMovement()
{
    ControllerState &s = state;
    if (!s.autoRunning)
        return;
    const TAutoBlock &b = s.autoBlock;
    if (b.W3 == 0 || b.W0 == b.W1) {
        s.autoRunning = 0; // nowhere to go
        return;
    }
    if (++s.autoSinceStepMs < std::max<std::uint32_t>(b.W2, 1))
        return;
    s.autoSinceStepMs = 0;
    const std::uint16_t target = s.autoReturning ? b.W0 : b.W1;
    s.autoPosition = moveTowards(s.autoPosition, target, b.W3);
    s.podSetpoint = s.autoPosition;
    if (s.autoPosition == target) {
        if (s.autoReturning)
            s.autoRunning = 0; // back at W0: the movement is over
        else
            s.autoReturning = true;
    }
}

void ControllerEmulator::stepMeasured()
{
    ControllerState &s = state;
    if (!s.measuredFollowsSetpoint)
        return;
    const double next = s.podMeasured + (s.podSetpoint - s.podMeasured) * kRackFollowShare;
    s.podMeasured = static_cast<std::uint16_t>(std::clamp(roundHalfEven(next), kRackSensorMin, kRackSensorMax));
}

void ControllerEmulator::recordSample(std::uint32_t valueMv, std::uint32_t timeMs)
{
    if (!state.captureOn)
        return;
    const qsizetype excess = state.captureBytes.size() + kCaptureSampleBytes - kCaptureCapacityBytes;
    if (excess > 0)
        state.captureBytes.remove(0, excess);
    std::uint8_t sample[kCaptureSampleBytes];
    writeLE32(sample, valueMv);
    writeLE32(sample + 4, timeMs);
    state.captureBytes.append(reinterpret_cast<const char *>(sample), sizeof sample);
}

void ControllerEmulator::setProtection(int index, bool tripped)
{
    state.protectionFlags.at(static_cast<std::size_t>(index)) = tripped ? 1 : 0;
}

void ControllerEmulator::answer(const void *bytes, int length)
{
    m_answer = QByteArray(static_cast<const char *>(bytes), length);
    m_answerOffset = 0;
    m_answerPending = true;
}

void ControllerEmulator::answerWord(std::uint16_t value)
{
    std::uint8_t b[2];
    writeLE16(b, value);
    answer(b, 2);
}

void ControllerEmulator::answerDword(std::uint32_t value)
{
    std::uint8_t b[4];
    writeLE32(b, value);
    answer(b, 4);
}

template <std::size_t N>
void ControllerEmulator::answerWords(const std::array<std::uint16_t, N> &words)
{
    std::uint8_t b[2 * N];
    for (std::size_t i = 0; i < N; ++i)
        writeLE16(b + 2 * i, words[i]);
    answer(b, static_cast<int>(sizeof b));
}

void ControllerEmulator::handleRequest(std::uint8_t group, std::uint8_t code, const std::uint8_t *data)
{
    if (group == cmd::Identity.group) {
        answerWord(state.identityWord);
        return;
    }
    if (group == cmd::FirmwareVersion.group) {
        answerDword(state.firmwareVersion);
        return;
    }
    if (isBootloader()) {
        if (group == cmd::BootVersion.group)
            answerDword(state.bootVersion);
        return;
    }
    if (group == cmd::SerialNumber.group)
        answerDword(state.serialNumber);
    else if (group == cmd::ApplyParameters.group)
        ++state.parametersApplied;
    else if (group == 2)
        handleRead(code, data);
    else if (group == 3)
        handleWrite(code, data);
}

bool ControllerEmulator::handleRead(std::uint8_t code, const std::uint8_t *data)
{
    const RequestData rq{data};
    ControllerState &s = state;
    switch (code) {
    case cmd::ReadPodMeasured.code: answerWord(s.podMeasured); break;
    case cmd::ReadPodSetpoint.code: answerWord(s.podSetpoint); break;
    case cmd::ReadRegP.code: answerWord(s.regP); break;
    case cmd::ReadRegD.code: answerWord(s.regD); break;
    case cmd::ReadRegI.code: answerWord(s.regI); break;
    case cmd::ReadPodCurrent.code: answerWord(s.podCurrent); break;
    case cmd::ReadTempSensorOutput.code: answerWord(s.tempSensorOutput); break;
    case cmd::ReadTemperature.code: answerWord(s.temperature); break;
    case cmd::ReadTempDac.code: answerWord(s.tempDac); break;
    case cmd::ReadOperSetpoint.code: answerWord(s.operSetpoint); break;
    case cmd::ReadSineAmplitude.code: answerDword(s.sineAmplitude); break;
    case cmd::ReadSineOffset.code: answerDword(s.sineOffset); break;
    case cmd::ReadSineSize.code: answerWord(s.sineSize); break;
    case cmd::ReadConnectionWord.code: answerWord(s.connectionWord); break;
    case cmd::ReadControlValues.code: {
        std::uint8_t b[TControlValue::kSize];
        s.controlValues.toBytes(b);
        answer(b, sizeof b);
        break;
    }
    case cmd::ReadParameterBlock.code: {
        std::uint8_t b[24];
        writeLE16(b, s.regP);
        writeLE16(b + 2, s.regD);
        writeLE16(b + 4, s.regI);
        writeLE16(b + 6, s.tempDac);
        writeLE32(b + 8, s.sineAmplitude);
        writeLE32(b + 12, s.sineOffset);
        writeLE16(b + 16, s.resRegP);
        writeLE16(b + 18, s.resRegD);
        writeLE16(b + 20, s.resRegI);
        writeLE16(b + 22, s.sineSize);
        answer(b, sizeof b);
        break;
    }
    case cmd::ReadAutoRunning.code: answer(&s.autoRunning, 1); break;
    case cmd::ReadAutoBlock.code: answerWords(std::array<std::uint16_t, 4>{s.autoBlock.W0, s.autoBlock.W1, s.autoBlock.W2, s.autoBlock.W3}); break;
    case cmd::ReadProtectionFlags.code: answer(s.protectionFlags.data(), static_cast<int>(s.protectionFlags.size())); break;
    case cmd::ReadSound.code: answer(&s.sound, 1); break;
    case cmd::ReadOperCurrent.code: answerWord(s.operCurrent); break;
    case cmd::ReadSensorType.code: answer(&s.sensorType, 1); break;
    case cmd::ReadControlMode.code: answer(&s.controlMode, 1); break;
    case cmd::ReadPumpType.code: answer(&s.pumpType, 1); break;
    case cmd::ReadConnectedInfo.code: answer(s.connectedInfo.data(), static_cast<int>(s.connectedInfo.size())); break;
    case cmd::ReadInputStates.code: answerDword(s.inputStates); break;
    case cmd::RestoreDefaults.code: restoreDefaults(); break;
    case cmd::ReadProtectionLevels.code: answerWords(s.protectionLevels); break;
    case cmd::ReadRackRange.code: {
        const std::uint8_t pump = rq.byte(0);
        if (!validPumpType(pump))
            return false;
        answerWords(std::array<std::uint16_t, 2>{s.rackRanges[pump].Min, s.rackRanges[pump].Max});
        break;
    }
    case cmd::ReadRegDivider.code: answerWord(s.regDivider); break;
    case cmd::ReadRegSumLimit.code: answerWord(s.regSumLimit); break;
    case cmd::ReadRegNeutralZone.code: answerWord(s.regNeutralZone); break;
    case cmd::ReadRegSetpointMax.code: answerWord(s.regSetpointMax); break;
    case cmd::ReadRegTableVE.code: answerWords(s.regTableVE); break;
    case cmd::ReadRegTablePE.code: answerWords(s.regTablePE); break;
    case cmd::ReadRegInternals.code: {
        std::uint8_t b[20];
        const TRegInternals &r = s.regInternals;
        const std::int32_t v[5] = {r.IntegralSum, r.PPart, r.DPart, r.IPart, r.Output};
        for (int i = 0; i < 5; ++i)
            writeLE32(b + 4 * i, static_cast<std::uint32_t>(v[i]));
        answer(b, sizeof b);
        break;
    }
    case cmd::ReadLinearisation.code: {
        const std::uint8_t pump = rq.byte(0);
        if (!validPumpType(pump))
            return false;
        const TLinearisation &l = s.linearisation[pump];
        std::uint8_t b[16];
        const std::int32_t v[4] = {l.K, l.Ky, l.KxRev, l.KyRev};
        for (int i = 0; i < 4; ++i)
            writeLE32(b + 4 * i, static_cast<std::uint32_t>(v[i]));
        answer(b, sizeof b);
        break;
    }
    case cmd::ReadCaptureCount.code: answerDword(static_cast<std::uint32_t>(s.captureBytes.size())); break;
    case cmd::ReadCaptureSamples.code:
        // The whole waiting capture goes out and the buffer starts anew.
        answer(s.captureBytes.constData(), static_cast<int>(s.captureBytes.size()));
        s.captureBytes.clear();
        break;
    case cmd::ReadDeviceModel.code: {
        const std::uint8_t b[3] = {s.model, s.brand, 0};
        answer(b, 3);
        break;
    }
    case cmd::ReadDeviceLanguage.code: answer(&s.language, 1); break;
    case cmd::ReadResCalibrationRange.code: answerWords(std::array<std::uint16_t, 2>{s.resCalibrationRange.Min, s.resCalibrationRange.Max}); break;
    default: return false;
    }
    return true;
}

void ControllerEmulator::handleWrite(std::uint8_t code, const std::uint8_t *data)
{
    const RequestData rq{data};
    ControllerState &s = state;
    switch (code) {
    case cmd::WritePodSetpoint.code:
        s.podSetpoint = rq.word(0);
        s.lastSetpointFlag = rq.byte(2);
        break;
    case cmd::WriteRegP.code: s.regP = rq.word(0); break;
    case cmd::WriteRegD.code: s.regD = rq.word(0); break;
    case cmd::WriteRegI.code: s.regI = rq.word(0); break;
    case cmd::StoreSettings.code: {
        ++s.settingsStored;
        const std::uint8_t done = 1;
        answer(&done, 1);
        break;
    }
    case cmd::WriteTempDac.code: s.tempDac = rq.word(0); break;
    case cmd::WriteOperSetpoint.code: s.operSetpoint = rq.word(0); break;
    case cmd::StartSineUpload.code:
        s.sinePointsExpected = rq.word(0);
        s.sineTable.clear();
        break;
    case cmd::SineUploadPoint.code:
        if (s.sineTable.size() < s.sinePointsExpected) {
            s.sineTable.push_back(rq.word(0));
            if (s.sineTable.size() == s.sinePointsExpected)
                s.sineSize = s.sinePointsExpected;
        }
        break;
    case cmd::WriteSineParameters.code:
        s.sineAmplitude = rq.dwordAtWord(0);
        s.sineOffset = rq.dwordAtWord(2);
        break;
    case cmd::WriteSettingsGroup.code:
        switch (rq.word(0)) {
        case cmd::SettingsTempDac: s.tempDac = rq.word(1); break;
        case cmd::SettingsRackRanges:
            s.rackRanges[PumpVE] = {rq.word(1), rq.word(2)};
            s.rackRanges[PumpPE] = {rq.word(3), rq.word(4)};
            break;
        case cmd::SettingsSine:
            s.sineAmplitude = rq.dwordAtWord(1);
            s.sineOffset = rq.dwordAtWord(3);
            break;
        default: break;
        }
        break;
    case cmd::StartStopAuto.code: startMovement(rq.byte(0)); break;
    case cmd::WriteAutoBlock.code: s.autoBlock = {rq.word(0), rq.word(1), rq.word(2), rq.word(3)}; break;
    case cmd::AcknowledgeProtection.code:
        ++s.protectionAcknowledged;
        if (!s.protectionFaultPersists)
            s.protectionFlags.fill(0);
        break;
    case cmd::WriteSound.code: s.sound = rq.byte(0); break;
    case cmd::SetControlAutomatic.code: s.controlMode = 0; break;
    case cmd::SetControlManual.code: s.controlMode = 1; break;
    case cmd::ToggleSensorType.code: s.sensorType = s.sensorType ? 0 : 1; break;
    case cmd::WriteLinearisation.code:
        if (validPumpType(static_cast<std::uint8_t>(rq.word(0)))) {
            s.linearisation[rq.word(0)] = {static_cast<std::int32_t>(rq.dwordAtWord(1)),
                                           static_cast<std::int32_t>(rq.dwordAtWord(3)),
                                           static_cast<std::int32_t>(rq.dwordAtWord(5)),
                                           static_cast<std::int32_t>(rq.dwordAtWord(7))};
        }
        break;
    case cmd::WritePumpType.code: restartWithPumpType(rq.byte(0)); break;
    case cmd::WriteButtonTestMode.code: s.buttonTestMode = rq.byte(0) != 0; break;
    case cmd::WriteSerialNumber.code: s.serialNumber = rq.word(0); break;
    case cmd::StorePumpDefaults.code:
        if (validPumpType(rq.byte(0)))
            s.pumpDefaultsStored[rq.byte(0)] = true;
        break;
    case cmd::ResetSetpoints.code:
        s.podSetpoint = 0;
        s.operSetpoint = 0;
        break;
    case cmd::WriteProtectionLevels.code: rq.words(s.protectionLevels); break;
    case cmd::WriteRackRange.code:
        if (validPumpType(static_cast<std::uint8_t>(rq.word(0))))
            s.rackRanges[rq.word(0)] = {rq.word(1), rq.word(2)};
        break;
    case cmd::WriteRegTableVE.code: rq.words(s.regTableVE); break;
    case cmd::WriteRegTablePE.code: rq.words(s.regTablePE); break;
    case cmd::WriteRegDivider.code: s.regDivider = rq.word(0); break;
    case cmd::WriteRegSumLimit.code: s.regSumLimit = rq.word(0); break;
    case cmd::WriteRegNeutralZone.code: s.regNeutralZone = rq.word(0); break;
    case cmd::WriteRegSetpointMax.code: s.regSetpointMax = rq.word(0); break;
    case cmd::WriteCapture.code:
        // Starting a recording throws away what the last one left; stopping
        // keeps it for the console to fetch.
        s.captureOn = rq.byte(0) != 0;
        if (s.captureOn)
            s.captureBytes.clear();
        break;
    case cmd::WriteDeviceLanguage.code: s.language = rq.byte(0); break;
    case cmd::ResCalibrationStep.code: s.lastResCalibrationStep = rq.dwordAtWord(0); break;
    case cmd::WriteResCalibrationRange.code: s.resCalibrationRange = {rq.word(0), rq.word(1)}; break;
    default: break;
    }
}

void ControllerEmulator::restoreDefaults()
{
    const ControllerState defaults;
    ControllerState &s = state;
    ++s.defaultsRestored;
    s.regP = defaults.regP;
    s.regD = defaults.regD;
    s.regI = defaults.regI;
    s.resRegP = defaults.resRegP;
    s.resRegD = defaults.resRegD;
    s.resRegI = defaults.resRegI;
    s.regDivider = defaults.regDivider;
    s.regSumLimit = defaults.regSumLimit;
    s.regNeutralZone = defaults.regNeutralZone;
    s.regSetpointMax = defaults.regSetpointMax;
    s.tempDac = defaults.tempDac;
    s.protectionLevels = defaults.protectionLevels;
    s.rackRanges = defaults.rackRanges;
    s.linearisation = defaults.linearisation;
}

void ControllerEmulator::restartWithPumpType(std::uint8_t pumpType)
{
    // The firmware stores the pump type and restarts: it drops off the bus
    // and enumerates again a moment later with its live values reset.
    state.pumpType = pumpType;
    emit leaveBusRequested();
    QTimer::singleShot(restartDelayMs, this, [this] {
        state.podSetpoint = 0;
        state.operSetpoint = 0;
        state.controlMode = 0;
        state.autoRunning = 0;
        state.captureOn = false;
        state.captureBytes.clear();
        emit returnToBusRequested();
    });
}

} // namespace vepe::emu
