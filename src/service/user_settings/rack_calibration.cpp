/*
 * Turns two measured ratios and the operator's voltages into the controller's line coefficients,
 * and formats the results as report text. planRackCalibration first asks rackCalibrationRefusal
 * whether the input can be used, then computes and rounds one line for each selected pump type.
 * The refusal check runs the same rackLine and roundedLine steps, so an accepted input yields
 * coefficients that fit 32 bits. Nothing here keeps state or talks to the controller.
 */
#include "service/user_settings/rack_calibration.h"

#include "base/numeric.h"

#include <cmath>
#include <limits>

namespace vepe {

namespace {

constexpr int kSeparatorLength = 34;
// Serves ratio() twice, as the count of significant digits and as the count of decimals.
constexpr int kRatioDigits = 6;
constexpr int kGeneralDigits = 15;
// The position in this array is also the index into voltages and selected of RackCalibrationInput;
// reordering it alone would pair a pump with another pump's voltages.
constexpr std::array<std::uint8_t, 3> kPumpTypes{PumpVE, PumpPE, PumpZEXEL};

std::optional<std::int32_t> toInt32(double value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    // Compared before rounding so that the conversion itself cannot overflow.
    constexpr double lowest = std::numeric_limits<std::int32_t>::min() - 0.5;
    // The half step lets through values that still round into range, so the rounded result needs
    // its own check: 2147483647.5 passes here, rounds to the even 2147483648 and is refused below.
    constexpr double highest = std::numeric_limits<std::int32_t>::max() + 0.5;
    if (value < lowest || value > highest)
        return std::nullopt;
    const std::int64_t rounded = roundHalfEven(value);
    if (rounded < std::numeric_limits<std::int32_t>::min() || rounded > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(rounded);
}

// Numbers in the report carry no group separators.
QLocale plain(const QLocale &locale)
{
    QLocale copy = locale;
    copy.setNumberOptions(copy.numberOptions() | QLocale::OmitGroupSeparator);
    return copy;
}

} // namespace

RackLine rackLine(RackVoltages voltages, double kDivMin, double kDivMax)
{
    const double lo = voltages.lo;
    const double hi = voltages.hi;
    const double h = kDivMin;
    const double g = kDivMax;
    RackLine line;
    // With lo 1000, hi 4000, h 0.5 and g 1.5, K is 50000000, Ky 3000, KxRev about 166666.67 and
    // KyRev about 333.33. At ratio 0.5 that gives 3000 * 0.5 - 500 = 1000, which is lo again.
    line.K = (lo * g - hi * h) * 100000.0 / (h - g);
    line.Ky = (lo - hi) / (h - g);
    line.KxRev = (lo * g - hi * h) * 1000000.0 / (lo - hi);
    line.KyRev = (h - g) * 1000000.0 / (lo - hi);
    return line;
}

std::optional<TLinearisation> roundedLine(const RackLine &line)
{
    const std::optional<std::int32_t> k = toInt32(line.K);
    const std::optional<std::int32_t> ky = toInt32(line.Ky);
    const std::optional<std::int32_t> kxRev = toInt32(line.KxRev);
    const std::optional<std::int32_t> kyRev = toInt32(line.KyRev);
    // The four coefficients describe one line in both directions, so a single one that does not
    // fit discards the whole set.
    if (!k || !ky || !kxRev || !kyRev)
        return std::nullopt;
    return TLinearisation{*k, *ky, *kxRev, *kyRev};
}

std::optional<RackCalibrationRefusal> rackCalibrationRefusal(const RackCalibrationInput &input)
{
    using Reason = RackCalibrationRefusal::Reason;
    // Requiring lo below hi also keeps lo - hi, a divisor in rackLine, away from zero.
    for (std::size_t i = 0; i < kPumpTypes.size(); ++i) {
        if (input.selected[i] && !(input.voltages[i].lo < input.voltages[i].hi))
            return RackCalibrationRefusal{Reason::VoltagesNotOrdered, kPumpTypes[i]};
    }
    // Zero marks a ratio that has not been measured, so this comes before the comparison: two
    // unmeasured ratios would otherwise be reported as equal.
    if (input.kDivMin == 0.0 || input.kDivMax == 0.0)
        return RackCalibrationRefusal{Reason::NotMeasured};
    if (input.kDivMin == input.kDivMax)
        return RackCalibrationRefusal{Reason::RatiosEqual};
    // Ratios that differ only slightly still overflow: voltages 1000 and 4000 with ratios 0.5 and
    // 0.50001 give a K of about 1.5e13, far beyond 32 bits.
    for (std::size_t i = 0; i < kPumpTypes.size(); ++i) {
        if (input.selected[i] && !roundedLine(rackLine(input.voltages[i], input.kDivMin, input.kDivMax)))
            return RackCalibrationRefusal{Reason::CoefficientTooLarge, kPumpTypes[i]};
    }
    return std::nullopt;
}

std::optional<std::vector<PumpCalibration>> planRackCalibration(const RackCalibrationInput &input)
{
    if (rackCalibrationRefusal(input))
        return std::nullopt;

    std::vector<PumpCalibration> plan;
    for (std::size_t i = 0; i < kPumpTypes.size(); ++i) {
        if (!input.selected[i])
            continue;
        PumpCalibration pump;
        pump.pumpType = kPumpTypes[i];
        pump.voltages = input.voltages[i];
        pump.line = rackLine(pump.voltages, input.kDivMin, input.kDivMax);
        const std::optional<TLinearisation> rounded = roundedLine(pump.line);
        if (!rounded)
            return std::nullopt;
        pump.rounded = *rounded;
        plan.push_back(pump);
    }
    // With no pump selected and two usable ratios this is an empty plan, which is not the same as
    // the empty optional of a refusal.
    return plan;
}

QString RackCalibrationText::separator()
{
    return QString(kSeparatorLength, QLatin1Char('-'));
}

QString RackCalibrationText::ratio(double value, const QLocale &locale)
{
    // Rounding goes through text to limit the significant digits before the decimals are filled
    // up: 1.23456789 becomes 1.23457 and is shown as 1.234570, with the locale's decimal sign.
    const double significant = QString::number(value, 'g', kRatioDigits).toDouble();
    return plain(locale).toString(significant, 'f', kRatioDigits);
}

QString RackCalibrationText::general(double value, const QLocale &locale)
{
    return plain(locale).toString(value, 'g', kGeneralDigits);
}

QStringList RackCalibrationText::measurement(bool maximum, double average, int position, const QLocale &locale)
{
    const QString ratioText = ratio(average, locale);
    const QString positionText = QString::number(position);
    if (maximum)
        return {separator(), tr("Отношение VAR Макс: %1").arg(ratioText),
                tr("Текущее положение Макс: %1").arg(positionText)};
    return {separator(), tr("Отношение VAR Мин: %1").arg(ratioText),
            tr("Текущее положение Мин: %1").arg(positionText)};
}

QStringList RackCalibrationText::calibration(const PumpCalibration &pump, double kDivMin, double kDivMax,
                                             const QLocale &locale)
{
    QStringList lines;
    switch (pump.pumpType) {
    case PumpVE:
        lines << separator() << QStringLiteral("KDivMin ") + general(kDivMin, locale)
              << QStringLiteral("KDivMax ") + general(kDivMax, locale)
              << general(pump.line.Ky, locale) + QStringLiteral(" * Y - ") + general(pump.line.K, locale)
              << tr("--------------- Коэффициент VE ---------------");
        break;
    case PumpPE: lines << tr("--------------- Коэффициент PE ---------------"); break;
    default: lines << tr("--------------- Коэффициент ZEX ---------------"); break;
    }
    // These are the rounded integers of the plan, while the equation in the VE block shows the
    // values before rounding.
    lines << QStringLiteral("K %1").arg(pump.rounded.K) << QStringLiteral("Ky %1").arg(pump.rounded.Ky)
          << QStringLiteral("KxRev %1").arg(pump.rounded.KxRev) << QStringLiteral("KyRev %1").arg(pump.rounded.KyRev);
    return lines;
}

std::optional<QString> RackCalibrationText::header(int pumpType)
{
    switch (pumpType) {
    case PumpVE: return tr("Калибровка насоса VE");
    case PumpPE: return tr("Калибровка насоса PE");
    case PumpZEXEL: return tr("Калибровка насоса ZEXEL");
    // An unknown type yields nothing, so the caller can keep the header it already shows.
    default: return std::nullopt;
    }
}

} // namespace vepe
