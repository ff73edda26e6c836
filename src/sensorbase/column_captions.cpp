/*
 * Maps a base column's own name to its translated title by exact, case-sensitive comparison.
 */
#include "sensorbase/column_captions.h"

#include "sensorbase/sensor_base.h"

namespace vepe {

QString ColumnCaptions::caption(const QString &column)
{
    // Decoded as UTF-8 because QLatin1String takes each byte for one character, and a name outside
    // ASCII would then never match.
    if (column == QString::fromUtf8(column::kId))
        return tr("№");
    if (column == QLatin1String(column::kVar))
        return tr("VAR");
    if (column == QLatin1String(column::kConst))
        return tr("CONST");
    if (column == QLatin1String(column::kVarConst))
        return tr("VAR/CONST");
    if (column == QLatin1String(column::kComment))
        return tr("Комментарий");
    if (column == QLatin1String(column::kDate))
        return tr("Дата");
    if (column == QLatin1String(column::kTempInt1))
        return tr("Число 1");
    if (column == QLatin1String(column::kTempInt2))
        return tr("Число 2");
    if (column == QLatin1String(column::kTempStr3))
        return tr("Пометка");
    // An unknown column still gets a readable title instead of an empty one.
    return column;
}

} // namespace vepe
