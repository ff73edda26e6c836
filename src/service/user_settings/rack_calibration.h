#pragma once

// The rack sensor calibration without a window: the four coefficients of
// the straight line between the two measured VAR/CONST ratios and the
// operator's rack voltages, the checks that refuse an input, and the report
// lines the user settings window shows.
//
// The controller converts with the line through (ratio h, voltage lo) and
// (ratio g, voltage hi): voltage = Ky * ratio - K / 100000, and back
// ratio = (KyRev * voltage + KxRev) / 1000000.

#include "device/device_records.h"

#include <QCoreApplication>
#include <QLocale>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace vepe {

// The operator's rack voltages of one pump type, in mV: at the rack's
// minimum and at its maximum.
struct RackVoltages
{
    int lo = 0;
    int hi = 0;
};

// The line's coefficients before rounding.
struct RackLine
{
    double K = 0.0;
    double Ky = 0.0;
    double KxRev = 0.0;
    double KyRev = 0.0;
};

// The line through (kDivMin, lo) and (kDivMax, hi). Meaningless (not
// finite) when the two ratios or the two voltages are equal.
RackLine rackLine(RackVoltages voltages, double kDivMin, double kDivMax);

// The coefficients as 3/24 carries them, each rounded half to even;
// nothing when one of them is not a finite number within 32 bits signed.
std::optional<TLinearisation> roundedLine(const RackLine &line);

// Everything "Калибровать" works from.
struct RackCalibrationInput
{
    // By pump type, in the order VE, PE, ZEXEL.
    std::array<RackVoltages, 3> voltages{};
    std::array<bool, 3> selected{};
    double kDivMin = 0.0; // the averaged ratio at the rack's minimum; 0 until measured
    double kDivMax = 0.0; // the same at the maximum
};

// What one selected pump type receives: 3/24 with the rounded
// coefficients, then 3/32 with its voltages.
struct PumpCalibration
{
    std::uint8_t pumpType = PumpVE;
    RackVoltages voltages;
    RackLine line;
    TLinearisation rounded;
};

// The pump types to calibrate, in the order VE, PE, ZEXEL, or nothing when
// the input is refused (rackCalibrationRefusal tells why).
std::optional<std::vector<PumpCalibration>> planRackCalibration(const RackCalibrationInput &input);

// Why a calibration is refused, the first reason found: a selected type's
// minimum not below its maximum (only the selected types are sent, so only
// their pairs count), a ratio not measured yet, both ratios equal, or a
// coefficient of a selected type that does not fit what the controller
// takes.
struct RackCalibrationRefusal
{
    enum class Reason { VoltagesNotOrdered, NotMeasured, RatiosEqual, CoefficientTooLarge };
    Reason reason;
    std::uint8_t pumpType = 0; // for the reasons of one type
};
std::optional<RackCalibrationRefusal> rackCalibrationRefusal(const RackCalibrationInput &input);

class RackCalibrationText
{
    Q_DECLARE_TR_FUNCTIONS(RackCalibrationText)

public:
    // The separator line that opens every block of the report: 34 hyphens.
    static QString separator();
    // An averaged ratio: six significant digits, shown with six decimals.
    static QString ratio(double value, const QLocale &locale);
    // A real number in the locale's general notation (up to 15 digits).
    static QString general(double value, const QLocale &locale);

    // The block a finished measurement adds: the separator, the average
    // ratio and the rack position the last sample reported.
    static QStringList measurement(bool maximum, double average, int position, const QLocale &locale);
    // The block of one calibrated pump type; the VE block starts with the
    // two ratios and the line's equation.
    static QStringList calibration(const PumpCalibration &pump, double kDivMin, double kDivMax,
                                   const QLocale &locale);
    // The header of a pump type: 1 "Калибровка насоса VE", 2 PE, 3 ZEXEL;
    // nothing for another value.
    static std::optional<QString> header(int pumpType);
};

} // namespace vepe
