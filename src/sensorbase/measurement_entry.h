#pragma once

// What the operator typed for a new measurement, checked before anything
// reaches the base: TempInt1 and TempInt2 must be numbers in the user's
// regional notation (a point is taken as well); the comment and the mark
// must be texts the base takes (SensorBase::textProblem). A refused entry
// says which field is wrong and what it should hold.

#include "sensorbase/sensor_base.h"

#include <QCoreApplication>
#include <QLocale>
#include <QString>

#include <cstdint>
#include <optional>

namespace vepe {

struct MeasurementEntry
{
    // The amplitudes the control values window shows, in hundredths.
    std::int32_t varHundredths = 0;
    std::int32_t constHundredths = 0;
    // The VAR/CONST ratio it shows.
    double varConst = 0.0;
    QString comment;
    QString tempInt1;
    QString tempInt2;
    QString tempStr3;
};

// An amplitude in hundredths with two decimals, in the locale's notation
// as the grid and the ratio beside it: 1205 is "12,05" in Russian, "12.05"
// in English.
QString amplitudeText(std::int32_t hundredths, const QLocale &locale);

// The VAR/CONST ratio as that window shows it: four significant digits,
// printed with four decimals in the locale's notation.
double shownRatio(double ratio);
QString ratioText(double ratio, const QLocale &locale);

class MeasurementCheck
{
    Q_DECLARE_TR_FUNCTIONS(MeasurementCheck)
public:
    // The number in text, in locale's notation or with a point; nothing
    // for an empty text, a text that is not a number, or one that is not
    // finite.
    static std::optional<double> number(const QString &text, const QLocale &locale);

    // The measurement of entry at the given moment, or nothing with error
    // set (and, when given, field set to the name of the offending field).
    static std::optional<Measurement> measurement(const MeasurementEntry &entry, const QDateTime &at,
                                                  const QLocale &locale, QString *error, QString *field = nullptr);
};

} // namespace vepe
