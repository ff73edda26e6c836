/*
 * Computes the preview curve and converts volts between numbers, field text and the integer the
 * controller takes. Volts pass through text on the way out: sineParameterE4 formats with
 * sineParameterText, reads that back and only then scales, so digits beyond the fourth decimal are
 * rounded away before the multiplication.
 */
#include "service/calibration/sine_calibration.h"

#include "base/numeric.h"

#include <QLocale>

#include <cmath>
#include <numbers>

namespace vepe {

namespace {

constexpr double kPreviewCounts = 4095.0;
constexpr double kConverterVolts = 3.3;
constexpr double kVoltsScale = 10000.0;

} // namespace

std::vector<std::int64_t> sinePreview(int points, double amplitudeVolts, double offsetVolts)
{
    if (points <= 0)
        return {};
    const double a = amplitudeVolts * kPreviewCounts / kConverterVolts;
    const double o = offsetVolts * kPreviewCounts / kConverterVolts;
    std::vector<std::int64_t> values(static_cast<std::size_t>(points));
    for (int i = 0; i < points; ++i)
        values[static_cast<std::size_t>(i)] = roundHalfEven(o + a * std::sin(2.0 * std::numbers::pi * i / points));
    return values;
}

QString sineVoltsE4Text(std::uint32_t voltsE4, QChar separator)
{
    // The fraction is padded to four digits: 10500 splits into 1 and 500 and shows as "1,0500",
    // where "1,500" would be another voltage.
    return QString::number(voltsE4 / 10000) + separator
           + QStringLiteral("%1").arg(voltsE4 % 10000, 4, 10, QLatin1Char('0'));
}

QString sineVoltsText(double volts, QChar separator)
{
    QString text = QString::number(volts, 'f', QLocale::FloatingPointShortest);
    text.replace(QLatin1Char('.'), separator);
    return text;
}

double sineVoltsValue(const QString &text)
{
    QString plain = text.trimmed();
    plain.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double value = plain.toDouble(&ok);
    return ok ? value : 0.0;
}

QString sineParameterText(double volts)
{
    // Four decimals, at least four integer digits, and the pattern's
    // trailing space; the sign in front of the digits.
    QString digits = QString::number(std::fabs(volts), 'f', 4);
    const qsizetype integerDigits = digits.indexOf(QLatin1Char('.'));
    if (integerDigits < 4)
        digits.prepend(QString(4 - integerDigits, QLatin1Char('0')));
    // A negative value that rounds to zero, such as -0.00001, and -0.0 itself have the sign bit
    // set but go without a minus.
    if (std::signbit(volts) && digits != QLatin1String("0000.0000"))
        digits.prepend(QLatin1Char('-'));
    return digits + QLatin1Char(' ');
}

std::uint32_t sineParameterE4(double volts)
{
    const double readBack = sineParameterText(volts).trimmed().toDouble();
    // The signed result is wrapped into 32 bits: -1.45 gives -14500, carried as 4294952796.
    return static_cast<std::uint32_t>(roundHalfEven(readBack * kVoltsScale));
}

} // namespace vepe
