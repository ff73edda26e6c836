#pragma once

// The control values window's report: the statistics it keeps over short
// windows of refreshes, and the 21 lines it shows for one answer of 2/17.
// Plain logic, tested by tables.

#include "device/device_records.h"

#include <QCoreApplication>
#include <QLocale>
#include <QStringList>

#include <cstdint>

namespace vepe {

// The extremes of the VAR and CONST amplitudes and of their ratio over a
// window of refreshes; at the end of each window its maxima and spreads
// become the shown values, which the sensor base reads when it stores a
// measurement.
class ControlValueStatistics
{
public:
    // refreshesPerWindow: a window ends when its count exceeds this
    // (300 ms / the refresh period, in whole refreshes).
    explicit ControlValueStatistics(int refreshesPerWindow = 1) : m_perWindow(refreshesPerWindow) {}

    void add(const TControlValue &values);

    std::int32_t shownVar() const { return m_shownVar; }
    std::int32_t varSpread() const { return m_varSpread; }
    std::int32_t shownConst() const { return m_shownConst; }
    std::int32_t constSpread() const { return m_constSpread; }
    double shownRatio() const { return m_shownRatio; }
    double ratioSpread() const { return m_ratioSpread; }

    // The VAR/CONST ratio of one answer: 0 unless both amplitudes are there.
    static double ratio(const TControlValue &values);

private:
    void restartWindow();

    int m_perWindow;
    std::int32_t m_varMax = 0, m_varMin = kMinimumStart;
    std::int32_t m_constMax = 0, m_constMin = kMinimumStart;
    double m_ratioMax = 0.0, m_ratioMin = kMinimumStart;
    int m_count = 0;
    std::int32_t m_shownVar = 0, m_varSpread = 0, m_shownConst = 0, m_constSpread = 0;
    double m_shownRatio = 0.0, m_ratioSpread = 0.0;

    static constexpr std::int32_t kMinimumStart = 600000;
};

class ControlValueReport
{
    Q_DECLARE_TR_FUNCTIONS(ControlValueReport)
public:
    // The lines for one answer, with the statistics after it was added.
    static QStringList lines(const TControlValue &values, const ControlValueStatistics &statistics,
                             const QLocale &locale = QLocale());

    // Label, spaces to 30 characters, value.
    static QString line(const QString &label, const QString &value);
    // A value kept in hundredths, "12.05"; in 1/100000, "1.23456".
    static QString hundredths(std::int64_t value);
    static QString hundredThousandths(std::uint32_t value);
    // Rounded to `significant` digits and written with `decimals` decimals
    // in the locale's form, never in exponent notation (100 -> "100.0").
    static QString fixedSignificant(double value, int significant, int decimals, const QLocale &locale);
    // The CONST coil current in mA from its converter counts.
    static std::int64_t constCurrentMilliamps(std::uint16_t counts);
    // The PWM share of the delivery drive in per cent.
    static double pwmPercent(std::uint16_t duty);
    // The four words of tVarResSin as one little-endian 64-bit value, / 1000.
    static std::uint64_t sineLevel(const std::array<std::uint16_t, 4> &words);
};

} // namespace vepe
