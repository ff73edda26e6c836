/*
 * Turns the checked groups into a sequence of controller requests framed by an optional pause of
 * other polling. Each request's result is folded into one flag, so the caller learns that
 * something failed but not which request. The serial number and the final apply request go out
 * even when no group is checked.
 */
#include "settings_file/parameter_transfer.h"

#include "device/commands.h"

namespace vepe {

bool transferDeviceParams(const TDeviceParams &params, const TransferSelection &selection, std::uint32_t serial,
                          UploadProgress &progress, const TransferPause &pause)
{
    const bool paused = pause.pause && pause.pause();
    bool allSent = true;
    // The request runs while the argument is evaluated, before allSent is consulted, so an earlier
    // failure does not suppress later requests. Writing allSent && Write...() directly would skip
    // them.
    const auto sent = [&allSent](bool ok) { allSent = allSent && ok; };

    if (selection.has(TransferItem::TempDac))
        sent(WriteSettingsTempDac(static_cast<std::uint16_t>(params.TKolibrDac)));

    if (selection.has(TransferItem::CalibrationVE) || selection.has(TransferItem::CalibrationPE)) {
        const auto range = [](const TPositionRange &r) {
            return TRackRange{static_cast<std::uint16_t>(r.Min), static_cast<std::uint16_t>(r.Max)};
        };
        // The ranges of both pumps travel in one request, so checking one calibration also
        // overwrites the other pump's range.
        sent(WriteSettingsRackRanges(range(params.RangePosition), range(params.RangePositionPE)));
    }
    if (selection.has(TransferItem::CalibrationVE)) {
        sent(WriteLinearisation(PumpVE, params.LineKoiff_VE));
        sent(StorePumpDefaults(PumpVE));
    }
    if (selection.has(TransferItem::CalibrationPE)) {
        sent(WriteLinearisation(PumpPE, params.LineKoiff_PE));
        sent(StorePumpDefaults(PumpPE));
    }

    if (selection.has(TransferItem::Sine)) {
        sent(WriteSettingsSine(params.SinAmp, params.SinOffset));
        // Dividing by 10000.0 keeps the fraction: an offset of 16500 becomes 1.65 V and an
        // amplitude of 14500 becomes 1.45 V, where integer division would give 1 for both.
        sent(UploadSineTable(static_cast<std::uint16_t>(params.SinSize), progress, params.SinOffset / 10000.0,
                             params.SinAmp / 10000.0));
    }

    sent(WriteSerialNumber(serial));

    if (selection.has(TransferItem::Protection))
        sent(WriteProtectionLevels(params.ProtectValue));
    if (selection.has(TransferItem::RegulatorVE))
        sent(WriteRegTableVE(params.PID_VE));
    if (selection.has(TransferItem::RegulatorPE))
        sent(WriteRegTablePE(params.PID_PE));

    sent(ApplyParameters());

    // Polling that was not running beforehand stays stopped, because paused is then false.
    if (paused && pause.resume)
        pause.resume();
    return allSent;
}

} // namespace vepe
