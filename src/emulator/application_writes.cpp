/*
 * Carries out the application's write commands on the emulated controller state. The handler
 * switches on the command code and takes the values from the request by word, dword or byte
 * position. Values are mostly stored as they come, while pump types used as an index here are
 * checked first and a command with an invalid one is ignored. The sine upload spans several
 * requests and keeps its progress in the state between them.
 */
#include "emulator/command_handlers.h"

#include "device/command_catalogue.h"
#include "device/received_request.h"
#include "emulator/firmware_clock.h"

namespace vepe::emu {

namespace {

// 3/14: word 0 says which settings words 1 to 4 hold.
void writeSettingsGroup(ControllerState &s, const ReceivedRequest &rq)
{
    switch (rq.word(0)) {
    case cmd::SettingsTempDac:
        s.tempDac = rq.word(1);
        // The sensor output depends on the DAC, so it is sampled again after the new value is
        // stored. Sampling first would leave an output that belongs to the old DAC value.
        sampleTempSensor(s);
        break;
    case cmd::SettingsRackRanges:
        s.rackRanges[PumpVE] = {rq.word(1), rq.word(2)};
        s.rackRanges[PumpPE] = {rq.word(3), rq.word(4)};
        break;
    case cmd::SettingsSine:
        // Each dword covers two words: the amplitude words 1 and 2, the offset words 3 and 4.
        s.sineAmplitude = rq.dwordAtWord(1);
        s.sineOffset = rq.dwordAtWord(3);
        break;
    default: break;
    }
}

// 3/24: word 0 the pump type, then K, Ky, KxRev and KyRev as signed LE32.
void writeLinearisation(ControllerState &s, const ReceivedRequest &rq)
{
    const std::uint16_t pump = rq.word(0);
    if (!validPumpType(pump))
        return; // as the controller does with an invalid pump type: ignored
    const auto coefficient = [&rq](int word) { return static_cast<std::int32_t>(rq.dwordAtWord(word)); };
    // Each coefficient takes two words, hence the steps of two: K in words 1 and 2, up to KyRev in
    // words 7 and 8. The cast turns FFFFFFFF back into -1.
    s.linearisation[pump] = {coefficient(1), coefficient(3), coefficient(5), coefficient(7)};
}

} // namespace

void handleApplicationWrite(CommandContext &context, const ReceivedRequest &rq)
{
    ControllerState &s = context.state;
    switch (rq.code()) {
    case cmd::WritePodSetpoint.code:
        s.podSetpoint = rq.word(0);
        // The flag is the byte right after the setpoint word, which takes bytes 0 and 1.
        s.lastSetpointFlag = rq.byte(2);
        break;
    case cmd::WriteRegP.code: s.regP = rq.word(0); break;
    case cmd::WriteRegD.code: s.regD = rq.word(0); break;
    case cmd::WriteRegI.code: s.regI = rq.word(0); break;
    case cmd::StoreSettings.code:
        ++s.settingsStored;
        // The one command in this switch that adds to the answer itself.
        context.answer.addByte(1); // done
        break;
    case cmd::WriteTempDac.code:
        s.tempDac = rq.word(0);
        sampleTempSensor(s); // the channel follows its DAC at once
        break;
    case cmd::WriteOperSetpoint.code: s.operSetpoint = rq.word(0); break;
    case cmd::StartSineUpload.code:
        s.sinePointsExpected = rq.word(0);
        // The old points go at once, but sineSize keeps its old value until the new table is
        // complete, so a read during the upload still reports the previous size.
        s.sineTable.clear();
        if (s.sinePointsExpected == 0)
            s.sineSize = 0; // an empty table is complete at once
        break;
    case cmd::SineUploadPoint.code:
        // Points beyond the announced number are ignored. With 3 announced, the third sets
        // sineSize to 3 and a fourth changes nothing.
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
    case cmd::WriteSettingsGroup.code: writeSettingsGroup(s, rq); break;
    case cmd::StartStopAuto.code: startAutoMovement(s, rq.byte(0)); break;
    case cmd::WriteAutoBlock.code: s.autoBlock = {rq.word(0), rq.word(1), rq.word(2), rq.word(3)}; break;
    case cmd::AcknowledgeProtection.code:
        ++s.protectionAcknowledged;
        // The acknowledgement is counted either way, but while the fault persists the flags stay
        // set, so the console goes on reading them.
        if (!s.protectionFaultPersists)
            s.protectionFlags.fill(0);
        break;
    case cmd::WriteSound.code: s.sound = rq.byte(0); break;
    case cmd::SetControlAutomatic.code: s.controlMode = 0; break;
    case cmd::SetControlManual.code: s.controlMode = 1; break;
    // Any value other than 0 counts as set and becomes 0, so the result is always 0 or 1.
    case cmd::ToggleSensorType.code: s.sensorType = s.sensorType ? 0 : 1; break;
    case cmd::WriteLinearisation.code: writeLinearisation(s, rq); break;
    case cmd::WritePumpType.code: context.restartWithPumpType(rq.byte(0)); break;
    case cmd::WriteButtonTestMode.code: s.buttonTestMode = rq.byte(0) != 0; break;
    case cmd::WriteSerialNumber.code: s.serialNumber = rq.dwordAtWord(0); break;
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
        // Word 0 is the pump type and words 1 and 2 are the range's Min and Max. Only that pump's
        // range changes, unlike the settings group, which writes both.
        if (const std::uint16_t pump = rq.word(0); validPumpType(pump))
            s.rackRanges[pump] = {rq.word(1), rq.word(2)};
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
    case cmd::ResCalibrationStep.code:
        s.lastResCalibrationStep = rq.dwordAtWord(0);
        // The last step is kept on its own and also added to the list, which preserves the order
        // and repeats of all steps received.
        s.resCalibrationSteps.push_back(s.lastResCalibrationStep);
        break;
    case cmd::WriteResCalibrationRange.code: s.resCalibrationRange = {rq.word(0), rq.word(1)}; break;
    default: break;
    }
}

} // namespace vepe::emu
