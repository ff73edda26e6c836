/*
 * Turns control value answers into text in two stages. ControlValueStatistics::add gathers
 * extremes and, when a window ends, copies them to the shown figures; ControlValueReport::lines
 * then formats one answer together with those figures. An answer therefore has to be added before
 * its lines are made. Between window ends the amplitude and ratio lines repeat the last finished
 * window, while the other lines follow the current answer.
 */
#include "diagnostics/control_values/control_values_report.h"

#include "base/numeric.h"

#include <cmath>

namespace vepe {

namespace {

constexpr int kLabelWidth = 30;
constexpr double kPwmFullScale = 36000.0;

} // namespace

double ControlValueStatistics::ratio(const TControlValue &values)
{
    if (values.tVarAmplitude == 0 || values.tConstAmplitude == 0)
        return 0.0;
    return static_cast<double>(values.tVarAmplitude) / static_cast<double>(values.tConstAmplitude);
}

void ControlValueStatistics::add(const TControlValue &values)
{
    const auto var = static_cast<std::int32_t>(values.tVarAmplitude);
    const auto constant = static_cast<std::int32_t>(values.tConstAmplitude);
    // A missing amplitude makes the ratio 0, which pulls the window's minimum to 0, so that
    // window's ratio spread equals its maximum.
    const double r = ratio(values);
    m_varMax = std::max(m_varMax, var);
    m_varMin = std::min(m_varMin, var);
    m_constMax = std::max(m_constMax, constant);
    m_constMin = std::min(m_constMin, constant);
    m_ratioMax = std::max(m_ratioMax, r);
    m_ratioMin = std::min(m_ratioMin, r);
    // The count must exceed m_perWindow, so with 1 a window takes two answers. VAR amplitudes 1200
    // and 1250 then show 1250 with a spread of 50.
    if (++m_count > m_perWindow) {
        m_shownVar = m_varMax;
        m_varSpread = m_varMax - m_varMin;
        m_shownConst = m_constMax;
        m_constSpread = m_constMax - m_constMin;
        m_shownRatio = m_ratioMax;
        m_ratioSpread = m_ratioMax - m_ratioMin;
        restartWindow();
    }
}

void ControlValueStatistics::restartWindow()
{
    // The shown figures are left alone here and stay until the next window ends.
    m_varMax = 0;
    m_varMin = kMinimumStart;
    m_constMax = 0;
    m_constMin = kMinimumStart;
    m_ratioMax = 0.0;
    m_ratioMin = kMinimumStart;
    m_count = 0;
}

QString ControlValueReport::line(const QString &label, const QString &value)
{
    return label.leftJustified(kLabelWidth, QLatin1Char(' ')) + value;
}

QString ControlValueReport::hundredths(std::int64_t value)
{
    // The remainder is padded to two digits and loses its sign, so -1205 gives "-12.05" with a
    // single minus.
    return QStringLiteral("%1.%2").arg(value / 100).arg(std::abs(value % 100), 2, 10, QLatin1Char('0'));
}

QString ControlValueReport::hundredThousandths(std::uint32_t value)
{
    // Without the padding to five digits 100042 would read "1.42" instead of "1.00042".
    return QStringLiteral("%1.%2").arg(value / 100000).arg(value % 100000, 5, 10, QLatin1Char('0'));
}

QString ControlValueReport::fixedSignificant(double value, int significant, int decimals, const QLocale &locale)
{
    double rounded = 0.0;
    // Zero has no logarithm to take a magnitude from; it and non-finite values are written as 0.
    if (value != 0.0 && std::isfinite(value)) {
        const double magnitude = std::floor(std::log10(std::abs(value)));
        // The scale is the weight of the last digit kept. For 1.23456 and 4 digits the magnitude
        // is 0 and the scale 0.001, so 1234.56 rounds to 1235 and four decimals show 1.2350.
        const double scale = std::pow(10.0, magnitude - significant + 1);
        rounded = std::round(value / scale) * scale;
    }
    return locale.toString(rounded, 'f', decimals);
}

std::int64_t ControlValueReport::constCurrentMilliamps(std::uint16_t counts)
{
    // 1000 counts come to 80.57 and are returned as 81. The factor 3.3 makes the whole chain
    // floating point, so nothing is cut off before the rounding.
    return roundHalfEven(counts * 3.3 / 4096.0 / 0.5 / 20.0 * 1000.0);
}

double ControlValueReport::pwmPercent(std::uint16_t duty)
{
    return duty * 100.0 / kPwmFullScale;
}

std::uint64_t ControlValueReport::sineLevel(const std::array<std::uint16_t, 4> &words)
{
    std::uint64_t v = 0;
    // Starts at the last word so that it ends up highest: {1, 1, 0, 0} gives 65537, and the whole
    // division returns 65.
    for (int i = 3; i >= 0; --i)
        v = (v << 16) | words[static_cast<std::size_t>(i)];
    return v / 1000;
}

QStringList ControlValueReport::lines(const TControlValue &c, const ControlValueStatistics &s, const QLocale &locale)
{
    const auto amplitude = [](std::int32_t shown, std::int32_t spread) {
        return QStringLiteral("%1 (%2)").arg(hundredths(shown), hundredths(spread));
    };
    // The two shares are rounded separately to two digits, so they need not add up to 100: a duty
    // of 1200 shows 3.3 and 97.0.
    const double pwm = pwmPercent(c.tValuePwmPod);
    QStringList lines{
        line(tr("Амплитуда VAR"), amplitude(s.shownVar(), s.varSpread())),
        line(tr("Уставка VAR"), QString::number(c.tValueUstVoltage)),
        line(tr("Амплитуда CONST"), amplitude(s.shownConst(), s.constSpread())),
        line(tr("Отношение VAR к CONST"), fixedSignificant(s.shownRatio(), 4, 4, locale)),
        line(tr("Прибор VAR к CONST"), hundredThousandths(c.tKDiv_CV)),
        line(tr("Расброс VAR к CONST"), fixedSignificant(s.ratioSpread(), 4, 4, locale)),
        line(tr("Защита CONST"), QString::number(c.tConstProtect)),
        line(tr("Ток катушки CONST, мА"),
             QStringLiteral("%1 (%2)").arg(constCurrentMilliamps(c.tConstCurrent)).arg(c.tConstCurrent)),
        line(tr("Напряжение катушки подачи, мВ"), QString::number(c.tPodVoltage)),
        line(tr("Ток катушки подачи, мА"), QString::number(c.tPodCurrent)),
        line(tr("Разброс регулирования"), QString::number(c.tRangeRegulator)),
        line(tr("Скважность ШИМ подачи"), QString::number(c.tValuePwmPod)),
        line(tr("Процент PWM + подачи"), fixedSignificant(pwm, 2, 1, locale)),
        line(tr("Процент PWM - подачи"), fixedSignificant(100.0 - pwm, 2, 1, locale)),
        line(tr("Средний уровень SIN"), QString::number(sineLevel(c.tVarResSin))),
    };
    // The points follow the fifteen lines above. The window's fixed height is computed for 21
    // rows, so a line added here needs its kLineCount changed too.
    for (std::size_t i = 0; i < c.tPoint.size(); ++i)
        lines << line(QStringLiteral("Point%1").arg(i), QString::number(c.tPoint[i]));
    return lines;
}

} // namespace vepe
