#pragma once

// Writing a loaded parameter set to the controller, group by group as the
// engineer selected them, and making the controller apply it.

#include "settings_file/device_params.h"

#include <array>
#include <cstdint>
#include <functional>

namespace vepe {

class UploadProgress;

// The items of the selection list, in its order.
enum class TransferItem {
    Sine = 0,           // "Значения синуса (SIN)"
    RegulatorVE,        // "Значения ПИД регулятора для VE"
    RegulatorPE,        // "Значения ПИД регулятора для PE"
    Protection,         // "Значения уровней защит"
    TempDac,            // "Значение ЦАП температурного датчика"
    CalibrationVE,      // "Значения калибровки для VE"
    CalibrationPE,      // "Значения калибровки для PE"
    CalibrationZEXEL,   // "Значения калибровки для ZEX": selects nothing to send
};
inline constexpr int kTransferItemCount = 8;

struct TransferSelection
{
    std::array<bool, kTransferItemCount> checked{};

    bool has(TransferItem item) const { return checked[static_cast<std::size_t>(item)]; }
    TransferSelection &set(TransferItem item, bool on = true)
    {
        checked[static_cast<std::size_t>(item)] = on;
        return *this;
    }
    static TransferSelection all()
    {
        TransferSelection s;
        s.checked.fill(true);
        return s;
    }
};

// Another window's polling that the transfer holds off while it writes:
// pause() stops it and says whether it was running, and only then resume()
// starts it again after the last request. Either may be empty.
struct TransferPause
{
    std::function<bool()> pause;
    std::function<void()> resume;
};

// Sends, in this order and only for the checked items:
//   TempDac               3/14 selector 0 with TKolibrDac;
//   CalibrationVE or PE   3/14 selector 1 with both rack ranges (once for both);
//   CalibrationVE         3/24 for VE with LineKoiff_VE, then 3/29 for VE;
//   CalibrationPE         3/24 for PE with LineKoiff_PE, then 3/29 for PE;
//   Sine                  3/14 selector 2 with SinAmp and SinOffset, then the
//                         sine table of SinSize points (SinOffset / 10000 V
//                         and SinAmp / 10000 V) with its progress on progress;
//   always                3/28 with serial;
//   Protection            3/31 with ProtectValue;
//   RegulatorVE           3/33 with PID_VE;
//   RegulatorPE           3/34 with PID_PE;
//   always                8, which makes the controller apply what it got.
// No answer is read and a failed request stops nothing. pause runs before
// the first request and resume after the last. Gives whether every request
// could be sent.
bool transferDeviceParams(const TDeviceParams &params, const TransferSelection &selection, std::uint32_t serial,
                          UploadProgress &progress, const TransferPause &pause = {});

} // namespace vepe
