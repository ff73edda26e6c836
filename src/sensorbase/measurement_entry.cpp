/*
 * Turns the operator's typed texts and the shown amplitudes into a Measurement, and formats
 * amplitudes and the ratio for display. measurement() checks TempInt1, TempInt2 and then the two
 * texts, and stops at the first problem, so one message names one field. The functions keep no
 * state; the locale comes from the caller.
 */
#include "sensorbase/measurement_entry.h"

#include <cmath>

namespace vepe {

QString amplitudeText(std::int32_t hundredths, const QLocale &locale)
{
    // Widened first, because the lowest 32-bit value has no positive counterpart in 32 bits. The
    // sign is written apart from the digits: -5 has 0 whole units and would otherwise lose its
    // minus, but gives "-0.05".
    const std::int64_t value = hundredths;
    const std::int64_t magnitude = value < 0 ? -value : value;
    // Whole hundredths, never a rounding of a double.
    return QStringLiteral("%1%2%3%4")
        .arg(value < 0 ? locale.negativeSign() : QString())
        .arg(magnitude / 100)
        .arg(locale.decimalPoint())
        .arg(magnitude % 100, 2, 10, QLatin1Char('0'));
}

double shownRatio(double ratio)
{
    if (!std::isfinite(ratio))
        return 0.0;
    // Going through text rounds to four significant digits: 1.23456 becomes "1.235" and then
    // 1.235, which ratioText() prints as 1.2350.
    return QString::number(ratio, 'g', 4).toDouble();
}

QString ratioText(double ratio, const QLocale &locale)
{
    return locale.toString(shownRatio(ratio), 'f', 4);
}

std::optional<double> MeasurementCheck::number(const QString &text, const QLocale &locale)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    bool ok = false;
    // The locale's reading wins; the C locale is tried only when that fails. In Russian "12,5"
    // passes at once and "12.5" on the second try.
    double value = locale.toDouble(trimmed, &ok);
    if (!ok)
        value = QLocale::c().toDouble(trimmed, &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<Measurement> MeasurementCheck::measurement(const MeasurementEntry &entry, const QDateTime &at,
                                                         const QLocale &locale, QString *error, QString *field)
{
    const QString example = locale.toString(12.5);
    struct Field
    {
        const char *name;
        const QString &text;
    };
    double values[2] = {0.0, 0.0};
    const Field fields[2] = {{"TempInt1", entry.tempInt1}, {"TempInt2", entry.tempInt2}};
    for (int i = 0; i < 2; ++i) {
        const std::optional<double> value = number(fields[i].text, locale);
        if (!value) {
            const QString name = QLatin1String(fields[i].name);
            if (field)
                *field = name;
            if (error) {
                if (fields[i].text.trimmed().isEmpty())
                    *error = tr("Поле %1 пусто.\nВведите число, например 0 или %2. Запись не добавлена.")
                                 .arg(name, example);
                else
                    *error = tr("В поле %1 не число: «%2».\nВведите число, например 0 или %3. Запись не добавлена.")
                                 .arg(name, fields[i].text, example);
            }
            return std::nullopt;
        }
        values[i] = *value;
    }
    const QString problem = SensorBase::textProblem(entry.comment, entry.tempStr3);
    if (!problem.isEmpty()) {
        // textProblem() does not say which text it refused, so the comment is checked again alone:
        // if it passes, the mark was at fault.
        if (field)
            *field = SensorBase::textProblem(entry.comment, QString()).isEmpty() ? QStringLiteral("TempStr3")
                                                                                 : QStringLiteral("Coment");
        if (error)
            *error = tr("%1\nЗапись не добавлена.").arg(problem);
        return std::nullopt;
    }
    Measurement m;
    // Hundredths become units here: 1205 is stored as 12.05.
    m.var = entry.varHundredths / 100.0;
    m.constant = entry.constHundredths / 100.0;
    m.varConst = entry.varConst;
    m.comment = entry.comment;
    m.at = at;
    m.tempInt1 = values[0];
    m.tempInt2 = values[1];
    m.tempStr3 = entry.tempStr3;
    return m;
}

} // namespace vepe
