/*
 * Converts protection levels between the controller's units and those shown to the operator, and
 * lists the stored levels as text, with kProtectionFields deciding index and unit for each.
 */
#include "service/service_tools/protection_levels.h"

#include "device/commands.h"

#include <QStringList>

namespace vepe {

int shownProtectionValue(const ProtectionField &field, const TProtectionLevels &levels)
{
    // A field with level -1 has no slot in levels, so it must be caught before the index is
    // converted to an unsigned type.
    if (field.level < 0)
        return 0;
    const int value = levels[static_cast<std::size_t>(field.level)];
    return field.milliamps ? CountsToMilliamps(value) : value;
}

std::uint16_t storedProtectionValue(const ProtectionField &field, int shown)
{
    const int value = field.milliamps ? MilliampsToCounts(shown) : shown;
    return static_cast<std::uint16_t>(value);
}

QString ProtectionReport::savedText(const TProtectionLevels &levels)
{
    // Indexed by field.level, so the order has to match the slots of TProtectionLevels.
    const QString names[] = {
        tr("Ток Const: "),
        tr("Ток замыкания Var: "),
        tr("Напряжение замыкания Var: "),
        tr("Ток замыкания Var Const: "),
        tr("Напряжение замыкания Var Const: "),
        tr("Ток обрыва катушки подачи: "),
        tr("Ток ограничения катушки опережения VE: "),
        tr("Ток ограничения катушки опережения PE: "),
        tr("Ток ограничения катушки подачи VE: "),
        tr("Ток ограничения катушки подачи PE: "),
    };
    QStringList lines{tr("Данные сохранены!"), QString(36, QLatin1Char('-'))};
    for (const ProtectionField &field : kProtectionFields) {
        if (field.level >= 0)
            lines << names[field.level] + QString::number(shownProtectionValue(field, levels));
    }
    return lines.join(QStringLiteral("\r\n"));
}

} // namespace vepe
